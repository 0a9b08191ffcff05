// Costs of the progress events' pages: the daily challenge page redrawing its month after a tap
// on a day (46 cells and lines: a 31-day month over six rows), and the collect activity's track
// refreshing its 30 stages (30 nodes, 30 big dots, 60 small dots) as it does at every open, and
// the season window's open and progress animation.
#include <benchmark/benchmark.h>

#include "bench/home/HomeBench.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/events/windows/CollectActivityWindows.h"
#include "game/events/windows/DailyChallengePage.h"
#include "game/events/windows/ProgressEventViews.h"
#include "game/events/windows/SeasonWindowView.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/SeasonPassMgr.h"

namespace {

void BM_ChallengeCalendarRedraw(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_challenge");
    game::RegisterProgressEventViews();
    engine::GameObject* go =
        engine::TemplateLibrary::Current()->Instantiate("UI_MAIN_TASK_RECT", game::UIRoot::GetInstance()->RootTransform.Get());
    auto* page = go->GetComponent<game::DailyChallengePage>();
    page->Init({}, {}, {}, {});
    page->SetLayout({1080, 1920}, {1080, 1920});
    page->ShowMonth(2026, 8);  // 31 days from a Saturday: six rows, 15 lines
    page->ShowCalendar(0);
    for (auto _ : state) page->ShowCalendar(0);
    state.counters["cells"] = static_cast<double>(page->Cells().size());
    state.counters["lines"] = static_cast<double>(page->Lines().size());
}
BENCHMARK(BM_ChallengeCalendarRedraw)->Unit(benchmark::kMicrosecond);

void BM_CollectTrackRefresh(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_collect_track");
    game::RegisterProgressEventViews();
    game::LocalStore::SetInt(game::PrefKey::CollectStage, 12);
    if (!game::UIMgr::GetInstance().OpenImmediately(game::UIId::CollectActivity, {})) {
        state.SkipWithError("no track window");
        return;
    }
    auto* track = game::UIMgr::GetInstance().GetView<game::CollectActivityWindowView>(game::UIId::CollectActivity);
    for (auto _ : state) track->Refresh();
    state.counters["nodes"] = static_cast<double>(track->Nodes().size());
    state.counters["dots"] = static_cast<double>(track->BigDots().size() + track->SmallDots().size());
}
BENCHMARK(BM_CollectTrackRefresh)->Unit(benchmark::kMicrosecond);

// The season window's open redraw (the header, 31 stage nodes, their strips, the border and the
// bank, from the stored progress) and one frame of its progress animation (stage-ups filling the
// header bar, then the list scrolling with the nodes unlocking).
void BM_SeasonWindowOpen(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_season");
    game::RegisterProgressEventViews();
    game::SeasonPassMgr::Install(std::make_unique<game::SeasonPassMgr>());
    game::LocalStore::SetInt(game::PrefKey::SeasonState, 1);
    for (game::PrefKey key : {game::PrefKey::SeasonStage, game::PrefKey::SeasonShowStage}) game::LocalStore::SetInt(key, 12);
    if (!game::UIMgr::GetInstance().OpenImmediately(game::UIId::Season, {})) {
        state.SkipWithError("no season window");
        return;
    }
    auto* view = game::UIMgr::GetInstance().GetView<game::SeasonWindowView>(game::UIId::Season);
    for (auto _ : state) view->OnOpen();
    state.counters["nodes"] = static_cast<double>(view->GetNodeLayerRect()->transform()->ChildCount());
    game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
    game::SeasonPassMgr::Install(nullptr);
}
BENCHMARK(BM_SeasonWindowOpen)->Unit(benchmark::kMicrosecond);

void BM_SeasonProgressFrame(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_season_anim");
    game::RegisterProgressEventViews();
    game::SeasonPassMgr::Install(std::make_unique<game::SeasonPassMgr>());
    game::LocalStore::SetInt(game::PrefKey::SeasonState, 1);
    game::LocalStore::SetInt(game::PrefKey::SeasonStage, 30);
    game::UIMgr& windows = game::UIMgr::GetInstance();
    game::SeasonWindowView* view = nullptr;
    const auto start = [&] {
        windows.CloseImmediately(game::UIId::Season);
        game::LocalStore::SetInt(game::PrefKey::SeasonShowStage, 1);
        game::LocalStore::SetInt(game::PrefKey::SeasonShowCollect, 0);
        windows.OpenImmediately(game::UIId::Season, {});
        view = windows.GetView<game::SeasonWindowView>(game::UIId::Season);
    };
    start();
    if (!view) {
        state.SkipWithError("no season window");
        return;
    }
    for (auto _ : state) {
        if (!view->IsAnimating()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        bench.Step();
    }
    windows.CloseAllImmediatelyAndDestroy();
    game::SeasonPassMgr::Install(nullptr);
}
BENCHMARK(BM_SeasonProgressFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
