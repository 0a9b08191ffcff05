// GlWindowFixture: the base of tests that draw in a real window. The suite starts one private X
// server (software GL); each test gets a fresh app with a 540 x 960 window on it, and skips when
// Xvfb is not there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/RectTransform.h"
#include "tests/e2e/XvfbDisplay.h"
#include "tests/testkit/TestApp.h"
#include "tests/testkit/UiNode.h"

namespace e2e {

// The largest difference of the colour channels (alpha aside).
inline float ColorDistance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

inline std::string Describe(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// How many pixels of a picture inside the rect pass the test.
template <class Test>
int CountPixels(const engine::Image2D& shot, engine::Rect rect, Test passes) {
    int hits = 0;
    for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
        for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x)
            hits += passes(shot.GetPixel(x, y)) ? 1 : 0;
    return hits;
}
// The pixels within `within` of the colour.
inline int PixelsNear(const engine::Image2D& shot, engine::Rect rect, engine::Color colour, float within = 0.08f) {
    return CountPixels(shot, rect, [&](engine::Color c) { return ColorDistance(c, colour) <= within; });
}
// Light text: labels on dark panels.
inline int LightInk(const engine::Image2D& shot, engine::Rect rect) {
    return CountPixels(shot, rect, [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
}

class GlWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<XvfbDisplay>();
        if (!display_->Available()) return;
        setenv("DISPLAY", display_->Display().c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    static void TearDownTestSuite() { display_.reset(); }

    // A derived SetUp calls this first and returns when the test was skipped or failed.
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
        testApp_ = std::make_unique<testkit::TestApp>();
        engine::SdlWindow::Options options;
        options.vsync = false;
        options.fitDisplay = false;
        std::string error;
        window = engine::SdlWindow::Open(testApp_->App(), options, error);
        ASSERT_NE(window, nullptr) << error;
    }
    void TearDown() override { testApp_.reset(); }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    // Anchored at the parent's bottom-left: `position` is the node's lower-left corner, in the
    // 1080 x 1920 reference units a canvas draws at half size.
    static engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                       engine::Vector2 size) {
        return testkit::CornerNode(name, parent, position, size);
    }

    // One frame, then the window's pixels.
    engine::Image2D Capture() {
        testApp_->Step();
        return engine::ScreenCapture::CaptureScreenshotAsImage();
    }

    static inline std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<testkit::TestApp> testApp_;
    engine::SdlWindow* window = nullptr;
};

}  // namespace e2e
