// The UI's graphics in draw order (first drawn first), as the renderer draws them and the pointer
// raycast walks them from the top. Pointers are valid until the UI tree changes; build a fresh list
// each frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct DrawClip {
    RectTransform* Mask = nullptr;  // a Mask's or RectMask2D's rect transform
    engine::Rect LocalRect;         // its rectangle, in its own space
    Matrix4x4 World;                // its local-to-screen matrix
    int Parent = -1;                // the enclosing clip, -1 for none
};

struct DrawItem {
    Graphic* Target = nullptr;
    Canvas* SortCanvas = nullptr;  // the canvas whose sorting applies
    int Clip = -1;              // index into DrawList::Clips, -1 when unclipped (or not maskable)
    float GroupAlpha = 1;       // product of the canvas groups' alpha
    bool BlocksRaycasts = true; // false under a canvas group that lets raycasts through
    engine::Rect LocalRect;     // the graphic's rectangle, in its own space
    Matrix4x4 World;            // its local-to-screen matrix
};

// The local point of a screen point under an affine UI matrix; false when the matrix is degenerate.
bool ScreenToLocal(const Matrix4x4& world, Vector2 screenPoint, Vector2& local);
inline bool RectContains(const engine::Rect& r, Vector2 p) {
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

struct DrawList {
    std::vector<DrawItem> Items;
    std::vector<DrawClip> Clips;
};

}  // namespace engine
