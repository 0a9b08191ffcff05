// ScrollingRect: scrolls a rect sideways at Speed units per second and wraps it round a span of
// Width plus the rect's own scaled width, centred on 0 (a repeating band of clouds or stripes).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class ScrollingRect : public engine::Cloneable<ScrollingRect> {
public:
    float Width = 0;
    float Speed = 0;
    engine::WeakRef<engine::RectTransform> Rect;

    // The span is taken once, when the component starts (its settings are in place by then).
    void Start() override;
    void Update() override;

    float Span() const { return span_; }

private:
    float span_ = 0;
};

}  // namespace game
