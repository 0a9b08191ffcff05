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
};

}  // namespace game
