/*
 * Spins by frame time but takes the scale straight from the clock, so the pulse, repeating about
 * every 3.14 s, cannot drift.
 */
#include "game/core/UIRotator.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void UIRotator::Update() {
    engine::Transform* target = _tTransform.Get();
    if (!target) return;
    target->Rotate({0, 0, RotateSpeed * engine::Time::DeltaTime()}, false);
    const float s = MinScale + std::fabs(PulseScale * static_cast<float>(std::sin(engine::Time::TimeSinceStart())));
    target->SetLocalScale({s, s, s});
}

}  // namespace game
