// What the tutorial windows share: placing one of their elements over a point of another window
// or of the board, lending an element of another window to a frame of theirs and giving it back,
// and closing themselves also from inside their own opening (where the window manager would
// refuse), by leaving the close to the next frame.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIId.h"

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
