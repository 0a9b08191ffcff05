// ScreenNative: the screen facts only the phone's native layer knows. This build has no native
// layer, so every answer is the desktop one (not multi-window, no status bar, no native height, no
// banner); the platform folder or a test installs a subclass with Install.
#pragma once

#include <memory>
#include <utility>

#include "game/core/ServiceSlot.h"

namespace game {

class ScreenNative {
public:
    virtual ~ScreenNative() = default;

    static ScreenNative& GetInstance() { return ServiceSlot<ScreenNative>::Get(); }
    // Null puts the desktop answers back.
    static void Install(std::unique_ptr<ScreenNative> native) { ServiceSlot<ScreenNative>::Install(std::move(native)); }

    // The app shares the screen with another (split or floating window).
    virtual bool IsMultiWindow() { return false; }
    virtual int GetStatusBarHeight() { return 0; }
    // The display's physical height in pixels; 0 when unknown.
    virtual int GetNativeScreenHeight() { return 0; }
    // The banner ad's height in physical pixels; 0 until one is loaded.
    virtual int GetBannerHeightPx() { return 0; }
};

}  // namespace game
