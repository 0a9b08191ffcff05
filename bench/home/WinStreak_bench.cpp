// The frames of the win-streak ladder's climb over the whole ladder (stage 0 to 50): every frame
// moves the portrait, converts the stops' and the portrait's positions through the canvas camera,
// re-centres the scroll view and, at each passed stop, refreshes the 51 nodes.
#include <benchmark/benchmark.h>

#include "game/data/LocalStore.h"
#include "game/events/windows/WinStreakWindows.h"
#include "bench/home/HomeBench.h"

namespace {

void BM_WinStreakClimbFrame(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_win_streak");
    game::RegisterWinStreakViews();
    game::LocalStore::SetInt(game::PrefKey::WinStreakActivityState, 1);
    game::LocalStore::SetInt(game::PrefKey::WinStreakStage, 50);
    game::UIMgr& windows = game::UIMgr::GetInstance();
    game::WinStreakLadder* ladder = nullptr;
    const auto start = [&] {
        windows.CloseAllImmediately();
        game::LocalStore::SetInt(game::PrefKey::LastWinStreakStage, 0);
        windows.OpenImmediately(game::UIId::WinStreak, {});
        auto* view = windows.GetView<game::WinStreakWindowView>(game::UIId::WinStreak);
        ladder = view ? view->Ladder() : nullptr;
    };
    start();
    if (!ladder || !ladder->IsMoving()) {
        state.SkipWithError("no climbing ladder");
        return;
    }
    int climbs = 0;
    for (auto _ : state) {
        if (!ladder->IsMoving()) {
            state.PauseTiming();
            start();
            ++climbs;
            state.ResumeTiming();
        }
        bench.Step();
    }
    state.counters["climbs"] = climbs;
    windows.CloseAllImmediatelyAndDestroy();
}
BENCHMARK(BM_WinStreakClimbFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
