// Records of the input module: the keys the game reads, touches and the primary pointer.
// Screen positions are in pixels with the origin at the bottom-left of the screen.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Escape,  // also the back key
    Space,
    Return,
    Backspace,
    F10,
    LeftControl,
    RightControl,
    LeftAlt,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

// The one primary pointer (mouse button 0, or the first finger down) as seen in one frame.
struct PointerState {
    Vector2 Position;         // where the pointer is at the end of the frame
    Vector2 Delta;            // movement during the frame
    Vector2 PressPosition;    // where this frame's press happened
    Vector2 ReleasePosition;  // where this frame's release happened
    Vector2 ScrollDelta;      // wheel movement during the frame (+y: away from the user)
    bool Held = false;        // down at the end of the frame
    bool Pressed = false;     // went down during the frame
    bool Released = false;    // went up during the frame (a cancelled touch too)
    bool Canceled = false;    // the release was a cancel: no click
    bool IsTouch = false;
};

}  // namespace engine
