// SkyRaceMgr: the sky race as the level end credits it. Until the events folder installs the real
// manager, no race runs.
#pragma once

#include <memory>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

class SkyRaceMgr {
public:
    virtual ~SkyRaceMgr() = default;

    static SkyRaceMgr& GetInstance() { return ServiceSlot<SkyRaceMgr>::Get(); }
    static void Install(std::unique_ptr<SkyRaceMgr> manager) { ServiceSlot<SkyRaceMgr>::Install(std::move(manager)); }

    // The wins that finish the race.
    static constexpr int FinishCount = 15;
    // The backend group the race's member records are saved in.
    static constexpr int GroupIndex = 2;

    virtual bool IsActive() { return false; }
    virtual bool IsFinished() { return true; }
    virtual bool HasJoinedGroup() { return false; }
    // Asks the backend for the group's ranks again; showWait shows the waiting mark meanwhile.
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
    virtual bool IsPodiumFull() { return false; }
    // Close to its end: `left` wins to go.
    virtual bool IsCloseToFinish(int& /*left*/) { return false; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
