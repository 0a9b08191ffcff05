// MissionPursuitMgr: the mission-pursuit tasks as the rest of the game credits them and the home
// tab shows the event. Until the events folder installs the real manager, the event is off and
// credits change nothing.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

// The kinds of mission-pursuit task that other subsystems credit.
enum class MissionTaskKind : int {
    CollectStage = 0,
    WatchVideo = 0,
    Win = 1,
    WinHard = 2,
    WinSuperHard = 3,
    WinFirst = 4,
    WinStreak = 5,
    CollectTeamTreasure = 7,
    CollectTeamBattle = 8,
    WinStreakStep = 9,
    CollectCup = 11,
};

class MissionPursuitMgr {
public:
    virtual ~MissionPursuitMgr() = default;

    static MissionPursuitMgr& GetInstance() { return ServiceSlot<MissionPursuitMgr>::Get(); }
    static void Install(std::unique_ptr<MissionPursuitMgr> manager) {
        ServiceSlot<MissionPursuitMgr>::Install(std::move(manager));
    }

    // Adds progress to the tasks of the kind (a negative amount starts them over); noticeAtOnce
    // shows a reached notice immediately, else it waits to be posted.
    virtual void AddTaskProgress(MissionTaskKind /*kind*/, int /*amount*/, bool /*noticeAtOnce*/) {}
    // Posts the reached notices of the kind that are waiting (OnMissionPursuitAddNotice each, in
    // order) and drops them from the waiting list.
    virtual void PostPendingNotices(MissionTaskKind /*kind*/) {}
    // The event's on flag.
    virtual bool IsActive() { return false; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
