// The offer cards of the horizontal offer strip (revive, victory and buy-lives windows): a banner
// gift pack, the life pack, the remove-ads pack with coins and the weekend bundle. Each card sells
// one product through the purchase-grant records under a seller name of its own, so it grants only
// the purchase it started; after its purchase it shows what was granted in Awards and then leaves
// the strip (the gift-pack card shows the next banner gift instead when there is one).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/services/AdPlacement.h"
#include "game/shop/BannerGiftMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/IOfferScrollNode.h"
#include "game/ui/windows/ReviveOfferCards.h"

// clang-format off
#define TRAYFALL_GIFT_PACKAGE_CARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(InfinityRect, engine::RectTransform, "infinity_rect") \
    X(InfinityTmpu, engine::RichText, "infinity_rect/infinity_tmpu") \
    X(AwardsRect, engine::RectTransform, "awards_rect") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu") \
    X(RibbonGo, engine::GameObject, "ribbon_go") \
    X(RibbonTmpu, engine::RichText, "ribbon_go/ribbon_tmpu")
#define TRAYFALL_GIFT_PACKAGE_AWARD_BINDINGS(X) \
    X(IconImg, engine::Image, "icon_img") \
    X(CountTmpu, engine::RichText, "count_tmpu")
#define TRAYFALL_GIFT_PACKAGE_INFINITY_BINDINGS(X) \
    X(IconImg, engine::Image, "icon_img") \
    X(InfinityGo, engine::GameObject, "infinity_go")
#define TRAYFALL_PAY_LIFE_CARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(InfinityTmpu, engine::RichText, "infinity_rect/infinity_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu")
#define TRAYFALL_REMOVE_ADS_CARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(DescTmpu, engine::RichText, "desc_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu")
#define TRAYFALL_WEEKEND_GIFT_CARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(AwardsRect, engine::RectTransform, "awards_rect") \
    X(RibbonGo, engine::GameObject, "ribbon_go") \
    X(RibbonTmpu, engine::RichText, "ribbon_go/ribbon_tmpu") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu")
#define TRAYFALL_BUY_PASS_CARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(DescTmpu, engine::RichText, "desc_tmpu") \
    X(TimeAwardImg, engine::GameObject, "time_award_img") \
    X(SweepAwardImg, engine::GameObject, "sweep_award_img") \
    X(ActivateBtn, engine::GameObject, "activate_btn") \
    X(ActivateTmpu, engine::RichText, "activate_btn/activate_tmpu")
#define TRAYFALL_WEEKEND_GIFT_AWARD_BINDINGS(X) \
    X(IconImg, engine::Image, "icon_img") \
    X(CountTmpu, engine::RichText, "count_tmpu")
// clang-format on

namespace game {

// Opens Awards with the list as its one argument.
void OpenAwards(const std::vector<PropConfig>& awards);
// "{percent}%\n<ProductDiscountOffDesc>", sized to the label, lines closer in English.
void SetDiscountBadge(engine::RichText* label, int percent);

// The base of every card: its root, the strip that owns it and the drag pass-through of its buy
// button.
class OfferCardBase : public UINodeRefs, public IOfferScrollNode {
public:
    engine::RectTransform* GetRect() override { return GetRoot(); }
    void Init(HorizonScrollWidget* owner, DragHandler onDragBegin, DragHandler onDrag, DragHandler onDragEnd) override;
    void OnRefreshTexts() override {}
    void OnClose() override {}
    void OnAdReward(AdRewardReason) override {}
    HorizonScrollWidget* Owner() const { return owner_.Get(); }

protected:
    virtual engine::GameObject* BuyButton() = 0;
    // Called at the end of Init.
    virtual void OnAdopted() {}
    // The card leaves its strip.
    void Remove();

private:
    engine::WeakRef<HorizonScrollWidget> owner_;
};

class GiftPackageScrollAward : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GIFT_PACKAGE_AWARD_BINDINGS)

public:
    void Init() { InitBindings(transform()); }
    void SetAward(const PropConfig& award, std::string_view material);
    void OnDestroy() override { ClearBindings(); }
};

class GiftPackageScrollInfinity : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GIFT_PACKAGE_INFINITY_BINDINGS)

public:
    void Init() { InitBindings(transform()); }
    void SetItem(PropType type);
    void OnDestroy() override { ClearBindings(); }
};

class GiftPackageScrollNode : public OfferCardBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GIFT_PACKAGE_CARD_BINDINGS)

public:
    static constexpr const char* Seller = "BannerGiftCard";
    static constexpr const char* NormalBg = "ui_panel_common";
    static constexpr const char* PurpleBg = "ui_video_coin_node_max";
    static constexpr const char* NormalInnerBg = "ui_bar_track";
    static constexpr const char* PurpleInnerBg = "ui_video_coin_node_cur";
    static constexpr engine::Vector2 AreaPosition{-13.89f, 49.43f};
    static constexpr float AreaGap = 16.56f;
    static constexpr float Padding = 15, Spacing = 10, Cell = 60, AreaHeight = 160;

    AdPlacement Placement = AdPlacement::BottomBannerTimeUp;

    void BindRoot();
    void SetGift(const BannerGiftOffer& offer);
    const std::optional<BannerGiftOffer>& GetGift() const { return offer_; }
    const std::vector<engine::WeakRef<GiftPackageScrollAward>>& AwardCells() const { return awards_; }
    const std::vector<engine::WeakRef<GiftPackageScrollInfinity>>& InfinityCells() const { return infinities_; }
    // The font material of the shown offer's texts.
    std::string_view Material() const;

    void OnRefreshTexts() override;
    void OnPaySuccess(PayProduct product) override;
    void OnClose() override;
    void OnDestroy() override;

protected:
    engine::GameObject* BuyButton() override { return GetBuyBtn(); }

private:
    void Refresh();
    void Buy();

    std::optional<BannerGiftOffer> offer_;
    std::vector<engine::WeakRef<GiftPackageScrollAward>> awards_;
    std::vector<engine::WeakRef<GiftPackageScrollInfinity>> infinities_;
    engine::WeakRef<engine::Image> awardsBg_;
    engine::WeakRef<engine::Image> infinityBg_;
};

class PayLifeScrollNode : public OfferCardBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_PAY_LIFE_CARD_BINDINGS)

public:
    static constexpr const char* Seller = "PayLifeCard";
    static constexpr int LifeSeconds = 10800;
    static constexpr int FirstCoins = 1000;
    static constexpr int LaterCoins = 1500;

    // Fixes the product: PayLife2 for a player who has paid before, else PayLife.
    void BindRoot();
    PayProduct GetProduct() const { return paidBefore_ ? PayProduct::PayLife2 : PayProduct::PayLife; }
    std::vector<PropConfig> Awards() const;

    void OnPaySuccess(PayProduct product) override;
    void OnDestroy() override { ClearBindings(); }

protected:
    engine::GameObject* BuyButton() override { return GetBuyBtn(); }
    void OnAdopted() override;

private:
    bool paidBefore_ = false;
};

class RemoveAdsScrollNode : public OfferCardBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_REMOVE_ADS_CARD_BINDINGS)

public:
    static constexpr const char* Seller = "RemoveAdsCard";
    static constexpr int AwardCoins = 2000;

    AdPlacement Placement = AdPlacement::BottomBanner;

    void BindRoot();
    void OnRefreshTexts() override;
    void OnPaySuccess(PayProduct product) override;
    void OnDestroy() override { ClearBindings(); }

protected:
    engine::GameObject* BuyButton() override { return GetBuyBtn(); }
    void OnAdopted() override;
};

class WeekendGiftAward : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WEEKEND_GIFT_AWARD_BINDINGS)

public:
    void Init() { InitBindings(transform()); }
    void SetAward(const PropConfig& award);
    void OnDestroy() override { ClearBindings(); }
};

// Fills the tiles (made from UI_WEEKEND_GIFT_AWARD under `area` as needed, scaled) with every
// award but the coins, hides the rest; returns the coins' sum.
int ShowWeekendAwards(std::vector<engine::WeakRef<WeekendGiftAward>>& tiles, engine::RectTransform* area,
                      const std::vector<PropConfig>& awards, float scale);

class WeekendGiftScrollNode : public OfferCardBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_WEEKEND_GIFT_CARD_BINDINGS)

public:
    static constexpr const char* Seller = "WeekendGiftCard";
    static constexpr const char* FreeBg = "ui_video_coin_node_max";
    static constexpr const char* NormalBg = "ui_panel_common";
    static constexpr engine::Color FreeTitle{0x59 / 255.0f, 0x41 / 255.0f, 0x76 / 255.0f, 1};
    static constexpr engine::Color NormalTitle{0x7B / 255.0f, 0x35 / 255.0f, 0x0C / 255.0f, 1};

    AdPlacement Placement = AdPlacement::WeekendGift;

    void BindRoot() { InitBindings(GetRoot()); }
    void SetGift(const WeekendGiftConfig* gift);
    const std::vector<engine::WeakRef<WeekendGiftAward>>& Tiles() const { return tiles_; }

    void OnRefreshTexts() override;
    void OnPaySuccess(PayProduct product) override;
    void OnDestroy() override;

protected:
    engine::GameObject* BuyButton() override { return GetBuyBtn(); }
    void OnAdopted() override;

private:
    std::optional<WeekendGiftConfig> gift_;
    std::vector<engine::WeakRef<WeekendGiftAward>> tiles_;
};

// The season-pass card: it leads the time-up and tray-full strips while a season runs without
// the pass, and its button opens the buy-pass window; the pass's own purchase takes it off the
// strip (the buy-pass window turns the pass on).
class BuyPassScrollNode : public OfferCardBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_BUY_PASS_CARD_BINDINGS)

public:
    void BindRoot();
    void SetPlacement(AdPlacement placement) { placement_ = placement; }
    AdPlacement Placement() const { return placement_; }
    // The tray-full strip's variant (its sweep picture and text); else the time-up one.
    void SetSweepMode(bool sweep);
    bool SweepMode() const { return sweep_; }
    void OnRefreshTexts() override;
    void OnPaySuccess(PayProduct product) override;
    void OnActivateClick();
    void OnDestroy() override { ClearBindings(); }

protected:
    engine::GameObject* BuyButton() override { return GetActivateBtn(); }

private:
    AdPlacement placement_ = AdPlacement::BottomBannerTimeUp;
    bool sweep_ = false;
};

// The shop's cards for the revive windows' strip and the victory window's remove-ads card.
class ShopReviveOfferCards : public ReviveOfferCards {
public:
    IOfferScrollNode* MakeSeasonPassCard(engine::Transform* parent, AdPlacement placement, bool sweepMode) override;
    IOfferScrollNode* PopGiftCard(engine::Transform* parent, AdPlacement placement) override;
};

// Installs the revive cards and the victory window's remove-ads card maker.
void InstallOfferCards();
// The buy-lives window's life-pack card under `parent`; null when the template is missing.
PayLifeScrollNode* MakePayLifeCard(engine::Transform* parent);

}  // namespace game
