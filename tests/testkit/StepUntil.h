// Steps a test application until a condition holds, for work that finishes on other threads (a
// local backend's replies): false when thirty seconds of real time pass first (a loaded machine
// running many test programs at once can take that long).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "tests/testkit/TestApp.h"

namespace testkit {

inline bool StepUntil(TestApp& app, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testkit
