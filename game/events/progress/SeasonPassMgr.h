// SeasonPassMgr: the season pass as the local store's start-up uses it. Until the events folder
// installs the real manager, the season end reads as the earliest date.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/DateTime.h"
#include "game/data/ServiceSlot.h"

namespace game {

class SeasonPassMgr {
public:
    virtual ~SeasonPassMgr() = default;

    static SeasonPassMgr& GetInstance() { return ServiceSlot<SeasonPassMgr>::Get(); }
    static void Install(std::unique_ptr<SeasonPassMgr> manager) { ServiceSlot<SeasonPassMgr>::Install(std::move(manager)); }

    // The end of the current season.
    virtual engine::DateTime GetSeasonEndTime() { return engine::DateTime(); }
    // A season runs, and it has not reached its end yet (a won level credits it only then).
    virtual bool IsSeasonActive() { return false; }
    virtual bool HasTimeLeft() { return false; }
};

}  // namespace game
