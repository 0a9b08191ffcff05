#include "app/contenttool/OutlineTracer.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace contenttool {

namespace {

std::vector<int> Labels4(const AlphaMask& mask, int& largest) {
    std::vector<int> label(mask.Inside.size(), -1);
    std::vector<int> sizes;
    std::deque<std::pair<int, int>> queue;
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x) {
            if (!mask.At(x, y) || label[static_cast<std::size_t>(y) * mask.Width + x] >= 0) continue;
            const int id = static_cast<int>(sizes.size());
            int size = 0;
            label[static_cast<std::size_t>(y) * mask.Width + x] = id;
            queue.emplace_back(x, y);
            while (!queue.empty()) {
                auto [cx, cy] = queue.front();
                queue.pop_front();
                ++size;
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (const auto& n : next) {
                    if (!mask.At(n[0], n[1])) continue;
                    int& l = label[static_cast<std::size_t>(n[1]) * mask.Width + n[0]];
                    if (l >= 0) continue;
                    l = id;
                    queue.emplace_back(n[0], n[1]);
                }
            }
            sizes.push_back(size);
        }
    largest = -1;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i)
        if (largest < 0 || sizes[static_cast<std::size_t>(i)] > sizes[static_cast<std::size_t>(largest)]) largest = i;
    return label;
}

// Sets every outside pixel that the picture's border cannot reach; the outside is 8-connected,
// as it must be around a 4-connected shape.
bool FillHoles(AlphaMask& mask) {
    const int w = mask.Width, h = mask.Height;
    std::vector<uint8_t> reached(mask.Inside.size(), 0);
    std::deque<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || mask.At(x, y)) return;
        uint8_t& r = reached[static_cast<std::size_t>(y) * w + x];
        if (r) return;
        r = 1;
        queue.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) visit(x + dx, y + dy);
    }
    bool changed = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!mask.At(x, y) && !reached[static_cast<std::size_t>(y) * w + x]) {
                mask.Set(x, y, true);
                changed = true;
            }
    return changed;
}

// Two inside pixels that meet only at a corner: the border would touch itself there.
bool ClosePinches(AlphaMask& mask) {
    bool changed = false;
    for (int y = -1; y < mask.Height; ++y)
        for (int x = -1; x < mask.Width; ++x) {
            const bool a = mask.At(x, y), b = mask.At(x + 1, y), c = mask.At(x, y + 1), d = mask.At(x + 1, y + 1);
            if (a && d && !b && !c) {
                mask.Set(x + 1, y, true);
                changed = true;
            } else if (b && c && !a && !d) {
                mask.Set(x + 1, y + 1, true);
                changed = true;
            }
        }
    return changed;
}

// The mask without its parts one pixel thin: eroded and dilated again by the 4-neighbourhood.
AlphaMask Opened(const AlphaMask& mask) {
    AlphaMask eroded(mask.Width, mask.Height), opened(mask.Width, mask.Height);
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x)
            eroded.Set(x, y, mask.At(x, y) && mask.At(x + 1, y) && mask.At(x - 1, y) && mask.At(x, y + 1) && mask.At(x, y - 1));
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x)
            opened.Set(x, y, mask.At(x, y) && (eroded.At(x, y) || eroded.At(x + 1, y) || eroded.At(x - 1, y) ||
                                               eroded.At(x, y + 1) || eroded.At(x, y - 1)));
    return opened;
}

struct Point {
    double x, y;
};

double DistanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether the point is on the shape or within Slack of it.
bool PointInside(const AlphaMask& shape, Point p) {
    const double e = OutlineTracer::Slack;
    for (int y = static_cast<int>(std::floor(p.y - e)); y <= static_cast<int>(std::floor(p.y + e)); ++y)
        for (int x = static_cast<int>(std::floor(p.x - e)); x <= static_cast<int>(std::floor(p.x + e)); ++x) {
            if (!shape.At(x, y)) continue;
            const double dx = std::max({x - p.x, 0.0, p.x - (x + 1)}), dy = std::max({y - p.y, 0.0, p.y - (y + 1)});
            if (dx * dx + dy * dy <= e * e + 1e-12) return true;
        }
    return false;
}

bool SegmentInside(const AlphaMask& shape, Point a, Point b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.1)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (!PointInside(shape, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})) return false;
    }
    return true;
}

// Whether some pixel outside the shape (the image's surroundings included) lies within `reach`.
bool NearOutside(const AlphaMask& shape, Point p, double reach) {
    const int r = static_cast<int>(std::ceil(reach)) + 1;
    const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            if (shape.At(x, y)) continue;
            const double dx = std::max({x - p.x, 0.0, p.x - (x + 1)}), dy = std::max({y - p.y, 0.0, p.y - (y + 1)});
            if (dx * dx + dy * dy <= reach * reach + 1e-9) return true;
        }
    return false;
}

// Whether the segment keeps within `reach` of the shape's edge all along.
bool SegmentNearEdge(const AlphaMask& shape, Point a, Point b, double reach) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        if (!NearOutside(shape, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, reach)) return false;
    }
    return true;
}

// Douglas-Peucker between path[from] and path[to] (going round), in pixels: an edge stands for the
// path it skips while it stays inside the shape, within `reach` of the shape's edge and within
// `tolerance` of the skipped path.
void Simplify(const std::vector<Point>& path, const AlphaMask& shape, double tolerance, double reach, int from, int to,
              std::vector<bool>& keep) {
    const int n = static_cast<int>(path.size());
    const int span = (to - from + n) % n;
    if (span < 2) return;
    int farthest = -1;
    double worst = -1;
    for (int k = 1; k < span; ++k) {
        const int i = (from + k) % n;
        const double d = DistanceToSegment(path[i], path[from], path[to]);
        if (d > worst) {
            worst = d;
            farthest = i;
        }
    }
    if (worst <= tolerance && SegmentInside(shape, path[from], path[to]) &&
        SegmentNearEdge(shape, path[from], path[to], reach))
        return;
    keep[static_cast<std::size_t>(farthest)] = true;
    Simplify(path, shape, tolerance, reach, from, farthest, keep);
    Simplify(path, shape, tolerance, reach, farthest, to, keep);
}

long long Cross(GridPoint o, GridPoint a, GridPoint b) {
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

bool OnSegment(GridPoint a, GridPoint b, GridPoint p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
    const long long d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) || (d3 == 0 && OnSegment(a, b, c)) ||
           (d4 == 0 && OnSegment(a, b, d));
}

}  // namespace

AlphaMask OutlineTracer::Shape(const AlphaMask& mask) {
    int largest = -1;
    const std::vector<int> label = Labels4(mask, largest);
    AlphaMask shape(mask.Width, mask.Height);
    if (largest < 0) return shape;
    for (std::size_t i = 0; i < label.size(); ++i) shape.Inside[i] = label[i] == largest ? 1 : 0;
    FillHoles(shape);
    while (ClosePinches(shape)) FillHoles(shape);
    return shape;
}

std::vector<GridPoint> OutlineTracer::Border(const AlphaMask& shape) {
    std::vector<GridPoint> corners;
    int startX = -1, startY = -1;
    for (int y = 0; y < shape.Height && startX < 0; ++y)
        for (int x = 0; x < shape.Width; ++x)
            if (shape.At(x, y)) {
                startX = x;
                startY = y;
                break;
            }
    if (startX < 0) return corners;
    // Walk the pixel edges with the shape on the right hand (y counts down, so that is clockwise
    // on screen), starting along the top edge of the first pixel, and keep the corners.
    constexpr int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    auto pixelAhead = [&](int vx, int vy, int d, int side) {
        const int dx = dirs[d][0], dy = dirs[d][1];
        const int rx = -dy * side, ry = dx * side;  // side 1: right hand, -1: left hand
        return shape.At(std::min(vx, vx + dx + rx), std::min(vy, vy + dy + ry));
    };
    int vx = startX, vy = startY, d = 0;
    do {
        const int before = d;
        if (pixelAhead(vx, vy, d, -1)) d = (d + 3) % 4;       // the shape goes on ahead on the left: turn left
        else if (!pixelAhead(vx, vy, d, 1)) d = (d + 1) % 4;  // nothing ahead on the right: turn right
        if (d != before || corners.empty()) corners.push_back({vx, vy});
        vx += dirs[d][0];
        vy += dirs[d][1];
    } while (!(vx == startX && vy == startY) && corners.size() <= 4 * shape.Inside.size() + 4);
    // Without pinches the walk passes every corner once, so it ends where it began; the start is a
    // corner (the walk arrives there going up and leaves going right).
    return corners;
}

bool OutlineTracer::SelfIntersects(const std::vector<GridPoint>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return true;
    for (std::size_t i = 0; i < n; ++i) {
        const GridPoint a = polygon[i], b = polygon[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const GridPoint c = polygon[j], d = polygon[(j + 1) % n];
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (!neighbours) {
                if (SegmentsMeet(a, b, c, d)) return true;
                continue;
            }
            // Neighbours share one corner; they must not fold back onto each other.
            const GridPoint shared = j == i + 1 ? b : a;
            const GridPoint p = j == i + 1 ? a : b, q = j == i + 1 ? d : c;
            if (Cross(shared, p, q) == 0 &&
                static_cast<long long>(p.x - shared.x) * (q.x - shared.x) + static_cast<long long>(p.y - shared.y) * (q.y - shared.y) > 0)
                return true;
        }
    }
    return false;
}

namespace {

// The centres of the shape's border pixels in walking order, in half pixels: the pixel on the
// right of each unit edge of the border. Consecutive centres are 4- or 8-neighbours; a diagonal
// step passes through the corner the two pixels share, so the path stays on the shape.
std::vector<GridPoint> CentrePath(const std::vector<GridPoint>& border) {
    std::vector<GridPoint> centres;
    const std::size_t n = border.size();
    for (std::size_t i = 0; i < n; ++i) {
        const GridPoint a = border[i], b = border[(i + 1) % n];
        const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
        for (GridPoint v = a; !(v == b); v = {v.x + dx, v.y + dy}) {
            // Twice the point half a pixel to the right of the edge's middle: y counts down, so
            // the right of (dx, dy) is (-dy, dx).
            const int px = (2 * v.x + dx - dy) >> 1, py = (2 * v.y + dy + dx) >> 1;
            const GridPoint centre{2 * px + 1, 2 * py + 1};
            if (centres.empty() || !(centres.back() == centre)) centres.push_back(centre);
        }
    }
    while (centres.size() > 1 && centres.front() == centres.back()) centres.pop_back();
    return centres;
}

// Douglas-Peucker over a closed path in half pixels, every kept edge inside the shape. Finer
// tolerances are tried until the result does not cross itself; none when even the finest does.
std::vector<GridPoint> SimplifyClosed(const std::vector<GridPoint>& path, const AlphaMask& shape, double tolerance) {
    const int n = static_cast<int>(path.size());
    if (n < 3) return {};
    std::vector<Point> pixels;
    pixels.reserve(path.size());
    for (const GridPoint& p : path) pixels.push_back({p.x * 0.5, p.y * 0.5});
    int far = 0;
    double farthest = -1;
    for (int i = 1; i < n; ++i) {
        const double d = std::hypot(pixels[i].x - pixels[0].x, pixels[i].y - pixels[0].y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    // A thin part can let simplified edges of its two sides cross; a finer tolerance keeps more
    // corners, down to the path itself.
    for (double t = tolerance; ; t *= 0.5) {
        if (t < 0.05) t = 0;
        std::vector<bool> keep(static_cast<std::size_t>(n), false);
        keep[0] = keep[static_cast<std::size_t>(far)] = true;
        Simplify(pixels, shape, t, tolerance, 0, far, keep);
        Simplify(pixels, shape, t, tolerance, far, 0, keep);
        std::vector<GridPoint> outline;
        for (int i = 0; i < n; ++i)
            if (keep[static_cast<std::size_t>(i)]) outline.push_back(path[static_cast<std::size_t>(i)]);
        if (outline.size() >= 3 && !OutlineTracer::SelfIntersects(outline)) return outline;
        if (t == 0) return {};
    }
}

}  // namespace

std::vector<GridPoint> OutlineTracer::Trace(const AlphaMask& mask, double tolerance) {
    const AlphaMask shape = Shape(mask);
    const std::vector<GridPoint> border = Border(shape);
    if (border.empty()) return {};
    // Through the border pixels' centres the path is half a pixel inside the edge and smooth
    // enough that a few dozen corners follow it. A part one pixel thin folds that path back on
    // itself: then the shape without such parts is tried, and last the pixel edges themselves.
    for (const AlphaMask* candidate : {&shape, static_cast<const AlphaMask*>(nullptr)}) {
        const AlphaMask opened = candidate ? AlphaMask() : Shape(Opened(shape));
        const AlphaMask& traced = candidate ? *candidate : opened;
        const std::vector<GridPoint> centres = CentrePath(candidate ? border : Border(traced));
        if (centres.size() < 3 || SelfIntersects(centres)) continue;
        if (std::vector<GridPoint> outline = SimplifyClosed(centres, traced, tolerance); !outline.empty()) return outline;
    }
    std::vector<GridPoint> edges;
    edges.reserve(border.size());
    for (const GridPoint& p : border) edges.push_back({2 * p.x, 2 * p.y});
    std::vector<GridPoint> outline = SimplifyClosed(edges, shape, tolerance);
    return outline.empty() ? edges : outline;
}

}  // namespace contenttool
