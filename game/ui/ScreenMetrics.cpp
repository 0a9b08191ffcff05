/*
 * Keeps the screen size, safe area, density and banner height in shared static values for the
 * layout code. Init fills the size and the safe area once; RefreshLayout measures them again and
 * then tells the listeners. The banner height and the density factor have their own calls, and the
 * ratio getters read the stored safe area.
 */
#include "game/ui/ScreenMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Value.h"
#include "game/core/GameLog.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/ScreenNative.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

std::string RectText(const engine::Rect& r) {
    return FormatComposite("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
}

}  // namespace

void ScreenMetrics::Init() {
    UpdateScreenSize();
    // The engine has no vertical-sync or multi-touch switch: the frame loop paces itself at the
    // target rate, and the input system routes only the primary pointer to the game.
    if (engine::Application* app = engine::Application::Current()) app->SetTargetFrameRate(60);
    UpdateSafeArea();
}

void ScreenMetrics::UpdateScreenSize() {
    ScreenWidth = engine::Screen::Width();
    ScreenHeight = engine::Screen::Height();
    // Height over width, so 1080 x 2160 gives 2; a zero width gives 0 instead of a division by
    // zero.
    Aspect = ScreenWidth > 0 ? static_cast<float>(ScreenHeight) / static_cast<float>(ScreenWidth) : 0.0f;
}

void ScreenMetrics::UpdateSafeArea() {
    ScreenNative& native = ScreenNative::GetInstance();
    const bool multi = native.IsMultiWindow();
    GameLog::LogFormat("IsMultiWIndow {0}", multi);
    if (multi)
        SafeRect = engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    else
        SafeRect = engine::Screen::SafeArea();
    // Only the height shrinks and y stays, so the strip comes off the top edge: 2000 less a bar of
    // 80 leaves 1920.
    SafeRect.height -= static_cast<float>(native.GetStatusBarHeight());
}

void ScreenMetrics::RefreshLayout() {
    UpdateScreenSize();
    UpdateSafeArea();
    // Sent after both updates so that listeners read the new values.
    ZEventSystem::Dispatch(ZEventType::OnResetMainRt, engine::Args{});
    GameLog::LogFormat("ScreenSize {0}x{1} SafeArea {2}", engine::Screen::Width(), engine::Screen::Height(),
                       RectText(SafeRect));
}

void ScreenMetrics::ApplyDpiScaling() {
    const int height = ScreenNative::GetInstance().GetNativeScreenHeight();
    const float dpi = engine::Screen::Dpi();
    // Up to 1920 the factor keeps its current value. Above that, 450 dpi gives 1.5 and 240 dpi is
    // held at 1.
    if (height > 1920) DensityFactor = std::max(1.0f, dpi / 300.0f);
    GameLog::LogFormat("sdk screen height {0} device dpi {1} dpi scale {2}", height, dpi, DensityFactor);
}

void ScreenMetrics::LoadBannerHeight(bool force) {
    // A height of at least 1 counts as loaded and is kept unless forced.
    if (BannerHeightPx >= 1 && !force) return;
    BannerHeightPx = ScreenNative::GetInstance().GetBannerHeightPx();
    GameLog::LogFormat("LoadBannerHeight {0}", BannerHeightPx);
}

// Converts the banner's height from native pixels to canvas units. With root 1600, screen and
// native height 2000 and a banner of 150, the result is 1600 * 150 / 2000 = 120.
int ScreenMetrics::GetBannerHeight(bool middle) {
    UIRoot* root = UIRoot::GetInstance();
    float rootHeight = root ? root->GetRootSize().y : 0.0f;
    if (rootHeight <= 0) rootHeight = static_cast<float>(DesignHeight);
    const float screenHeight = static_cast<float>(engine::Screen::Height());

    double px = BannerHeightPx;
    // Without a loaded height the banner is taken as 80 root units: 80 / 1600 * 2000 = 100 pixels,
    // which converts back to 80.
    if (px <= 0) px = std::ceil(80.0 / rootHeight * ScreenHeight);
    const int nativeHeight = ScreenNative::GetInstance().GetNativeScreenHeight();
    // Corrects for a game screen that differs from the native one: 1000 against 2000 halves the
    // pixels.
    const double c = nativeHeight > 0 ? screenHeight / nativeHeight : 1.0;
    float canvasHeight = rootHeight;
    if (middle && root) canvasHeight = root->GetMiddleCanvasSize().y;
    const double h = screenHeight > 0 ? canvasHeight * std::ceil(c * px) / screenHeight : 0.0;
    const int result = engine::Mathf::RoundToInt(h);
    GameLog::LogFormat("BannerHeight {0} middleUI {1}", result, middle);
    return result;
}

float ScreenMetrics::GetSafeAreaTopRatio() {
    const float height = static_cast<float>(engine::Screen::Height());
    // The safe area's y counts from the bottom: y 60 and height 1840 on a screen of 2000 leave
    // 0.05 at the top and 0.03 at the bottom.
    return height > 0 ? 1.0f - (SafeRect.height + SafeRect.y) / height : 0.0f;
}

float ScreenMetrics::GetSafeAreaBottomRatio() {
    const float height = static_cast<float>(engine::Screen::Height());
    return height > 0 ? SafeRect.y / height : 0.0f;
}

// Decided by the build flag at compile time, not by the device.
bool ScreenMetrics::IsDesktop() {
#ifdef TRAYFALL_DEV
    return true;
#else
    return false;
#endif
}

bool ScreenMetrics::IsMobile() { return !IsDesktop(); }

}  // namespace game
