#include "game/events/competitive/EventExclusion.h"

#include "game/data/LocalStore.h"

namespace game {

bool IsExclusiveEventActive() {
    return LocalStore::GetInt(PrefKey::CupActivityState) > 0 ||
           LocalStore::GetInt(PrefKey::SkyRaceActivityState) > 0 ||
           LocalStore::GetInt(PrefKey::SpaceMissionActivityState) > 0;
}

}  // namespace game
