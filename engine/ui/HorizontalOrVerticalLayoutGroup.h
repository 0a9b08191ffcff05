// The shared logic of the horizontal and vertical layout groups: children in a row (or column)
// with spacing; along the row each child gets its min size, then up to its preferred size as space
// allows, then a share of what is left by flexibility. "Control" lets the group set the children's
// sizes; "force expand" gives every child a flexibility of at least 1.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; Changed(); }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool on) { forceExpand_[0] = on; Changed(); }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool on) { forceExpand_[1] = on; Changed(); }
    bool ChildControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool on) { control_[0] = on; Changed(); }
    bool ChildControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool on) { control_[1] = on; Changed(); }
    bool ChildScaleWidth() const { return scale_[0]; }
    void SetChildScaleWidth(bool on) { scale_[0] = on; Changed(); }
    bool ChildScaleHeight() const { return scale_[1]; }
    void SetChildScaleHeight(bool on) { scale_[1] = on; Changed(); }
    bool ReverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on) { reverse_ = on; Changed(); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    // The child's scale along the axis when the group lays out scaled children there, else 1.
    float ScaleOf(RectTransform* child, int axis) const;
    bool vertical_;
    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {false, false};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace engine
