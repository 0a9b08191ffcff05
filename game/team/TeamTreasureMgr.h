// TeamTreasureMgr: the team treasure as the level play and the home tab use it. Until the team
// folder installs the real manager, no treasure runs.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/RichText.h"
#include "game/data/ServiceSlot.h"

namespace game {

class TeamTreasureMgr {
public:
    virtual ~TeamTreasureMgr() = default;

    static TeamTreasureMgr& GetInstance() { return ServiceSlot<TeamTreasureMgr>::Get(); }
    static void Install(std::unique_ptr<TeamTreasureMgr> manager) {
        ServiceSlot<TeamTreasureMgr>::Install(std::move(manager));
    }

    virtual bool IsActive() { return false; }
    virtual bool IsEnded() { return true; }
    // Non-zero when a won level earns the team treasure nothing (no team, banned, off); without the
    // team folder nothing is earned.
    virtual int GetCollectBlock() { return 4; }
    // A reached box waits to be claimed.
    virtual bool HasClaimableBox() { return false; }
    // The backend's id of the treasure the team takes part in; empty when it joined none.
    virtual std::string GetTreasureId() { return {}; }
    // Ends the treasure and reports it to the backend.
    virtual void EndAndReport() {}
    // Which window the entry leads to: 0 and 3 the rank, others the treasure.
    virtual int GetEntryState(bool /*refresh*/) { return 0; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
