// What the event ranking windows share: the bound parts of a result window below its title (time,
// place, award, buttons and waiting mark), and in laying themselves out rects placed and sized
// from the top left, and the banner, hidden while a ranking window shows and reserved below its
// list.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameFlow.h"
#include "game/services/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"

// clang-format off
#define TRAYFALL_EVENT_RESULT_BINDINGS(X) \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu") \
    X(RankDescTmpu, engine::RichText, "top_rect/rank/rank_desc_tmpu") \
    X(RankTmpu, engine::RichText, "top_rect/rank/rank_tmpu") \
    X(AwardDescTmpu, engine::RichText, "top_rect/award/award_desc_tmpu") \
    X(AwardPosRect, engine::RectTransform, "top_rect/award/award_pos_rect") \
    X(NoAwardDescTmpu, engine::RichText, "top_rect/award/no_award_desc_tmpu") \
    X(BottomRect, engine::RectTransform, "bottom_rect") \
    X(ClaimBtn, engine::Button, "bottom_rect/claim_btn") \
    X(ClaimTmpu, engine::RichText, "bottom_rect/claim_btn/claim_tmpu") \
    X(ContinueBtn, engine::Button, "bottom_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "bottom_rect/continue_btn/continue_tmpu") \
    X(SyncRect, engine::RectTransform, "sync_rect")
// clang-format on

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
