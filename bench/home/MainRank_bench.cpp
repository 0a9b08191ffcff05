// One scroll step of the rank tab over 300 entries of each list (player rows, team rows, player
// podiums, team podiums): the content moves, the page lays the list out again (binding entries
// that came into view to queued nodes, giving back those that left) and the frame runs its UI
// pass on the headless renderer. The counter "made" is the number of nodes made after the first
// pass over the whole list: it must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/SyntheticInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/MainRankPage.h"
#include "game/events/windows/MainRankViews.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"

namespace {

using Define = game::QuillmarkDefine;

void Fill(game::QuillmarkHelper& adapter, int n) {
    for (int i = 0; i < n; ++i) {
        Define::CyclePlayerRankFiled player;
        player.userData.Name = "Player " + std::to_string(i);
        player.teamName = i % 2 ? "Owls" : "";
        player.teamId = i % 2 ? "owls" : "";
        player.score = 10000 - i;
        player.md5UserId = std::to_string(i);
        adapter.GetCyclePlayerRank(true).push_back(player);
        Define::CycleTeamRankFiled team;
        team.name = "Team " + std::to_string(i);
        team.teamId = std::to_string(i);
        team.curMemberCount = 12;
        team.maxMemberCount = 30;
        adapter.GetCycleTeamRank(true).push_back(team);
        adapter.GetPlayerMasterData().push_back({Define::CycleType::Week, 2026, i, {player, player, player}});
        adapter.GetTeamMasterData().push_back({Define::CycleType::Week, 2026, i, {team, team}});
    }
}

void Click(engine::SyntheticInput& input, engine::Component* node) {
    input.ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
}

void BM_MainRankScrollStep(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_rank";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        game::ResetSingletonsForTests();  // the managers of this benchmark's own application
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        // Every way out (a skipped run too) leaves nothing behind for the next benchmark.
        struct Teardown {
            ~Teardown() {
                game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
                game::QuillmarkHelper::DestroyInstance();
                game::LocalStore::Close();
            }
        } teardown;
        game::LocalStore::SetBool(game::PrefKey::HasInputName, true);
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 100);  // every tab open
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        game::RegisterMainRankViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::UIRoot::Create();
        app.Step(1.0f / 60);
        Fill(game::QuillmarkHelper::GetInstance(), 300);  // not logged in: the page never asks for more
        game::UIMgr& windows = game::UIMgr::GetInstance();
        if (!windows.OpenImmediately(game::UIId::Main, {})) {
            state.SkipWithError("the main window did not open");
            return;
        }
        auto* main = windows.GetView<game::MainWindowView>(game::UIId::Main);
        auto* home = dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab));
        engine::SyntheticInput input([&] { app.Step(1.0f / 60); });
        // As a player: the window's opening and the home tab's start popups first. What the live
        // events show on the way (they depend on the date) is seen and closed, so the queue goes
        // on; a popup left over the tab bar would take the taps below.
        auto settle = [&] {
            for (int i = 0; i < 600; ++i) {
                std::vector<game::UIId> open;
                windows.GetOpenUIs(&open);
                for (game::UIId id : open)
                    if (id != game::UIId::Main && !windows.GetCtrl(id)->IsBusy) windows.Close(id);
                if (open.size() <= 1 && game::UIRoot::GetInstance()->GetBlockCount() == 0 && !main->IsSwitching() &&
                    !(home && home->IsPopupQueueRunning()))
                    return;
                app.Step(1.0f / 60);
            }
        };
        settle();
        // Then the rank tab on the tab bar, and the list's tabs on the page, each tap given its
        // frames.
        input.ClickAt(main->GetTabNodeRect(game::MainView::RankTab)->ScreenCenter());
        settle();
        if (main->CurrentTab() != game::MainView::RankTab) {
            state.SkipWithError("the tap on the rank tab did not switch to it");
            return;
        }
        auto* page = dynamic_cast<game::MainRankPage*>(main->GetPage(game::MainView::RankTab));
        const int list = static_cast<int>(state.range(0));
        if (list % 2 == 1) Click(input, page->GetTeamRankTabBtn()->transform());
        if (list >= 2) Click(input, page->ScopeNodes()[2]);
        settle();
        const std::size_t held[] = {page->PlayerRows().size(), page->TeamRows().size(), page->PlayerPodiums().size(),
                                    page->TeamPodiums().size()};
        if (held[list] != 300) {
            state.SkipWithError("the list under test does not hold 300 entries");
            return;
        }
        engine::RectTransform* content = page->GetRankingContentRect();
        const float end = content->Size().y - page->ViewportHeight();
        auto scrollTo = [&](float y) {
            content->SetAnchoredPosition({0, y});
            app.Step(1.0f / 60);
        };
        for (float y = 0; y < end; y += 97) scrollTo(y);  // every entry has been in view once
        scrollTo(0);
        const int made = page->NodesMade();
        float y = 0;
        for (auto _ : state) {
            y = y + 37 > end ? 0 : y + 37;
            scrollTo(y);
        }
        state.counters["made"] = page->NodesMade() - made;
        benchmark::DoNotOptimize(page->NodesMade());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainRankScrollStep)->ArgName("list")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
