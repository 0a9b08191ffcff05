// GraduateMgr: the graduate event as the level play and the home tab use it: the level of a round,
// loaded at once or as a frame task, the round's hardness, the player's place and the round's
// countdown. Until the events folder installs the real manager, no round has a level, the player
// has no place and no countdown is written.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/data/ServiceSlot.h"
#include "game/level/LevelConfigMgr.h"

namespace game {

class GraduateMgr {
public:
    using LoadedCallback = LevelConfigMgr::LoadedCallback;

    virtual ~GraduateMgr() = default;

    static GraduateMgr& GetInstance() { return ServiceSlot<GraduateMgr>::Get(); }
    static void Install(std::unique_ptr<GraduateMgr> manager) { ServiceSlot<GraduateMgr>::Install(std::move(manager)); }

    // The level of the round (round index), null when there is none.
    virtual LevelPtr GetRoundLevelData(int /*round*/) { return nullptr; }
    // A graduate cycle runs.
    virtual bool IsActive() { return false; }
    // The graduate cycle has reached its end and waits to be shown.
    virtual bool IsFinished() { return false; }
    // Frame task that loads the round's level and hands it to `done` (a null level when none).
    virtual engine::Coroutine LoadRoundLevelAsync(int round, LoadedCallback done) {
        if (done) done(false, 0, false, GetRoundLevelData(round));
        co_return;
    }
    virtual LevelHardness GetRoundDifficulty(int /*round*/) { return LevelHardness::Normal; }
    // The player's place in the running cycle's group; 0 without one.
    virtual int GetMyRank() { return 0; }
    // Writes the time left of the running cycle into the label.
    virtual void ShowRemainingTime(engine::RichText* /*label*/) {}
    // The award of each place of a cycle's group (index = place - 1); none until the event is built.
    virtual const std::vector<PropConfig>& GetRankAwards() {
        static const std::vector<PropConfig> none;
        return none;
    }
};

}  // namespace game
