// The festival offers' windows, each selling through purchase-grant records whose grant step does
// the window's own bookkeeping, so a purchase that lands after the window closed (or after a
// restart) still counts:
// - ChristmasGiftWindowView (window ChristmasGift, view "ChristmasGiftView"): the pick-one offer's
//   three packs and the pack of all three; a purchase counts the offer as bought.
// - FestvalDealWindowView (window FestvalDeal, view "FestvalDealView"): the deal chosen by the
//   player's total pay; a purchase hides the deal's home entry until the next start.
// - FestvalGiftWindowView (window FestvalGift, view "FestvalGiftView"): the festival's three gifts;
//   a purchase marks the gift bought. Each gift's award area shows its coins and its unlimited-life
//   time beside their icons and its other items as tiles; a gift that costs nothing reads "Free".
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_CHRISTMAS_GIFT_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(Pay1Btn, engine::RectTransform, "main_rect/gift_1_rect/pay_btn") \
    X(Pay1Tmpu, engine::RichText, "main_rect/gift_1_rect/pay_btn/price_tmpu") \
    X(Coin1Tmpu, engine::RichText, "main_rect/gift_1_rect/coin_tmpu") \
    X(Life1Tmpu, engine::RichText, "main_rect/gift_1_rect/life_tmpu") \
    X(PreProp1Tmpu, engine::RichText, "main_rect/gift_1_rect/pre_prop_tmpu") \
    X(Pay2Btn, engine::RectTransform, "main_rect/gift_2_rect/pay_btn") \
    X(Pay2Tmpu, engine::RichText, "main_rect/gift_2_rect/pay_btn/price_tmpu") \
    X(Coin2Tmpu, engine::RichText, "main_rect/gift_2_rect/coin_tmpu") \
    X(Life2Tmpu, engine::RichText, "main_rect/gift_2_rect/life_tmpu") \
    X(PreProp2Tmpu, engine::RichText, "main_rect/gift_2_rect/pre_prop_tmpu") \
    X(Pay3Btn, engine::RectTransform, "main_rect/gift_3_rect/pay_btn") \
    X(Pay3Tmpu, engine::RichText, "main_rect/gift_3_rect/pay_btn/price_tmpu") \
    X(Coin3Tmpu, engine::RichText, "main_rect/gift_3_rect/coin_tmpu") \
    X(Life3Tmpu, engine::RichText, "main_rect/gift_3_rect/life_tmpu") \
    X(PreProp3Tmpu, engine::RichText, "main_rect/gift_3_rect/pre_prop_tmpu") \
    X(GameProp3Tmpu, engine::RichText, "main_rect/gift_3_rect/game_prop_tmpu") \
    X(AllBtn, engine::RectTransform, "main_rect/all_btn") \
    X(AllTmpu, engine::RichText, "main_rect/all_btn/all_tmpu") \
    X(OffTmpu, engine::RichText, "main_rect/all_btn/off_go/off_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(TimeGo, engine::RectTransform, "main_rect/time_go") \
    X(TimeTmpu, engine::RichText, "main_rect/time_go/time_tmpu")

#define TRAYFALL_FESTVAL_DEAL_BINDINGS(X) \
    X(BgCloseGo, engine::RectTransform, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(PayBtn, engine::RectTransform, "main_rect/pay_btn") \
    X(PriceTmpu, engine::RichText, "main_rect/pay_btn/price_tmpu") \
    X(CoinTmpu, engine::RichText, "main_rect/coin_rect/coin_tmpu") \
    X(AwardsRect, engine::RectTransform, "main_rect/awards_rect") \
    X(OffGo, engine::RectTransform, "main_rect/off_go") \
    X(OffTmpu, engine::RichText, "main_rect/off_go/off_tmpu") \
    X(TimeTmpu, engine::RichText, "main_rect/time_tmpu")

#define TRAYFALL_FESTVAL_GIFT_BINDINGS(X) \
    X(TittleRect, engine::RectTransform, "top_bg/tittle_tmpu") \
    X(TittleTmpu, engine::RichText, "top_bg/tittle_tmpu") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TimeTmpu, engine::RichText, "top_rect/time_tmpu") \
    X(CloseBtn, engine::RectTransform, "top_rect/close_btn") \
    X(Gift1Btn, engine::RectTransform, "gift_1_rect/buy_btn") \
    X(Gift1PriceTmpu, engine::RichText, "gift_1_rect/buy_btn/price_tmpu") \
    X(Gift1FreeRect, engine::RectTransform, "gift_1_rect/free_awards_rect") \
    X(Gift1FreeOffTmpu, engine::RichText, "gift_1_rect/free_awards_rect/off_tmpu") \
    X(Gift1PaidRect, engine::RectTransform, "gift_1_rect/paid_awards_rect") \
    X(Gift1PaidOffTmpu, engine::RichText, "gift_1_rect/paid_awards_rect/off_tmpu") \
    X(Gift2Btn, engine::RectTransform, "gift_2_rect/buy_btn") \
    X(Gift2PriceTmpu, engine::RichText, "gift_2_rect/buy_btn/price_tmpu") \
    X(Gift2AwardsRect, engine::RectTransform, "gift_2_rect/awards_rect") \
    X(Gift2OffTmpu, engine::RichText, "gift_2_rect/awards_rect/off_tmpu") \
    X(Gift3TittleTmpu, engine::RichText, "gift_3_rect/tittle_tmpu") \
    X(Gift3Btn, engine::RectTransform, "gift_3_rect/buy_btn") \
    X(Gift3PriceTmpu, engine::RichText, "gift_3_rect/buy_btn/price_tmpu") \
    X(Gift3AwardsRect, engine::RectTransform, "gift_3_rect/awards_rect") \
    X(Gift3OffTmpu, engine::RichText, "gift_3_rect/awards_rect/off_tmpu") \
    X(DescTmpu, engine::RichText, "desc_tmpu")
// clang-format on

namespace game {

class ChristmasGiftViewRefs : public ChristmasGiftView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CHRISTMAS_GIFT_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class ChristmasGiftWindowView : public ChristmasGiftViewRefs {
public:
    static constexpr const char* Seller = "ChristmasGift";
    // The time left shows while less than this is left.
    static constexpr double TimeShownSeconds = 3 * 24 * 3600.0;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnPaySuccess(PayProduct product) override;

    const std::vector<DealPack>& Packs() const { return packs_; }
    // The grant step of the seller's records: the offer counts as bought.
    static void CountOfferBought();

private:
    void Buy(std::size_t pack);
    void RefreshTime();

    std::vector<DealPack> packs_;
    double lastTimeRefresh_ = 0;
};

class FestvalDealViewRefs : public FestvalDealView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FESTVAL_DEAL_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class FestvalDealWindowView : public FestvalDealViewRefs {
public:
    static constexpr const char* Seller = "FestvalDeal";
    static constexpr float TileScale = 0.8f;
    // The tiles' grid: its columns, the height of a row (cell and spacing) and its padding.
    static constexpr std::size_t TileColumns = 2;
    static constexpr float TileRowHeight = 94;
    static constexpr float TilePanelPadding = 20;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnPaySuccess(PayProduct product) override;

    const std::optional<DealPack>& Deal() const { return deal_; }
    std::vector<PropQuadWidget*> Tiles() const;
    // The grant step of the seller's records: the deal counts as bought until the next start.
    static void MarkDealBought();

private:
    std::optional<DealPack> deal_;
    std::vector<engine::WeakRef<PropQuadWidget>> tiles_;
    double lastTimeRefresh_ = 0;
};

class FestvalGiftViewRefs : public FestvalGiftView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FESTVAL_GIFT_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class FestvalGiftWindowView : public FestvalGiftViewRefs {
public:
    static constexpr const char* Seller = "FestvalGift";
    static constexpr float MaxTitleWidth = 600;
    static constexpr float TitleLayoutWidth = 2000;
    // The percent off of gift 1 for new players, gift 1 for paying players, gift 2 and gift 3.
    static constexpr int OffFree = 70;
    static constexpr int OffPaid = 60;
    static constexpr int Off2 = 55;
    static constexpr int Off3 = 70;
    static constexpr float TileScale = 0.8f;
    // The tiles' grid: its columns, the height of a row (cell and spacing) and its padding.
    static constexpr std::size_t TileColumns = 2;
    static constexpr float TileRowHeight = 94;
    static constexpr float TilePanelPadding = 20;

    void OnInit() override;
    // The top bar spans the root below the top inset.
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnPaySuccess(PayProduct product) override;
    void OnDestroy() override;

    bool IsPaid() const { return paid_; }
    // The item tiles of an award area (node "items_rect" below it) that show.
    std::vector<PropQuadWidget*> Tiles(engine::RectTransform* area) const;
    // The grant step of the seller's records: the festival gift is bought.
    static void MarkGiftBought();

private:
    void Buy(PayProduct product);
    void ShowGift(engine::RectTransform* area, engine::RichText* price, PayProduct product);

    engine::WeakRef<engine::RectTransform> root_;
    // Per award area, the tiles made for it so far, reused on every opening.
    std::vector<std::pair<engine::WeakRef<engine::RectTransform>, std::vector<engine::WeakRef<PropQuadWidget>>>> tiles_;
    float titleHeight_ = 0;
    bool paid_ = false;
    double lastTimeRefresh_ = 0;
};

}  // namespace game
