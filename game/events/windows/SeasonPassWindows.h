// The windows around the season pass: the buy-pass window (window BuyPass, view name
// "BuyPassView"), where the pass is bought, and the two season notices, at the start of a season
// ("SeasonStartView") and after one has ended ("SeasonEndView").
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_BUY_PASS_BINDINGS(X) \
    X(BgCloseGo, engine::RectTransform, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(TopDescTmpu, engine::RichText, "main_rect/top_desc_tmpu") \
    X(BoxTittleTmpu, engine::RichText, "main_rect/box_rect/box_tittle_tmpu") \
    X(PrivilegeTmpu, engine::RichText, "main_rect/privilege_tmpu") \
    X(Privilege1Tmpu, engine::RichText, "main_rect/privilege_1_tmpu") \
    X(Privilege2Tmpu, engine::RichText, "main_rect/privilege_2_tmpu") \
    X(Privilege3Tmpu, engine::RichText, "main_rect/privilege_3_tmpu") \
    X(TimeTmpu, engine::RichText, "main_rect/time_rect/time_tmpu") \
    X(BuyBtn, engine::RectTransform, "main_rect/buy_btn") \
    X(PriceTmpu, engine::RichText, "main_rect/buy_btn/price_tmpu")

#define TRAYFALL_SEASON_NOTICE_BINDINGS(X) \
    X(BgCloseGo, engine::RectTransform, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(TimeTmpu, engine::RichText, "main_rect/time_rect/time_tmpu") \
    X(InfoTmpu, engine::RichText, "main_rect/info_tmpu") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(ContinueBtn, engine::RectTransform, "main_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "main_rect/continue_btn/continue_tmpu")
// clang-format on

namespace game {

class BuyPassViewRefs : public BuyPassView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_BUY_PASS_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class BuyPassWindowView : public BuyPassViewRefs {
public:
    // The seller's name on the pass's purchase record.
    static constexpr const char* Seller = SeasonPassMgr::PassSeller;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void OnBuyClick();
    // The pass's purchase turns the pass on and closes the window; another product changes nothing.
    void OnPaySuccess(PayProduct product) override;

private:
    double lastTimeUpdate_ = -1;
};

// The start and end notices share their layout.
template <class View>
class SeasonNoticeViewRefs : public View {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SEASON_NOTICE_BINDINGS)

public:
    void OnInit() override { InitBindings(this->transform()); }
    void OnDestroy() override { ClearBindings(); }
};

using SeasonStartViewRefs = SeasonNoticeViewRefs<SeasonStartView>;
using SeasonEndViewRefs = SeasonNoticeViewRefs<SeasonEndView>;

// A new season has begun: its time left, counting down once a second.
class SeasonStartWindowView : public SeasonStartViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

private:
    double lastTimeUpdate_ = -1;
};

// A season has ended: "finished" in place of a countdown.
class SeasonEndWindowView : public SeasonEndViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
};

}  // namespace game
