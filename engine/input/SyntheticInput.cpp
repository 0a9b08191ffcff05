/*
 * Turns scripted gestures into the events a real window would feed to Input. Each public gesture
 * looks up the current Input, queues its events, then runs a frame through Step, because queued
 * events only take effect when a frame polls them. ClickAt and Drag are chained from PressAt,
 * MoveTo and ReleaseAt. Without an application the gestures do nothing.
 */
#include "engine/input/SyntheticInput.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

SyntheticInput::SyntheticInput(std::function<void()> stepFrame) : step_(std::move(stepFrame)) {}

void SyntheticInput::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (step_) step_();
        else if (Application* app = Application::Current()) app->Step(1.0f / 60.0f);
    }
}

void SyntheticInput::Move(Vector2 at) {
    Input* in = Input::Instance();
    if (!in) return;
    // A finger moves only while it is down; otherwise the move goes in as a mouse move. Held is
    // the state of the last polled frame, so a press counts only after its frame has run.
    if (touch_ && in->PointerData().Held) in->InjectTouch(0, TouchPhase::Moved, at);
    else in->InjectMouseMove(at);
}

void SyntheticInput::MoveTo(Vector2 at) {
    Move(at);
    Step();
}

void SyntheticInput::PressAt(Vector2 at) {
    Input* in = Input::Instance();
    if (!in) return;
    if (touch_) {
        in->InjectTouch(0, TouchPhase::Began, at);
    } else {
        // Events apply in order, so moving first puts the press at `at`.
        in->InjectMouseMove(at);
        in->InjectMouseButton(0, true);
    }
    Step();
}

void SyntheticInput::ReleaseAt(Vector2 at) {
    Input* in = Input::Instance();
    if (!in) return;
    if (touch_) {
        in->InjectTouch(0, TouchPhase::Ended, at);
    } else {
        in->InjectMouseMove(at);
        in->InjectMouseButton(0, false);
    }
    Step();
}

void SyntheticInput::ClickAt(Vector2 at) {
    PressAt(at);
    ReleaseAt(at);
}

void SyntheticInput::Drag(Vector2 from, Vector2 to, int frames) {
    PressAt(from);
    // With 4 frames the steps are 0.25, 0.5, 0.75 and 1, ending on `to`. With 0 frames the loop
    // and its division are skipped.
    for (int i = 1; i <= frames; ++i) MoveTo(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames));
    ReleaseAt(to);
}

void SyntheticInput::ScrollAt(Vector2 at, Vector2 delta) {
    Input* in = Input::Instance();
    if (!in) return;
    Move(at);
    in->InjectMouseWheel(delta);
    Step();
}

void SyntheticInput::TapKey(Key key) {
    Input* in = Input::Instance();
    if (!in) return;
    in->InjectKey(key, true);
    // Without this frame, down and up could both land in one frame.
    Step();
    in->InjectKey(key, false);
    Step();
}

void SyntheticInput::TypeText(std::string_view utf8) {
    Input* in = Input::Instance();
    if (!in) return;
    in->InjectText(utf8);
    Step();
}

bool SyntheticInput::ClickPath(std::string_view path) {
    Input* in = Input::Instance();
    std::optional<Vector2> at;
    // A missing Input, a missing locator and an unknown path all leave `at` empty and share the
    // error below.
    if (in && in->Locator()) at = in->Locator()(path);
    if (!at) {
        Log::Error("ClickPath: no clickable node at '" + std::string(path) + "'");
        return false;
    }
    ClickAt(*at);
    return true;
}

}  // namespace engine
