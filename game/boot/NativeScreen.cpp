/*
 * Forwards the screen questions to the static native bridge, turning its answers into the whole
 * pixels that the interface returns.
 */
#include "game/boot/NativeScreen.h"

#include <cmath>

#include "game/platform/NativeSdkBridge.h"

namespace game {

bool NativeScreen::IsMultiWindow() { return NativeSdkBridge::IsMultiWindow(); }

// Rounds to the nearest pixel, where a bare cast would cut 47.6 down to 47.
int NativeScreen::GetStatusBarHeight() { return static_cast<int>(std::lround(NativeSdkBridge::GetStatusBarHeight())); }

int NativeScreen::GetNativeScreenHeight() { return NativeSdkBridge::GetScreenHeight(); }

int NativeScreen::GetBannerHeightPx() {
    return NativeSdkBridge::IsBannerLoaded() ? NativeSdkBridge::GetBannerHeightPixels() : 0;
}

}  // namespace game
