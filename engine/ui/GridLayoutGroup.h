// GridLayoutGroup: children in cells of one size, filled along the start axis from the start
// corner; the column or row count can be fixed, or follows from the width.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Holds the grid's settings and routes the layout passes to the cell code. Each setter stores its
// value and calls Changed(), even when the value is the same as before. Both layout overrides go
// to SetCellsAlongAxis, told apart by the axis: 0 for horizontal, 1 for vertical.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    // The order matters: the placement code reads the value modulo 2 as right and divided by 2 as
    // lower.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { cellSize_ = s; Changed(); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; Changed(); }
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; Changed(); }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; Changed(); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; Changed(); }
    int ConstraintCount() const { return constraintCount_; }
    // Kept at 1 or more because the layout code divides by it: 0 or -3 is stored as 1.
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; Changed(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
