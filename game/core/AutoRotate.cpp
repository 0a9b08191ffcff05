/*
 * Scales the turn by the frame time, so the speed is independent of the frame rate: 90 over a 0.02
 * s frame adds 1.8 degrees.
 */
#include "game/core/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void AutoRotate::Reset() {
    if (engine::Transform* t = transform()) t->SetLocalRotation(engine::Quaternion::Identity());
}

void AutoRotate::Update() {
    if (!active_ || Pause) return;
    if (engine::Transform* t = transform()) t->Rotate({0, 0, RotateSpeed * engine::Time::DeltaTime()}, false);
}

}  // namespace game
