/*
 * Scales the background picture uniformly to cover its window, cropping rather than leaving gaps.
 */
#include "game/ui/BackgroundView.h"

#include "engine/ui/RectTransform.h"

namespace game {

float BackgroundView::CoverScale(engine::Vector2 picture, engine::Vector2 window) {
    if (picture.x <= 0 || picture.y <= 0 || window.x <= 0 || window.y <= 0) return 1;
    // A 1000x2000 picture in a 1000x2500 window compares 2 with 2.5, so the scale is 2500/2000 =
    // 1.25 and the width overflows to 1250.
    return picture.y / picture.x <= window.y / window.x ? window.y / picture.y : window.x / picture.x;
}

void BackgroundView::OnOpen() {
    BackgroundViewRefs::OnOpen();
    FitToScreen();
}

void BackgroundView::FitToScreen() {
    engine::RectTransform* picture = BgRect();
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!picture || !own) return;
    const float s = CoverScale(picture->SizeDelta(), own->Size());
    picture->SetLocalScale({s, s, s});
}

}  // namespace game
