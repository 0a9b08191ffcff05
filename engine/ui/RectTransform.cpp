/*
 * Derives a node's local position from its anchors, pivot and anchored position, and works out its
 * size from the parent's on demand. Sync takes outside moves into the anchored position, and Place
 * writes the local position back. Setters therefore run Sync, change their fields, then Place;
 * those that affect the rectangle also re-place the children and report a layout change. Screen
 * conversions sync the chain of rect parents before using its matrices.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Reads the source through AnchoredPosition() so a pending outside move is included. placed_ stays
// false in the copy, which is then placed against its own parent at first use.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform, Transform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.AnchoredPosition()) {
    isRect_ = true;
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Of(go->transform())) return rt;
    return go->UseTransform<RectTransform>();
}

// Zero without a rect parent, which makes the size delta the full size.
Vector2 RectTransform::ParentSize() const {
    RectTransform* p = ParentRect();
    return p ? p->Size() : Vector2{};
}

Vector2 RectTransform::Size() const {
    Vector2 ps = ParentSize();
    return Vector2::Scale(ps, anchorMax_ - anchorMin_) + sizeDelta_;
}

engine::Rect RectTransform::GetRect() const { return GetRectForParentSize(ParentSize()); }

engine::Rect RectTransform::GetRectForParentSize(Vector2 parentSize) const {
    Vector2 s = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Matrix4x4 RectTransform::LocalMatrix() const {
    Sync();
    return Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

// The point, in the parent's local space, that the anchored position counts from. For a parent
// spanning -400 to 400, anchors 0.25 to 0.75 and pivot 0 give -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    engine::Rect pr = p ? p->GetRect() : engine::Rect{};
    Vector2 frac = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.Min() + Vector2::Scale(pr.Size(), frac);
}

void RectTransform::Sync() const {
    // Before the first placement there is no written position to compare with, so the position
    // comes from the anchors.
    if (!placed_) {
        const_cast<RectTransform*>(this)->Place();
        return;
    }
    Vector2 now = localPosition_.XY();
    if (now != writtenLocal_) {
        // A difference from the last written value is an outside move: written 10 and now 25 adds
        // 15 to the anchored position.
        anchoredPosition_ += now - writtenLocal_;
        writtenLocal_ = now;
    }
}

void RectTransform::Place() {
    Vector2 p = AnchorReference() + anchoredPosition_;
    if (localPosition_.x != p.x || localPosition_.y != p.y) MarkChanged();
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    // Must match what was just written, or the next Sync would count this placement as an outside
    // move. Z is left alone.
    writtenLocal_ = p;
    placed_ = true;
}

void RectTransform::PropagateToChildren() {
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& child : go->ChildObjects()) {
        auto* rt = Of(child->transform());
        if (!rt) continue;
        // Sync has to come first, because Place would overwrite a move made through the plain
        // transform.
        rt->Sync();
        rt->Place();
        // A child whose anchors coincide keeps its size, so nothing below it needs placing again.
        if (rt->StretchesWithParent()) rt->PropagateToChildren();
    }
}

void RectTransform::RectChanged() {
    Place();
    PropagateToChildren();
    UISystem::NotifyLayoutChanged(this);
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

// Children are placed relative to this rect and its size is unchanged, so neither they nor the
// layout are notified.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    Place();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    RectChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    RectChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    RectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    RectChanged();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. Width 100, pivot 0.5, position 0:
// going from -50 to -70 gives size 120 and position -10, so the right edge stays at 50.
// OffsetMin() has already synced.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    RectChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    // The pivot's share of the growth, which holds the lower-left corner in place.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    RectChanged();
}

// Takes off the part the anchors span: size 300 under an 800 wide parent with anchors 0 to 1 needs
// a size delta of -500.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    Vector2 ps = ParentSize();
    float span = a == 0 ? ps.x * (anchorMax_.x - anchorMin_.x) : ps.y * (anchorMax_.y - anchorMin_.y);
    (a == 0 ? sd.x : sd.y) = size - span;
    SetSizeDelta(sd);
}

// Brings both anchors to the chosen edge on one axis, so the size no longer follows the parent
// there; the other axis is untouched. With size 100, pivot 0.5 and inset 10, the anchored position
// is 60 from the left edge and -60 from the right.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Sync();
    bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = end ? 1.0f : 0.0f;
    auto set = [vertical](Vector2& v, float value) { (vertical ? v.y : v.x) = value; };
    float pivot = vertical ? pivot_.y : pivot_.x;
    set(anchorMin_, anchor);
    set(anchorMax_, anchor);
    set(sizeDelta_, size);
    set(anchoredPosition_, end ? -inset - size * (1 - pivot) : inset + size * pivot);
    RectChanged();
}

void RectTransform::SetInsetFromParentEdge(RectEdge edge, float inset) {
    bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    SetInsetAndSizeFromParentEdge(edge, inset, vertical ? sizeDelta_.y : sizeDelta_.x);
}

void RectTransform::FitToSafeArea() {
    RectTransform* p = ParentRect();
    if (!p) return;
    engine::Rect safe = Screen::SafeArea();
    engine::Rect pr = p->GetRect();
    // The fractions below divide by the parent's size.
    if (pr.width <= 0 || pr.height <= 0) return;
    Vector2 lo = p->ScreenPointToLocal(safe.Min());
    Vector2 hi = p->ScreenPointToLocal(safe.Max());
    // Turns a parent-local point into an anchor fraction: -450 in a parent spanning -500 to 500
    // gives 0.05.
    auto frac = [&](Vector2 v) { return Vector2{(v.x - pr.x) / pr.width, (v.y - pr.y) / pr.height}; };
    Sync();
    anchorMin_ = frac(lo);
    anchorMax_ = frac(hi);
    // With no extra size or offset, the rect exactly fills its anchors.
    sizeDelta_ = {};
    anchoredPosition_ = {};
    RectChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    engine::Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
            Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Sync();
    // Parents may hold moves not yet taken in, or may never have been placed; the walk ends at the
    // first parent without a rect.
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect()) p->Sync();
    Matrix4x4 m = LocalToWorldMatrix();
    auto c = GetLocalCorners();
    for (auto& v : c) v = m.MultiplyPoint3x4(v);
    return c;
}

// Takes the extremes of all four corners, since a rotated rect's bounds are not set by two
// opposite ones.
engine::Rect RectTransform::ScreenRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    Sync();
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect()) p->Sync();
    return WorldToLocalMatrix().MultiplyPoint3x4(Vector3(screenPoint)).XY();
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 localPoint) const {
    Sync();
    for (RectTransform* p = ParentRect(); p; p = p->ParentRect()) p->Sync();
    return LocalToWorldMatrix().MultiplyPoint3x4(Vector3(localPoint)).XY();
}

// Tested in local space, so a rotated rect is matched by its real shape, not its screen bounds.
// Edges count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    engine::Rect r = GetRect();
    Vector2 p = ScreenPointToLocal(screenPoint);
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

// Unlike PropagateToChildren, this also descends into children of fixed size, but it too stops at
// a plain transform.
void RectTransform::ForceUpdateRectTransforms() {
    Sync();
    Place();
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& child : go->ChildObjects())
        if (auto* rt = Of(child->transform())) rt->ForceUpdateRectTransforms();
}

void RectTransform::OnTransformParentChanged() {
    // The parent rect is new: keep where the plain transform put us, read against the new anchors.
    if (placed_) {
        // Solves for the anchored position instead of placing, so the node stays at its current
        // local position; recording that position keeps Sync from adding it again.
        anchoredPosition_ = localPosition_.XY() - AnchorReference();
        writtenLocal_ = localPosition_.XY();
    } else {
        Place();
    }
    PropagateToChildren();
    UISystem::NotifyLayoutChanged(this);
}

void RectTransform::OnHierarchyChanged() { UISystem::NotifyLayoutChanged(this); }

}  // namespace engine
