// ILevelProgressSource: what the level catalogue needs of the player's state to choose a level
// variant: the per-mode variant counters of the player data and the developer's fixed-variant key
// of the local store. The player data implements it and registers itself with
// LevelConfigMgr::SetProgressSource; until then an InMemoryLevelProgress stands in.
#pragma once

#include <optional>

#include "game/level/LevelRecords.h"

namespace game {

class ILevelProgressSource {
public:
    virtual ~ILevelProgressSource() = default;

    // The variant k currently offered in the mode.
    virtual int GetLevelVariant(LevelMode mode) = 0;
    virtual void SetLevelVariant(LevelMode mode, int variant) = 0;
    // The sum of the `Fail` thresholds of the variants already passed at the current level.
    virtual int GetLevelVariantSum(LevelMode mode) = 0;
    virtual void SetLevelVariantSum(LevelMode mode, int sum) = 0;
    // Failures at the current level of the mode.
    virtual int GetLevelFailTimes(LevelMode mode) = 0;
    // The int under the local-store key `DebugLevelVarient`, none when the key is absent (and in a
    // release build, which reads no developer overrides).
    virtual std::optional<int> GetDebugLevelVariant() = 0;
    // The local-store switch `UseServerLevel`: level loading asks the level server first. Off in
    // a release build.
    virtual bool UseServerLevel() { return false; }
};

}  // namespace game
