// BuyLivesWindowView: the window a player without lives reaches from the level start or the fail
// window (window BuyLives, view name "BuyLivesView"). It shows the lives and the time to the next
// one, and offers a refill for 1000 coins, one life for a video, the lives team mates sent (in the
// free-lives window) and the life pack as an offer card. On closing it opens its opener again with
// the opener's own arguments.
#pragma once

#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_BUY_LIVES_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle_tmpu") \
    X(CloseBtn, engine::GameObject, "main_rect/close_btn") \
    X(LifeTmpu, engine::RichText, "main_rect/life_rect/life_tmpu") \
    X(TimeTmpu, engine::RichText, "main_rect/life_rect/time_tmpu") \
    X(FullTmpu, engine::RichText, "main_rect/life_rect/full_tmpu") \
    X(CoinBtn, engine::GameObject, "main_rect/coin_btn") \
    X(CoinTmpu, engine::RichText, "main_rect/coin_btn/coin_tmpu") \
    X(VideoBtn, engine::GameObject, "main_rect/video_btn") \
    X(VideoTmpu, engine::RichText, "main_rect/video_btn/video_tmpu") \
    X(FreeBtn, engine::GameObject, "main_rect/free_btn") \
    X(FreeTmpu, engine::RichText, "main_rect/free_btn/free_tmpu") \
    X(FreeCountTmpu, engine::RichText, "main_rect/free_btn/count_bg/count_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect")
// clang-format on

namespace game {

class BuyLivesViewRefs : public BuyLivesView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_BUY_LIVES_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class BuyLivesWindowView : public BuyLivesViewRefs {
public:
    static constexpr int RefillCoins = 1000;
    static constexpr double PayLifeRestSeconds = 10800;
    static constexpr float ShortHeight = 610;
    static constexpr float TallHeight = 740;
    static constexpr double LivesRefreshSeconds = 0.1;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetParam(UIId opener, const std::optional<engine::Args>& rest) override;
    void OnVideoAdOver(AdRewardReason reason) override;
    void OnAddProp(PropType type, int count) override;
    void OnPaySuccess(PayProduct product) override;
    void OnHorizonScrollEmpty(engine::Component* scroller) override;

    HorizonScrollWidget* GetOfferStrip() const { return strip_.Get(); }
    // Closes the window and opens the opener again, when there is one.
    void CloseAndReturn();
    bool CloseToOpener() override {
        CloseAndReturn();
        return true;
    }

private:
    void RefreshLives();
    void BuyLivesWithCoins();
    void BuildOffers();
    void Layout();
    engine::Coroutine GoFreeLives();

    UIId opener_ = UIId::None;
    std::optional<engine::Args> openerArgs_;
    double lastRefresh_ = 0;
    engine::WeakRef<HorizonScrollWidget> strip_;
};

}  // namespace game
