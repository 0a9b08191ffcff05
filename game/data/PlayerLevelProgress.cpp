#include "game/data/PlayerLevelProgress.h"

#include "game/data/DevSwitches.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/level/LevelConfigMgr.h"

namespace game {

void PlayerLevelProgress::Install() {
    // Stateless, so one instance for the process outlives every registration.
    static PlayerLevelProgress instance;
    LevelConfigMgr::SetProgressSource(&instance);
}

int PlayerLevelProgress::GetLevelVariant(LevelMode mode) { return PlayerData::GetLevelVariant(mode); }

void PlayerLevelProgress::SetLevelVariant(LevelMode mode, int variant) { PlayerData::SetLevelVariant(mode, variant); }

int PlayerLevelProgress::GetLevelVariantSum(LevelMode mode) { return PlayerData::GetLevelVariantSum(mode); }

void PlayerLevelProgress::SetLevelVariantSum(LevelMode mode, int sum) { PlayerData::SetLevelVariantSum(mode, sum); }

int PlayerLevelProgress::GetLevelFailTimes(LevelMode mode) { return PlayerData::GetLevelFailTimes(mode); }

std::optional<int> PlayerLevelProgress::GetDebugLevelVariant() {
    // A developer's back door: a release build plays the variant the failures choose.
    return DevSwitches::LevelVariant();
}

bool PlayerLevelProgress::UseServerLevel() { return DevSwitches::UseServerLevel(); }

}  // namespace game
