/*
 * Turns injected mouse, touch, key and text events into input state that holds steady for a frame.
 * The Inject calls only queue; PollFrame clears the last frame's edges and then applies events in
 * order until Apply refuses one, which stays at the front for the next frame with those behind it.
 * The left button and the first finger share buttons_[0] and pointer_, so one of them drives the
 * pointer at a time, and the left button normally shows up as a touch as well. The static getters
 * read that state and give defaults when there is no Input.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

namespace {
// Deltas add up over several moves in a frame: going from 0 to 3 to 5 leaves a delta of 5.
void Shift(Touch& t, Vector2 to) {
    t.DeltaPosition += to - t.Position;
    t.Position = to;
}

// A move keeps this frame's Began.
void Move(Touch& t, Vector2 to) {
    Shift(t, to);
    if (t.Phase != TouchPhase::Began) t.Phase = TouchPhase::Moved;
}
}  // namespace

Input* Input::Instance() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (Input* in = app->GetSystem<Input>()) return in;
    return app->AddSystem<Input>();
}

// Unlike Instance, this does not create the system, so the getters can ask without side effects.
Input* Input::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<Input>() : nullptr;
}

void Input::InjectMouseMove(Vector2 position) { queue_.push_back({EventKind::MouseMove, 0, false, {}, position, {}}); }

// Bad numbers are dropped here because Apply indexes buttons_ with the code unchecked.
void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= MouseButtonCount) return;
    queue_.push_back({EventKind::MouseButton, button, down, {}, {}, {}});
}

// The delta rides in the event's position field.
void Input::InjectMouseWheel(Vector2 delta) { queue_.push_back({EventKind::Wheel, 0, false, {}, delta, {}}); }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    queue_.push_back({EventKind::Touch, fingerId, false, phase, position, {}});
}

void Input::InjectKey(Key key, bool down) {
    if (key == Key::Count) return;
    queue_.push_back({EventKind::Key, static_cast<int>(key), down, {}, {}, {}});
}

void Input::InjectText(std::string_view utf8) {
    queue_.push_back({EventKind::Text, 0, false, {}, {}, std::string(utf8)});
}

// Pending events are dropped, and the release itself waits in the queue, so its up edges appear
// during PollFrame and last a whole frame.
void Input::ResetState() {
    queue_.clear();
    queue_.push_back({EventKind::Reset, 0, false, {}, {}, {}});
}

void Input::PollFrame() {
    Application* app = Application::Current();
    // Without an application each call counts as a new frame. With one, a second call in the same
    // frame returns early and leaves the edges readable.
    int frame = app ? app->TimeData().frameCount : polledFrame_ + 1;
    if (frame == polledFrame_) return;
    polledFrame_ = frame;
    BeginFrame();
    while (!queue_.empty()) {
        // Stopping at the first refusal keeps the order: a later event must not overtake the one
        // that waits.
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }
    pointer_.Delta = pointer_.Position - frameStartPosition_;
}

void Input::BeginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    for (auto& b : buttons_) b.down = b.up = false;
    pointer_.Pressed = pointer_.Released = pointer_.Canceled = false;
    pointer_.ScrollDelta = {};
    frameStartPosition_ = pointer_.Position;
    // A finished touch stays listed for the frame in which it ended, so readers can see its last
    // phase, and goes at the next one.
    std::erase_if(touches_, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    text_.clear();
}

// Edges count as inside: at a width of 800, x = 800 is on screen and 801 is not.
bool Input::OnScreen(Vector2 at) {
    return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Screen::Width()) &&
           at.y <= static_cast<float>(Screen::Height());
}

// The result points into touches_, so adding or erasing a touch makes it stale.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.FingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// False means the event must wait; true means it is dealt with, even when the button was already
// held and nothing changed.
bool Input::PointerPress(Vector2 at, bool touch) {
    ButtonState& b = buttons_[0];
    if (!CanPress(b)) return false;
    if (b.held) return true;
    b.held = b.down = true;
    pointer_.Position = at;
    pointer_.PressPosition = at;
    pointer_.Held = true;
    pointer_.Pressed = true;
    pointer_.IsTouch = touch;
    return true;
}

bool Input::PointerRelease(Vector2 at, bool canceled) {
    ButtonState& b = buttons_[0];
    if (!b.held) return true;
    if (!CanRelease(b)) return false;
    b.held = false;
    b.up = true;
    pointer_.Position = at;
    pointer_.ReleasePosition = at;
    pointer_.Held = false;
    pointer_.Released = true;
    pointer_.Canceled = canceled;
    return true;
}

bool Input::MousePress() {
    ButtonState& b = buttons_[0];
    if (b.held) {
        // A press without a release before it: the held one ends as a cancel, this one waits a frame.
        if (!CanRelease(b)) return false;
        // The press returns false although the release went through, so the same event comes back
        // next frame and then finds the button let go.
        MouseRelease(true);
        return false;
    }
    if (!CanPress(b)) return false;
    const Vector2 at = pointer_.Position;
    // A press outside is used up without effect; its release later finds nothing held.
    if (!OnScreen(at)) return true;
    PointerPress(at, false);
    // An injected finger may already use this id; then the button adds no touch and mouseTouch_
    // stays false, so the release leaves that finger alone.
    if (!FindTouch(MouseFingerId)) {
        touches_.push_back({MouseFingerId, at, {}, TouchPhase::Began});
        mouseTouch_ = true;
    }
    return true;
}

bool Input::MouseRelease(bool canceled) {
    ButtonState& b = buttons_[0];
    if (!b.held) return true;  // a release without a press
    if (!CanRelease(b)) return false;
    const Vector2 at = pointer_.Position;
    const bool cancel = canceled || !OnScreen(at);
    PointerRelease(at, cancel);
    if (Touch* t = mouseTouch_ ? FindTouch(MouseFingerId) : nullptr) {
        Shift(*t, at);
        t->Phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    mouseTouch_ = false;
    return true;
}

void Input::ReleaseEverything() {
    auto letGo = [](ButtonState& b) {
        if (!b.held) return;
        b.held = false;
        b.up = true;
    };
    for (ButtonState& k : keys_) letGo(k);
    // Starts at 1: button 0 is left to PointerRelease, which updates pointer_ along with it.
    for (int i = 1; i < MouseButtonCount; ++i) letGo(buttons_[i]);
    PointerRelease(pointer_.Position, true);
    for (Touch& t : touches_)
        if (t.Phase != TouchPhase::Ended) t.Phase = TouchPhase::Canceled;
    primaryFinger_ = -1;
    mouseTouch_ = false;
}

bool Input::ApplyTouch(const Event& e) {
    // The mouse's own finger is not fed from outside while the button holds it.
    if (mouseTouch_ && e.code == MouseFingerId) return true;
    Touch* touch = FindTouch(e.code);
    const bool isPrimary = primaryFinger_ == e.code;
    if (e.phase == TouchPhase::Began) {
        if (touch) return false;  // the same finger again: next frame
        if (!OnScreen(e.position)) return true;
        // Only a finger that lands while nothing drives the pointer becomes primary. If fingers 1
        // and 2 are down and 1 lifts, 2 does not take over; the next finger to land can.
        if (primaryFinger_ < 0 && !buttons_[0].held) {
            // Refused before the touch is added, so the retry does not find a half-made one.
            if (!PointerPress(e.position, true)) return false;
            primaryFinger_ = e.code;
        }
        touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
        return true;
    }
    if (!touch) return true;  // a finger we never saw begin
    // Finished this frame but still listed. By the next frame it is gone, and the event is dropped
    // as one for an unknown finger.
    if (touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled) return false;
    if (e.phase == TouchPhase::Moved) {
        if (isPrimary && buttons_[0].up) return false;
        Move(*touch, e.position);
        if (isPrimary) pointer_.Position = e.position;
        return true;
    }
    if (e.phase == TouchPhase::Stationary) return true;
    const TouchPhase phase = e.phase == TouchPhase::Ended && !OnScreen(e.position) ? TouchPhase::Canceled : e.phase;
    if (isPrimary) {
        // Asked first, so that a refusal leaves the touch as it was for the retry.
        if (!PointerRelease(e.position, phase == TouchPhase::Canceled)) return false;
        primaryFinger_ = -1;
    }
    Shift(*touch, e.position);
    touch->Phase = phase;
    return true;
}

// True takes the event off the queue; false keeps it for the next frame.
bool Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::MouseMove:
            // A move after this frame's release would hide where the release happened.
            if (buttons_[0].up) return false;
            if (primaryFinger_ >= 0) return true;
            if (Touch* t = mouseTouch_ ? FindTouch(MouseFingerId) : nullptr) Move(*t, e.position);
            pointer_.Position = e.position;
            return true;
        case EventKind::MouseButton: {
            if (e.code == 0) {
                // While a finger is the pointer, the left button has nothing to say.
                if (primaryFinger_ >= 0) return true;
                return e.down ? MousePress() : MouseRelease(false);
            }
            ButtonState& b = buttons_[e.code];
            if (e.down) {
                if (!CanPress(b)) return false;
                // A repeated down while held makes no second down edge; keys below behave alike.
                if (!b.held) b.held = b.down = true;
            } else if (b.held) {
                if (!CanRelease(b)) return false;
                b.held = false;
                b.up = true;
            }
            return true;
        }
        case EventKind::Wheel:
            pointer_.ScrollDelta += e.position;
            return true;
        case EventKind::Touch:
            return ApplyTouch(e);
        case EventKind::Key: {
            ButtonState& k = keys_[e.code];
            if (e.down) {
                if (!CanPress(k)) return false;
                if (!k.held) k.held = k.down = true;
            } else if (k.held) {
                if (!CanRelease(k)) return false;
                k.held = false;
                k.up = true;
            }
            return true;
        }
        case EventKind::Text:
            text_ += e.text;
            return true;
        case EventKind::Reset:
            ReleaseEverything();
            return true;
    }
    return true;
}

namespace {
Input* Current() { return Input::Find(); }
int KeyIndex(Key k) { return static_cast<int>(k); }
bool ValidKey(Key k) { return KeyIndex(k) >= 0 && k != Key::Count; }
bool ValidButton(int b) { return b >= 0 && b < Input::MouseButtonCount; }
}  // namespace

bool Input::GetKey(Key key) {
    Input* in = Current();
    return in && ValidKey(key) && in->keys_[KeyIndex(key)].held;
}
bool Input::GetKeyDown(Key key) {
    Input* in = Current();
    return in && ValidKey(key) && in->keys_[KeyIndex(key)].down;
}
bool Input::GetKeyUp(Key key) {
    Input* in = Current();
    return in && ValidKey(key) && in->keys_[KeyIndex(key)].up;
}
bool Input::GetMouseButton(int button) {
    Input* in = Current();
    return in && ValidButton(button) && in->buttons_[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    Input* in = Current();
    return in && ValidButton(button) && in->buttons_[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    Input* in = Current();
    return in && ValidButton(button) && in->buttons_[button].up;
}
Vector2 Input::MousePosition() {
    Input* in = Current();
    return in ? in->pointer_.Position : Vector2{};
}
Vector2 Input::MouseScrollDelta() {
    Input* in = Current();
    return in ? in->pointer_.ScrollDelta : Vector2{};
}
// Includes touches that ended or were canceled this frame.
int Input::TouchCount() {
    Input* in = Current();
    return in ? static_cast<int>(in->touches_.size()) : 0;
}
Touch Input::GetTouch(int index) {
    Input* in = Current();
    if (!in || index < 0 || index >= static_cast<int>(in->touches_.size())) return {};
    return in->touches_[index];
}
std::string Input::InputString() {
    Input* in = Current();
    return in ? in->text_ : std::string();
}
PointerState Input::Pointer() {
    Input* in = Current();
    return in ? in->pointer_ : PointerState{};
}

}  // namespace engine
