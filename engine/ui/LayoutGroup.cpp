/*
 * Supplies what concrete groups share: the list of children to place, the per-axis totals they
 * report as their own sizes, and the helpers that position a child. The horizontal input pass
 * gathers the children, so it must run before code that reads the list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutGroup::Changed() { UISystem::NotifyLayoutChanged(transform()); }

void LayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch in sibling order, so children that became inactive or ignored drop out.
    rectChildren_.clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (Transform* child : rt->Children()) {
        auto* crt = RectTransform::Of(child);
        if (crt && LayoutUtility::TakesPartInLayout(crt)) rectChildren_.push_back(crt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorAcross(childAlignment_) : AnchorDown(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->Size().x : rt->Size().y) : 0;
    float surplus = available - required;
    // Spare space is shared out by alignment: width 200, paddings 10 and 10, and content 100 leave
    // 80, so an alignment of 0.5 starts at 10 + 40 = 50. Content that is too large makes the
    // surplus negative and moves the start back.
    return (axis == 0 ? padding_.Left : padding_.Top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Vertical positions are measured downward from the top edge.
    if (child) child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child) child->SetInsetFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos);
}

}  // namespace engine
