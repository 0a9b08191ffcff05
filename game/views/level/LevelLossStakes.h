// LevelLossStakes: what the revive and quit-level windows ask of the running events to tell the
// player what giving up a level costs: the lava run, the win streak and its next reward box, the
// win-streak task of the mission pursuit and the cup multiplier. The default answers from the
// event managers as far as they tell it today (a lava run, a win-streak event, the mission pursuit
// and a cup race that run) and reports nothing at stake for what they cannot tell yet; the events
// folder or a test installs a fuller one.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/core/ServiceSlot.h"
#include "game/meta/MissionPursuitMgr.h"

namespace game {

// One task of a mission-pursuit stage.
struct MissionStageTask {
    MissionTaskKind Type = MissionTaskKind::Win;
    int Count = 0;  // the target count
    bool Claimed = false;
};

class LevelLossStakes {
public:
    virtual ~LevelLossStakes() = default;

    static LevelLossStakes& GetInstance() { return ServiceSlot<LevelLossStakes>::Get(); }
    static void Install(std::unique_ptr<LevelLossStakes> stakes) { ServiceSlot<LevelLossStakes>::Install(std::move(stakes)); }

    virtual bool IsLavaOpen();
    virtual bool IsWinStreakActive();
    // The stage table has a reward box at the stage and its claim is not recorded.
    virtual bool HasUnclaimedWinStreakBox(int stage);

    // The mission pursuit's answers.
    virtual bool IsMissionPursuitActive();
    virtual int GetMissionTaskCount(MissionTaskKind kind);
    virtual int GetMissionStageCount();
    virtual bool IsMissionStageComplete(int stage);
    virtual std::vector<MissionStageTask> GetMissionStageTasks(int stage);

    virtual bool IsCupRaceActive();
    // The stored index into the multiplier list.
    virtual int GetCupMultiplierIndex();
    virtual std::vector<int> GetCupMultipliers();
};

}  // namespace game
