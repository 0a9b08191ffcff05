// SpaceMissionMgr: the space mission as the level end credits it: a count of wins in a row up to the
// stage's target, reset by a loss. Until the events folder installs the real manager, it does not
// run.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

class SpaceMissionMgr {
public:
    virtual ~SpaceMissionMgr() = default;

    static SpaceMissionMgr& GetInstance() { return ServiceSlot<SpaceMissionMgr>::Get(); }
    static void Install(std::unique_ptr<SpaceMissionMgr> manager) { ServiceSlot<SpaceMissionMgr>::Install(std::move(manager)); }

    virtual bool IsActive() { return false; }
    virtual bool IsFinished() { return true; }
    virtual bool HasJoinedGroup() { return false; }
    // The wins the current stage asks for (5, 10 or 15).
    virtual int GetStageTarget() { return 5; }
    // The backend group the member records are saved in.
    virtual int GetGroupIndex() { return 3; }
    virtual void QueryRank(bool /*showWait*/) {}
    // Rebuilds the rank rows of the group from the last answer (the home tab asks on open).
    virtual void RefreshRankRows() {}
    // The home tab's entry shows (the event runs, or its result still waits to be seen).
    virtual bool IsEntryVisible() { return false; }
    // The player's place in the group; 0 without one.
    virtual int GetMyRank() { return 0; }
    virtual bool HasResultToShow() { return false; }
    virtual bool CanClaimAwards() { return false; }
    // The home tab's return: the end check of a race past its end, the start check of one that is
    // due, and whether the race is worth a look (its podium full, or someone first at the target).
    virtual void EndIfOver() {}
    virtual void StartIfDue() {}
    virtual bool HasWinner() { return false; }
    // Close to its end: `left` wins to go.
    virtual bool IsCloseToTarget(int& /*left*/) { return false; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // A lost level starts the count over.
    virtual void ResetCount() {}
};

}  // namespace game
