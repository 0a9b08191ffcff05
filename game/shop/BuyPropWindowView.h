// BuyPropWindowView: the pack offer of one booster or prop the player has run out of (window
// BuyProp, view name "BuyPropView"). The pack goes for coins, a single item for a rewarded video
// ("buy_prop"); short of coins the shop opens above this window. While the window is open the
// running level's timer stands and taps on the board are ignored.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/services/AdRewardReason.h"
#include "game/services/RewardReason.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/level/LevelPauseHold.h"

// clang-format off
#define TRAYFALL_BUY_PROP_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(PropImg, engine::Image, "main_rect/prop_img") \
    X(PropCountTmpu, engine::RichText, "main_rect/prop_img/prop_count_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(BuyBtn, engine::RectTransform, "main_rect/buy_btn") \
    X(CoinRect, engine::RectTransform, "main_rect/buy_btn/coin_rect") \
    X(PriceTmpu, engine::RichText, "main_rect/buy_btn/price_tmpu") \
    X(VideoBtn, engine::RectTransform, "main_rect/video_btn") \
    X(VideoPropImg, engine::Image, "main_rect/video_btn/video_prop_img") \
    X(VideoPropCountTmpu, engine::RichText, "main_rect/video_btn/video_prop_count_tmpu")
// clang-format on

namespace game {

class BuyPropWindowRefs : public BuyPropView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_BUY_PROP_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class BuyPropWindowView : public BuyPropWindowRefs {
public:
    static constexpr float HeightWithVideo = 871;
    static constexpr float HeightWithoutVideo = 721;
    // Between the coin icon and the price on the buy button.
    static constexpr float PriceGap = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetParam(PropType type, int packCount, int coinPrice) override;
    void OnVideoAdOver(AdRewardReason reason) override;

    // Spends the price and adds the pack; short of coins, the shop for boosters or props.
    void BuyWithCoins();
    // BuyPreProp for the pre-level boosters, else BuyProp.
    static RewardReason ReasonFor(PropType type);

private:
    // Only the six boosters and props are sold, never for a negative price: an opener's bad
    // arguments spend nothing.
    bool Sellable() const;
    void CloseWindow();

    PropType type_ = PropType::None;
    int packCount_ = 0;
    int price_ = 0;
    LevelPauseHold pause_;
};

}  // namespace game
