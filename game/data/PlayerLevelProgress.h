// PlayerLevelProgress: the player data's stored variant counters as the level catalogue asks for
// them when it chooses a level variant, with the developer's fixed variant (DebugLevelVarient).
#pragma once

#include <optional>

#include "game/level/ILevelProgressSource.h"

namespace game {

class PlayerLevelProgress : public ILevelProgressSource {
public:
    // Registers the one instance with LevelConfigMgr (PlayerData::Init does it at boot).
    static void Install();

    int GetLevelVariant(LevelMode mode) override;
    void SetLevelVariant(LevelMode mode, int variant) override;
    int GetLevelVariantSum(LevelMode mode) override;
    void SetLevelVariantSum(LevelMode mode, int sum) override;
    int GetLevelFailTimes(LevelMode mode) override;
    std::optional<int> GetDebugLevelVariant() override;
    bool UseServerLevel() override;
};

}  // namespace game
