// Spawning and settling the largest shipped level headless: the wall time from spawn until every
// item rests, the simulated time that takes, and the cost of one frame while the heap settles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchMgr.h"

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame
constexpr int kMaxFrames = 3000;

struct LargestLevel {
    game::LevelData level;
    int items = 0;
};

LargestLevel FindLargestLevel() {
    LargestLevel largest;
    game::LevelConfigMgr::ForEachLevel([&](int, int, const game::LevelData& level) {
        int items = 0;
        for (const auto* rows : {&level.Targets, &level.Items})
            for (const game::LevelEntityInfo& row : *rows) items += row.Num;
        if (items > largest.items) largest = {level, items};
    });
    return largest;
}

void BM_SpawnAndSettleLargestLevel(benchmark::State& state) {
    game::ResetSingletonsForTests();
    auto app = std::make_unique<engine::Application>();
    app->AddSystem<engine::AssetManager>(app->MainThread());
    game::GameRandom::Seed(11);
    const LargestLevel largest = FindLargestLevel();
    if (largest.items == 0) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.EnterGameScene(true);

    int frames = 0;
    double stepSeconds = 0;
    for (auto _ : state) {
        std::vector<game::LevelEntityInfo> goals;
        mgr.CreateLevelEntities(&largest.level, 0, 0, goals);
        const auto start = std::chrono::steady_clock::now();
        int frame = 0;
        do {
            app->Step(kFrame);
            ++frame;
        } while (!mgr.IsBoardSettled() && frame < kMaxFrames);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += frame;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["items"] = largest.items;
    state.counters["frames_to_rest"] = frames / iterations;
    state.counters["sim_s_to_rest"] = frames / iterations * kFrame;
    state.counters["ms_per_frame"] = frames > 0 ? stepSeconds * 1000.0 / frames : 0.0;

    mgr.ExitGameScene();
    app->Step(kFrame);
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
}
BENCHMARK(BM_SpawnAndSettleLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
