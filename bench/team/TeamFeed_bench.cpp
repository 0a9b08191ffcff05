// The team feed of the own-team panel over 100 messages (chat lines of several lengths, life
// requests and notices): laying the whole feed out again, as each answer of the feed query does,
// and one scroll step, which gives rows back and takes rows for what came into view. "Cached"
// lays out the same messages again (their heights are known); "fresh" alternates two feeds of
// other ids, so that every height is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/home/HomeBench.h"
#include "game/team/TeamPage.h"
#include "game/team/TeamPageViews.h"
#include "game/team/TeamViews.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"

namespace {

using game::TeamMsg;
using game::TeamMsgType;

std::vector<TeamMsg> Feed(const std::string& idPrefix) {
    const std::vector<std::string> lines = {
        "hi",
        "who needs lives today?",
        "level 212 took me forty tries, the jelly blocks are the worst part of it",
        "thanks for the help everyone, see you in the team battle on sunday evening, we can win this "
        "week if all of us play a few levels more than last time",
    };
    std::vector<TeamMsg> messages;
    for (int i = 0; i < 100; ++i) {
        TeamMsg m;
        m.Id = idPrefix + std::to_string(i);
        m.SenderNickName = "Player " + std::to_string(i % 7);
        m.SendTime = engine::DateTime::UtcNow().AddSeconds(-60.0 * (100 - i));
        m.IsMe = i % 5 == 0;
        if (i % 10 == 3) {
            m.MsgType = TeamMsgType::Help;
            m.HelpMax = 5;
            m.HelpCur = {"a", "b"};
        } else if (i % 10 == 7) {
            m.MsgType = TeamMsgType::Join;
        } else {
            m.MsgType = TeamMsgType::Chat;
            m.Content = lines[static_cast<std::size_t>(i) % lines.size()];
        }
        messages.push_back(std::move(m));
    }
    return messages;
}

// The home benchmarks' application with the team page's views, the main window open.
class TeamFeedBench {
public:
    TeamFeedBench() : home_("trayfall_bench_team_feed") {
        game::RegisterTeamViews();
        game::RegisterTeamPageViews();
        if (!home_.OpenHome()) return;
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        page_ = dynamic_cast<game::TeamPage*>(main->GetPage(game::MainView::TeamTab));
    }
    game::TeamPage* Page() const { return page_; }

private:
    homebench::HomeBench home_;
    game::TeamPage* page_ = nullptr;
};

void BM_TeamFeedLayout(benchmark::State& state) {
    TeamFeedBench bench;
    game::TeamPage* page = bench.Page();
    if (!page) {
        state.SkipWithError("the team page did not open");
        return;
    }
    const bool cached = state.range(0) == 1;
    const std::vector<TeamMsg> first = Feed("a"), second = Feed("b");
    page->LayoutFeed(&first, false);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        page->LayoutFeed(cached || !flip ? &first : &second, false);
        benchmark::DoNotOptimize(page->FeedContentHeight());
    }
    state.counters["heights"] = static_cast<double>(page->CachedFeedHeights());
    state.SetLabel(cached ? "cached" : "fresh");
}
BENCHMARK(BM_TeamFeedLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_TeamFeedScrollStep(benchmark::State& state) {
    TeamFeedBench bench;
    game::TeamPage* page = bench.Page();
    if (!page) {
        state.SkipWithError("the team page did not open");
        return;
    }
    const std::vector<TeamMsg> feed = Feed("a");
    page->LayoutFeed(&feed, false);
    engine::RectTransform* content = page->GetTeamChatContentRect();
    const float end = std::max(0.0f, page->FeedContentHeight() - page->FeedViewSize().y);
    float y = 0, step = 40;
    for (auto _ : state) {
        y += step;
        if (y > end || y < 0) {
            step = -step;
            y += 2 * step;
        }
        content->SetAnchoredPosition({0, y});
        page->CullFeedRows();
    }
}
BENCHMARK(BM_TeamFeedScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
