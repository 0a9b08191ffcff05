// Reading and playing levels headless: the parse of the largest shipped level file; spawning and
// settling it (the wall time from spawn until every item rests, the simulated time that takes, and
// the cost of one frame while the heap settles); and the same for heaps of more items, up to and
// past the item limit that level files are held to.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/match/BenchLevels.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/level/ContentAsset.h"
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelLimits.h"
#include "game/match/MatchMgr.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame
constexpr int kMaxFrames = 3000;

std::unique_ptr<engine::Application> StartApp() {
    game::ResetSingletonsForTests();
    auto app = std::make_unique<engine::Application>();
    app->AddSystem<engine::AssetManager>(app->MainThread());
    return app;
}

void StopApp(engine::Application& app) {
    app.Step(kFrame);
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
}

void BM_ParseLargestLevel(benchmark::State& state) {
    auto app = StartApp();
    const benchlevels::LargestLevel largest = benchlevels::FindLargestLevel();
    const std::optional<std::string> bytes = game::LoadContentAsset(
        "Levels/" + game::LevelConfigMgr::GetLevelFileName(largest.level.Id, largest.variant, false));
    if (!bytes) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(game::LevelConfigMgr::DecodeLevel(largest.level.Id, *bytes));
    state.counters["bytes"] = static_cast<double>(bytes->size());
    state.counters["items"] = largest.items;
    StopApp(*app);
}
BENCHMARK(BM_ParseLargestLevel)->Unit(benchmark::kMicrosecond);

void SpawnAndSettle(benchmark::State& state, const game::LevelData& level) {
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.EnterGameScene(true);
    int frames = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        std::vector<game::LevelEntityInfo> goals;
        mgr.CreateLevelEntities(&level, 0, 0, goals);
        const auto start = std::chrono::steady_clock::now();
        int frame = 0;
        do {
            engine::Application::Current()->Step(kFrame);
            ++frame;
        } while (!mgr.IsBoardSettled() && frame < kMaxFrames);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += frame;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["items"] = benchlevels::ItemCount(level);
    state.counters["frames_to_rest"] = frames / iterations;
    state.counters["sim_s_to_rest"] = frames / iterations * kFrame;
    state.counters["ms_per_frame"] = frames > 0 ? stepSeconds * 1000.0 / frames : 0.0;
    mgr.ExitGameScene();
}

void BM_SpawnAndSettleLargestLevel(benchmark::State& state) {
    auto app = StartApp();
    game::GameRandom::Seed(11);
    const benchlevels::LargestLevel largest = benchlevels::FindLargestLevel();
    if (largest.items == 0) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    SpawnAndSettle(state, largest.level);
    StopApp(*app);
}
BENCHMARK(BM_SpawnAndSettleLargestLevel)->Unit(benchmark::kMillisecond);

// The argument is the number of items on the board.
void BM_SpawnAndSettleItems(benchmark::State& state) {
    auto app = StartApp();
    game::GameRandom::Seed(11);
    const game::LevelData level = benchlevels::RepeatedLevel(static_cast<int>(state.range(0)));
    if (level.Items.empty()) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    SpawnAndSettle(state, level);
    StopApp(*app);
}
BENCHMARK(BM_SpawnAndSettleItems)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
