// One scroll step of the team battle's rank list over 2,000 teams: the content moves, the list
// finds the rows in view (a binary search over the laid-out records), binds the rows that came
// into view to pooled cells, gives back those that left, keeps the own row pinned, and the frame
// runs its UI pass on the headless renderer. The counter "made" is the number of cells made after
// the first pass over the whole list: it must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/data/LocalStore.h"
#include "game/team/TeamBattleRankWidget.h"
#include "game/team/TeamViews.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace {

using Define = game::QuillmarkDefine;

void BM_TeamBattleRankScrollStep(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_team_battle";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        game::RegisterGameWindows();
        game::RegisterTeamViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::UIRoot::Create();
        app.Step(1.0f / 60);
        auto* widget = game::TeamBattleRankWidget::Create(game::UIRoot::GetInstance()->RootTransform.Get());
        if (!widget) {
            state.SkipWithError("the widget's template did not load");
            return;
        }
        widget->SetSize(720, 1240, 34);
        widget->Open();
        const int teams = static_cast<int>(state.range(0));
        Define::TeamBattleInfo info;
        for (int i = 0; i < teams; ++i)
            info.GlobalList.push_back({"team-" + std::to_string(i), "Team " + std::to_string(i), "UI_ICON_TEAM_BADGE_1", 100000 - i});
        widget->BuildTeamRows(&info);
        app.Step(1.0f / 60);
        engine::RectTransform* content = widget->GetRankContentRect();
        const float end = content->Size().y - widget->GetList().ListHeight();
        auto scrollTo = [&](float y) {
            content->SetAnchoredPosition({0, y});
            widget->GetList().OnScroll();
            app.Step(1.0f / 60);
        };
        for (float y = 0; y < end; y += 97) scrollTo(y);  // every row has been in view once
        scrollTo(0);
        const int made = widget->GetList().CellsMade();
        float y = 0;
        for (auto _ : state) {
            y = y + 37 > end ? 0 : y + 37;
            scrollTo(y);
        }
        state.counters["made"] = widget->GetList().CellsMade() - made;
        benchmark::DoNotOptimize(widget->GetList().CellsMade());
        game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
        game::QuillmarkHelper::DestroyInstance();
        game::LocalStore::Close();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TeamBattleRankScrollStep)->ArgName("teams")->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
