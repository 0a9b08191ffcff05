// Slider: a value between a minimum and a maximum, set by pressing or dragging along it. The fill
// rect stretches to the value and the handle sits at it (both by anchors), along the direction.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

// Both rects are optional: without them the slider still holds a value and takes pointer input,
// measured against its own rect.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // Still clamps and redraws; only the signal is held back.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);
    Signal<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Clears the threshold flag before a drag begins, so that small movements can already count as
    // dragging.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.UseDragThreshold = false; }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPoint);
    // 0 is x and 1 is y; UpdateVisuals and UpdateFromPointer both pick their coordinate by it.
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    // Anchors grow rightwards and upwards, so directions that start at the right or the top need
    // the fraction flipped.
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    // value_ is written only by Set, after Clamp; changing either end therefore has to run Set
    // again.
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    // Weak, as the slider does not own these rects; call Get() and test for null at each use.
    WeakRef<RectTransform> fillRect_;
    WeakRef<RectTransform> handleRect_;
    Signal<float> onValueChanged_{"Slider value changed"};
};

}  // namespace engine
