// CrownLvWindowView: the crown level out of 5 with the five crowns (window CrownLv, view name
// "CrownLvView"). Opened with a window and its arguments, it opens that window when it closes.
#pragma once

#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_CROWN_LV_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(Crown1Rect, engine::RectTransform, "main_rect/crowns_rect/crown_1_rect") \
    X(Crown2Rect, engine::RectTransform, "main_rect/crowns_rect/crown_2_rect") \
    X(Crown3Rect, engine::RectTransform, "main_rect/crowns_rect/crown_3_rect") \
    X(Crown4Rect, engine::RectTransform, "main_rect/crowns_rect/crown_4_rect") \
    X(Crown5Rect, engine::RectTransform, "main_rect/crowns_rect/crown_5_rect") \
    X(FillImg, engine::Image, "main_rect/progress/fill_img") \
    X(ProgressTmpu, engine::RichText, "main_rect/progress/progress_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(ContinueBtn, engine::RectTransform, "main_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "main_rect/continue_btn/continue_tmpu")
// clang-format on

namespace game {

class CrownLvViewRefs : public CrownLvView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CROWN_LV_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CrownLvWindowView : public CrownLvViewRefs {
public:
    static constexpr int MaxLevel = 5;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetParam(UIId returnWindow, const std::optional<engine::Args>& returnArgs) override;
    // Closes the window, then opens the window to return to, when there is one.
    void Close();

private:
    UIId returnWindow_ = UIId::None;
    std::optional<engine::Args> returnArgs_;
};

}  // namespace game
