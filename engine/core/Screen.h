// The screen the game draws on: size in pixels, dots per inch and the safe area (the part no notch,
// rounded corner or bar covers; pixels, origin bottom-left). The window (or a test) sets them; the
// input, UI and rendering modules read them here. Without an application the headless defaults
// (1080 x 1920 at 160 dpi, all of it safe) are read.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct ScreenState {
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 160.0f;
    int width = DefaultWidth;
    int height = DefaultHeight;
    float dpi = DefaultDpi;
    std::optional<Rect> safeArea;  // unset: the whole screen
};

class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static void SetSize(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();
};

}  // namespace engine
