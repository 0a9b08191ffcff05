// Places the children top to bottom (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Hands the four layout passes to the shared axis routines, with axis 0 for the horizontal passes
// and 1 for the vertical ones; the horizontal input pass runs LayoutGroup's own step first.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : Cloneable(true) {}
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

}  // namespace engine
