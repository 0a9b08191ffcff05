/*
 * Checks how a UI listener turns pointer events into callbacks: clicks, drags, long presses and
 * passing a tap on to the element below. Three of the tests call the handler methods directly with
 * made-up events, which gives exact positions and a fixed order of calls. The pass-through test
 * taps through the pointer simulation instead, because what lies below an element comes from the
 * hit test.
 */
#include "game/core/ZEventListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using game::ZEventListener;

PointerEventData At(Vector2 position) {
    PointerEventData e;
    e.Position = position;
    return e;
}

// Records the presses, releases and clicks its object gets.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    // Entries read as "below:down", so one log can tell objects apart. The log belongs to the test
    // and must outlive the component.
    void Note(const char* what) { log_->push_back(gameObject()->Name() + ":" + what); }
    std::vector<std::string>* log_;
};

class ZEventListenerTest : public uitest::UiTest {};

// A click is dropped when all three drag callbacks are set and the release lies more than 10 px
// from the start point. The start point is the press, or the place where the drag began once there
// was one.
TEST_F(ZEventListenerTest, AClickIsSwallowedOnlyByAnElementThatHandlesItsDrags) {
    struct Case {
        const char* name;
        bool start, step, stop;  // which drag callbacks are set
        bool dragged;            // a drag began at (100, 100) after the press at (0, 0)
        Vector2 release;
        bool clicks;
    };
    // (6, 8) is exactly 10 px from the press, so the limit itself still clicks. (105, 95) is about
    // 7 px from the drag start but about 142 px from the press; it clicks, which shows that the
    // drag start has replaced the press as the reference.
    const Case cases[] = {
        {"only OnClick, far away", false, false, false, false, {300, 0}, true},
        {"two of three drag callbacks", true, true, false, true, {130, 100}, true},
        {"all three, 30 px from the press", true, true, true, false, {30, 0}, false},
        {"all three, 8 px from the press", true, true, true, false, {8, 0}, true},
        {"all three, exactly 10 px", true, true, true, false, {6, 8}, true},
        {"all three, back near the drag start", true, true, true, true, {105, 95}, true},
        {"all three, 30 px from the drag start", true, true, true, true, {100, 130}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a node of its own, so callbacks set for one case cannot leak into the
        // next.
        ZEventListener* listener = ZEventListener::Get(ImageNode(c.name, Root(), {0, 0}, {50, 50}), false);
        int clicks = 0;
        listener->OnClick = [&] { ++clicks; };
        if (c.start) listener->OnStartDrag = [](PointerEventData&) {};
        if (c.step) listener->OnDraging = [](PointerEventData&) {};
        if (c.stop) listener->OnStopDrag = [](PointerEventData&) {};
        PointerEventData press = At({0, 0});
        listener->OnPointerDown(press);
        if (c.dragged) {
            PointerEventData begin = At({100, 100});
            listener->OnBeginDrag(begin);
            PointerEventData end = At(c.release);
            listener->OnEndDrag(end);
        }
        PointerEventData click = At(c.release);
        listener->OnPointerClick(click);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
}

TEST_F(ZEventListenerTest, DragCallbacksGetTheEventAndGetKeepsOneListenerWithTheLastPassThrough) {
    engine::Image* image = ImageNode("card", Root(), {0, 0}, {50, 50});
    ZEventListener* listener = ZEventListener::Get(image, true);
    // Asking again through the object finds the same listener, and the flag of the later call
    // replaces the earlier one.
    EXPECT_EQ(ZEventListener::Get(image->gameObject(), false), listener);
    EXPECT_FALSE(listener->PassThroughEnabled());
    // The cast picks the overload for objects; a bare nullptr would fit the image overload as
    // well.
    EXPECT_EQ(ZEventListener::Get(static_cast<engine::GameObject*>(nullptr), true), nullptr);

    std::vector<std::string> calls;
    listener->OnStartDrag = [&](PointerEventData& e) { calls.push_back("start " + std::to_string(int(e.Position.x))); };
    listener->OnDraging = [&](PointerEventData& e) { calls.push_back("drag " + std::to_string(int(e.Position.x))); };
    listener->OnStopDrag = [&](PointerEventData& e) { calls.push_back("stop " + std::to_string(int(e.Position.x))); };
    listener->OnMouseDown = [&] { calls.push_back("down"); };
    // One event is reused with a new x before each call, so the number in each text proves that
    // the callback saw that very event. The 1 does not appear because OnMouseDown takes no event.
    PointerEventData e = At({1, 0});
    listener->OnPointerDown(e);
    e.Position = {2, 0};
    listener->OnBeginDrag(e);
    e.Position = {3, 0};
    listener->OnDrag(e);
    e.Position = {4, 0};
    listener->OnEndDrag(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "start 2", "drag 3", "stop 4"}));
}

TEST_F(ZEventListenerTest, ALongPressFiresAfterOneSecondThenInStepsUntilRelease) {
    ZEventListener* listener = ZEventListener::Get(ImageNode("hold", Root(), {0, 0}, {50, 50}), false);
    std::vector<double> fired;
    listener->OnLongPress = [&] { fired.push_back(engine::Time::TimeSinceStart()); };
    app.Step();
    const double pressed = engine::Time::TimeSinceStart();
    PointerEventData e = At({10, 10});
    listener->OnPointerDown(e);
    // 1.35 s leaves room for the first call and three repeats, and ends before a fifth at about
    // 1.4 s.
    app.StepSeconds(1.35);
    ASSERT_EQ(fired.size(), 4u) << "at about 1.0, 1.1, 1.2 and 1.3 s";
    EXPECT_GE(fired[0] - pressed, 1.0);
    // Calls can come only on a frame, so each limit allows two frames of lateness.
    EXPECT_LT(fired[0] - pressed, 1.0 + 2 * app.FrameSeconds());
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GT(fired[i] - fired[i - 1], 0.1);
        EXPECT_LT(fired[i] - fired[i - 1], 0.1 + 2 * app.FrameSeconds());
    }
    listener->OnPointerUp(e);
    // Two seconds would be enough for a whole new long press, so a timer left running would show
    // up here.
    app.StepSeconds(2);
    EXPECT_EQ(fired.size(), 4u) << "nothing after release";
}

TEST_F(ZEventListenerTest, PassThroughReachesTheElementBelowOnceAndNeverTheListenersOwnElement) {
    std::vector<std::string> log;
    engine::Image* below = ImageNode("below", Root(), {0, 0}, {200, 200});
    below->gameObject()->AddComponent<Recorder>(&log);
    engine::Image* panel = ImageNode("panel", Root(), {0, 0}, {200, 200});
    // A child of the listener's element is hit first, so the element itself stands second.
    ImageNode("label", panel->transform(), {0, 0}, {200, 200});
    ZEventListener* listener = ZEventListener::Get(panel, true);
    int downs = 0, clicks = 0;
    listener->OnMouseDown = [&] { ++downs; };
    listener->OnClick = [&] { ++clicks; };

    // The panel takes the tap and hands it to the element below. Counts of 2 would mean that the
    // tap had also been passed back to the panel itself.
    sim.ClickAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up", "below:click"}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);

    log.clear();
    // This changes the flag on the existing listener and leaves its callbacks in place, so the
    // second tap still raises clicks to 2.
    ZEventListener::Get(panel, false);
    sim.ClickAt({50, 50});
    EXPECT_TRUE(log.empty()) << "pass-through off keeps the tap on the panel";
    EXPECT_EQ(clicks, 2);
}

}  // namespace
