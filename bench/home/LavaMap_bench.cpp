// Cost of the lava map's step after a won first level: the frames from the map's opening in Win
// mode until its sequence ends (15 portraits placed, 12 jumps, the stone's shake and sink, three
// drops with their card effects, both counters), per whole step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/home/HomeBench.h"
#include "game/core/GameRandom.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaActivityWindowView.h"
#include "game/events/windows/LavaViews.h"
#include "game/meta/LavaMgr.h"

namespace {

void BM_LavaWinStepFrames(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_lava_map");
    game::RegisterLavaViews();
    game::RegisterLavaActivityViews();
    game::GameRandom::Seed(82);
    game::LavaMgr::GetInstance().Join();
    game::PlayerData::GetLavaStageMembers() = {100, 60, 40, 25, 14, 8, 5, 2};
    game::PlayerData::SaveLavaStageMembers();
    game::LocalStore::SetBool(game::PrefKey::LavaActivityGuideState, true);
    game::UIMgr& windows = game::UIMgr::GetInstance();
    int frames = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        windows.CloseImmediately(game::UIId::LavaActivity);
        game::LocalStore::SetInt(game::PrefKey::LavaActivityStage, 1);
        game::PlayerData::LavaStageBefore = 0;
        state.ResumeTiming();
        if (!windows.OpenImmediately(game::UIId::LavaActivity, {game::LavaActivityMode::Win})) {
            state.SkipWithError("no lava map");
            return;
        }
        auto* map = windows.GetView<game::LavaActivityWindowView>(game::UIId::LavaActivity);
        for (int i = 0; i < 60 * 15 && map->IsStageSequenceRunning(); ++i, ++frames) bench.Step();
        ++steps;
    }
    state.counters["frames"] = steps > 0 ? static_cast<double>(frames) / steps : 0;
    windows.CloseAllImmediatelyAndDestroy();
}
BENCHMARK(BM_LavaWinStepFrames)->Unit(benchmark::kMillisecond);

}  // namespace
