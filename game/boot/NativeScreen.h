// NativeScreen: the screen facts of the native layer, asked through the native bridge (multi-window
// mode, status bar, the display's height) and of the ad mediation (the loaded banner's height).
// Installed by the boot; off the phone every answer is the desktop one.
#pragma once

#include "game/ui/ScreenNative.h"

namespace game {

class NativeScreen : public ScreenNative {
public:
    bool IsMultiWindow() override;
    int GetStatusBarHeight() override;
    int GetNativeScreenHeight() override;
    int GetBannerHeightPx() override;
};

}  // namespace game
