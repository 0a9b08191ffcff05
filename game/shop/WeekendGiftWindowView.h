// WeekendGiftWindowView: the weekend bundle's window (window WeekendGift, view name
// "WeekendGiftView"): the discount badge, the coins, the other items as tiles, the price and the
// time left, refreshed once a second. Its purchase is granted through the purchase-grant records.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/shop/OfferCards.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_WEEKEND_GIFT_WINDOW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle_tmpu") \
    X(CloseBtn, engine::GameObject, "main_rect/close_btn") \
    X(DiscountGo, engine::GameObject, "main_rect/gift_rect/discount_go") \
    X(DiscountTmpu, engine::RichText, "main_rect/gift_rect/discount_go/discount_tmpu") \
    X(CoinTmpu, engine::RichText, "main_rect/gift_rect/coin_rect/coin_tmpu") \
    X(AwardsRect, engine::RectTransform, "main_rect/gift_rect/awards_rect") \
    X(BuyBtn, engine::GameObject, "main_rect/gift_rect/buy_btn") \
    X(PriceTmpu, engine::RichText, "main_rect/gift_rect/buy_btn/price_tmpu") \
    X(TimeTmpu, engine::RichText, "main_rect/time_tmpu")
// clang-format on

namespace game {

// Resolves the window's nodes by path and releases them again. A derived class that overrides
// these two has to call them: OnInit before it uses a getter, OnDestroy after its own cleanup.
class WeekendGiftWindowViewRefs : public WeekendGiftView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WEEKEND_GIFT_WINDOW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// Keeps the gift picked at opening and works from it until the next opening, so display and
// purchase cannot drift apart when the stored type changes in between.
class WeekendGiftWindowView : public WeekendGiftWindowViewRefs {
public:
    // Names this window in its grant records. Buy writes it, OnPaySuccess claims with it, and the
    // purchase step is registered under it, so all three must use this constant.
    static constexpr const char* Seller = "WeekendGift";

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnPaySuccess(PayProduct product) override;

    // Null before the first opening and whenever the stored type matches no gift.
    const WeekendGiftConfig* Shown() const { return shown_; }
    const std::vector<engine::WeakRef<WeekendGiftAward>>& Tiles() const { return tiles_; }

private:
    // Does nothing while no gift is shown.
    void Buy();

    // Points to a record that this window does not own or free.
    const WeekendGiftConfig* shown_ = nullptr;
    // Weak references, so check each one before use; a tile may be gone.
    std::vector<engine::WeakRef<WeekendGiftAward>> tiles_;
    // Seconds since start at the last countdown refresh; a negative value means that one is due
    // now.
    double lastTime_ = -1;
};

}  // namespace game
