// TeamTreasureMgr: the team treasure as the level play uses it. Until the team folder installs the
// real manager, no treasure runs.
#pragma once

#include <memory>
#include <utility>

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
};

}  // namespace game
