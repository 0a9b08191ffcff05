// The home tab at rest, on the headless renderer:
//   BM_HomeFrameAtRest: frames of the open home tab with nothing touched (its blinking hints and
//     countdowns run). Counters: the median and the 99th percentile frame and their ratio, beside
//     the goal (no spikes: p99 at most 3x p50).
//   BM_HomeIdleAfterWindows: the same frames once many of the game's windows have been opened
//     and closed again two seconds apart, three rounds, as a long session opens them, and the
//     home tab left alone past the time after which closed windows are unloaded, against the
//     frames of the fresh home tab in the same run. Counters: both medians and their ratio; the
//     resident memory the windows left behind (extra_MB), split into what the first round added
//     (first_round_MB: what a first open loads once, the home screen's freeze picture among it,
//     freeze_picture_MB) and what the two later rounds added on top (later_rounds_MB: what is
//     kept or leaks, 0 when nothing is), the heap in use beside it (heap_extra_MB: allocations
//     still held, whatever the allocator keeps of the freed) and the windows still loaded
//     (loaded_windows); beside the goals (at most 1.1x the fresh frame, at most 5 MB more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>

#include "bench/home/HomeBench.h"
#include "game/core/UIId.h"
#include "engine/render/RenderTexture.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"

namespace {

using BenchClock = std::chrono::steady_clock;

// Frame times in microseconds of `frames` frames.
std::vector<double> TimeFrames(homebench::HomeBench& home, int frames) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = BenchClock::now();
        home.Step();
        times.push_back(std::chrono::duration<double, std::micro>(BenchClock::now() - start).count());
    }
    return times;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// The resident set of this process in bytes (0 where /proc is not there).
double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// The bytes of the heap in use (small blocks and mapped large ones).
double HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// Five seconds of frames at 60 a second: ten blinks of a half-second hint.
constexpr int FramesMeasured = 300;

void BM_HomeFrameAtRest(benchmark::State& state) {
    homebench::HomeBench home("trayfall_bench_home_rest");
    if (!home.OpenHome()) {
        state.SkipWithError("the home tab did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) home.Step();  // the opening and its first refreshes
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> times = TimeFrames(home, FramesMeasured);
        all.insert(all.end(), times.begin(), times.end());
    }
    const double p50 = Percentile(all, 0.50);
    const double p99 = Percentile(all, 0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;
    state.counters["p99_over_p50"] = p50 > 0 ? p99 / p50 : 0;
    state.SetLabel("goal: p99_over_p50 <= 3");
}
BENCHMARK(BM_HomeFrameAtRest)->Unit(benchmark::kMillisecond)->Iterations(4);

// The windows a player meets over a few dozen levels, popups and tabs' windows alike.
const game::UIId SessionWindows[] = {
    game::UIId::Level,   game::UIId::Shop,        game::UIId::BuyLives,   game::UIId::FreeLives, game::UIId::Setting,
    game::UIId::Sign,    game::UIId::Awards,      game::UIId::Season,     game::UIId::PassIntro, game::UIId::LevelGift,
    game::UIId::Wheel,   game::UIId::StarChest,   game::UIId::LevelChest, game::UIId::Graduate,  game::UIId::CupRace,
    game::UIId::Lava,    game::UIId::WinStreak,   game::UIId::Racing,     game::UIId::SkyRace,   game::UIId::TeamInfo,
    game::UIId::MissionPursuit, game::UIId::WeekendGift, game::UIId::UnlockProp, game::UIId::Language, game::UIId::Rate,
};

void BM_HomeIdleAfterWindows(benchmark::State& state) {
    homebench::HomeBench home("trayfall_bench_home_after");
    if (!home.OpenHome()) {
        state.SkipWithError("the home tab did not open");
        return;
    }
    for (int i = 0; i < 120; ++i) home.Step();
    const double freshBytes = ResidentBytes();
    const double freshHeap = HeapInUseBytes();
    const double fresh = Percentile(TimeFrames(home, FramesMeasured), 0.5);
    game::UIMgr& mgr = game::UIMgr::GetInstance();
    double firstRoundBytes = 0;
    for (int round = 0; round < 3; ++round) {
        for (game::UIId id : SessionWindows) {
            if (!mgr.OpenImmediately(id, {})) continue;
            for (int i = 0; i < 5; ++i) home.Step();
            if (mgr.IsUIOpen(id)) mgr.CloseImmediately(id);
            for (int i = 0; i < 120; ++i) home.Step();  // two seconds at home before the next one
        }
        if (round == 0) firstRoundBytes = ResidentBytes();
    }
    // At home with nothing opened, past the time after which a closed window is let go.
    for (int i = 0; i < static_cast<int>((game::UIMgr::UnloadAfterSeconds + 2) * 60); ++i) home.Step();
    const double afterBytes = ResidentBytes();
    const double afterHeap = HeapInUseBytes();
    int loaded = 0;
    for (game::UIId id : SessionWindows)
        if (const game::UICtrlBase* ctrl = mgr.GetCtrl(id); ctrl && ctrl->GetView()) ++loaded;
    double freezeBytes = 0;
    if (auto* main = mgr.GetView<game::MainWindowView>(game::UIId::Main); main && main->FreezeTexture())
        freezeBytes = static_cast<double>(main->FreezeTexture()->Image().Pixels().size());
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> times = TimeFrames(home, FramesMeasured);
        all.insert(all.end(), times.begin(), times.end());
    }
    const double after = Percentile(all, 0.5);
    state.counters["fresh_p50_us"] = fresh;
    state.counters["after_p50_us"] = after;
    state.counters["after_over_fresh"] = fresh > 0 ? after / fresh : 0;
    state.counters["extra_MB"] = Megabytes(afterBytes - freshBytes);
    state.counters["first_round_MB"] = Megabytes(firstRoundBytes - freshBytes);
    state.counters["later_rounds_MB"] = Megabytes(afterBytes - firstRoundBytes);
    state.counters["freeze_picture_MB"] = Megabytes(freezeBytes);
    state.counters["heap_extra_MB"] = Megabytes(afterHeap - freshHeap);
    state.counters["loaded_windows"] = loaded;
    state.SetLabel("goal: after_over_fresh <= 1.1, extra_MB <= 5");
}
BENCHMARK(BM_HomeIdleAfterWindows)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
