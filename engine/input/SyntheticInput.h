// Synthetic input for tests and bots: presses, clicks, drags and keys fed into the current
// application's Input, each followed by the frames it needs. `stepFrame` runs one frame; without
// one, the current application steps 1/60 s.
//
//   SyntheticInput in([&] { app.Step(); });
//   in.ClickAt({540, 960});
//   in.Drag({540, 1200}, {540, 600}, 10);   // press, 10 frames of movement, release
//   in.ClickPath("main_rect/fb_btn");       // needs the UI's node locator
#pragma once

#include <functional>
#include <string_view>

#include "engine/input/InputTypes.h"

namespace engine {

class SyntheticInput {
public:
    explicit SyntheticInput(std::function<void()> stepFrame = {});

    // Presses go in as finger 0 instead of the mouse.
    void SetUseTouch(bool touch) { touch_ = touch; }

    void MoveTo(Vector2 at);      // then one frame
    void PressAt(Vector2 at);     // then one frame
    void ReleaseAt(Vector2 at);   // then one frame
    void ClickAt(Vector2 at);     // press, frame, release, frame
    // Press at `from`, `frames` frames moving evenly to `to`, release at `to`.
    void Drag(Vector2 from, Vector2 to, int frames);
    void ScrollAt(Vector2 at, Vector2 delta);
    void TapKey(Key key);         // down, frame, up, frame
    void TypeText(std::string_view utf8);
    // Clicks the centre of the node at `path`; false (and an error log) when no node is found.
    bool ClickPath(std::string_view path);

    void Step(int frames = 1);

private:
    void Move(Vector2 at);
    std::function<void()> step_;
    bool touch_ = false;
};

}  // namespace engine
