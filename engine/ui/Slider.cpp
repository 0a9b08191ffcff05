/*
 * Keeps a number inside a range and mirrors it into the anchors of two optional rects. Value
 * changes, from code or from the pointer, go through Set, which clamps, stores, redraws and then
 * optionally signals. Pointer input first becomes a 0..1 fraction of the area and then a value;
 * UpdateVisuals goes the other way, from value to fraction to anchors.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The ends may come in either order, so they are sorted before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its fraction may have moved: 5
    // is 0.5 of 0..10 but 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    if (clamped == value_) return;
    // Stored and drawn before the signal, so a listener that reads the slider sees the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::NormalizedValue() const { return max_ == min_ ? 0 : Mathf::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At n = 0.25 a reversed fill spans 0.75..1 on the axis, a forward one 0..0.25.
        if (Reversed()) set(lo, 1 - n);
        else set(hi, n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float at = Reversed() ? 1 - n : n;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint) {
    // Measured against the area the handle (or the fill) moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.Get()) area = RectTransform::Of(h->Parent());
    if (!area)
        if (RectTransform* f = fillRect_.Get()) area = RectTransform::Of(f->Parent());
    if (!area) area = rectTransform();
    if (!area) return;
    Rect r = area->GetRect();
    Vector2 local = area->ScreenPointToLocal(screenPoint);
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // 150 units into a width of 200 gives 0.75, which RightToLeft turns into 0.25.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(e.Position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(e.Position);
}

}  // namespace engine
