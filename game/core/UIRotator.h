// UIRotator: a spinning, pulsing decoration of a template (a glow behind a prize). Every frame it
// turns its target about z by RotateSpeed degrees a second and scales it to 0.7 + |0.3 sin t|, t
// the running game time, so the scale pulses between 0.7 and 1. Nothing without a target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class UIRotator : public engine::Cloneable<UIRotator> {
public:
    static constexpr float MinScale = 0.7f;
    static constexpr float PulseScale = 0.3f;

    float RotateSpeed = 0;
    engine::WeakRef<engine::Transform> _tTransform;

    void Update() override;
};

}  // namespace game
