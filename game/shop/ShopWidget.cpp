/*
 * Creates the shop's nodes once, then positions, animates and refreshes those same nodes for as
 * long as the list lives. Init binds the template and runs Build; a host then sets the placement
 * and calls Relayout, which decides visibility and fills slots_, the top-down order that
 * PlayEntrance animates. Cells are held as raw pointers with a weak component reference at the
 * same index, and that reference is tested before the pointer is used. A purchase leaves through
 * Buy and comes back through OnPaySuccess, tied together by the seller name. Drags from the
 * background and from the buttons all meet in the three drag handlers.
 */
#include "game/shop/ShopWidget.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Mask.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/UIId.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/ShopCatalog.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// The range test relies on BuyCoin1 to BuyCoin6 being consecutive in PayProduct: a value inserted
// between them would get the coin template. A product not named here falls through to the ordinary
// gift template.
PrefabName TemplateOf(PayProduct product) {
    if (product >= PayProduct::BuyCoin1 && product <= PayProduct::BuyCoin6) return PrefabName::UI_SHOP_COIN_NODE_WIDGET;
    if (product == PayProduct::NewbieGift) return PrefabName::UI_SHOP_GIFT_NODE_PURPLE;
    return PrefabName::UI_SHOP_GIFT_NODE_WIDGET;
}

// Everything a catalogue row grants, in the order Awards shows it.
std::vector<PropConfig> GrantsOf(const ProductConfig& row) {
    // Amounts below 1 add no entry, so a row with 500 coins, no InfinityLife and two Awards gives
    // three entries, coins first.
    std::vector<PropConfig> awards;
    if (row.Coins >= 1) awards.emplace_back(PropType::Coin, row.Coins);
    if (row.InfinityLife >= 1) awards.emplace_back(PropType::InfinityLife, row.InfinityLife);
    awards.insert(awards.end(), row.Awards.begin(), row.Awards.end());
    return awards;
}

// A missing node counts as height 0, so the layout sums still work and such a node costs only its
// gap.
float HeightOf(engine::RectTransform* rect) { return rect ? rect->Size().y : 0; }

// Takes the distance down from the top of the content and negates it, as y grows upwards: 210
// becomes (0, -210). Writing x as 0 also brings back a node left off to the side by an entrance.
void Place(engine::RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({0, -y});
}

void SetShown(engine::GameObject* node, bool shown) {
    // Compares the node's own flag, not its state in the hierarchy, so a hidden parent does not
    // matter and a node already in the right state gets no needless SetActive.
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

TopWidget* MakeShopCoinBar(engine::RectTransform* parent) {
    TopWidget* bar = parent ? WidgetFactory::Make<TopWidget>(PrefabName::UI_TOP_WIDGET, parent) : nullptr;
    if (!bar) return nullptr;
    bar->Init(false);
    if (engine::RectTransform* life = bar->GetLifeRect()) life->gameObject()->SetActive(false);
    if (engine::RectTransform* ticket = bar->GetBuildTicketRect()) ticket->gameObject()->SetActive(false);
    return bar;
}

// Returns the list without nodes; the host still has to call Init, and then Relayout, before there
// is anything to show. Null when there is no parent or the widget cannot be made.
ShopWidget* MakeShopList(engine::RectTransform* parent) {
    auto* widget = parent ? WidgetFactory::Make<ShopWidget>(PrefabName::UI_SHOP_WIDGET, parent) : nullptr;
    if (!widget) return nullptr;
    if (engine::RectTransform* rect = widget->GetRoot()) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    return widget;
}

ShopDragHandlers ShopWidget::OwnDrags() {
    // The handlers are stored in listeners on other objects, so they hold the list weakly and do
    // nothing once it is gone.
    engine::WeakRef<ShopWidget> self = this;
    return {[self](engine::PointerEventData& e) { if (ShopWidget* w = self.Get()) w->OnBeginDrag(e); },
            [self](engine::PointerEventData& e) { if (ShopWidget* w = self.Get()) w->OnDrag(e); },
            [self](engine::PointerEventData& e) { if (ShopWidget* w = self.Get()) w->OnEndDrag(e); }};
}

void ShopWidget::Init(engine::Canvas* canvas, TopWidget* topWidget, ShopDragAction begin, ShopDragAction drag,
                      ShopDragAction end, bool maskEnabled, std::string seller) {
    InitBindings(GetRoot());
    canvas_ = canvas;
    topWidget_ = topWidget;
    hostBegin_ = std::move(begin);
    hostDrag_ = std::move(drag);
    hostEnd_ = std::move(end);
    seller_ = std::move(seller);
    OwnDrags().Attach(GetDragGo());
    if (engine::RectTransform* viewport = GetViewportRect())
        if (auto* mask = viewport->gameObject()->GetComponent<engine::RectMask2D>()) mask->SetEnabled(maskEnabled);
    Build();
}

void ShopWidget::Build() {
    // A repeated Init replaces the handlers and the seller but must not create a second set of
    // nodes.
    if (built_) return;
    built_ = true;
    engine::RectTransform* content = GetContentRect();
    if (!content) return;
    const ShopDragHandlers drags = OwnDrags();
    engine::WeakRef<ShopWidget> self = this;
    for (const ProductConfig& row : ShopCatalog::Products()) {
        const PrefabName name = TemplateOf(row.Pay);
        IProductCell* cell = nullptr;
        engine::Component* component = nullptr;
        if (name == PrefabName::UI_SHOP_COIN_NODE_WIDGET) {
            auto* node = WidgetFactory::Make<ShopCoinNode>(name, content);
            cell = node;
            component = node;
        } else {
            auto* node = WidgetFactory::Make<ShopGiftNode>(name, content);
            cell = node;
            component = node;
        }
        if (!cell) continue;
        cell->BindRoot();
        cell->SetProduct(row);
        // The row is captured by value, so the button keeps its own copy and does not depend on
        // the loop's reference into the catalogue.
        if (ZEventListener* buy = drags.Attach(cell->GetBuyButton())) buy->OnClick = [self, row] {
            if (ShopWidget* widget = self.Get()) {
                GameUtil::PlayClickFeedback();
                widget->Buy(row);
            }
        };
        // The two vectors grow together and are cleared together; every loop over the cells relies
        // on equal indices.
        cells_.push_back(cell);
        cellComponents_.emplace_back(component);
    }
    if (auto* node = WidgetFactory::Make<ShopRemoveAdNode>(PrefabName::UI_SHOP_REMOVE_AD_NODE_WIDGET, content)) {
        node->Init(drags);
        removeAdNode_ = node;
    }
    if (auto* node = WidgetFactory::Make<ShopFreeCoinNode>(PrefabName::UI_SHOP_FREE_COIN_NODE_WIDGET, content)) {
        node->Init(this, drags);
        freeCoinNode_ = node;
    }
    if (auto* node = WidgetFactory::Make<SeasonPassActivateNode>(PrefabName::UI_SHOP_BUY_PASS_NODE_WIDGET, content)) {
        node->Init(drags);
        seasonNode_ = node;
    }
}

void ShopWidget::OnDestroy() {
    cells_.clear();
    cellComponents_.clear();
    slots_.clear();
    ClearBindings();
}

// Call after Init: before Build the two nodes do not exist and would keep UnKnown. Product cells
// need no copy, because Buy reads placement_ at the moment of the click.
void ShopWidget::SetPlacement(AdPlacement placement) {
    placement_ = placement;
    if (SeasonPassActivateNode* season = seasonNode_.Get()) season->SetPlacement(placement);
    if (ShopRemoveAdNode* removeAd = removeAdNode_.Get()) removeAd->SetPlacement(placement);
}

void ShopWidget::Buy(const ProductConfig& row) {
    // The record has to exist before the store is asked, because OnPaySuccess grants from what was
    // recorded under this seller.
    PurchaseGrants::Write({row.Pay, seller_, RewardReason::Shop, GrantsOf(row), false});
    SDKInterface::GetInstance().Buy(row.Pay, placement_);
}

// Works in two passes. The loop places the cells and leaves empty slots for the special nodes; the
// code after it puts those nodes into the reserved slots. y is the top of the next node: with two
// cells of height 200 they sit at 0 and 210, y ends at 420, and the content is 410 high once the
// last gap is taken off.
void ShopWidget::Relayout() {
    slots_.clear();
    const bool hideSeason =
        !SeasonPassMgr::GetInstance().IsSeasonActive() || LocalStore::GetBool(PrefKey::SeasonPassState);
    const bool adsRemoved = SDKInterface::GetInstance().IsAdsRemoved();
    const bool newbieBought = LocalStore::GetBool(PrefKey::HasBuyNewbieGift);
    SeasonPassActivateNode* season = seasonNode_.Get();
    ShopRemoveAdNode* removeAd = removeAdNode_.Get();
    ShopFreeCoinNode* freeCoin = freeCoinNode_.Get();
    engine::RectTransform* seasonRect = season ? season->GetRoot() : nullptr;
    engine::RectTransform* removeAdRect = removeAd ? removeAd->GetRoot() : nullptr;
    engine::RectTransform* freeCoinRect = freeCoin ? freeCoin->GetRoot() : nullptr;

    float y = 0;
    if (!hideSeason) {
        y = HeightOf(seasonRect) + Gap;
        slots_.emplace_back();
    }
    float removeAdY = 0;
    std::size_t removeAdSlot = slots_.size();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cellComponents_[i]) continue;
        IProductCell* cell = cells_[i];
        const PayProduct pay = cell->GetProduct().Pay;
        // The newbie gift and GiftPackage1 take turns: one flag decides both, so exactly one of
        // them is visible.
        const bool visible = pay == PayProduct::GiftPackage1 ? newbieBought
                             : pay == PayProduct::NewbieGift ? !newbieBought
                                                             : true;
        engine::RectTransform* rect = cell->GetRect();
        if (visible && rect) {
            Place(rect, y);
            SetShown(rect->gameObject(), true);
            slots_.emplace_back(rect);
            y += HeightOf(rect) + Gap;
        } else if (rect) {
            SetShown(rect->gameObject(), false);
        }
        // Space for the remove-ads and free-coin nodes is reserved right after this cell, so the
        // catalogue order decides where they land. If y is 1000 here and the nodes are 300 and 200
        // high, remove-ads goes to 1000, free coins to 1310 and the next cell to 1520. With ads
        // removed, free coins move up to 1000.
        if (pay == PayProduct::GiftPackage6) {
            removeAdY = y;
            removeAdSlot = slots_.size();
            if (!adsRemoved) {
                y += HeightOf(removeAdRect) + Gap;
                slots_.emplace_back();
            }
            y += HeightOf(freeCoinRect) + Gap;
            slots_.emplace_back();
        }
    }
    if (engine::RectTransform* content = GetContentRect()) {
        engine::RectTransform* own = GetRoot();
        content->SetSizeDelta({own ? own->Size().x : content->SizeDelta().x, y - Gap});
    }
    if (seasonRect) {
        SetShown(seasonRect->gameObject(), !hideSeason);
        if (!hideSeason) {
            Place(seasonRect, 0);
            slots_[0] = seasonRect;
        }
    }
    if (removeAdRect) {
        SetShown(removeAdRect->gameObject(), !adsRemoved);
        if (!adsRemoved) {
            Place(removeAdRect, removeAdY);
            removeAd->RefreshPrices();
            if (removeAdSlot < slots_.size()) slots_[removeAdSlot] = removeAdRect;
            // Moves position and slot index on to the free-coin node, which otherwise takes the
            // place of the hidden remove-ads node.
            removeAdY += HeightOf(removeAdRect) + Gap;
            ++removeAdSlot;
        }
    }
    if (freeCoinRect) {
        Place(freeCoinRect, removeAdY);
        SetShown(freeCoinRect->gameObject(), true);
        if (removeAdSlot < slots_.size()) slots_[removeAdSlot] = freeCoinRect;
    }
}

void ShopWidget::ResetScroll() {
    // Movement is stopped first, or leftover scroll speed would carry the content away from the
    // top again.
    if (engine::ScrollRect* scroll = GetShopSr()) scroll->StopMovement();
    if (engine::RectTransform* content = GetContentRect()) content->SetAnchoredPosition({0, 0});
}

// Slides the visible slots in from the right, each starting 0.05 s after the one before, and
// finishes when the last has arrived. Needs a Relayout beforehand, since it reads slots_ and takes
// each node's current y as its target.
engine::Coroutine ShopWidget::PlayEntrance() {
    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    float start = 0;
    engine::ScrollRect* scroll = GetShopSr();
    engine::RectTransform* content = GetContentRect();
    const float viewHeight = scroll ? HeightOf(engine::RectTransform::Of(scroll->transform())) : 0;
    const float offset = content ? content->AnchoredPosition().y : 0;
    UIRoot* root = UIRoot::GetInstance();
    const float fromX = root ? root->GetRootSize().x : 0;
    for (const auto& slot : slots_) {
        engine::RectTransform* rect = slot.Get();
        if (!rect || !rect->gameObject()->ActiveInHierarchy()) continue;
        const float y = rect->AnchoredPosition().y;
        // Skips nodes wholly above or below the viewport, so they neither move nor use up a
        // stagger step. With a view 1000 high and offset 0, a node at y -1200 lies below it; with
        // offset 300, a node at -50 of height 200 ends 50 above the top edge.
        if (offset + (y - HeightOf(rect)) >= 0 || -viewHeight >= offset + y) continue;
        rect->SetAnchoredPosition({fromX, y});
        sequence->Insert(start, engine::Tweens::AnchorPos(rect, {0, y}, EntranceSeconds)->SetEase(engine::Ease::OutBack));
        start += EntranceStagger;
    }
    co_await sequence->AwaitCompletion();
}

void ShopWidget::RefreshTexts() {
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cellComponents_[i]) cells_[i]->OnRefreshTexts();
    if (ShopRemoveAdNode* removeAd = removeAdNode_.Get()) removeAd->RefreshTexts();
    if (ShopFreeCoinNode* freeCoin = freeCoinNode_.Get()) freeCoin->RefreshTexts();
    if (SeasonPassActivateNode* season = seasonNode_.Get()) season->RefreshTexts();
}

void ShopWidget::OnPaySuccess(PayProduct product) {
    const ProductConfig row = ShopCatalog::FindByProduct(product);
    // A product that is not in the catalogue comes back with Pay set to None, and is left alone
    // here.
    if (row.Pay == PayProduct::None) return;
    GameLog::LogFormat("购买成功 {0}", row.Name);
    std::optional<std::vector<PropConfig>> granted = PurchaseGrants::GrantForSeller(product, seller_);
    if (!granted) return;  // another seller's purchase: its seller or the boot's listener grants it
    UIMgr::GetInstance().Open(UIId::Awards,
                              {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(*granted))});
}

void ShopWidget::OnAdReward(AdRewardReason reason) {
    if (reason != AdRewardReason::shop_free_coin) return;
    if (ShopFreeCoinNode* freeCoin = freeCoinNode_.Get()) freeCoin->Claim(true);
}

// Only announces the flight: the event carries the free-coin node's screen position and the
// amount, and no balance is changed here.
void ShopWidget::FlyFreeCoins(int amount) {
    ShopFreeCoinNode* freeCoin = freeCoinNode_.Get();
    engine::RectTransform* from = freeCoin ? freeCoin->GetRoot() : nullptr;
    if (!from) return;
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(canvas_.Get(), from);
    ZEventSystem::Dispatch(ZEventType::OnMainShopCoin,
                           {engine::Value::Payload(std::make_shared<const engine::Vector3>(screen)), engine::Value(amount)});
}

void ShopWidget::Update() {
    if (ShopFreeCoinNode* freeCoin = freeCoinNode_.Get()) freeCoin->Tick();
}

void ShopWidget::OnBeginDrag(engine::PointerEventData& e) {
    // Measures from the press position, so the distance covered before the drag event arrived
    // counts towards the direction. The direction is still open at this point, which is why both
    // the scroll view and the host get the begin.
    drag_.Begin(e.PressPosition);
    if (engine::ScrollRect* scroll = GetShopSr()) scroll->OnBeginDrag(e);
    if (hostBegin_) hostBegin_(e);
}

void ShopWidget::OnDrag(engine::PointerEventData& e) {
    // Once decided, only one side receives the moves; until then they go to neither.
    switch (drag_.Resolve(e.Position)) {
        case DragDirection::Kind::Vertical:
            if (engine::ScrollRect* scroll = GetShopSr()) scroll->OnDrag(e);
            break;
        case DragDirection::Kind::Horizontal:
            if (hostDrag_) hostDrag_(e);
            break;
        case DragDirection::Kind::Undecided: break;
    }
}

void ShopWidget::OnEndDrag(engine::PointerEventData& e) {
    // Both sides were given the begin, so both get the end, whichever direction won.
    if (engine::ScrollRect* scroll = GetShopSr()) scroll->OnEndDrag(e);
    if (hostEnd_) hostEnd_(e);
}

}  // namespace game
