// Places the children left to right (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Binds the shared row logic to the x axis by passing false for the vertical flag, and runs the
// LayoutGroup base step before measuring in the horizontal input pass, but not in the vertical
// one.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : Cloneable(false) {}
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace engine
