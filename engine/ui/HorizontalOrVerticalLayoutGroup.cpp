/*
 * Measures and places children in a line for both directions. CalcAlongAxis sums the children's
 * sizes along the line, or takes the largest across it, and stores the totals.
 * SetChildrenAlongAxis later reads those totals to share out the real size, so the input pass of
 * an axis must run before its layout pass. Both take child sizes from GetChildSizes, so measuring
 * and placing agree on control, forced expansion and scale.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// A child whose size the group does not control counts with its current size as both min and
// preferred. Scaling comes last, so even the forced flexibility of 1 becomes 2 for a child laid
// out at scale 2.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                     float& flexible) const {
    if (!control_[axis]) {
        min = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
    const float scale = ScaleOf(child, axis);
    min *= scale;
    preferred *= scale;
    flexible *= scale;
}

float HorizontalOrVerticalLayoutGroup::ScaleOf(RectTransform* child, int axis) const {
    if (!scale_[axis]) return 1;
    const Vector3 s = child->LocalScale();
    return axis == 0 ? s.x : s.y;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    RectOffset pad = Padding();
    float combinedPadding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line of children: the y axis of a row or the x axis of a
    // column.
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, the last included. Three children of 50 with
    // spacing 10 and padding 20 come to 190. An empty group keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its min, so the total is lifted to keep the range from min to
    // preferred from running backwards.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    RectOffset pad = Padding();
    float size = axis == 0 ? rt->Size().x : rt->Size().y;
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    float alignment = GetAlignmentOnAxis(axis);
    // Works on a copy, so reversing leaves the group's own child list in order.
    std::vector<RectTransform*> children = RectChildren();
    if (reverse_) std::reverse(children.begin(), children.end());
    auto childSize = [axis](RectTransform* c) { return axis == 0 ? c->SizeDelta().x : c->SizeDelta().y; };
    // Places the child's scaled box at pos (and, when the group controls the size, sizes it so that
    // its scaled size is `size`).
    auto place = [this, axis](RectTransform* child, float pos, float size, bool sized) {
        const float scale = ScaleOf(child, axis);
        if (scale == 1) {
            if (sized) SetChildAlongAxis(child, axis, pos, size);
            else SetChildAlongAxis(child, axis, pos);
            return;
        }
        // Converts the wanted scaled size to the child's own size: 100 at scale 2 is 50. Scale 0
        // gives 0 instead of a division by zero.
        const float own = sized ? (scale != 0 ? size / scale : 0) : (axis == 0 ? child->SizeDelta().x : child->SizeDelta().y);
        SetChildAlongAxis(child, axis, pos, own);
        Vector2 anchored = child->AnchoredPosition();
        const Vector2 pivot = child->Pivot();
        // Moves the pivot so that the scaled box starts at pos: own size 50, scale 2 and pivot 0.5
        // put it at pos + 50. On y the distance is taken from the top edge and negated.
        if (axis == 0) anchored.x = pos + own * pivot.x * scale;
        else anchored.y = -pos - own * (1 - pivot.y) * scale;
        child->SetAnchoredPosition(anchored);
    };

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? pad.Horizontal() : pad.Vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, min, preferred, flexible);
            // With inner size 200, min 50 and preferred 120, a child gets 120, or 200 once it is
            // flexible. The inner max calls keep the upper bound from falling below min, which
            // std::clamp requires.
            float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                place(child, start, required, true);
            } else {
                // An uncontrolled child keeps its size and is aligned within its slot: 40 wide in
                // a slot of 200 at alignment 0.5 is shifted by 80.
                float offsetInCell = (required - childSize(child) * ScaleOf(child, axis)) * alignment;
                place(child, start + offsetInCell, 0, false);
            }
        }
        return;
    }

    float pos = axis == 0 ? pad.Left : pad.Top;
    float itemFlexibleMultiplier = 0;
    // Space beyond the preferred total goes to flexible children by weight: a surplus of 100 over
    // a total flexibility of 2 gives 50 per unit. With no flexibility the whole line is aligned
    // instead.
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos = GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? pad.Horizontal() : pad.Vertical()));
        else if (TotalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // Below the preferred total, children shrink together: size 250 between min 200 and preferred
    // 300 gives 0.5. Below the min total it stays 0, so children keep their min and overflow.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        float s = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (control_[axis]) {
            place(child, pos, s, true);
        } else {
            float offsetInCell = (s - childSize(child) * ScaleOf(child, axis)) * alignment;
            place(child, pos + offsetInCell, 0, false);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift its neighbours.
        pos += s + spacing_;
    }
}

}  // namespace engine
