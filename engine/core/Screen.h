// The screen the game draws on: size in pixels, dots per inch and the safe area (the part no notch,
// rounded corner or bar covers; pixels, origin bottom-left). The window (or a test) sets them; the
// input, UI and rendering modules read them here. Without an application the headless defaults
// (1080 x 1920 at 160 dpi, all of it safe) are read.
//
// A window may be larger than the screen: a portrait game in a wide window is drawn in a centred
// viewport with bars beside it. The window's size and where the screen lies in it are kept here
// for the renderer; everything else sees only the screen.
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
    // The window showing the screen and the screen's lower-left corner in it (window pixels from
    // the bottom-left); a zero size: no window, or one that is the screen.
    int windowWidth = 0, windowHeight = 0;
    int viewportX = 0, viewportY = 0;
};

// Where the screen lies in its window.
struct WindowViewport {
    int WindowWidth = 0, WindowHeight = 0;
    int X = 0, Y = 0;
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
    // The window and the screen's place in it; without a window set, the screen itself at (0, 0).
    static WindowViewport Viewport();
    static void SetWindow(int width, int height, int viewportX, int viewportY);
};

}  // namespace engine
