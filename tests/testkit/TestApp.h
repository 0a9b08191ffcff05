// A headless application for tests: a fresh temporary data folder, a manual wall clock
// installed for the test's lifetime, and frames stepped by hand. Each frame advances both
// the frame time and the wall clock by the frame's length.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "tests/testkit/TempDir.h"

namespace testkit {

class TestApp {
public:
    explicit TestApp(float frameSeconds = 1.0f / 60.0f);
    ~TestApp();

    engine::Application& App() { return *app_; }
    engine::ManualClock& Clock() { return *clock_; }
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }
    float FrameSeconds() const { return frameSeconds_; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);
    // Lets `seconds` pass in the longest frames the engine takes (a third of a second), then one
    // frame of the usual length: long waits of game time in few steps.
    void StepLongFrames(double seconds);

private:
    TempDir dataDir_;
    float frameSeconds_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::ScopedClock> clockGuard_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace testkit
