// AutoRotate: turns its node about its local z axis at RotateSpeed degrees per second while enabled
// and not paused (a spinning clock icon, a rotating glow). Pausing keeps the current angle.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AutoRotate : public engine::Cloneable<AutoRotate> {
public:
    float RotateSpeed = 0;
    bool Pause = false;

    AutoRotate() = default;
    AutoRotate(const AutoRotate& other)
        : engine::Cloneable<AutoRotate>(other), RotateSpeed(other.RotateSpeed), Pause(other.Pause) {}

    // Back to no rotation.
    void Reset();

    void OnEnable() override { active_ = true; }
    void OnDisable() override { active_ = false; }
    void Update() override;

private:
    bool active_ = false;
};

}  // namespace game
