// SignViewRefs: the bindings of the daily sign-in window (template UI_SIGN): the seven day slots
// pos1_rect to pos7_rect under the main panel, one card each.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UIViewBase.h"

// clang-format off
#define TRAYFALL_SIGN_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(Pos1Rect, engine::RectTransform, "main_rect/pos1_rect") \
    X(Pos2Rect, engine::RectTransform, "main_rect/pos2_rect") \
    X(Pos3Rect, engine::RectTransform, "main_rect/pos3_rect") \
    X(Pos4Rect, engine::RectTransform, "main_rect/pos4_rect") \
    X(Pos5Rect, engine::RectTransform, "main_rect/pos5_rect") \
    X(Pos6Rect, engine::RectTransform, "main_rect/pos6_rect") \
    X(Pos7Rect, engine::RectTransform, "main_rect/pos7_rect")
// clang-format on

namespace game {

class SignViewRefs : public UIViewBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SIGN_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
