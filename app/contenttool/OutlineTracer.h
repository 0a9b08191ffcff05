// OutlineTracer: the outline of a picture's shape, for the side band of an item's model. The
// shape is the largest 4-connected part of the mask, with its holes filled and its diagonal
// pinches closed, so that its border is one simple closed path along pixel edges. The path
// through the centres of its border pixels (where a part one pixel thin folds that path onto
// itself, of the shape without such parts; failing that, the border) is then simplified (Douglas-Peucker) to a few dozen corners, every
// simplified edge kept on the shape (within Slack) and within the tolerance of its edge.
#pragma once

#include <cstdint>
#include <vector>

namespace contenttool {

// One byte a pixel, top row first: non-zero is inside.
struct AlphaMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Inside;

    AlphaMask() = default;
    AlphaMask(int width, int height) : Width(width), Height(height), Inside(static_cast<std::size_t>(width) * height) {}
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Inside[static_cast<std::size_t>(y) * Width + x] != 0;
    }
    void Set(int x, int y, bool inside) { Inside[static_cast<std::size_t>(y) * Width + x] = inside ? 1 : 0; }
};

// A corner of the pixel grid: pixel (x, y) covers [x, x + 1] x [y, y + 1], y counted down.
struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

class OutlineTracer {
public:
    static constexpr double DefaultTolerance = 1.0;
    // How far an outline's edge may cut across the corner of a pixel it passes outside the shape:
    // where the border steps diagonally, an edge between the pixels' centres leaves the shape by
    // less than this, and forbidding it would keep every step of the staircase.
    static constexpr double Slack = 0.25;

    // The simplified outline in half pixels (a point (x, y) is at pixel coordinates x / 2, y / 2:
    // pixel centres and corners both fall on the half-pixel grid), clockwise on screen, first
    // point not repeated at the end; empty when the mask has no inside pixel. Every point of it
    // lies on the shape (within Slack), within `tolerance` pixels of the shape's edge.
    static std::vector<GridPoint> Trace(const AlphaMask& mask, double tolerance = DefaultTolerance);

    // The shape the outline follows: the largest 4-connected part, holes filled, pinches closed.
    static AlphaMask Shape(const AlphaMask& mask);
    // The unsimplified border of a shape made by Shape(), one point per corner.
    static std::vector<GridPoint> Border(const AlphaMask& shape);
    // Whether the closed polygon has two edges that cross or touch (other than neighbours at
    // their shared corner).
    static bool SelfIntersects(const std::vector<GridPoint>& polygon);
};

}  // namespace contenttool
