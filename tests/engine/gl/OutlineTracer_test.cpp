// The outline the content tool traces round a picture's alpha for an item's side band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/contenttool/OutlineTracer.h"

namespace {

using contenttool::AlphaMask;
using contenttool::GridPoint;
using contenttool::OutlineTracer;

// Calls the predicate once for each pixel with its column and row, so a shape can be written as a
// condition on whole pixel indexes.
AlphaMask MaskOf(int w, int h, const std::function<bool(int, int)>& inside) {
    AlphaMask mask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask.Set(x, y, inside(x, y));
    return mask;
}

// Tests the pixel's centre, hence the added halves. For a radius of 27 round (30, 30), pixel (3,
// 30) is 26.5 away and inside, while pixel (2, 30) is 27.5 away and outside.
bool Disc(int x, int y, double cx, double cy, double r) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r; }

// Whether the point (pixels) is within the tracer's slack of an inside pixel of the mask.
bool OnMask(const AlphaMask& mask, double x, double y) {
    // The tiny addition absorbs rounding, so a point exactly at the slack still passes. The loops
    // visit just the pixels that a square of this half-width touches, which may lie beyond the
    // mask's edge.
    const double e = OutlineTracer::Slack + 1e-9;
    for (int py = static_cast<int>(std::floor(y - e)); py <= static_cast<int>(std::floor(y + e)); ++py)
        for (int px = static_cast<int>(std::floor(x - e)); px <= static_cast<int>(std::floor(x + e)); ++px) {
            if (!mask.At(px, py)) continue;
            // Distance from the point to the pixel's square, zero along an axis where the point is
            // within it. For x = 5.3, pixel 6 is 0.7 away and pixel 4, which ends at 5, is 0.3
            // away.
            const double dx = std::max({px - x, 0.0, x - (px + 1)}), dy = std::max({py - y, 0.0, y - (py + 1)});
            if (std::hypot(dx, dy) <= e) return true;
        }
    return false;
}

// Distance from the point to the nearest pixel outside the shape (the image's surroundings count as
// outside).
double ToEdge(const AlphaMask& shape, double x, double y) {
    // Stays this large when no outside pixel lies within three pixels. That is enough for the
    // caller, which only asks whether the distance exceeds 1.
    double best = 1e9;
    for (int py = static_cast<int>(std::floor(y)) - 3; py <= static_cast<int>(std::floor(y)) + 3; ++py)
        for (int px = static_cast<int>(std::floor(x)) - 3; px <= static_cast<int>(std::floor(x)) + 3; ++px) {
            if (shape.At(px, py)) continue;
            const double dx = std::max({px - x, 0.0, x - (px + 1)}), dy = std::max({py - y, 0.0, y - (py + 1)});
            best = std::min(best, std::hypot(dx, dy));
        }
    return best;
}

struct Case {
    std::string name;
    AlphaMask mask;
    int maxCorners;
};

TEST(OutlineTracerTest, OutlinesAreClosedSimpleOnTheMaskAndHugItsEdge) {
    // The corner limits leave little slack: the L has 6 true corners and may use 8. In the
    // diagonal pinch two squares share only the point (10, 10), where a careless trace would cross
    // itself.
    const std::vector<Case> cases = {
        {"disc", MaskOf(60, 60, [](int x, int y) { return Disc(x, y, 30, 30, 27); }), 40},
        {"L shape", MaskOf(40, 40, [](int x, int y) { return (x >= 4 && x < 14 && y >= 4 && y < 36) || (x >= 4 && x < 36 && y >= 26 && y < 36); }), 8},
        {"ring", MaskOf(50, 50, [](int x, int y) { return Disc(x, y, 25, 25, 22) && !Disc(x, y, 25, 25, 12); }), 40},
        {"disc with a one-pixel island", MaskOf(40, 40, [](int x, int y) { return Disc(x, y, 18, 18, 14) || (x == 37 && y == 37); }), 40},
        {"disc with a one-pixel-thin arm", MaskOf(50, 30, [](int x, int y) { return Disc(x, y, 15, 15, 12) || (y == 15 && x < 46); }), 80},
        {"diagonal pinch", MaskOf(20, 20, [](int x, int y) { return (x < 10 && y < 10) || (x >= 10 && y >= 10); }), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GridPoint> outline = OutlineTracer::Trace(c.mask);
        ASSERT_GE(outline.size(), 3u);
        EXPECT_FALSE(outline.front() == outline.back()) << "the first point is not repeated";
        EXPECT_LE(static_cast<int>(outline.size()), c.maxCorners) << "not simplified";
        EXPECT_FALSE(OutlineTracer::SelfIntersects(outline)) << "the outline crosses itself";
        // Edge distance is measured against the shape the tracer settles on, while OnMask uses the
        // mask as given.
        const AlphaMask shape = OutlineTracer::Shape(c.mask);
        double worst = 0;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            // The modulo adds the closing edge from the last corner to the first, which the list
            // leaves implicit.
            const GridPoint a = outline[i], b = outline[(i + 1) % outline.size()];
            for (int k = 0; k <= 40; ++k) {
                const double t = k / 40.0;
                // Grid points count half pixels, so halving turns them into pixels: a grid x of 20
                // is pixel edge 10. The 41 samples include both ends of the edge.
                const double x = (a.x + (b.x - a.x) * t) / 2, y = (a.y + (b.y - a.y) * t) / 2;
                ASSERT_TRUE(OnMask(c.mask, x, y)) << "(" << x << ", " << y << ") is off the mask";
                worst = std::max(worst, ToEdge(shape, x, y));
            }
        }
        EXPECT_LE(worst, 1.0 + 1e-9) << "the outline strays from the edge";
    }
}

TEST(OutlineTracerTest, AnEmptyMaskHasNoOutlineAndTheLargestPartWins) {
    EXPECT_TRUE(OutlineTracer::Trace(AlphaMask(8, 8)).empty());
    EXPECT_TRUE(OutlineTracer::Trace(AlphaMask()).empty());
    // Two squares apart: the outline goes round the larger only.
    const AlphaMask two = MaskOf(30, 10, [](int x, int y) { return (x < 4 && y < 4) || (x >= 10 && x < 18 && y < 8); });
    // The larger square has 64 pixels against 16 and starts at pixel 10, grid x 20; the smaller
    // one ends at grid x 8.
    for (const GridPoint& p : OutlineTracer::Trace(two)) EXPECT_GE(p.x, 20) << "a corner on the smaller square";
}

TEST(OutlineTracerTest, ACrossingPolygonIsTold) {
    // The edges (0, 0) to (4, 4) and (4, 0) to (0, 4) meet at (2, 2). The next polygon has no such
    // crossing, but its second edge runs back along the first, which counts as well.
    EXPECT_TRUE(OutlineTracer::SelfIntersects({{0, 0}, {4, 4}, {4, 0}, {0, 4}})) << "a bow tie";
    EXPECT_TRUE(OutlineTracer::SelfIntersects({{0, 0}, {4, 0}, {2, 0}})) << "folds back";
    // Neighbouring edges share a corner in any polygon, and that alone must not be reported.
    EXPECT_FALSE(OutlineTracer::SelfIntersects({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
}

}  // namespace
