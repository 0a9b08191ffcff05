// The mission pursuit in the whole game, headless: on a Monday morning (UTC) the event starts on
// the home tab and its window opens with the intro, its entry shows, a notice's banner plays on
// across the change from home to the level, the super-hard level the player then wins brings its
// reached task's notice as the victory window opens, and back home the player claims that task in
// the window opened from the entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/UIId.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/MissionPursuitNoticeWindowView.h"
#include "game/events/windows/MissionPursuitWindowView.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::MissionPursuitNoticeData;
using game::MissionTaskKind;
using game::UIId;

// The notice window as the game opens it, keeping the notices it is given and whether the victory
// window was open at the time.
class RecordingNoticeView : public game::MissionPursuitNoticeWindowView {
public:
    struct Seen {
        MissionPursuitNoticeData notice;
        bool atVictory;
    };
    static inline std::vector<Seen> Notices;
    void EnqueueNotice(const engine::Value& notice) override {
        engine::Args args{notice};
        if (const MissionPursuitNoticeData* data = args.GetPayload<MissionPursuitNoticeData>(0))
            Notices.push_back({*data, HeadlessGame::WindowOpen(UIId::Victory)});
        MissionPursuitNoticeWindowView::EnqueueNotice(notice);
    }
};

class MissionPursuitE2E : public ::testing::Test {
protected:
    ~MissionPursuitE2E() override {
        engine::ComponentRegistry::Instance().Register<game::MissionPursuitNoticeWindowView>("MissionPursuitNoticeView");
    }
    // After the boot has registered the game's own view, before the window is first made.
    static void RecordNotices() {
        engine::ComponentRegistry::Instance().Register<RecordingNoticeView>("MissionPursuitNoticeView");
        RecordingNoticeView::Notices.clear();
    }
};

TEST_F(MissionPursuitE2E, AMondayEventStartsAtHomeItsNoticesShowAnywhereAndAWonTaskIsClaimedFromTheWindow) {
    testkit::TempDir data;
    // Level 49 is super hard; the shipped threshold is level 40.
    HeadlessGame::StoreLevel(data.Path(), 49);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(-7));
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc));
    game.BeginBoot();
    RecordNotices();
    auto& windows = game::UIMgr::GetInstance();
    const auto ready = [&](UIId id) {
        const game::UICtrlBase* ctrl = windows.GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    // The home tab's popup step starts the event and opens its window with the rows' entrance,
    // then the final award's bubble. The popups before it (the season's first window, ...) are
    // seen and closed, as a player would.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (ready(UIId::MissionPursuit)) return true;
            std::vector<UIId> open;
            windows.GetOpenUIs(&open);
            for (UIId id : open)
                if (ready(id) && id != UIId::Main && id != UIId::ShowFly && id != UIId::MissionPursuitNotice &&
                    id != UIId::MissionPursuit && id != UIId::ShowBubble)
                    windows.Close(id);
            return false;
        },
        20.0));
    auto* window = windows.GetView<game::MissionPursuitWindowView>(UIId::MissionPursuit);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->PlayNodes) << "opened right after the start";
    EXPECT_TRUE(HeadlessGame::WindowOpen(UIId::ShowBubble));
    EXPECT_EQ(window->ShownRows().size(), 4u);
    game.App().Step(2);
    ASSERT_TRUE(game.TapWindowNode(UIId::ShowBubble, "pos_rect"));  // a tap anywhere puts the bubble away
    ASSERT_TRUE(game.TapWindowNode(UIId::MissionPursuit, "top_func_rect/close_btn"));
    ASSERT_TRUE(game.StepUntil([&] { return !HeadlessGame::WindowOpen(UIId::MissionPursuit); }, 2.0))
        << "a running event's window closes at once";

    ASSERT_TRUE(game.StepUntil(
        [&] { return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching() && game.HomeReady(); },
        20.0));
    game::MissionPursuitMgr& pursuit = game::MissionPursuitMgr::GetInstance();
    ASSERT_TRUE(pursuit.IsActive());
    game.App().Step(2);
    auto* main = windows.GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->GetMissionPursuitRect()->gameObject()->ActiveInHierarchy()) << "the home entry shows the event";
    EXPECT_FALSE(home->GetMissionPursuitTmpu()->GetText().empty()) << "with its time left";

    // A notice at home, then straight into the level: the change of state does not cut its banner.
    auto* notice = windows.GetView<game::MissionPursuitNoticeWindowView>(UIId::MissionPursuitNotice);
    ASSERT_NE(notice, nullptr);
    game::ZEventSystem::Dispatch(game::ZEventType::OnMissionPursuitAddNotice,
                                 {engine::Value::Payload(std::make_shared<const MissionPursuitNoticeData>(
                                     MissionPursuitNoticeData{MissionTaskKind::CollectCup, 0, 60, 10}))});
    game.App().Step();
    ASSERT_TRUE(notice->IsBusy());
    const double shownAt = engine::Time::UnscaledTime();
    ASSERT_TRUE(game.StartStoredLevel());
    bool switchedDuringBanner = false;
    float mark = 0;
    while (notice->IsBusy() && engine::Time::UnscaledTime() - shownAt < 5) {
        switchedDuringBanner = switchedDuringBanner || game::GameFlow::IsSwitching();
        mark = std::max(mark, notice->GetBanner()->GetClaimedRect()->LocalScale().x);
        game.App().Step();
    }
    EXPECT_TRUE(switchedDuringBanner);
    EXPECT_NEAR(engine::Time::UnscaledTime() - shownAt, 2.35, 0.1) << "the banner played its whole time";
    EXPECT_FLOAT_EQ(mark, 1.0f) << "and reached its mark";
    EXPECT_EQ(notice->GetBanner()->GetProTmpu()->GetText(), "60/60");
    RecordingNoticeView::Notices.clear();

    ASSERT_TRUE(game.WaitForPlay());
    ASSERT_EQ(game.Match().LevelNumber(), 49);
    const int taps = game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << taps << " taps, " << game.Match().BoardEntities().size() << " left, time "
                                      << game.Match().TimeLeft() << ", tray " << game.Match().CountUsedSlots() << ": "
                                      << game.SolverStop();
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Victory); }, 15.0));
    game.App().StepSeconds(0.5);

    ASSERT_EQ(RecordingNoticeView::Notices.size(), 1u);
    const RecordingNoticeView::Seen& seen = RecordingNoticeView::Notices[0];
    EXPECT_EQ(seen.notice, (MissionPursuitNoticeData{MissionTaskKind::WinSuperHard, 0, 1, 0}));
    EXPECT_TRUE(seen.atVictory);
    EXPECT_TRUE(notice->IsBusy()) << "its banner shows over the victory window";
    EXPECT_EQ(pursuit.GetTaskCount(MissionTaskKind::Win), 1);
    EXPECT_EQ(pursuit.GetTaskCount(MissionTaskKind::WinStreak), 1);
    EXPECT_TRUE(game::LocalStore::GetBool(game::PrefKey::MissionPersuitHint));
    // The boot's activity ticker stores the credits within a second.
    game.App().StepSeconds(1.1);
    EXPECT_NE(game::LocalStore::GetString(game::PrefKey::MissionPersuitData).find(R"({"Type":1,"Count":1})"), std::string::npos);

    // Home again: the entry opens the window, the won task's row claims it.
    GoHomeFromVictory(game);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
    main = windows.GetView<game::MainWindowView>(UIId::Main);
    home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game.ClickAt(home->GetMissionPursuitRect()->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([&] { return ready(UIId::MissionPursuit); }, 3.0)) << "the entry opens the window";
    EXPECT_FALSE(game::LocalStore::GetBool(game::PrefKey::MissionPersuitHint)) << "the window clears the hint";
    window = windows.GetView<game::MissionPursuitWindowView>(UIId::MissionPursuit);
    ASSERT_EQ(window->SelectedPage(), 0);
    game::MissionPursuitTaskNode* won = nullptr;
    int index = 0;
    for (game::MissionPursuitTaskNode* row : window->ShownRows()) {
        if (row->GetTask().Type == MissionTaskKind::WinSuperHard) break;
        ++index;
    }
    ASSERT_LT(index, static_cast<int>(window->ShownRows().size()));
    won = window->ShownRows()[static_cast<std::size_t>(index)];
    EXPECT_TRUE(won->GetClaimRect()->gameObject()->ActiveInHierarchy());
    game.ClickAt(won->GetRoot()->ScreenCenter());
    game.App().Step(2);
    EXPECT_TRUE(pursuit.GetStageTasks(0)[static_cast<std::size_t>(index)].Claimed);
    EXPECT_TRUE(won->GetClaimedRect()->gameObject()->ActiveInHierarchy());
    int total = 0;
    game.App().StepSeconds(1.5);
    EXPECT_EQ(pursuit.GetStageProgress(0, total), 1);
    EXPECT_EQ(total, 4);
}

}  // namespace
}  // namespace e2e
