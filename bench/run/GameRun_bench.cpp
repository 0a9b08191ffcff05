// The whole game over a long session and in a window, each run a process of its own (forked, so
// one run's heap and peak never count in another's), booted the way the app boots it and played
// as a player plays (tests/e2e's HeadlessGame and WindowedGame: presses at screen positions, the
// level solver's taps):
//   BM_FiftyLevels: fifty levels played from level 2, each started from home and won, then the
//     home screen at rest; against a fresh game whose store stands at the level the run reached.
//     Counters: the home idle frame (median main-thread CPU time of 300 frames) and the resident
//     memory at home of both, their ratio and difference, beside the goals (at most 1.1x the
//     fresh frame, at most 5 MB more); the difference split into anonymous memory and mapped
//     files, and the main heap in use beside it.
//   BM_GameMemory: the resident memory of the game at home headless, at home in a window, in
//     level 1 in a window and with 300 items on the board in a window (540 x 960 on a private
//     X server, Mesa's software renderer). Counters: the peak (peak_MB, goal at most 150 in a
//     window) and, at the point measured, the resident set split into anonymous memory (heap,
//     driver buffers) and mapped files (the program and its libraries, the GL driver's among
//     them), and the main heap in use: where a window's memory goes beside the headless game.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/match/BenchLevels.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/GameState.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIViewBase.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/e2e/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using e2e::HeadlessGame;
using game::UIId;

// What a child process measured; `error` is empty when it got there.
struct Measure {
    char error[400] = {};
    double frameP50Us = 0;
    double frameP99Us = 0;
    double rssBytes = 0;
    double anonBytes = 0;
    double fileBytes = 0;
    double heapBytes = 0;
    double peakBytes = 0;  // filled by the parent from the child's resource use
    int level = 0;
};

// What the player sees at a failure: the state and the open windows.
std::string Scene() {
    std::vector<game::UIId> open;
    game::UIMgr::GetInstance().GetOpenUIs(&open);
    std::string text = " (state " + std::string(game::EnumName(game::GameFlow::CurrentState())) + ", windows";
    for (game::UIId id : open) text += " " + std::string(game::EnumName(id));
    return text + ")";
}

void Fail(Measure& m, const std::string& why) {
    if (m.error[0] == 0) std::snprintf(m.error, sizeof m.error, "%s%s", why.c_str(), Scene().c_str());
}

double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) * 1024.0;
    return 0;
}

void ReadMemory(Measure& m) {
    m.rssBytes = StatusBytes("VmRSS");
    m.anonBytes = StatusBytes("RssAnon");
    m.fileBytes = StatusBytes("RssFile");
    const struct mallinfo2 info = mallinfo2();
    m.heapBytes = static_cast<double>(info.uordblks + info.hblkhd);
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// Runs `body` in a child process over a fresh data folder and returns what it measured, with the
// child's peak resident set.
Measure InChild(const std::function<void(const fs::path&, Measure&)>& body) {
    Measure m;
    std::string pattern = (fs::temp_directory_path() / "trayfall-bench-run-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) {
        Fail(m, "no data folder");
        return m;
    }
    const fs::path dir = made;
    int fds[2];
    if (pipe(fds) != 0) {
        Fail(m, "no pipe");
        return m;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The game's log lines stay out of the benchmark's table.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        Measure child;
        body(dir, child);
        [[maybe_unused]] const ssize_t written = write(fds[1], &child, sizeof child);
        _exit(0);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        Fail(m, "fork failed");
        return m;
    }
    Measure got;
    std::size_t read = 0;
    while (read < sizeof got) {
        const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(&got) + read, sizeof got - read);
        if (n <= 0) break;
        read += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (read != sizeof got) {
        Fail(m, "the game process ended without a result (status " + std::to_string(status) + ")");
        return m;
    }
    got.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
    return got;
}

bool WindowReady(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

// A started level's tutorial clicked through until play runs free: the goals, an unlocked prop
// and its use.
bool ClickThroughTutorials(HeadlessGame& game) {
    const auto wait = [&](double seconds) { game.StepUntil([] { return false; }, seconds, 0); };
    for (int i = 0; i < 20 * 60; ++i) {
        if (WindowReady(UIId::GuideGoal)) {
            wait(0.6);
            game.TapWindowNode(UIId::GuideGoal, "guide_pos_rect/desc_rect");
        } else if (WindowReady(UIId::UnlockProp)) {
            wait(0.5);
            game.TapWindowNode(UIId::UnlockProp, "main_rect/continue_btn");
        } else if (WindowReady(UIId::GuideProp)) {
            wait(0.5);
            game.TapWindowNode(UIId::GuideProp, "hand_pos_rect");
        } else if (!game.Match().GuideRunning && !game::EntityPicker::GetInstance().Paused) {
            return true;
        }
        game.App().Step();
    }
    return false;
}

// The stored level started from home: the home tab's play button, then the level start window's.
// The booster tutorial of the level that unlocks them opens over the level start window first;
// its continue is tapped, then the play button.
bool StartFromHome(HeadlessGame& game) {
    const bool tapped = game.StartStoredLevel();
    const auto leaving = [] { return game::GameFlow::IsSwitching() || game::GameFlow::CurrentState() != game::GameState::Main; };
    if (!game.StepUntil([&] { return leaving() || WindowReady(UIId::GuidePreProp); }, 2.0)) return false;
    if (leaving()) return tapped;
    game.StepUntil([] { return false; }, 0.5, 0);
    if (!game.TapWindowNode(UIId::GuidePreProp, "desc_rect/continue_btn")) return false;
    if (!game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::GuidePreProp) && WindowReady(UIId::Level); }, 5.0))
        return false;
    game.StepUntil([] { return false; }, 0.5, 0);
    // With a video ready the window shows its ad row's play button instead of the plain one.
    return game.TapWindowNode(UIId::Level, "main_rect/play_rect/play_btn") ||
           game.TapWindowNode(UIId::Level, "main_rect/ad_rect/ad_play_btn");
}

// Taps an item that can be seen, of the kind the tray holds most of first; false when none can.
bool TapAnySeen(HeadlessGame& game) {
    e2e::LevelView view = e2e::ReadLevel(game.Match());
    std::map<std::string, int> inTray;
    for (const std::string& kind : view.Tray) ++inTray[kind];
    std::stable_sort(view.Board.begin(), view.Board.end(),
                     [&](const e2e::BoardItem& a, const e2e::BoardItem& b) { return inTray[a.Kind] > inTray[b.Kind]; });
    for (const e2e::BoardItem& item : view.Board)
        if (game::MatchEntity* entity = game.BoardItem(item.Id); entity && game.ScreenPointOf(*entity) && game.Tap(item.Id))
            return true;
    return false;
}

// From a won level, the victory window's continue: home, or straight into the next level.
bool ContinueFromVictory(HeadlessGame& game) {
    const char* continues[] = {"main_rect/awards_and_time_rect/continue_btn", "main_rect/plate_rect/plate_continue_btn"};
    const char* shown = nullptr;
    const bool ready = game.StepUntil(
        [&] {
            game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::Victory);
            game::UIViewBase* view = ctrl && ctrl->IsOpened ? ctrl->GetView() : nullptr;
            for (const char* path : continues)
                if (engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
                    node && node->gameObject()->ActiveInHierarchy())
                    shown = path;
            return WindowReady(UIId::Victory) && shown;
        },
        15.0);
    if (!ready) return false;
    game.App().StepSeconds(2.0);  // its awards settle
    const int won = game.Match().LevelNumber();
    if (!game.TapWindowNode(UIId::Victory, shown)) return false;
    return game.StepUntil(
        [&] {
            if (game::GameFlow::IsSwitching()) return false;
            if (game::GameFlow::CurrentState() == game::GameState::Main) return WindowReady(UIId::Main);
            return game.Match().LevelNumber() == won + 1;
        },
        15.0);
}

// The home screen at rest: 300 frames after two seconds of settling, each timed on the main
// thread's CPU clock; then the memory.
void MeasureHome(HeadlessGame& game, Measure& m) {
    if (!game.StepUntil([&] { return game.HomeReady(); }, 30.0)) {
        Fail(m, "home never came up");
        return;
    }
    game.App().StepSeconds(2.0);
    std::vector<double> frames;
    for (int i = 0; i < 300; ++i) {
        const double start = ThreadCpuSeconds();
        game.App().Step();
        frames.push_back((ThreadCpuSeconds() - start) * 1e6);
    }
    m.frameP50Us = Percentile(frames, 0.5);
    m.frameP99Us = Percentile(frames, 0.99);
    ReadMemory(m);
}

constexpr int FirstLevel = 2;
constexpr int LevelsPlayed = 50;
constexpr float FrameSeconds = 1.0f / 30.0f;

void PlayFiftyLevels(const fs::path& dir, Measure& m) {
    HeadlessGame::StoreLevel(dir, FirstLevel);
    HeadlessGame game(dir, FrameSeconds);
    if (!game.Boot()) return Fail(m, "the boot did not end");
    for (int played = 0; played < LevelsPlayed; ++played) {
        const int level = FirstLevel + played;
        const std::string at = " at level " + std::to_string(level);
        if (game::GameFlow::CurrentState() == game::GameState::Main && !StartFromHome(game))
            return Fail(m, "the level did not start from home" + at);
        if (!game.WaitForPlay()) return Fail(m, "the level never played" + at);
        if (!ClickThroughTutorials(game)) return Fail(m, "the tutorial did not end" + at);
        game.PlayBySolver();
        // Where every item the solver would take lies hidden under the others, a player takes
        // one that can be seen (of a kind in the tray first) and plays on.
        for (int look = 0; look < 20 && !game.Match().IsWin() && game.Match().State() == game::MatchState::Play; ++look) {
            if (!TapAnySeen(game)) game.App().StepSeconds(1.0);
            game.PlayBySolver();
        }
        if (!game.Match().IsWin()) return Fail(m, "the solver did not win" + at + ": " + game.SolverStop());
        if (!ContinueFromVictory(game)) return Fail(m, "the victory window led nowhere" + at);
    }
    // From misc_config's victory_quit_lv on, a won level's continue goes home.
    if (game::GameFlow::CurrentState() != game::GameState::Main) return Fail(m, "the last level did not go home");
    m.level = FirstLevel + LevelsPlayed;
    MeasureHome(game, m);
}

void FreshAtLevel(const fs::path& dir, int level, Measure& m) {
    HeadlessGame::StoreLevel(dir, level);
    HeadlessGame game(dir, FrameSeconds);
    if (!game.Boot()) return Fail(m, "the boot did not end");
    m.level = level;
    MeasureHome(game, m);
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

void BM_FiftyLevels(benchmark::State& state) {
    Measure played, fresh;
    for (auto _ : state) {
        played = InChild(PlayFiftyLevels);
        if (played.error[0]) {
            state.SkipWithError(played.error);
            return;
        }
        fresh = InChild([&](const fs::path& dir, Measure& m) { FreshAtLevel(dir, played.level, m); });
        if (fresh.error[0]) {
            state.SkipWithError(fresh.error);
            return;
        }
    }
    state.counters["level"] = played.level;
    state.counters["fresh_p50_us"] = fresh.frameP50Us;
    state.counters["played_p50_us"] = played.frameP50Us;
    state.counters["played_over_fresh"] = fresh.frameP50Us > 0 ? played.frameP50Us / fresh.frameP50Us : 0;
    state.counters["fresh_MB"] = Mb(fresh.rssBytes);
    state.counters["played_MB"] = Mb(played.rssBytes);
    state.counters["extra_MB"] = Mb(played.rssBytes - fresh.rssBytes);
    state.counters["anon_extra_MB"] = Mb(played.anonBytes - fresh.anonBytes);
    state.counters["file_extra_MB"] = Mb(played.fileBytes - fresh.fileBytes);
    state.counters["heap_extra_MB"] = Mb(played.heapBytes - fresh.heapBytes);
    state.SetLabel("goal: played_over_fresh <= 1.1, extra_MB <= 5");
}
BENCHMARK(BM_FiftyLevels)->Iterations(1)->Unit(benchmark::kSecond);

enum class Where { HomeHeadless, HomeWindow, LevelOneWindow, Items300Window };

void RunWhere(Where where, const fs::path& dir, Measure& m) {
    const bool window = where != Where::HomeHeadless;
    const bool level = where == Where::LevelOneWindow || where == Where::Items300Window;
    HeadlessGame::StoreLevel(dir, level ? 1 : 10);
    std::unique_ptr<HeadlessGame> game;
    if (window) {
        auto windowed = std::make_unique<e2e::WindowedGame>(dir, 540, 960);
        if (!windowed->Window()) return Fail(m, "no window: " + windowed->Error());
        game = std::move(windowed);
    } else {
        game = std::make_unique<HeadlessGame>(dir);
    }
    if (!game->Boot()) return Fail(m, "the boot did not end");
    if (!level) {
        if (!game->StepUntil([&] { return game->HomeReady(); }, 30.0)) return Fail(m, "home never came up");
        game->App().StepSeconds(2.0);
        ReadMemory(m);
        return;
    }
    // A new player's first start goes into level 1 by itself.
    if (game::GameFlow::CurrentState() == game::GameState::Main && !game->StartStoredLevel())
        return Fail(m, "level 1 did not start from home");
    if (!game->WaitForPlay()) return Fail(m, "level 1 never played");
    if (where == Where::Items300Window) {
        const game::LevelData board = benchlevels::RepeatedLevel(300);
        if (board.Items.empty()) return Fail(m, "no shipped levels");
        game::MatchMgr& mgr = game->Match();
        mgr.ClearBoard();
        game->App().Step();
        std::vector<game::LevelEntityInfo> goals;
        mgr.CreateLevelEntities(&board, 0, 0, goals);
        if (!game->StepUntil([&] { return mgr.IsBoardSettled(); }, 30.0)) return Fail(m, "the 300 items never settled");
    }
    game->App().StepSeconds(2.0);
    ReadMemory(m);
}

void BM_GameMemory(benchmark::State& state) {
    const auto where = static_cast<Where>(state.range(0));
    const bool window = where != Where::HomeHeadless;
    std::unique_ptr<e2e::XvfbDisplay> display;
    if (window) {
        display = std::make_unique<e2e::XvfbDisplay>();
        if (!display->Available()) {
            state.SkipWithError(display->Reason().c_str());
            return;
        }
    }
    Measure m;
    for (auto _ : state) {
        m = InChild([&](const fs::path& dir, Measure& out) {
            if (display) {
                setenv("DISPLAY", display->Display().c_str(), 1);
                setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            }
            RunWhere(where, dir, out);
        });
        if (m.error[0]) {
            state.SkipWithError(m.error);
            return;
        }
    }
    state.counters["peak_MB"] = Mb(m.peakBytes);
    state.counters["rss_MB"] = Mb(m.rssBytes);
    state.counters["anon_MB"] = Mb(m.anonBytes);
    state.counters["file_MB"] = Mb(m.fileBytes);
    state.counters["heap_MB"] = Mb(m.heapBytes);
    state.SetLabel(where == Where::LevelOneWindow || where == Where::Items300Window ? "goal: peak_MB <= 150" : "");
}
BENCHMARK(BM_GameMemory)
    ->ArgName("where")
    ->Arg(static_cast<int>(Where::HomeHeadless))
    ->Arg(static_cast<int>(Where::HomeWindow))
    ->Arg(static_cast<int>(Where::LevelOneWindow))
    ->Arg(static_cast<int>(Where::Items300Window))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
