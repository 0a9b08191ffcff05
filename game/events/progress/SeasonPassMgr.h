// SeasonPassMgr: the season pass as the local store's start-up, the level end and the home tab use
// it. Until the events folder installs the real manager, no season runs and its end reads as the
// earliest date.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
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
    // Stage awards reached and not claimed, and the extra-collect awards waiting.
    virtual int CountUnclaimedStageAwards() { return 0; }
    virtual int CountExtraCollectAwards() { return 0; }
    // The current stage's progress, 0 to 1.
    virtual float GetStageProgress() { return 0; }
    // Credits tickets collected in levels to the season's stages.
    virtual void AddCollected(int /*count*/) {}
    // Starts a season when one is due.
    virtual void TryStartSeason() {}
    // Closes a season that has ended and returns the awards left unclaimed (none otherwise).
    virtual std::vector<PropConfig> CloseSeason() { return {}; }
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
};

}  // namespace game
