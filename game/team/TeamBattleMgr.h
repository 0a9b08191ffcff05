// TeamBattleMgr: the team battle as the level play and the home tab use it. Until the team folder
// installs the real manager, no battle runs.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/RichText.h"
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
    // The backend's id of the battle the team takes part in; empty when it joined none.
    virtual std::string GetBattleId() { return {}; }
    // Ends the battle and grants its awards (-1, -1: by the standing the backend reports).
    virtual void SettleAndGrantAwards(int /*place*/, int /*teamPlace*/) {}
    // Which window the entry leads to: 0 and 4 the rank, others the battle.
    virtual int GetEntryState() { return 0; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
