// SelectPortraitViewRefs: the bindings of the portrait and name window (template
// UI_SELECT_PORTRAIT): the scrolling portrait grid, the preview slot and the name area.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_SELECT_PORTRAIT_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(PortraitSr, engine::ScrollRect, "main_rect/portrait_sr") \
    X(PortraitRect, engine::RectTransform, "main_rect/portrait_sr/viewport/portrait_rect") \
    X(ConfirmBtn, engine::Button, "main_rect/confirm_btn") \
    X(ConfirmTmpu, engine::RichText, "main_rect/confirm_btn/confirm_tmpu") \
    X(PortraitPosRect, engine::RectTransform, "main_rect/portrait_pos_rect") \
    X(NameDescTmpu, engine::RichText, "main_rect/name_desc_tmpu") \
    X(NameGo, engine::GameObject, "main_rect/name_go") \
    X(NameTxt, engine::Text, "main_rect/name_go/name_txt") \
    X(GoldNameTxt, engine::Text, "main_rect/name_go/gold_name_txt") \
    X(EditGo, engine::GameObject, "main_rect/name_go/edit_go")
// clang-format on

namespace game {

// Turns the binding list above into getters such as GetPortraitSr, each tied to a child path under
// the view's own transform. The path is the link to the template, so a node renamed or moved there
// needs the same change in the list.
class SelectPortraitViewRefs : public SelectPortraitView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SELECT_PORTRAIT_VIEW_BINDINGS)

public:
    // Fills the getters, so an override has to call this before it uses any of them, as
    // BuildGrid's use of GetPortraitRect requires.
    void OnInit() override { InitBindings(transform()); }
    // An override drops its own node references first and calls this last, which keeps the getters
    // usable until its own cleanup is done.
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
