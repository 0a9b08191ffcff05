// BlinkToggle: makes an object of a template blink: while the component is enabled it flips its
// object's active state at once and then every 0.5 s; disabled, it stops and leaves the object as
// it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class BlinkToggle : public engine::Cloneable<BlinkToggle> {
public:
    static constexpr float BlinkSeconds = 0.5f;

    engine::WeakRef<engine::GameObject> mObj;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Coroutine Blink();
};

}  // namespace game
