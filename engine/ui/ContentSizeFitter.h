// ContentSizeFitter: sizes its own rect to what its layout elements ask for (a label that grows
// with its text, a list content that grows with its rows).
#pragma once

#include "engine/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
