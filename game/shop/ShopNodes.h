// The nodes of the shop list (ShopWidget): the product cells (coin packs and gift packages, behind
// IProductCell), the award icon of a gift, and the three special nodes (free coins, remove ads,
// season pass). Each node binds its children once from its template and keeps them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/ProductConfig.h"
#include "game/services/AdPlacement.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
#define TRAYFALL_SHOP_COIN_NODE_BINDINGS(X) \
    X(CoinTmpu, engine::RichText, "coin_tmpu") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu")
// Each X entry gives an accessor name, a type and a child path read from the node's root: BuyBtn
// becomes GetBuyBtn(), and PriceTmpu is the child price_tmpu inside buy_btn. The paths have to
// match the template's child names letter for letter, tittle_tmpu included.
#define TRAYFALL_SHOP_GIFT_NODE_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_tmpu") \
    X(InfinityLifeGo, engine::GameObject, "infinity_life_go") \
    X(InfinityLifeTmpu, engine::RichText, "infinity_life_go/infinity_life_tmpu") \
    X(PropGrid, engine::GridLayoutGroup, "prop_grid") \
    X(PrePropGrid, engine::GridLayoutGroup, "pre_prop_grid") \
    X(FlagGo, engine::GameObject, "flag_go") \
    X(FlagTmpu, engine::RichText, "flag_go/flag_tmpu") \
    X(BuyBtn, engine::GameObject, "buy_btn") \
    X(PriceTmpu, engine::RichText, "buy_btn/price_tmpu") \
    X(AwardPrefabGo, engine::GameObject, "award_prefab_go")
#define TRAYFALL_SHOP_AWARD_ICON_BINDINGS(X) \
    X(IconImg, engine::Image, "icon_img") \
    X(CountTmpu, engine::RichText, "count_tmpu")
#define TRAYFALL_SHOP_FREE_COIN_NODE_BINDINGS(X) \
    X(CoinTmpu, engine::RichText, "coin_tmpu") \
    X(FreeBtn, engine::GameObject, "free_btn") \
    X(FreeTmpu, engine::RichText, "free_btn/free_tmpu") \
    X(VideoBtn, engine::GameObject, "video_btn") \
    X(VideoTmpu, engine::RichText, "video_btn/video_tmpu") \
    X(WaitBtn, engine::GameObject, "wait_btn") \
    X(WaitTmpu, engine::RichText, "wait_btn/wait_tmpu")
// Two offers share this node, under remove_ad_go and remove_ad_coin_go. Both have children called
// tittle_tmpu, buy_btn and price_tmpu, so only the full path tells them apart.
#define TRAYFALL_SHOP_REMOVE_AD_NODE_BINDINGS(X) \
    X(RemoveAdGo, engine::GameObject, "remove_ad_go") \
    X(RemoveAdTittleTmpu, engine::RichText, "remove_ad_go/tittle_tmpu") \
    X(RemoveAdDescTmpu, engine::RichText, "remove_ad_go/desc_tmpu") \
    X(RemoveAdBtn, engine::GameObject, "remove_ad_go/buy_btn") \
    X(RemoveAdPriceTmpu, engine::RichText, "remove_ad_go/buy_btn/price_tmpu") \
    X(RemoveAdCoinGo, engine::GameObject, "remove_ad_coin_go") \
    X(RemoveAdCoinTittleTmpu, engine::RichText, "remove_ad_coin_go/tittle_tmpu") \
    X(AwardTmpu, engine::RichText, "remove_ad_coin_go/award_tmpu") \
    X(AwardDescTmpu, engine::RichText, "remove_ad_coin_go/award_desc_tmpu") \
    X(RemoveAdCoinFlagGo, engine::GameObject, "remove_ad_coin_go/flag_go") \
    X(RemoveAdCoinBtn, engine::GameObject, "remove_ad_coin_go/buy_btn") \
    X(RemoveAdCoinPriceTmpu, engine::RichText, "remove_ad_coin_go/buy_btn/price_tmpu")
#define TRAYFALL_SEASON_PASS_ACTIVATE_NODE_BINDINGS(X) \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(ActivateBtn, engine::GameObject, "activate_btn") \
    X(ActivateTmpu, engine::RichText, "activate_btn/activate_tmpu")
// clang-format on

namespace game {

// Declared rather than included because ShopWidget.h includes this header; an include here would
// make the two depend on each other in a circle.
class ShopWidget;
class ZEventListener;

using ShopDragAction = std::function<void(engine::PointerEventData&)>;

// The three drag handlers a node's buttons pass their drags to.
struct ShopDragHandlers {
    ShopDragAction Begin;
    ShopDragAction Drag;
    ShopDragAction End;

    // The node's listener passes its drags on; null for a missing node.
    ZEventListener* Attach(engine::GameObject* node) const;
};

// A product node of the shop list, in slot order.
class IProductCell {
public:
    virtual ~IProductCell() = default;
    // Comes first on a new cell: ShopWidget::Build calls BindRoot, then SetProduct, then
    // GetBuyButton, since the later two work on children that the binding looks up.
    virtual void BindRoot() = 0;
    virtual void OnRefreshTexts() = 0;
    // Both cells return a reference to their own copy of the row, so it lives only as long as the
    // cell and changes with the next SetProduct. Copy the row to keep it longer.
    virtual const ProductConfig& GetProduct() const = 0;
    virtual void SetProduct(const ProductConfig& row) = 0;
    virtual engine::RectTransform* GetRect() = 0;
    virtual engine::GameObject* GetBuyButton() = 0;
};

// The price text of a product, refitted to its button.
void SetPriceText(engine::RichText* label, PayProduct product);

// With two bases, the IProductCell pointer and the component pointer to one node can hold
// different addresses. The interface has no liveness check of its own, so ShopWidget stores a weak
// component reference beside each cell pointer.
class ShopCoinNode : public UINodeRefs, public IProductCell {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_COIN_NODE_BINDINGS)

public:
    void BindRoot() override { InitBindings(GetRoot()); }
    void OnRefreshTexts() override {}
    const ProductConfig& GetProduct() const override { return row_; }
    void SetProduct(const ProductConfig& row) override;
    engine::RectTransform* GetRect() override { return GetRoot(); }
    engine::GameObject* GetBuyButton() override { return GetBuyBtn(); }
    void OnDestroy() override { ClearBindings(); }

private:
    ProductConfig row_;
};

class ShopAwardIcon : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_AWARD_ICON_BINDINGS)

public:
    void Bind() { InitBindings(GetRoot()); }
    void SetAward(const PropConfig& award);
    void OnDestroy() override { ClearBindings(); }
};

class ShopGiftNode : public UINodeRefs, public IProductCell {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_GIFT_NODE_BINDINGS)

public:
    // The constants below fill these members by position. The four vectors have the same type, so
    // reordering them would still compile and would silently swap sizes with positions.
    struct GridPlacement {
        engine::Vector2 PropSize, PropPosition, PrePropSize, PrePropPosition;
        float Spacing;
    };
    static constexpr GridPlacement WithLife{{155, 155}, {-16, 55}, {155, 155}, {144, 55}, 0};
    // Without the life award the grids start further right and further apart: x is 40 and 227 (187
    // between them) instead of -16 and 144 (160), and the spacing is 15 instead of 0.
    static constexpr GridPlacement WithoutLife{{180, 155}, {40, 55}, {180, 155}, {227, 55}, 15};

    void BindRoot() override;
    void OnRefreshTexts() override;
    const ProductConfig& GetProduct() const override { return row_; }
    void SetProduct(const ProductConfig& row) override;
    engine::RectTransform* GetRect() override { return GetRoot(); }
    engine::GameObject* GetBuyButton() override { return GetBuyBtn(); }
    void OnDestroy() override;

    // The references are weak, so an entry whose icon has been destroyed reads as null; check each
    // one before use.
    const std::vector<engine::WeakRef<ShopAwardIcon>>& Icons() const { return icons_; }

private:
    void PlaceGrids(bool hasLife);
    void RefreshFlagText();
    void ShowAwards();

    ProductConfig row_;
    std::vector<engine::WeakRef<ShopAwardIcon>> icons_;
};

class ShopFreeCoinNode : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_FREE_COIN_NODE_BINDINGS)

public:
    static constexpr int ClaimCoins = 100;

    void Init(ShopWidget* widget, const ShopDragHandlers& drags);
    void OnFreeClick();
    void OnVideoClick();
    // ShopWidget::OnAdReward calls this with true once a rewarded ad with the reason
    // shop_free_coin has paid out.
    void Claim(bool byVideo);
    void Refresh();
    // Refreshes when at least a second has passed since the last refresh.
    void Tick();
    void RefreshTexts();
    void OnDestroy() override { ClearBindings(); }

private:
    // List and node refer to each other only weakly, so neither keeps the other alive and the node
    // has to check that the list still exists.
    engine::WeakRef<ShopWidget> widget_;
    // Starts a full second before time 0, so under Tick's one-second rule even a tick at 0 is
    // already due.
    double lastRefresh_ = -1;
};

class ShopRemoveAdNode : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_REMOVE_AD_NODE_BINDINGS)

public:
    static constexpr int AwardCoins = 2000;

    void Init(const ShopDragHandlers& drags);
    // Init takes no placement, so the value stays UnKnown until ShopWidget::SetPlacement hands one
    // down to the node.
    void SetPlacement(AdPlacement placement) { placement_ = placement; }
    void RefreshTexts();
    // ShopWidget::Relayout calls this each time it lays the node out as visible; while ads are
    // removed the call is skipped along with the placing.
    void RefreshPrices();
    void OnDestroy() override { ClearBindings(); }

private:
    AdPlacement placement_ = AdPlacement::UnKnown;
};

// ShopWidget::Relayout shows this node only while a season is active and the SeasonPassState
// preference is not set. When shown, it takes the top of the list and pushes the product cells
// down by its height plus the gap.
class SeasonPassActivateNode : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SEASON_PASS_ACTIVATE_NODE_BINDINGS)

public:
    void Init(const ShopDragHandlers& drags);
    void SetPlacement(AdPlacement placement) { placement_ = placement; }
    void RefreshTexts();
    void OnDestroy() override { ClearBindings(); }

private:
    AdPlacement placement_ = AdPlacement::UnKnown;
};

}  // namespace game
