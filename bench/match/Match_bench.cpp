// Reading and playing levels headless, against the phone's frame budget (16.7 ms a frame, on a core
// several times slower than a desktop's): the parse of the largest shipped level file; spawning and
// settling it (the wall time from spawn until every item rests, the simulated time that takes, and
// the cost of one frame while the heap settles), and the same for heaps of more items, up to and
// past the item limit that level files are held to; the tick of the largest level at rest in the
// booted game; the spawn at 100, 200, 300 and 600 items, whose times should grow in proportion;
// and the game time a dropped heap takes to come to rest and then to fall asleep. The benchmarks
// with a goal print it beside their figures.
//
//   ./scripts/bench match
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/match/BenchGame.h"
#include "bench/match/BenchLevels.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/level/ContentAsset.h"
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelLimits.h"
#include "game/match/MatchEntity.h"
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
    state.SetLabel("goal <= 1 ms, a twentieth of the level start");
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
    state.SetLabel("goal: ms_per_frame <= 0.5 per 100 items, sim_s_to_rest <= 1.5");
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

int Sleeping(const std::vector<game::MatchEntity*>& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [](game::MatchEntity* e) { return e->GetRigidbody()->IsSleeping(); }));
}

// A booted game on the largest shipped level's board, every frame timed on its own by the main
// thread's CPU time (on a shared machine the wall clock would also count other programs' turns).
struct FrameTimes {
    void Add(double seconds) { ms.push_back(seconds * 1000.0); }
    void Report(benchmark::State& state, const char* tail) const {
        state.counters[std::string("p50_ms") + tail] = bench::Percentile(ms, 0.5);
        state.counters[std::string("p99_ms") + tail] = bench::Percentile(ms, 0.99);
    }
    std::vector<double> ms;
};

bool StartLargestBoard(bench::BootedGame& game, benchmark::State& state) {
    if (!game.StartLevel(2)) {
        state.SkipWithError("the level never started");
        return false;
    }
    const benchlevels::LargestLevel largest = benchlevels::FindLargestLevel();
    if (largest.items == 0) {
        state.SkipWithError("no shipped levels in the assets folder");
        return false;
    }
    game.ReplaceBoard(largest.level);
    return true;
}

// One drop of `level` with `seed` onto the board, stepping a frame with `step` until every item
// sleeps: the game time until the match manager counts the heap as settled and until it sleeps.
struct SettleRun {
    double settle = 0;
    double asleep = 0;
};
SettleRun DropAndSettle(game::MatchMgr& mgr, const game::LevelData& level, uint32_t seed,
                        const std::function<void()>& step) {
    game::GameRandom::Seed(seed);
    std::vector<game::LevelEntityInfo> goals;
    mgr.CreateLevelEntities(&level, 0, 0, goals);
    const std::vector<game::MatchEntity*> items = mgr.BoardEntities();
    int frame = 0, settledAt = -1;
    for (; frame < kMaxFrames; ++frame) {
        step();
        if (settledAt < 0 && mgr.IsBoardSettled()) settledAt = frame + 1;
        if (settledAt >= 0 && Sleeping(items) == static_cast<int>(items.size())) break;
    }
    return {(settledAt < 0 ? kMaxFrames : settledAt) * kFrame, (frame + 1) * kFrame};
}

// Frames of the booted game on the largest board, each timed on its own; with `awake`, every item
// is woken before each frame.
void TimeBoardFrames(benchmark::State& state, bool awake, const char* goal) {
    bench::BootedGame game(kFrame);
    if (!StartLargestBoard(game, state)) return;
    const std::vector<game::MatchEntity*> items = game::MatchMgr::GetInstance().BoardEntities();
    FrameTimes times;
    for (auto _ : state) {
        if (awake)
            for (game::MatchEntity* item : items) item->GetRigidbody()->WakeUp();
        const double start = bench::ThreadCpuSeconds();
        game.Step();
        times.Add(bench::ThreadCpuSeconds() - start);
    }
    times.Report(state, "");
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["asleep"] = Sleeping(items);
    state.SetLabel(goal);
}

void BM_TickAtRest(benchmark::State& state) { TimeBoardFrames(state, false, "goal: p99 <= 3x p50"); }
// A fixed count keeps the level well inside its time limit.
BENCHMARK(BM_TickAtRest)->Unit(benchmark::kMillisecond)->Iterations(2000)->Apply(bench::FiveRuns);

// The same board kept awake: every item is woken before each frame, as a heap that has just been
// dropped or shaken is, so each frame steps all of it.
void BM_TickAwake(benchmark::State& state) { TimeBoardFrames(state, true, "goal: p50 <= 0.5 ms"); }
BENCHMARK(BM_TickAwake)->Unit(benchmark::kMillisecond)->Iterations(500)->Apply(bench::FiveRuns);

// The largest shipped level dropped onto the board of the booted game, one seed an iteration: the
// game time until the match manager counts the heap as settled and until every item sleeps, and
// the cost of the frames while the heap is awake.
void BM_SettleInGame(benchmark::State& state) {
    bench::BootedGame game(kFrame);
    if (!StartLargestBoard(game, state)) return;
    const benchlevels::LargestLevel largest = benchlevels::FindLargestLevel();
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    std::vector<double> settle, asleep;
    FrameTimes awake;
    uint32_t seed = 100;
    for (auto _ : state) {
        mgr.ClearBoard();
        game.Step();  // the last heap goes before the next drops in
        const SettleRun run = DropAndSettle(mgr, largest.level, ++seed, [&] {
            const double start = bench::ThreadCpuSeconds();
            game.Step();
            awake.Add(bench::ThreadCpuSeconds() - start);
        });
        settle.push_back(run.settle);
        asleep.push_back(run.asleep);
    }
    state.counters["items"] = largest.items;
    state.counters["settle_s_median"] = bench::Percentile(settle, 0.5);
    state.counters["settle_s_worst"] = *std::max_element(settle.begin(), settle.end());
    state.counters["asleep_s_median"] = bench::Percentile(asleep, 0.5);
    awake.Report(state, "_awake_frame");
    state.SetLabel("goal: settle_s_median <= 1.5, p50_ms_awake_frame <= 0.5");
}
BENCHMARK(BM_SettleInGame)->Unit(benchmark::kMillisecond)->Iterations(7)->Apply(bench::FiveRuns);

// The real start of the largest shipped level from the home screen, as the level window's play
// button starts it: the main thread's CPU time from the start until the board has spawned, with
// the frames in between (the loads on worker threads are not counted; the main thread waits a
// millisecond a frame for them, which costs no CPU).
void BM_LevelStart(benchmark::State& state) {
    benchlevels::LargestLevel largest;
    {
        auto app = StartApp();
        largest = benchlevels::FindLargestLevel();
        StopApp(*app);
    }
    if (largest.items == 0) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench::BootedGame>(kFrame);
        if (!game->Boot(largest.level.Id)) {
            state.SkipWithError("the game never reached home");
            break;
        }
        game->Step(static_cast<int>(2 / kFrame));  // the home screen comes up and settles
        game::MatchMgr& mgr = game::MatchMgr::GetInstance();
        state.ResumeTiming();
        const double cpu = bench::ThreadCpuSeconds();
        game::Pool<game::CoroutineRunner>::Get()->Run(mgr.StartNormalLevel(false, largest.level.Id, std::nullopt), false);
        const bool spawned = game->StepUntil([&mgr] { return mgr.BoardEntityCount() > 0; }, 10);
        state.SetIterationTime(bench::ThreadCpuSeconds() - cpu);
        state.counters["items"] = static_cast<double>(mgr.BoardEntityCount());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!spawned) {
            state.SkipWithError("the board never spawned");
            break;
        }
    }
    state.SetLabel("goal <= 20 ms of CPU");
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Apply(bench::FiveRuns);

void BM_Spawn(benchmark::State& state) {
    auto app = StartApp();
    const game::LevelData level = benchlevels::RepeatedLevel(static_cast<int>(state.range(0)));
    if (level.Items.empty()) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.EnterGameScene(true);
    game::GameRandom::Seed(3);
    std::vector<game::LevelEntityInfo> goals;
    for (auto _ : state) {
        state.PauseTiming();
        mgr.ClearBoard();
        app->Step(kFrame);  // the old items go
        state.ResumeTiming();
        // Spawned, placed and in the physics world.
        mgr.CreateLevelEntities(&level, 0, 0, goals);
        engine::Physics::SyncTransforms();
    }
    state.counters["items"] = static_cast<double>(mgr.BoardEntities().size());
    state.counters["us_per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("goal: linear, the same us_per_item at every size");
    mgr.ExitGameScene();
    StopApp(*app);
}
BENCHMARK(BM_Spawn)->Arg(100)->Arg(200)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

// Over fifteen seeds: the game time from the spawn until the match manager counts the heap as
// settled, and from then until every item sleeps; the medians and the worst.
void BM_SettleLargestLevel(benchmark::State& state) {
    auto app = StartApp();
    const benchlevels::LargestLevel largest = benchlevels::FindLargestLevel();
    if (largest.items == 0) {
        state.SkipWithError("no shipped levels in the assets folder");
        return;
    }
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.EnterGameScene(true);
    std::vector<double> settle, gap;
    uint32_t seed = 0;
    for (auto _ : state) {
        mgr.ClearBoard();
        app->Step(kFrame);  // the last heap goes before the next drops in
        const SettleRun run = DropAndSettle(mgr, largest.level, ++seed, [&] { app->Step(kFrame); });
        settle.push_back(run.settle);
        gap.push_back(run.asleep - run.settle);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["items"] = largest.items;
    state.counters["settle_s_median"] = median(settle);
    state.counters["settle_s_worst"] = *std::max_element(settle.begin(), settle.end());
    state.counters["asleep_after_settle_s_median"] = median(gap);
    state.counters["asleep_after_settle_s_worst"] = *std::max_element(gap.begin(), gap.end());
    state.SetLabel("goal: settle <= 1.5 s of game time, asleep within 1 s after");
    mgr.ExitGameScene();
    StopApp(*app);
}
BENCHMARK(BM_SettleLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
