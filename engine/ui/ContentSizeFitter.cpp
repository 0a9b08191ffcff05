/*
 * Sizes an object's own rect from the minimum or preferred size its layout elements report. Mode
 * changes, enabling and disabling only notify the UI system; the resizing happens when
 * SetLayoutHorizontal or SetLayoutVertical calls Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    UISystem::NotifyLayoutChanged(transform());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    UISystem::NotifyLayoutChanged(transform());
}

void ContentSizeFitter::Awake() { RectTransform::Ensure(gameObject()); }
void ContentSizeFitter::OnEnable() { UISystem::NotifyLayoutChanged(transform()); }
void ContentSizeFitter::OnDisable() { UISystem::NotifyLayoutChanged(transform()); }

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = RectTransform::Of(transform());
    // An unconstrained axis returns before a size is set, so it keeps the one it has.
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
