// Screen: the static door to the screen the app draws on: size in pixels (from the render
// backend), dpi and the safe area (the part not covered by notches or bars, in pixels from the
// bottom-left). Headless, the app or a test sets them; without an application the headless
// defaults are read.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Headless this sets the size; a windowed backend resizes its window.
    static void SetResolution(int width, int height);
    static float Dpi();
    static void SetDpi(float dpi);
    // The whole screen unless set.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void ResetSafeArea();
};

}  // namespace engine
