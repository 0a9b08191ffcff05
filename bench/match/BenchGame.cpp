#include "bench/match/BenchGame.h"

#include <cstdlib>
#include <string>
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

BootedGame::BootedGame(float frameSeconds)
    : frameSeconds_(frameSeconds),
      clock_(std::make_shared<engine::ManualClock>()),
      clockGuard_(std::make_unique<engine::ScopedClock>(clock_)) {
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

bool BootedGame::StepUntil(bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool BootedGame::StartLevel(int storedLevel) {
    game::LocalStore::Init(*data_);
    game::LocalStore::OnLaunch();
    game::LocalStore::SetInt(game::PrefKey::CurLevel, storedLevel);
    game::LocalStore::Save();
    game::LocalStore::Close();

    game::Boot(*app_, *data_, true);
    const int second = static_cast<int>(1.0f / frameSeconds_);
    auto idle = [] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); };
    if (!StepUntil(idle, 10 * second)) return false;
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    game::Pool<game::CoroutineRunner>::Get()->Run(mgr.StartNormalLevel(false, -1, std::nullopt), false);
    auto playing = [] {
        game::MatchMgr& m = game::MatchMgr::GetInstance();
        return game::GameFlow::CurrentState() == game::GameState::Game && !game::GameFlow::IsSwitching() &&
               m.State() == game::MatchState::Play && m.BoardEntityCount() > 0 && m.IsBoardSettled();
    };
    return StepUntil(playing, 30 * second);
}

void BootedGame::ReplaceBoard(const game::LevelData& board) {
    game::MatchMgr& mgr = game::MatchMgr::GetInstance();
    mgr.ClearBoard();
    Step();  // the level's own items go before the board drops in
    std::vector<game::LevelEntityInfo> goals;
    mgr.CreateLevelEntities(&board, 0, 0, goals);
    const int second = static_cast<int>(1.0f / frameSeconds_);
    StepUntil([] { return game::MatchMgr::GetInstance().IsBoardSettled(); }, 30 * second);
    Step(3 * second);  // and asleep
}

}  // namespace bench
