// RateViewRefs: the bindings of the rating window (template UI_RATE): five star areas, each with
// its lit mark, under the main panel.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_RATE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(StarsRect, engine::RectTransform, "main_rect/stars_rect") \
    X(Star1Rect, engine::RectTransform, "main_rect/stars_rect/star_1_rect") \
    X(Star1Go, engine::GameObject, "main_rect/stars_rect/star_1_rect/star_1_go") \
    X(Star2Rect, engine::RectTransform, "main_rect/stars_rect/star_2_rect") \
    X(Star2Go, engine::GameObject, "main_rect/stars_rect/star_2_rect/star_2_go") \
    X(Star3Rect, engine::RectTransform, "main_rect/stars_rect/star_3_rect") \
    X(Star3Go, engine::GameObject, "main_rect/stars_rect/star_3_rect/star_3_go") \
    X(Star4Rect, engine::RectTransform, "main_rect/stars_rect/star_4_rect") \
    X(Star4Go, engine::GameObject, "main_rect/stars_rect/star_4_rect/star_4_go") \
    X(Star5Rect, engine::RectTransform, "main_rect/stars_rect/star_5_rect") \
    X(Star5Go, engine::GameObject, "main_rect/stars_rect/star_5_rect/star_5_go") \
    X(RateBtn, engine::Button, "main_rect/rate_btn") \
    X(RateTmpu, engine::RichText, "main_rect/rate_btn/rate_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu")
// clang-format on

namespace game {

// Gives the rating window named getters for the template nodes in the list above, so
// RateWindowView needs no node paths of its own. The getters are meant for use between OnInit and
// OnDestroy. A subclass that overrides these two must call them as well: first in its OnInit,
// before it reads a getter, and last in its OnDestroy.
class RateViewRefs : public RateView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RATE_VIEW_BINDINGS)

public:
    // The paths in the list start from the window's own transform, so renaming or moving a node in
    // the template means changing its path there too.
    void OnInit() override { InitBindings(transform()); }
    // Work that still needs a bound node has to be done before this runs.
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
