/*
 * Runs the whole game without a window for the benchmarks, on a manual clock and a throwaway data
 * folder. Frames pass only through Step, which moves clock and application together; StepUntil
 * repeats it until a condition holds. Boot builds on that to reach the state after Init,
 * StartLevel calls Boot first, and ReplaceBoard needs a level already running. The game's
 * singletons and level cache are process-wide, so construction and destruction both reset them.
 */
#include "bench/match/BenchGame.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/boot/Boot.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchMgr.h"

namespace bench {

double Percentile(std::vector<double> samples, double q) {
    // Without this, size() - 1 below would wrap around to a huge unsigned value.
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Rounds to the nearest rank without interpolating: five samples at q 0.5 give 0.5 * 4 + 0.5 =
    // 2.5, cut to index 2, the middle one.
    const auto at = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

BootedGame::BootedGame(float frameSeconds)
    : frameSeconds_(frameSeconds),
      clock_(std::make_shared<engine::ManualClock>()),
      clockGuard_(std::make_unique<engine::ScopedClock>(clock_)) {
    // mkdtemp writes the final name over the X's, so it needs this writable string; if it fails,
    // dir_ stays empty and the destructor removes nothing.
    std::string pattern = (std::filesystem::temp_directory_path() / "trayfall-bench-XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data())) dir_ = made;
    game::ResetSingletonsForTests();
    game::LevelConfigMgr::ClearCache();
    app_ = std::make_unique<engine::Application>();
    data_ = std::make_unique<engine::DataFolder>(dir_);
}

BootedGame::~BootedGame() {
    game::Shutdown();
    app_->Shutdown();
    app_.reset();
    game::GameFlow::Reset();
    game::LevelConfigMgr::ClearCache();
    game::ResetSingletonsForTests();
    clockGuard_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

void BootedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(engine::TimeSpan::FromSeconds(frameSeconds_));
        app_->Step(frameSeconds_);
    }
}

bool BootedGame::StepUntil(const std::function<bool()>& done, double gameSeconds, double realSeconds) {
    const int frames = static_cast<int>(gameSeconds / frameSeconds_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the first step, so one that already holds costs no frame. At
    // 0.02 s a frame, 10 game seconds are 500 frames.
    for (int i = 0; !done(); ++i) {
        if (i >= frames && std::chrono::steady_clock::now() >= until) return false;
        Step();
        if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool BootedGame::Boot(int storedLevel) {
    game::LocalStore::Init(*data_);
    game::LocalStore::OnLaunch();
    game::LocalStore::SetInt(game::PrefKey::CurLevel, storedLevel);
    game::LocalStore::Save();
    // The level is on disk and the store closed before game::Boot receives the same folder.
    game::LocalStore::Close();

    game::Boot(*app_, *data_, true);
    return StepUntil([] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); },
                     10);
}

bool BootedGame::StartLevel(int storedLevel) {
    if (!Boot(storedLevel)) return false;
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    game::Pool<game::CoroutineRunner>::Get()->Run(mgr.StartNormalLevel(false, -1, std::nullopt), false);
    return StepUntil(
        [] {
            game::MatchMgr& m = game::MatchMgr::GetInstance();
            return game::GameFlow::CurrentState() == game::GameState::Game && !game::GameFlow::IsSwitching() &&
                   m.State() == game::MatchState::Play && m.BoardEntityCount() > 0 && m.IsBoardSettled();
        },
        30);
}

void BootedGame::ReplaceBoard(const game::LevelData& board) {
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.ClearBoard();
    Step();  // the level's own items go before the board drops in
    std::vector<game::LevelEntityInfo> goals;
    mgr.CreateLevelEntities(&board, 0, 0, goals);
    StepUntil([] { return game::MatchMgr::GetInstance().IsBoardSettled(); }, 30);
    // Settled comes before asleep, hence 3 / 0.02 = 150 more frames.
    Step(static_cast<int>(3 / frameSeconds_));  // and asleep
}

}  // namespace bench
