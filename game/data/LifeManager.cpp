/*
 * Keeps the countdowns for regenerating lives and for timed unlimited items in LocalStore and
 * moves them forward by wall-clock time. Tick measures the time since the stored last update,
 * passes it to RegenerateLives and ConsumeTime, then stores the new update time. Since that time
 * is persistent, a gap between sessions is caught up by the first tick that runs.
 */
#include "game/data/LifeManager.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"

namespace game {

bool LifeManager::IsTimedType(PropType type) {
    return std::find(std::begin(TimedTypes), std::end(TimedTypes), type) != std::end(TimedTypes);
}

// A counted type and its Infinity partner share one key, so callers may pass either. None marks a
// type without a timer, which the other methods test before they touch the store.
PrefKey LifeManager::GetTimedKey(PropType type) {
    switch (type) {
        case PropType::Life:
        case PropType::InfinityLife: return PrefKey::InfinityLife;
        case PropType::PreProp1:
        case PropType::InfinityPreProp1: return PrefKey::InfinityPreProp1;
        case PropType::PreProp2:
        case PropType::InfinityPreProp2: return PrefKey::InfinityPreProp2;
        case PropType::Prop1:
        case PropType::InfinityProp1: return PrefKey::InfinityProp1;
        case PropType::Prop2:
        case PropType::InfinityProp2: return PrefKey::InfinityProp2;
        case PropType::Prop3:
        case PropType::InfinityProp3: return PrefKey::InfinityProp3;
        case PropType::Prop4:
        case PropType::InfinityProp4: return PrefKey::InfinityProp4;
        default: return PrefKey::None;
    }
}

bool LifeManager::IsInfinityActive(PropType type) {
    PrefKey key = GetTimedKey(type);
    return key != PrefKey::None && LocalStore::GetFloat(key) > 0;
}

float LifeManager::GetInfinityTime(PropType type) {
    PrefKey key = GetTimedKey(type);
    return key == PrefKey::None ? 0.0f : std::max(0.0f, LocalStore::GetFloat(key));
}

float LifeManager::GetLifeRecoverTime() { return LocalStore::GetFloat(PrefKey::LifeRecoverTime); }

void LifeManager::ConsumeTime(PropType type, float seconds) {
    PrefKey key = GetTimedKey(type);
    if (seconds <= 0 || key == PrefKey::None) return;
    float old = LocalStore::GetFloat(key);
    float remaining = std::max(0.0f, old - seconds);
    // An expired timer stays at 0 and is not written again on each tick.
    if (remaining != old) LocalStore::SetFloat(key, remaining);
}

// Pays out whole lives and keeps the rest as countdown. With 100 seconds per life, 40 left, 2
// lives of 5 and 250 elapsed, lives come after 40, 140 and 240 seconds; the cap is then reached
// and the last 10 seconds are dropped.
void LifeManager::RegenerateLives(float elapsedSeconds) {
    constexpr float perLife = static_cast<float>(GameConst::LifeRegenSeconds);
    int lives = PlayerData::GetPropCount(PropType::Life);
    float countdown = GetLifeRecoverTime();
    int cap = GameUtil::GetMaxLives();
    if (lives < cap && countdown <= 0) {
        countdown = perLife;
        LocalStore::SetFloat(PrefKey::LifeRecoverTime, countdown);
    }
    if (lives >= cap && countdown > 0) {
        // A value not above 0 means no countdown is running, which also skips the loop below.
        countdown = -1;
        LocalStore::SetFloat(PrefKey::LifeRecoverTime, countdown);
    }
    int gained = 0;
    float left = elapsedSeconds;
    while (left > 0 && countdown > 0) {
        float step = std::min(left, countdown);
        countdown -= step;
        left -= step;
        if (countdown <= 0) {
            ++gained;
            countdown = perLife;
            if (lives + gained >= cap) break;
        }
    }
    if (gained > 0) PlayerData::AddProp(PropType::Life, gained, RewardReason::LifeRecover, false, false);
    LocalStore::SetFloat(PrefKey::LifeRecoverTime, countdown);
}

void LifeManager::Tick() {
    double engineNow = engine::Time::UnscaledTime();
    // Engine time only limits how often this runs; the elapsed time itself comes from the stored
    // date.
    if (engineNow - lastTick_ <= 1.0) return;
    engine::DateTime now = engine::DateTime::Now();
    engine::DateTime last = LocalStore::GetDateTime(PrefKey::LifeMgrLastUpdate);
    // Year 1 stands for a date that was not set, and a later date means the clock went back. Both
    // count as no time passed.
    if (last.Year() == 1 || last > now) last = now;
    float elapsed = static_cast<float>((now - last).TotalSeconds());
    RegenerateLives(elapsed);
    // Two entries sharing a key would use up that timer twice per tick.
    for (PropType type : TimedTypes) ConsumeTime(type, elapsed);
    LocalStore::SetDateTime(PrefKey::LifeMgrLastUpdate, now);
    lastTick_ = engineNow;
}

}  // namespace game
