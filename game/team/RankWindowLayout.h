// What the event ranking windows share in laying themselves out: rects placed and sized from the
// top left, and the banner, hidden while a ranking window shows and reserved below its list.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameFlow.h"
#include "game/platform/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"

namespace game {

inline void PlaceRect(engine::RectTransform* rect, engine::Vector2 at, engine::Vector2 size) {
    if (!rect) return;
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
}

inline float RectHeight(engine::RectTransform* rect) { return rect ? rect->SizeDelta().y : 0; }

// The banner's share of the screen while a banner can show.
inline float ReservedBannerHeight() {
    return SDKInterface::GetInstance().CanShowBanner() ? static_cast<float>(ScreenMetrics::GetBannerHeight(false)) : 0;
}

// The banner again when the game shows one (a ranking window hid it).
inline void ShowBannerIfShown() {
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

}  // namespace game
