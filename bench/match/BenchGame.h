// A headless game booted the way the app boots it (game::Boot over a fresh data folder, a manual
// clock, frames stepped by hand), for the match benchmarks: a frame costs what it costs in the
// game, with the in-level window, the UI, the update dispatcher and the physics.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFolder.h"
#include "game/level/LevelRecords.h"

namespace bench {

// The value below which the fraction `q` of the samples lie (0 without samples).
double Percentile(std::vector<double> samples, double q);

// CPU time of the calling thread, in seconds.
double ThreadCpuSeconds();

// Five runs of a benchmark whose figure is a goal's: their mean, median, spread, lowest and highest.
inline double Lowest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
inline double Highest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }
inline void FiveRuns(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Lowest)->ComputeStatistics("max", Highest);
}

class BootedGame {
public:
    // One physics step per frame at the default frame length.
    explicit BootedGame(float frameSeconds = 0.02f);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Boots, starts the level stored as the player's current one from the home state and waits
    // until it plays; false when play never started.
    bool StartLevel(int storedLevel);
    // Puts `board` on the running level in place of its items and lets them come to rest and fall
    // asleep.
    void ReplaceBoard(const game::LevelData& board);
    void Step(int frames = 1);
    // Steps frames until `done` holds. Loads finish on worker threads, so past `gameSeconds` of
    // frames it goes on, a frame a millisecond, for up to `realSeconds` of real time; false when
    // `done` never held.
    bool StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds = 60);
    // Boots and waits until the home state has come up.
    bool Boot(int storedLevel);
    engine::Application& App() { return *app_; }
    float FrameSeconds() const { return frameSeconds_; }

private:

    float frameSeconds_;
    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::ScopedClock> clockGuard_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::DataFolder> data_;
};

}  // namespace bench
