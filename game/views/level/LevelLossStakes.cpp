#include "game/views/level/LevelLossStakes.h"

#include "game/events/competitive/CupRaceMgr.h"
#include "game/events/competitive/LavaMgr.h"
#include "game/events/competitive/WinStreakManager.h"

namespace game {

bool LevelLossStakes::IsLavaOpen() { return LavaMgr::GetInstance().IsOpen(); }

bool LevelLossStakes::IsWinStreakActive() { return WinStreakManager::GetInstance().IsActive(); }

// Without the stage table only its last box is known.
bool LevelLossStakes::HasUnclaimedWinStreakBox(int stage) { return stage == WinStreakManager::MaxStage; }

bool LevelLossStakes::IsCupRaceActive() { return CupRaceMgr::GetInstance().IsActive(); }

}  // namespace game
