/*
 * Drives an application frame by frame, advancing the manual clock before each application step so
 * both move by the same length.
 */
#include "tests/testkit/TestApp.h"

#include <cmath>

namespace testkit {

TestApp::TestApp(float frameSeconds)
    : frameSeconds_(frameSeconds),
      clock_(std::make_shared<engine::ManualClock>()),
      clockGuard_(std::make_unique<engine::ScopedClock>(clock_)),
      app_(std::make_unique<engine::Application>()) {}

TestApp::~TestApp() {
    // The application goes first, so its teardown still runs with the manual clock installed.
    app_.reset();
    clockGuard_.reset();
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(engine::TimeSpan::FromSeconds(frameSeconds_));
        app_->Step(frameSeconds_);
    }
}

void TestApp::StepSeconds(double seconds) {
    // The small subtraction stops rounding noise from adding a frame; 0.6 s at 0.25 s frames gives
    // 3, and zero still steps once.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
    Step(frames < 1 ? 1 : frames);
}

void TestApp::StepLongFrames(double seconds) {
    constexpr float frame = 1.0f / 3;
    for (double left = seconds; left > 0; left -= frame) {
        clock_->Advance(engine::TimeSpan::FromSeconds(frame));
        app_->Step(frame);
    }
    Step();
}

}  // namespace testkit
