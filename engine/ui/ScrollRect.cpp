/*
 * Moves a content rect within a view by writing its anchored position. UpdateBounds measures both
 * rects in the viewport's space, and CalculateOffset turns those cached boxes into the shift that
 * brings the content back to the edges, so the boxes must be fresh before an offset is taken.
 * While a drag places the content, LateUpdate derives a velocity from its movement; after release
 * it applies that velocity or the spring, and it reports changes to listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Critically damped spring towards `target` (the usual SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the step has reached or passed the goal from either side; landing exactly on it
    // stops the spring from oscillating.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = dt > 0 ? (output - originalTo) / dt : 0;
    }
    return output;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(transform());
}

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }

// Forgets a drag in progress, so OnDrag ignores the pointer after a re-enable until OnBeginDrag
// runs again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Const because it writes only the mutable boxes, which lets NormalizedPosition measure on demand.
// Without a view both boxes keep their last values.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    viewBounds_ = {vr.Min(), vr.Max()};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    auto corners = content->GetWorldCorners();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (auto& c : corners) {
        Vector2 p = view->ScreenPointToLocal(c.XY());
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f, pivot = content->Pivot();
    Vector2 excess = viewBounds_.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0) {
            // View 0 to 100, content 0 to 60, pivot 0: the excess is 40, the centre moves from 30
            // to 50, and the box becomes 0 to 100.
            At(center, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewBounds_.Size(), axis);
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction still needed after the content moves by delta, or zero on an axis that is
// off or within bounds. With a view of 0 to 100, content at 20 to 220 gives -20 and content at
// -150 to 50 gives 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Softens an overshoot so that it approaches, but never reaches, the view size: 100 past the edge
// of a 100-wide view gives about 35.5. The sign is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 now = content->AnchoredPosition();
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (position != now) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.Button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
    UpdateBounds();
    // From the press, so the content stays under the finger once the drag threshold is passed.
    pointerStartLocal_ = Viewport()->ScreenPointToLocal(e.PressPosition);
    // OnDrag adds the whole pointer movement to this fixed start, so rounding does not build up
    // from event to event.
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.Button != PointerButton::Left || !IsActiveAndEnabled() || !content_.Get()) return;
    Vector2 local = Viewport()->ScreenPointToLocal(e.Position);
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The boxes describe the content where it is now, so the delta is taken from there and not
    // from the drag start.
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // The offset has already put the content back on the edge; subtracting the softened part
        // lets it stretch. An offset of -100 in a 100-wide view leaves it about 35.5 past the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.Button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_.Get()) return;
    LayoutRebuilder::RebuildIfDirty();
    UpdateBounds();
    Vector2 delta = e.ScrollDelta;
    // Wheel up is positive, and moves the content down into view from the top.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways scroll
        // still moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (dragging_) scrolling_ = true;
    Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    LayoutRebuilder::RebuildIfDirty();
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smoothTime, dt);
                // Cutting off tiny speeds lets the motion end instead of creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135, 1000 falls to 135.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Must run before prevPosition_ is updated below. Blending smooths jittery input: a move
        // of 10 in 0.02 s is 500 per second, and a fifth of that is taken in this frame.
        Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    Vector2 now = content->AnchoredPosition();
    // The first pass only records a baseline. The position was read before the listeners run, so
    // if one moves the content, the next pass reports again.
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || now != prevPosition_) {
        if (hasPrev_) onValueChanged_.Invoke(NormalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = now;
        hasPrev_ = true;
    }
    scrolling_ = false;
}

Vector2 ScrollRect::NormalizedPosition() const {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = At(contentBounds_.Size(), axis), viewSize = At(viewBounds_.Size(), axis);
        float contentMin = At(contentBounds_.min, axis), viewMin = At(viewBounds_.min, axis);
        // Equal sizes would divide by zero below, so content that fits reads as 0 or 1. Otherwise
        // content at -50 to 150 in a view of 0 to 100 gives 50 / 100 = 0.5.
        if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
            At(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        else
            At(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

// Inverse of NormalizedPosition on one axis. It writes the position directly, so it also works on
// an axis disabled for dragging, and the value is not clamped. With 100 hidden and a view minimum
// of 0, 0.25 puts the content's minimum at -25.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    LayoutRebuilder::RebuildIfDirty();
    UpdateBounds();
    float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    float targetMin = At(viewBounds_.min, axis) - value * hidden;
    float delta = targetMin - At(contentBounds_.min, axis);
    if (std::fabs(delta) > 0.01f) {
        Vector2 position = content->AnchoredPosition();
        At(position, axis) += delta;
        content->SetAnchoredPosition(position);
        // Leftover inertia would carry the content away from the requested position.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
