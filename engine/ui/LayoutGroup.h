// LayoutGroup: the base of the components that place their children (horizontal, vertical, grid).
// A group is also a layout element: its sizes are what its children need, so groups nest and a
// content size fitter can size a group to its content.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Padding inside the group's edges, in whole units; the two sums are what the padding takes from
// each axis.
struct RectOffset {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
};

// Derived groups compute their needs in the input passes, store them through
// SetLayoutInputForAxis, then place RectChildren in the SetLayout passes.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; Changed(); }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; Changed(); }

    // An override that needs RectChildren must call this first, since it is what fills the list.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }
    // Below LayoutElement's default of 1, so a LayoutElement on the same object overrides the
    // computed sizes.
    int LayoutPriority() const override { return 0; }

    void Awake() override;
    void OnEnable() override { Changed(); }
    // Disabling needs a notice too, because the group's sizes then stop counting for its parent.
    void OnDisable() override { Changed(); }

protected:
    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // Moves the child without giving a size; its size delta on that axis is kept.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void Changed();

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    // Non-owning pointers, refilled only by the horizontal input pass, so the passes after it work
    // on the same children.
    std::vector<RectTransform*> rectChildren_;
    // Index 0 is horizontal and 1 vertical. The totals start at 0, not -1, so a group has an
    // opinion even before its first calculation.
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
