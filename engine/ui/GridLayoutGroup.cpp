/*
 * Computes the size a grid asks for, then places its cells. The input passes turn the child count
 * and the constraint into column and row counts and report them as sizes. The layout passes share
 * SetCellsAlongAxis, which sets anchors and sizes in the horizontal pass and both coordinates in
 * the vertical one. With a flexible constraint the rows depend on the current width, so the
 * horizontal passes must have settled it first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds the quotient up. The small subtraction keeps float error on an exact quotient from adding
// a cell: 6 over 3 stays 2, while 7 over 3 gives 3.
int CeilDiv(int a, float b) { return static_cast<int>(std::ceil(a / b - 0.001f)); }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, static_cast<float>(constraintCount_));
    } else {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(Padding().Horizontal());
    // Each column brings one spacing and the last needs none, so one is taken off: 3 columns of
    // 100 with spacing 10 take 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, static_cast<float>(constraintCount_));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->Size().x : 0;
        // Adding one spacing makes up for the last column having no gap after it: an inner width
        // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                                  (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    float minSpace = Padding().Vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, positions when the vertical pass knows the rows.
        for (RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    // Leaving on zero children also keeps the upper bounds of the clamps below at 1 or more.
    if (!rt || count == 0) return;
    float width = rt->Size().x, height = rt->Size().y;
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the count is taken as unbounded and cut
        // down by the clamps below.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                                    (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((height - Padding().Vertical() + spacing_.y + 0.001f) /
                                                                    (cellSize_.y + spacing_.y))));
    }
    // Relies on the order of Corner: the remainder is 1 for the right corners, the quotient 1 for
    // the lower ones.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    // Measures the cells in use, not all that would fit, so two children in a wide grid are
    // aligned as a block of two.
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x, actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right corner: with 4 columns, 0 becomes 3.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
