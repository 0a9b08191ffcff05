// RectTransform: the transform of a UI node, a rectangle placed relative to its parent's rectangle.
// The anchors (min, max) are fractions of the parent rect; the pivot is the fraction of this rect
// that its position refers to; the anchored position is the pivot's offset from the anchor
// reference point; the size delta is the size beyond the anchors' span. The local position of the
// underlying Transform is derived from these and kept in step: a change here, or to the parent's
// size, moves it; a move made through the plain Transform API (SetLocalPosition, SetPosition) is
// taken back into the anchored position at the next read.
//
// Screen-space UI is laid out so that world space is screen pixels (origin bottom-left): the root
// canvas sits at the centre of the screen scaled by its scale factor. Hence the screen/local
// conversions below are the world/local ones.
#pragma once

#include <array>

#include "engine/core/Transform.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Cloneable<RectTransform, Transform> {
public:
    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform& other);

    // The rect transform of `t`, or null when it is a plain transform.
    static RectTransform* Of(Transform* t) { return dynamic_cast<RectTransform*>(t); }
    // The object's rect transform, swapping the plain transform for one when needed.
    static RectTransform* Ensure(GameObject* go);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    float RotationZ() const { return LocalEulerAngles().z; }
    void SetRotationZ(float degrees) { SetLocalEulerAngles({0, 0, degrees}); }

    // The rectangle in local space: origin at the pivot.
    engine::Rect GetRect() const;
    // The rectangle this node would have under a parent of the given size.
    engine::Rect GetRectForParentSize(Vector2 parentSize) const;
    Vector2 Size() const;
    // Local position, rotation and scale as one matrix (derived position brought up to date).
    Matrix4x4 LocalMatrix() const;
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Places the rect `inset` from a parent edge with the given size (what layout groups do).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    void SetInsetFromParentEdge(RectEdge edge, float inset);
    // Makes the anchors follow the screen's safe area (a full-screen panel that avoids notches).
    void FitToSafeArea();

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the rect on the screen.
    engine::Rect ScreenRect() const;
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
    Vector2 LocalToScreenPoint(Vector2 localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenCenter() const { return LocalToScreenPoint(GetRect().Center()); }

    // Brings this node and its subtree's derived positions up to date (after plain-Transform moves).
    void ForceUpdateRectTransforms();

    void OnTransformParentChanged() override;

protected:
    // Layout groups lay out the active children in sibling order.
    void OnHierarchyChanged() override;

private:
    RectTransform* ParentRect() const { return Of(Parent()); }
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    bool StretchesWithParent() const { return anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y; }
    // Takes plain-Transform moves into the anchored position.
    void Sync() const;
    // Writes the local position from the anchored position.
    void Place();
    void PropagateToChildren();
    void RectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 writtenLocal_;
    mutable bool placed_ = false;
};

}  // namespace engine
