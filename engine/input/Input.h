// Input: the engine system that holds the keyboard, mouse, touch and primary-pointer state of
// the current frame. The windowed app (or a test) feeds it events between frames through the
// Inject calls; at the start of each frame (OnInput) the queued events are applied, in order, and
// the game reads the frame's state through the static queries (GetKeyDown, GetMouseButtonDown ...).
//
// Each button and key changes at most once each way per frame (down, then up): an event that would
// change it again stays queued for the next frame, so a fast click still shows its press and its
// release, and never a release before a press in the same frame.
// The primary touch also drives mouse button 0 and the mouse position, as on a phone; the other
// way round, the left mouse button is a finger (id MouseFingerId) to everything that reads
// touches, so one click is one tap on the 3D world and one pointer click for the UI, never two.
// The pointer lives on the screen: a press off it (the bars beside a pillar-boxed screen) does
// nothing, a release off it cancels the press, a second press without a release cancels the first.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputTypes.h"

namespace engine {

class Input : public EngineSystem {
public:
    static constexpr int MouseButtonCount = 3;
    // The finger id of the left mouse button's touch.
    static constexpr int MouseFingerId = 0;

    // The current application's input system, added on first use; null without an application.
    static Input* Instance();
    // The same without adding one.
    static Input* Find();

    // Feeding. Positions are screen pixels, origin bottom-left (a window's top-left y must be flipped).
    void InjectMouseMove(Vector2 position);
    void InjectMouseButton(int button, bool down);
    void InjectMouseWheel(Vector2 delta);
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectKey(Key key, bool down);
    void InjectText(std::string_view utf8);
    // Focus loss: drops queued events; everything held is let go in the next frame, presses and
    // touches as cancelled (no click, no tap).
    void ResetState();

    // The frame's state.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static int TouchCount();
    static Touch GetTouch(int index);
    // Text typed during the frame (UTF-8).
    static std::string InputString();
    static PointerState Pointer();
    const PointerState& PointerData() const { return pointer_; }

    // Applies the queued events once per frame, whoever asks first (the frame loop or the UI).
    void PollFrame();
    void OnInput() override { PollFrame(); }

    // Screen size and safe area in pixels (read through Screen).

    // Maps a node path to a screen point; the UI installs one so tests can click nodes by path.
    using NodeLocator = std::function<std::optional<Vector2>(std::string_view path)>;
    void SetNodeLocator(NodeLocator locator) { locator_ = std::move(locator); }
    const NodeLocator& Locator() const { return locator_; }

private:
    enum class EventKind { MouseMove, MouseButton, Wheel, Touch, Key, Text, Reset };
    struct Event {
        EventKind kind;
        int code = 0;  // button, key or finger id
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
        std::string text;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    void BeginFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const Event& e);
    bool PointerPress(Vector2 at, bool touch);
    bool PointerRelease(Vector2 at, bool canceled);
    bool ApplyTouch(const Event& e);
    bool MousePress();
    bool MouseRelease(bool canceled);
    void ReleaseEverything();
    Touch* FindTouch(int fingerId);
    static bool OnScreen(Vector2 at);
    static bool CanPress(const ButtonState& b) { return !b.down && !b.up; }
    static bool CanRelease(const ButtonState& b) { return !b.up; }

    std::deque<Event> queue_;
    int polledFrame_ = -1;
    std::array<ButtonState, static_cast<int>(Key::Count)> keys_{};
    std::array<ButtonState, MouseButtonCount> buttons_{};
    PointerState pointer_;
    Vector2 frameStartPosition_;
    std::vector<Touch> touches_;
    int primaryFinger_ = -1;
    bool mouseTouch_ = false;  // the left button holds the touch MouseFingerId
    std::string text_;
    NodeLocator locator_;
};

}  // namespace engine
