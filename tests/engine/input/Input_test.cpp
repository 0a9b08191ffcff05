#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

struct KeyFrame {
    bool held, down, up;
};

KeyFrame Read(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

class InputTest : public ::testing::Test {
protected:
    testkit::TestApp app;
    Input* input = Input::Instance();
};

TEST_F(InputTest, KeysChangeOncePerFrameAndFastTapsAreNotLost) {
    // Down and up in one frame: both seen in that frame; a second tap waits for the next frame.
    input->InjectKey(Key::Escape, true);
    input->InjectKey(Key::Escape, false);
    input->InjectKey(Key::Escape, true);
    app.Step();
    KeyFrame f = Read(Key::Escape);
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    app.Step();
    f = Read(Key::Escape);
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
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
    PointerState p = Input::Pointer();
    EXPECT_TRUE(p.Pressed);
    EXPECT_TRUE(p.Released);
    EXPECT_FALSE(p.Held);
    EXPECT_EQ(p.PressPosition, Vector2(10, 20));
    EXPECT_EQ(p.ReleasePosition, Vector2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    app.Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(99, 99));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, TouchPhasesAndThePrimaryFinger) {
    input->InjectTouch(7, TouchPhase::Began, {100, 100});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the primary finger is mouse button 0
    EXPECT_TRUE(Input::Pointer().IsTouch);

    input->InjectTouch(8, TouchPhase::Began, {500, 500});  // a second finger is not the pointer
    input->InjectTouch(7, TouchPhase::Moved, {110, 130});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 30));
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::MousePosition(), Vector2(110, 130));
    EXPECT_EQ(Input::Pointer().Delta, Vector2(10, 30));

    app.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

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

TEST_F(InputTest, SyntheticDragSpreadsTheMoveOverFrames) {
    std::vector<PointerState> frames;
    SyntheticInput sim([&] {
        app.Step();
        frames.push_back(Input::Pointer());
    });
    sim.Drag({0, 0}, {100, 50}, 4);
    ASSERT_EQ(frames.size(), 6u);  // press, 4 moves, release
    EXPECT_TRUE(frames[0].Pressed);
    EXPECT_EQ(frames[2].Position, Vector2(50, 25));
    EXPECT_EQ(frames[4].Delta, Vector2(25, 12.5f));
    EXPECT_TRUE(frames[5].Released);
    EXPECT_EQ(frames[5].ReleasePosition, Vector2(100, 50));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(frames[i].Held);

    sim.SetUseTouch(true);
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

TEST(InputNoAppTest, QueriesWithoutAnApplicationAreQuiet) {
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Screen::Height(), 1920);
}

}  // namespace
