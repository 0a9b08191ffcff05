// Costs of the progress events' pages: the daily challenge page redrawing its month after a tap
// on a day (46 cells and lines: a 31-day month over six rows), and the collect activity's track
// refreshing its 30 stages (30 nodes, 30 big dots, 60 small dots) as it does at every open.
#include <benchmark/benchmark.h>

#include "engine/ui/TemplateLibrary.h"
#include "game/events/progress/CollectActivityMgr.h"
#include "game/events/windows/CollectActivityWindows.h"
#include "game/events/windows/DailyChallengePage.h"
#include "game/events/windows/ProgressEventViews.h"
#include "bench/home/HomeBench.h"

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

}  // namespace
