// What the tutorial windows share: placing one of their elements over a point of another window
// or of the board, lending an element of another window to a frame of theirs and giving it back,
// and closing themselves also from inside their own opening (where the window manager would
// refuse), by leaving the close to the next frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UIId.h"

namespace game::guidewindow {

// The level's tutorial routine reads the in-level screen through this host (MatchGuideHost): its
// busy flag is the goal row's appear animation.
void InstallMatchGuideHost();

// The point in `root`'s space of a screen point; in screen-space UI a node's world position is
// its screen point.
engine::Vector2 ScreenToLocal(engine::RectTransform* root, engine::Vector2 screen);
// `element` (anchored at the centre of `root`) takes the place of `target`'s pivot; false, with
// nothing moved, when either is missing.
bool PlaceOver(engine::RectTransform* root, engine::RectTransform* element, engine::Transform* target);

// Screen rectangles (pixels from the bottom-left) of what a tutorial points at and of its box.
enum class Side { Below, Above };
// How far a tutorial box stands from what it points at, and from the window's edges (window units).
constexpr float BoxGap = 24;
constexpr float ScreenMargin = 20;

// The smallest rectangle holding both.
engine::Rect Around(const engine::Rect& a, const engine::Rect& b);

// Moves `box` next to `target` (a screen rectangle), `gap` window units away from it, on the
// preferred side when the box fits there inside `root` (kept `margin` units from its edges), else
// on the other; across it is centred on the target and slid inside the margins. When it fits on
// neither side it goes where there is more room, inside the screen. The side taken is returned.
// `box` may sit anywhere under `root` but must not be scaled against it.
Side PlaceBeside(engine::RectTransform* root, engine::RectTransform* box, const engine::Rect& target, Side preferred,
                 float gap, float margin);

// Hangs a tutorial hand (the root of a GuideHand made under a frame the size of what it points at)
// off the frame's edge on `side`: below it pointing up, or above it pointing down.
void HangHand(engine::Transform* hand, Side side);

// The screen rectangle the board camera shows a board item in (the bounds of its meshes, else a
// point at its position); empty when there is no camera.
engine::Rect BoardItemScreenRect(engine::Transform* item);

// An element of another window lent to one of ours: it moves under the frame keeping its world
// position and goes back under its former parent, at its former place, when returned.
class Borrowed {
public:
    void Take(engine::Transform* item, engine::Transform* frame);
    // Puts the element back (when it still lives) and forgets it.
    void Return();
    engine::Transform* Get() const { return item_.Get(); }

private:
    engine::WeakRef<engine::Transform> item_;
    engine::WeakRef<engine::Transform> parent_;
    int sibling_ = 0;
};

// Closing by the window's own decision.
class SelfClose {
public:
    explicit SelfClose(UIId id) : id_(id) {}
    // Between these the window is inside its opening.
    void BeginOpen() { opening_ = true; }
    void EndOpen() { opening_ = false; }
    // At once, or at the next Tick when the window manager cannot close it now.
    void Request();
    // From the view's per-frame hook: a close left for later.
    void Tick();
    bool Due() const { return due_; }

private:
    UIId id_;
    bool opening_ = false;
    bool due_ = false;
};

}  // namespace game::guidewindow
