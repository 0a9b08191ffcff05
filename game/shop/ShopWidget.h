// ShopWidget: the vertical shop list that the shop window and the main screen's shop tab host
// (template UI_SHOP_WIDGET). It makes one node per catalogue row plus the season-pass, remove-ads
// and free-coin nodes, and stacks the visible ones top-down with a gap of 10:
//   season pass (a season runs, pass not bought) / newbie gift until bought, then gift 1 /
//   gifts 2-6 / remove ads (unless removed) / free coins / coin packs 1-6.
// A drag scrolls the list when it first moves 5 % of the screen width vertically (a tie counts as
// vertical) and goes to the host's page swipe when it first moves that far sideways, until release.
//
// Purchases: a buy button writes the row's purchase-grant record under the host's seller name
// (PurchaseGrants) and asks the store; on OnPaySuccess the host's list grants only what its own
// seller recorded and shows it in Awards, so two hosts shown at once grant a purchase once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdRewardReason.h"
#include "game/services/PayProduct.h"
#include "game/shop/ShopNodes.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/DragDirection.h"

// clang-format off
#define TRAYFALL_SHOP_WIDGET_BINDINGS(X) \
    X(DragGo, engine::GameObject, "drag_go") \
    X(ShopSr, engine::ScrollRect, "shop_sr") \
    X(ViewportRect, engine::RectTransform, "shop_sr/viewport") \
    X(ContentRect, engine::RectTransform, "shop_sr/viewport/content_rect")
// clang-format on

namespace game {

class TopWidget;

class ShopWidget : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SHOP_WIDGET_BINDINGS)

public:
    static constexpr float Gap = 10;
    static constexpr float EntranceSeconds = 0.4f;
    static constexpr float EntranceStagger = 0.05f;

    // The seller name the list's purchases are recorded under ("Shop", "MainShop").
    void Init(engine::Canvas* canvas, TopWidget* topWidget, ShopDragAction begin, ShopDragAction drag,
              ShopDragAction end, bool maskEnabled, std::string seller);
    void SetPlacement(AdPlacement placement);
    AdPlacement Placement() const { return placement_; }
    void Relayout();
    void ResetScroll();
    engine::Coroutine PlayEntrance();
    void RefreshTexts();
    void OnPaySuccess(PayProduct product);
    void OnAdReward(AdRewardReason reason);
    void FlyFreeCoins(int amount);
    void Update() override;
    void OnDestroy() override;

    // What the list shows, for its hosts and tests.
    const std::vector<IProductCell*>& Cells() const { return cells_; }
    const std::vector<engine::WeakRef<engine::RectTransform>>& Slots() const { return slots_; }
    ShopFreeCoinNode* FreeCoinNode() const { return freeCoinNode_.Get(); }
    ShopRemoveAdNode* RemoveAdNode() const { return removeAdNode_.Get(); }
    SeasonPassActivateNode* SeasonNode() const { return seasonNode_.Get(); }
    DragDirection::Kind CurrentDragDirection() const { return drag_.Mode(); }

    void OnBeginDrag(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnEndDrag(engine::PointerEventData& e);

private:
    void Build();
    void Buy(const ProductConfig& row);
    ShopDragHandlers OwnDrags();

    engine::WeakRef<engine::Canvas> canvas_;
    engine::WeakRef<TopWidget> topWidget_;
    ShopDragAction hostBegin_, hostDrag_, hostEnd_;
    std::string seller_;
    AdPlacement placement_ = AdPlacement::UnKnown;
    DragDirection drag_;
    std::vector<IProductCell*> cells_;
    std::vector<engine::WeakRef<engine::Component>> cellComponents_;  // the cells' liveness
    std::vector<engine::WeakRef<engine::RectTransform>> slots_;
    engine::WeakRef<ShopRemoveAdNode> removeAdNode_;
    engine::WeakRef<ShopFreeCoinNode> freeCoinNode_;
    engine::WeakRef<SeasonPassActivateNode> seasonNode_;
    bool built_ = false;
};

// The parts both shop hosts make: the top bar showing only the coin counter, and the shop list
// stretched over its parent.
TopWidget* MakeShopCoinBar(engine::RectTransform* parent);
ShopWidget* MakeShopList(engine::RectTransform* parent);

}  // namespace game
