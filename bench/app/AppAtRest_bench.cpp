// The game program at rest on the home screen, started as a player starts it over a fresh data
// folder and stopped by its own --frames count:
//   BM_AppAtRest/headless and BM_AppAtRest/window (the window only when DISPLAY names an X
//   server; software GL there): 600 frames, boot included. Counters: frames per second of wall
//   time (goal: at most 60, the loop paces itself whether or not the display syncs), the share
//   of one core the program used, and its peak resident set (goal in a window: at most 150 MB).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Frames = 600;

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
};

Run RunGame(bool headless) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("trayfall_bench_app_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {TRAYFALL_APP_PATH, "--data", data.string(), "--frames", std::to_string(Frames)};
    if (headless) args.emplace_back("--headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    std::filesystem::remove_all(data);
    return run;
}

void BM_AppAtRest(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    Run last;
    for (auto _ : state) {
        last = RunGame(headless);
        if (!last.ok) {
            state.SkipWithError("the game did not run its frames and exit cleanly");
            return;
        }
        state.SetIterationTime(last.wallSeconds);
    }
    state.counters["frames_per_s"] = Frames / last.wallSeconds;
    state.counters["cpu_share"] = last.cpuSeconds / last.wallSeconds;
    state.counters["peak_MB"] = last.peakMb;
    state.SetLabel(headless ? "goal: frames_per_s <= 60" : "goal: frames_per_s <= 60, peak_MB <= 150");
}
// The window run is there only with an X server to open it on.
const auto* const AppAtRest = [] {
    auto* bench = benchmark::RegisterBenchmark("BM_AppAtRest", BM_AppAtRest)->ArgName("window")->Arg(0);
    if (std::getenv("DISPLAY")) bench->Arg(1);
    return bench->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}();

}  // namespace
