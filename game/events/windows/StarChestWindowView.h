// StarChestWindowView: window StarChest (UI_STAR_CHEST), opened by the home tab's star chest while
// it holds fewer than 20 stars: the title, the stars shown on the home screen as a bar and as a
// count out of 20, a description, and a continue button that leads to the start of the current
// level, keeping the dimmed background up in between.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_STAR_CHEST_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(LifeRect, engine::RectTransform, "main_rect/life_rect") \
    X(StarPro, engine::Image, "main_rect/star_pro_bg/star_pro") \
    X(StarProTmpu, engine::RichText, "main_rect/star_pro_bg/star_pro_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(ContinueBtn, engine::Button, "main_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "main_rect/continue_btn/continue_tmpu")
// clang-format on

namespace game {

class StarChestViewRefs : public StarChestView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_STAR_CHEST_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class StarChestWindowView : public StarChestViewRefs {
public:
    static constexpr int ChestStars = 20;
    // The bar's fill from an empty chest to a full one.
    static constexpr float EmptyFill = 0.074f;
    static constexpr float FillSpan = 0.784f;

    // The bar's fill for a shown star count.
    static float FillOf(int stars);

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

private:
    static void Close();
    void OnContinueClick();
    static engine::Coroutine StartLevelTask();
};

// Registers the view under the name its template gives.
void RegisterStarChestView();

}  // namespace game
