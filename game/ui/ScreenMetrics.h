// ScreenMetrics: what the game knows of the screen: its size in pixels at the last update, the safe
// area (no notch, no status bar), the banner ad's height, and the layout's design size. The boot
// calls Init once; the UI root calls RefreshLayout after every change of the screen's size.
//
// The Linux game plays the phone's role: IsDesktop is false and IsMobile true, except in a
// developer build (TRAYFALL_DEV), which behaves as the desktop editor build.
#pragma once

#include "engine/core/Math.h"

namespace game {

class ScreenMetrics {
public:
    ScreenMetrics() = delete;

    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1440;

    // The screen's size in pixels at the last UpdateScreenSize, and height / width.
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    static inline float Aspect = 0;
    // The usable area at the last UpdateSafeArea (pixels, y from the bottom edge).
    static inline engine::Rect SafeRect;
    // The banner ad's height in physical pixels; 0 until loaded.
    static inline int BannerHeightPx = 0;
    // The rendering resolution's fixed density factor, raised on tall screens by ApplyDpiScaling.
    static inline float DensityFactor = 1;

    // Boot set-up: screen size, frame rate, safe area.
    static void Init();
    static void UpdateScreenSize();
    static void UpdateSafeArea();
    // Screen size and safe area again, then OnResetMainRt so the home screen lays itself out anew.
    static void RefreshLayout();
    // On displays taller than 1920 pixels: DensityFactor = max(1, dpi / 300).
    static void ApplyDpiScaling();
    // Asks the native layer unless a height is known and `force` is false.
    static void LoadBannerHeight(bool force);
    // The banner's height in UI units of the middle canvas (middle) or of the UI root; an estimate
    // of 80 units while no height is known.
    static int GetBannerHeight(bool middle);
    // The shares of the screen's current height above and below the safe area.
    static float GetSafeAreaTopRatio();
    static float GetSafeAreaBottomRatio();
    static bool IsMobile();
    static bool IsDesktop();
    static int GetScreenWidth() { return ScreenWidth; }
    static void SetScreenWidth(int width) { ScreenWidth = width; }
};

}  // namespace game
