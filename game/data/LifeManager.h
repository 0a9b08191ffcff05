// LifeManager: the economy values that change with time. Lives regenerate one every
// GameConst::LifeRegenSeconds up to the cap; the timed kinds (InfinityLife, InfinityPreProp1/2,
// InfinityProp1..4) are remaining seconds that count down, and while one runs its base kind is free.
// Both follow the local wall clock, so time spent with the app closed counts at the first tick
// after the start. Ticks at most once a second of engine time.
#pragma once

#include "game/core/PropType.h"
#include "game/core/UpdatableSingleton.h"
#include "game/data/PrefKey.h"

namespace game {

class LifeManager : public UpdatableSingleton<LifeManager> {
public:
    // The timed kinds, in the order they count down.
    static constexpr PropType TimedTypes[] = {PropType::InfinityLife,  PropType::InfinityPreProp1,
                                              PropType::InfinityPreProp2, PropType::InfinityProp1,
                                              PropType::InfinityProp2, PropType::InfinityProp3,
                                              PropType::InfinityProp4};

    static bool IsTimedType(PropType type);
    // The seconds key of a base or timed kind (Life and InfinityLife give InfinityLife, ...);
    // None for any other kind.
    static PrefKey GetTimedKey(PropType type);
    // Whether the kind's timed seconds are running. Accepts base or timed kinds.
    static bool IsInfinityActive(PropType type);
    // The remaining seconds, never below 0; 0 for a kind without a key.
    static float GetInfinityTime(PropType type);
    // Seconds until the next life; -1 while lives are at or above the cap.
    static float GetLifeRecoverTime();
    // Takes seconds off a timed kind, not below 0.
    static void ConsumeTime(PropType type, float seconds);
    // Counts the regeneration down by the elapsed seconds and grants the lives that came due in one
    // grant; time left over once lives are full is dropped.
    static void RegenerateLives(float elapsedSeconds);

protected:
    void Tick() override;

private:
    double lastTick_ = 0;
};

}  // namespace game
