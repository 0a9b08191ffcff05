// TeamBattleMgr: the team battle as the level play uses it. Until the team folder installs the
// real manager, no battle runs.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class TeamBattleMgr {
public:
    virtual ~TeamBattleMgr() = default;

    static TeamBattleMgr& GetInstance() { return ServiceSlot<TeamBattleMgr>::Get(); }
    static void Install(std::unique_ptr<TeamBattleMgr> manager) { ServiceSlot<TeamBattleMgr>::Install(std::move(manager)); }

    virtual bool IsActive() { return false; }
    virtual bool IsEnded() { return true; }
    // Non-zero when a won level earns the team battle nothing (no team, banned, off); without the
    // team folder nothing is earned.
    virtual int GetCollectBlock() { return 4; }
};

}  // namespace game
