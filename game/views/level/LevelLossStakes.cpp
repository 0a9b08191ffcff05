/*
 * Passes each question about a running event straight to that event's manager and keeps no state
 * of its own, so an answer is as current as the manager's at the time of the call. A replacement
 * set through Install takes over the methods it overrides, and the rest still answer from here.
 */
#include "game/views/level/LevelLossStakes.h"

#include "game/meta/CupRaceMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/WinStreakManager.h"

namespace game {

bool LevelLossStakes::IsLavaOpen() { return LavaMgr::GetInstance().IsOpen(); }

bool LevelLossStakes::IsWinStreakActive() { return WinStreakManager::GetInstance().IsActive(); }

bool LevelLossStakes::HasUnclaimedWinStreakBox(int stage) { return WinStreakManager::GetInstance().TryGetStageAwards(stage); }

bool LevelLossStakes::IsMissionPursuitActive() { return MissionPursuitMgr::GetInstance().IsActive(); }

int LevelLossStakes::GetMissionTaskCount(MissionTaskKind kind) { return MissionPursuitMgr::GetInstance().GetTaskCount(kind); }

int LevelLossStakes::GetMissionStageCount() { return MissionPursuitMgr::GetInstance().GetStageCount(); }

bool LevelLossStakes::IsMissionStageComplete(int stage) { return MissionPursuitMgr::GetInstance().IsStageComplete(stage); }

// Copies type, target count and claimed flag, so the caller holds no pointer into the manager's
// data. A stage the manager does not find gives an empty list, the same as a stage without tasks.
std::vector<MissionStageTask> LevelLossStakes::GetMissionStageTasks(int stage) {
    std::vector<MissionStageTask> tasks;
    const MissionPursuitMgr::StageData* found = MissionPursuitMgr::GetInstance().GetStage(stage);
    if (!found) return tasks;
    tasks.reserve(found->Tasks.size());
    for (const MissionPursuitMgr::TaskData& task : found->Tasks) tasks.push_back({task.Type, task.Count, task.Claimed});
    return tasks;
}

bool LevelLossStakes::IsCupRaceActive() { return CupRaceMgr::GetInstance().IsActive(); }

int LevelLossStakes::GetCupMultiplierIndex() { return CupRaceMgr::GetInstance().GetMultiplierIndex(); }

std::vector<int> LevelLossStakes::GetCupMultipliers() { return CupRaceMgr::MultiplierList(); }

}  // namespace game
