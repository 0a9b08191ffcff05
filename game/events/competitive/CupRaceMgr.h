// CupRaceMgr: the cup race as the level end credits it and the home tab shows it: whether a race
// runs and the player has joined its group, the multiplier that scales the cups of a won level,
// the awards of each place, the round's countdown and the settlement of a round that ended. Until
// the events folder installs the real manager, no race runs.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/data/ServiceSlot.h"

namespace game {

class CupRaceMgr {
public:
    virtual ~CupRaceMgr() = default;

    static CupRaceMgr& GetInstance() { return ServiceSlot<CupRaceMgr>::Get(); }
    static void Install(std::unique_ptr<CupRaceMgr> manager) { ServiceSlot<CupRaceMgr>::Install(std::move(manager)); }

    virtual bool IsActive() { return false; }
    virtual bool IsFinished() { return true; }
    virtual bool HasJoinedGroup() { return false; }
    // The multiplier at the index; -1 is the current one.
    virtual int GetMultiplier(int /*index*/) { return 1; }
    // The index of the current multiplier (0 is the first, which shows no badge).
    virtual int GetMultiplierIndex() { return 0; }
    // A lost level starts the multipliers over; a credited win moves to the next one.
    virtual void ResetMultiplierIndex() {}
    virtual void AdvanceMultiplier() {}
    // The awards of each place of a race's group (index = place - 1); none until the race is built.
    virtual const std::vector<std::vector<PropConfig>>& GetRankAwards() {
        static const std::vector<std::vector<PropConfig>> none;
        return none;
    }
    // Writes the round's time left into the label.
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // Ends a finished round and grants its awards (place -1: by the group's ranking).
    virtual void SettleAndGrantAwards(int /*place*/) {}
    // Starts a round when one is due.
    virtual void StartIfDue() {}
};

}  // namespace game
