/*
 * Answers from the local store and the UTC clock whether one of three events is running, by
 * testing each event's state key together with its end time.
 */
#include "game/events/competitive/EventExclusion.h"

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"

namespace game {

namespace {

bool Running(PrefKey state, PrefKey end) {
    // At the end instant itself the event no longer counts.
    return LocalStore::GetInt(state) > 0 && engine::DateTime::UtcNow() < LocalStore::GetDateTime(end);
}

}  // namespace

bool IsExclusiveEventActive() {
    return Running(PrefKey::CupActivityState, PrefKey::CupActivityEndTime) ||
           Running(PrefKey::SkyRaceActivityState, PrefKey::SkyRaceActivityEndTime) ||
           Running(PrefKey::SpaceMissionActivityState, PrefKey::SpaceMissionActivityEndTime);
}

}  // namespace game
