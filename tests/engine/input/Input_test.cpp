/*
 * Feeds keys, mouse and touches into the input system and checks what game code reads back, frame
 * by frame. Injected events wait until the application steps; that step turns them into one
 * frame's state, which the static queries then report until the next step. The tests therefore
 * inject, step and read in that order. Mouse and touch meet in a single pointer, so many checks
 * compare the touch list with the pointer in the same frame. The last tests cover scripted drags,
 * the screen size and queries made with no application running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// The flags are independent: a tap that starts and ends in one frame sets down and up while held
// stays false.
struct KeyFrame {
    bool held, down, up;
};

// Takes all three answers for the current frame, so it has to be called again after each step.
KeyFrame Read(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

// The application is declared before the input pointer, so it already exists when the instance is
// fetched.
class InputTest : public ::testing::Test {
protected:
    testkit::TestApp app;
    Input* input = Input::Instance();
};

TEST_F(InputTest, KeysChangeOncePerFrameAndFastTapsAreNotLost) {
    // Down and up in one frame: both seen in that frame; a second tap waits for the next frame.
    input->InjectKey(Key::Escape, true);
    input->InjectKey(Key::Escape, false);
    // This second press cannot join the frame that already holds a press and a release, or the two
    // taps would merge into one.
    input->InjectKey(Key::Escape, true);
    app.Step();
    KeyFrame f = Read(Key::Escape);
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    // Nothing new was injected; this step delivers the press left waiting by the first one.
    app.Step();
    f = Read(Key::Escape);
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    // With no event left, down clears after its single frame while held goes on.
    app.Step();
    f = Read(Key::Escape);
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    input->InjectKey(Key::Escape, false);
    app.Step();
    f = Read(Key::Escape);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, MouseClickWithinOneFrameKeepsPressAndReleasePositions) {
    input->InjectMouseMove({10, 20});
    input->InjectMouseButton(0, true);
    input->InjectMouseMove({30, 40});
    input->InjectMouseButton(0, false);
    input->InjectMouseMove({99, 99});  // after the release: next frame
    app.Step();
    // The state describes the frame as a whole, so press and release keep their own positions,
    // (10, 20) and (30, 40), although the mouse moved between them.
    PointerState p = Input::Pointer();
    EXPECT_TRUE(p.Pressed);
    EXPECT_TRUE(p.Released);
    EXPECT_FALSE(p.Held);
    EXPECT_EQ(p.PressPosition, Vector2(10, 20));
    EXPECT_EQ(p.ReleasePosition, Vector2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The move to (99, 99) was held back behind the release, so the release position above is not
    // disturbed by it.
    app.Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(99, 99));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchPhasesAndThePrimaryFinger) {
    // 7 is the finger's id, while GetTouch takes an index into the current touches.
    input->InjectTouch(7, TouchPhase::Began, {100, 100});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the primary finger is mouse button 0
    EXPECT_TRUE(Input::Pointer().IsTouch);

    input->InjectTouch(8, TouchPhase::Began, {500, 500});  // a second finger is not the pointer
    // The finger goes from (100, 100) to (110, 130), giving a delta of (10, 30) for both the touch
    // and the pointer.
    input->InjectTouch(7, TouchPhase::Moved, {110, 130});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 30));
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), Vector2(110, 130));
    EXPECT_EQ(Input::Pointer().Delta, Vector2(10, 30));

    // A finger without an event in this frame turns Stationary but still counts as held.
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // Fingers that end stay in the list for one frame so readers can see the final phase, and they
    // are gone after the next step. The pointer follows finger 7, so its cancel shows as both
    // Released and Canceled.
    input->InjectTouch(7, TouchPhase::Canceled, {110, 130});
    input->InjectTouch(8, TouchPhase::Ended, {500, 500});
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Ended);
    PointerState p = Input::Pointer();
    EXPECT_TRUE(p.Released);
    EXPECT_TRUE(p.Canceled);
    app.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// The left button is also finger 0 for touch readers: one press, one touch, never a second pointer.
TEST_F(InputTest, TheLeftMouseButtonIsAFingerToTouchReaders) {
    input->InjectMouseMove({100, 200});
    input->InjectMouseButton(0, true);
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, Input::MouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, 200));
    EXPECT_TRUE(Input::Pointer().Pressed);
    // The touch made from the mouse does not turn the pointer into a touch pointer.
    EXPECT_FALSE(Input::Pointer().IsTouch);

    input->InjectMouseMove({130, 240});
    input->InjectTouch(5, TouchPhase::Began, {600, 600});  // a real finger beside the mouse
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // From (100, 200) to (130, 240) is (30, 40); the mouse keeps index 0 although a real finger
    // has joined.
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(30, 40));
    EXPECT_EQ(Input::MousePosition(), Vector2(130, 240)) << "the second finger is not the pointer";

    input->InjectMouseButton(0, false);
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::Pointer().Released);
    EXPECT_FALSE(Input::Pointer().Canceled);
    // Once the mouse's ended touch is dropped, finger 5 moves up to index 0, so an index is no
    // lasting name for a finger.
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 5);
}

// Presses that make no sense: each ends with nothing held and at most one tap.
TEST_F(InputTest, OffScreenPressesDoubledPressesAndFocusLossEndCleanly) {
    // The defaults describe a frame in which nothing happens, which is why the table can write {}
    // for it.
    struct Frame {
        int touches = 0;
        TouchPhase phase = TouchPhase::Began;  // of the first touch, when there is one
        bool pressed = false, released = false, canceled = false;
    };
    // Touch 0 is asked for only when there is one; otherwise the phase keeps its default and is
    // not compared.
    auto read = [] {
        Frame f;
        f.touches = Input::TouchCount();
        if (f.touches > 0) f.phase = Input::GetTouch(0).Phase;
        const PointerState p = Input::Pointer();
        f.pressed = p.Pressed, f.released = p.Released, f.canceled = p.Canceled;
        return f;
    };
    // Entry i of both lists belongs to the same frame, so they need equal lengths: the loop runs
    // over frames and indexes expected.
    struct Case {
        const char* name;
        std::vector<std::function<void()>> frames;  // what is fed before each frame
        std::vector<Frame> expected;
    };
    // These build actions that run later, so the position is copied; the parameter itself is gone
    // once the outer lambda returns.
    auto move = [&](Vector2 at) { return [&, at] { input->InjectMouseMove(at); }; };
    auto press = [&](Vector2 at) { return [&, at] { input->InjectMouseMove(at); input->InjectMouseButton(0, true); }; };
    auto release = [&](Vector2 at) { return [&, at] { input->InjectMouseMove(at); input->InjectMouseButton(0, false); }; };
    // The test screen is 1080 by 1920, so off lies past its left edge and far beyond both the
    // width and the height.
    const Vector2 in{300, 300}, off{-20, 300}, far{5000, 9000};
    // In the doubled press, frame 2 reports only the cancel; the new press begins in frame 3, for
    // which nothing is fed, and ends in frame 4. Moving off the screen alone keeps the touch as
    // Moved; it is the release out there that cancels. After lost focus, the late release finds no
    // press to end.
    const Case cases[] = {
        {"a press off the screen does nothing, nor does its release",
         {press(off), release(in)},
         {{}, {}}},
        {"a press far outside, then one on the screen",
         {press(far), [&] { input->InjectMouseButton(0, false); }, press(in), release(in)},
         {{}, {}, {1, TouchPhase::Began, true, false, false}, {1, TouchPhase::Ended, false, true, false}}},
        {"a release off the screen cancels",
         {press(in), move(off), release(off)},
         {{1, TouchPhase::Began, true, false, false},
          {1, TouchPhase::Moved, false, false, false},
          {1, TouchPhase::Canceled, false, true, true}}},
        {"a release without a press", {release(in)}, {{}}},
        {"a second press cancels the first, then begins anew",
         {press(in), press({400, 400}), {}, release({400, 400})},
         {{1, TouchPhase::Began, true, false, false},
          {1, TouchPhase::Canceled, false, true, true},
          {1, TouchPhase::Began, true, false, false},
          {1, TouchPhase::Ended, false, true, false}}},
        {"focus lost while held cancels in the next frame",
         {press(in), [&] { input->ResetState(); }, release(in)},
         {{1, TouchPhase::Began, true, false, false}, {1, TouchPhase::Canceled, false, true, true}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // An empty entry means no input for that frame, and calling an empty std::function
            // would throw.
            if (c.frames[i]) c.frames[i]();
            app.Step();
            const Frame f = read();
            const Frame& e = c.expected[i];
            EXPECT_EQ(f.touches, e.touches) << "frame " << i;
            if (e.touches > 0 && f.touches > 0) {
                EXPECT_EQ(f.phase, e.phase) << "frame " << i;
            }
            EXPECT_EQ(f.pressed, e.pressed) << "frame " << i;
            EXPECT_EQ(f.released, e.released) << "frame " << i;
            EXPECT_EQ(f.canceled, e.canceled) << "frame " << i;
        }
        // Two more steps without input bring out anything still waiting, such as a delayed press.
        app.Step(2);
        EXPECT_FALSE(Input::GetMouseButton(0)) << "left held";
        EXPECT_EQ(Input::TouchCount(), 0) << "a touch left over";
    }
}

TEST_F(InputTest, FocusLossLetsGoOfKeysAndFingers) {
    input->InjectKey(Key::Space, true);
    input->InjectTouch(3, TouchPhase::Began, {50, 50});
    app.Step();
    // The reset shows up at the next step as ordinary endings, a key up and a cancelled touch, so
    // code that tracks a hold gets told it is over.
    input->ResetState();
    app.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::Pointer().Canceled);
    input->InjectTouch(3, TouchPhase::Ended, {50, 50});  // the finger's own end, after the fact
    app.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::Pointer().Released);
}

TEST_F(InputTest, SyntheticDragSpreadsTheMoveOverFrames) {
    std::vector<PointerState> frames;
    // The simulator calls this once per frame, so each recorded state is what game code would see
    // after that step.
    SyntheticInput sim([&] {
        app.Step();
        frames.push_back(Input::Pointer());
    });
    sim.Drag({0, 0}, {100, 50}, 4);
    ASSERT_EQ(frames.size(), 6u);  // press, 4 moves, release
    EXPECT_TRUE(frames[0].Pressed);
    // Four moves over (100, 50) make (25, 12.5) each, so two moves after the press the pointer is
    // at (50, 25).
    EXPECT_EQ(frames[2].Position, Vector2(50, 25));
    EXPECT_EQ(frames[4].Delta, Vector2(25, 12.5f));
    EXPECT_TRUE(frames[5].Released);
    EXPECT_EQ(frames[5].ReleasePosition, Vector2(100, 50));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(frames[i].Held);

    sim.SetUseTouch(true);
    // Cleared so the indexes below count from the second drag, whose 80 units in two moves pass
    // through y = 50.
    frames.clear();
    sim.Drag({10, 10}, {10, 90}, 2);
    EXPECT_TRUE(frames[0].IsTouch);
    EXPECT_EQ(frames[1].Position, Vector2(10, 50));
    EXPECT_TRUE(frames.back().Released);
}

TEST_F(InputTest, ScreenSizeAndSafeArea) {
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
    Screen::SetSize(720, 1280);
    Screen::SetSafeArea({0, 40, 720, 1180});
    EXPECT_EQ(Screen::Size(), Vector2(720, 1280));
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 40, 720, 1180));
}

// Uses no fixture, so no application exists here. The queries answer with "nothing" and the height
// is 1920, even if the test above set 1280 earlier in the same process.
TEST(InputNoAppTest, QueriesWithoutAnApplicationAreQuiet) {
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Screen::Height(), 1920);
}

}  // namespace
