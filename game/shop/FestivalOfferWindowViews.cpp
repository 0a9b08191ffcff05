/*
 * Drives three windows that sell festival packs for real money. In each, a tap on a pay button
 * first writes a grant with the items and the window's Seller, then starts the purchase;
 * OnPaySuccess redeems that grant, opens the awards window and closes its own. OnOpen fills prices
 * and items from the managers and resets the time stamp, so that the first OnUpdate writes the
 * time left. Item tiles are created on demand and reused by later openings.
 */
#include "game/shop/FestivalOfferWindowViews.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using L = LocalizationMgr;

// A missing component is skipped, so callers can pass a binding unchecked.
void ShowNode(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

// Adds no click feedback of its own; handlers that want it play it themselves. Setting it again
// replaces the earlier action.
void OnClick(engine::Component* button, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(button)) listener->OnClick = std::move(action);
}

std::string PriceOf(PayProduct product) { return CommodityInfoMgr::GetInstance().GetPriceText(product); }

// "70%\nOFF": the percent and the off word on two lines, sized to its label.
void SetOffText(engine::RichText* label, int percent) {
    L::SetText(label, FormatComposite("{0}%\n{1}", percent, L::GetText("ProductDiscountOffDesc")), false, true);
}

void OpenAwards(const std::vector<PropConfig>& awards) {
    // The list is copied into a shared payload, so it outlives the local one the caller passes in.
    UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(awards))});
}

// Game time since the last refresh of a once-a-second label; true (and noted) when it is due.
bool SecondPassed(double& last, bool strictly) {
    const double now = engine::Time::TimeSinceStart();
    // The two modes differ only at exactly one second: from 5.0 to 6.0 is due when not strict and
    // not yet due when strict.
    const bool due = strictly ? now - last > 1.0 : now - last >= 1.0;
    // The stamp moves to the present time and not on by one second, so a long frame causes one
    // refresh and no burst to catch up.
    if (due) last = now;
    return due;
}

// Before the first frame of an opening, so the time left is written on the first frame.
constexpr double NeverRefreshed = -1e9;

}  // namespace

// ---- Pick-one gift ----

void ChristmasGiftWindowView::OnInit() {
    ChristmasGiftViewRefs::OnInit();
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::ChristmasGift);
    });
    // The indexes follow the order of the packs: 0 to 2 are the single packs, 3 is all of them
    // together.
    OnClick(GetPay1Btn(), [this] { Buy(0); });
    OnClick(GetPay2Btn(), [this] { Buy(1); });
    OnClick(GetPay3Btn(), [this] { Buy(2); });
    OnClick(GetAllBtn(), [this] { Buy(3); });
}

void ChristmasGiftWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "PickOneTittle");
    L::SetLocalizedText(GetDescTmpu(), "PickOneDesc");
}

void ChristmasGiftWindowView::OnOpen() {
    // Buy indexes this same list later, so a button buys the pack whose price is on show.
    packs_ = PickOneDealMgr::GetInstance().GetPickOnePacks();
    engine::RichText* prices[] = {GetPay1Tmpu(), GetPay2Tmpu(), GetPay3Tmpu()};
    engine::RichText* coins[] = {GetCoin1Tmpu(), GetCoin2Tmpu(), GetCoin3Tmpu()};
    engine::RichText* lives[] = {GetLife1Tmpu(), GetLife2Tmpu(), GetLife3Tmpu()};
    engine::RichText* preProps[] = {GetPreProp1Tmpu(), GetPreProp2Tmpu(), GetPreProp3Tmpu()};
    // All four packs are needed. With three or fewer, every pack label is blanked, which also
    // clears text left from an earlier opening, and Buy refuses.
    const bool full = packs_.size() > 3;
    for (int i = 0; i < 3; ++i) {
        const DealPack* pack = full ? &packs_[i] : nullptr;
        L::SetText(prices[i], pack ? PriceOf(pack->Product) : std::string());
        L::SetText(coins[i], pack ? pack->GetItemAmountText(PropType::Coin) : std::string());
        L::SetText(lives[i], pack ? pack->GetItemAmountText(PropType::InfinityLife) : std::string());
        L::SetText(preProps[i], pack ? pack->GetItemAmountText(PropType::InfinityPreProp1) : std::string());
    }
    // The third pack alone has a label for this item.
    L::SetText(GetGameProp3Tmpu(), full ? packs_[2].GetItemAmountText(PropType::Prop1) : std::string());
    if (full) {
        // The fourth pack is the bundle; it alone carries the discount and has its price inside
        // the button text.
        const DealPack& all = packs_[3];
        L::SetText(GetOffTmpu(), FormatComposite("{0}%{1}", all.DiscountPercent, L::GetText("ShopDiscountDesc")), false, true);
        L::SetLocalizedFormat(GetAllTmpu(), "PickOneAll", false, PriceOf(all.Product));
    } else {
        L::SetText(GetOffTmpu(), "");
        L::SetText(GetAllTmpu(), "");
    }
    lastTimeRefresh_ = NeverRefreshed;
}

void ChristmasGiftWindowView::OnUpdate() {
    if (SecondPassed(lastTimeRefresh_, false)) RefreshTime();
}

void ChristmasGiftWindowView::RefreshTime() {
    PickOneDealMgr& mgr = PickOneDealMgr::GetInstance();
    // The clock appears only once less than TimeShownSeconds is left. As this is checked every
    // second, it can also appear while the window is open.
    const bool shown = mgr.GetRemainingTime().TotalSeconds() < TimeShownSeconds;
    ShowNode(GetTimeGo(), shown);
    if (shown) mgr.ShowPickOneTimeText(GetTimeTmpu());
}

engine::Coroutine ChristmasGiftWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine ChristmasGiftWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void ChristmasGiftWindowView::Buy(std::size_t pack) {
    GameUtil::PlayClickFeedback();
    // The same test as in OnOpen, so blank buttons start no purchase. The second half guards the
    // index.
    if (packs_.size() <= 3 || pack >= packs_.size()) return;
    const DealPack& bought = packs_[pack];
    // The grant is written before the purchase starts, so it is already there when the success
    // event asks for it.
    PurchaseGrants::Write({bought.Product, Seller, RewardReason::PickOne, bought.Items, false});
    SDKInterface::GetInstance().Buy(bought.Product, AdPlacement::UnKnown);
}

void ChristmasGiftWindowView::OnPaySuccess(PayProduct product) {
    // Nothing comes back when this seller has no grant for the product; the window then stays open
    // and shows no awards.
    std::optional<std::vector<PropConfig>> awards = PurchaseGrants::GrantForSeller(product, Seller);
    if (!awards) return;
    OpenAwards(*awards);
    UIMgr::GetInstance().Close(UIId::ChristmasGift);
}

void ChristmasGiftWindowView::CountOfferBought() {
    // The new count is stored before the event goes out, so listeners that read it see this
    // purchase included.
    LocalStore::SetInt(PrefKey::PickOneActivityBuyTimes, LocalStore::GetInt(PrefKey::PickOneActivityBuyTimes) + 1);
    ZEventSystem::Dispatch(ZEventType::OnPickOneActivityStateChange, {});
}

// ---- Festival deal ----

void FestvalDealWindowView::OnInit() {
    FestvalDealViewRefs::OnInit();
    // A tap beside the window closes it without click feedback, unlike the close button.
    OnClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::FestvalDeal); });
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::FestvalDeal);
    });
    OnClick(GetPayBtn(), [this] {
        GameUtil::PlayClickFeedback();
        // Without a deal the tap gives its feedback and nothing else.
        if (!deal_) return;
        PurchaseGrants::Write({deal_->Product, Seller, RewardReason::FestvalDeal, deal_->Items, false});
        SDKInterface::GetInstance().Buy(deal_->Product, AdPlacement::UnKnown);
    });
}

void FestvalDealWindowView::OnDestroy() {
    // Only the references are dropped here, before the base clears the bindings.
    tiles_.clear();
    FestvalDealViewRefs::OnDestroy();
}

void FestvalDealWindowView::OnRefreshTexts() { L::SetLocalizedText(GetTittleTmpu(), "MotherDayPack"); }

void FestvalDealWindowView::OnOpen() {
    // The deal depends on what the player has paid in total so far, and there may be none.
    deal_ = PickOneDealMgr::GetInstance().GetFestivalDealByPay(LocalStore::GetFloat(PrefKey::TotalPay));
    // Takes the place of a missing deal, so the code below still runs and overwrites what an
    // earlier opening left in the labels and tiles.
    const DealPack empty;
    const DealPack& deal = deal_ ? *deal_ : empty;
    L::SetText(GetPriceTmpu(), deal_ ? PriceOf(deal.Product) : std::string());
    ShowNode(GetOffGo(), deal.DiscountPercent > 0);
    SetOffText(GetOffTmpu(), deal.DiscountPercent);
    int coins = 0;
    std::vector<PropConfig> items;
    // Coins are added up for one label and everything else becomes a tile: 500 coins, a prop and
    // 100 coins give the label 600 and one tile.
    for (const PropConfig& item : deal.Items) {
        if (item.Type == PropType::Coin)
            coins += item.Count;
        else
            items.push_back(item);
    }
    L::SetText(GetCoinTmpu(), std::to_string(coins));
    engine::RectTransform* area = GetAwardsRect();
    // The tiles only grow in number. After an opening with 4 items, one with 2 creates none and
    // hides the last two below.
    while (area && tiles_.size() < items.size()) {
        PropQuadWidget* tile = WidgetFactory::Make<PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, area);
        // Without this exit a widget that cannot be made would keep the loop running for ever.
        if (!tile) break;
        tile->BindRoot();
        tile->transform()->SetLocalScale({TileScale, TileScale, 1});
        tiles_.emplace_back(tile);
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        PropQuadWidget* tile = tiles_[i].Get();
        if (!tile) continue;
        tile->SetActive(i < items.size());
        if (i < items.size()) tile->SetProp(items[i]);
    }
    lastTimeRefresh_ = NeverRefreshed;
}

// Returns the tiles that are still alive, including hidden ones kept for a later opening.
std::vector<PropQuadWidget*> FestvalDealWindowView::Tiles() const {
    std::vector<PropQuadWidget*> tiles;
    for (const auto& tile : tiles_)
        if (PropQuadWidget* t = tile.Get()) tiles.push_back(t);
    return tiles;
}

void FestvalDealWindowView::OnUpdate() {
    if (SecondPassed(lastTimeRefresh_, false)) PickOneDealMgr::GetInstance().ShowRemainingTime(GetTimeTmpu());
}

engine::Coroutine FestvalDealWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine FestvalDealWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void FestvalDealWindowView::OnPaySuccess(PayProduct product) {
    // Other products are turned away before the grant is touched, so a payment made elsewhere does
    // not open awards here.
    if (!deal_ || product != deal_->Product) return;
    std::optional<std::vector<PropConfig>> awards = PurchaseGrants::GrantForSeller(product, Seller);
    if (!awards) return;
    OpenAwards(*awards);
    UIMgr::GetInstance().Close(UIId::FestvalDeal);
}

void FestvalDealWindowView::MarkDealBought() {
    // Both marks are set before the event, so that listeners find the deal already bought.
    PlayerData::FestivalDealBought = true;
    PickOneDealMgr::GetInstance().MarkDealBoughtThisRun();  // kept for the sale, across restarts
    ZEventSystem::Dispatch(ZEventType::OnRefreshFestvalDeal, {});
}

// ---- Festival gift ----

void FestvalGiftWindowView::OnInit() {
    FestvalGiftViewRefs::OnInit();
    root_ = engine::RectTransform::Of(transform());
    // The height is taken before OnRefreshTexts first resizes the title. Scaling always starts
    // from this value, so repeated refreshes do not shrink the title further.
    if (engine::RectTransform* title = GetTittleRect()) titleHeight_ = title->SizeDelta().y;
    OnClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        UIMgr::GetInstance().Close(UIId::FestvalGift);
    });
    // The product is chosen at the tap from paid_, which OnOpen sets, so it matches the version
    // and price on show.
    OnClick(GetGift1Btn(), [this] { Buy(paid_ ? PayProduct::FestvalGift1 : PayProduct::FestvalGift1Free); });
    OnClick(GetGift2Btn(), [this] { Buy(PayProduct::FestvalGift2); });
    OnClick(GetGift3Btn(), [this] { Buy(PayProduct::FestvalGift3); });
}

void FestvalGiftWindowView::OnSetUISize() {
    // After the safe-area fit of the load and of every screen-size change.
    engine::RectTransform* top = GetTopRect();
    engine::RectTransform* root = root_.Get();
    if (!top || !root) return;
    // The top bar takes the full width of the root and keeps its own height.
    top->SetSizeDelta({root->GetRect().width, top->SizeDelta().y});
    // Negative moves down: a safe offset of 44 puts the bar at -44.
    top->SetAnchoredPosition({0, -GetTopSafeOffset()});
}

void FestvalGiftWindowView::OnRefreshTexts() {
    if (engine::RectTransform* rect = GetTittleRect(); rect && GetTittleTmpu()) {
        // The title first gets its full layout width, so that the text is measured with that room
        // and not in the box left by the last language.
        rect->SetSizeDelta({TitleLayoutWidth, titleHeight_});
        L::SetLocalizedText(GetTittleTmpu(), "HallowGiftTittle");
        const float w = GetTittleTmpu()->PreferredWidth();
        // Shrinks but never enlarges: a text twice as wide as MaxTitleWidth gives 0.5 and halves
        // width and height alike. An empty measure gives 1 and avoids dividing by zero.
        const float k = w > 0 ? std::min(MaxTitleWidth / w, 1.0f) : 1.0f;
        rect->SetSizeDelta({w * k, k * titleHeight_});
    }
    L::SetLocalizedText(GetDescTmpu(), "HallowGiftDesc");
    L::SetLocalizedText(GetGift3TittleTmpu(), "HallowGiftBest");
    // Both versions of the first gift get their label here, since which one is visible is decided
    // only in OnOpen.
    SetOffText(GetGift1FreeOffTmpu(), OffFree);
    SetOffText(GetGift1PaidOffTmpu(), OffPaid);
    SetOffText(GetGift2OffTmpu(), Off2);
    SetOffText(GetGift3OffTmpu(), Off3);
}

void FestvalGiftWindowView::OnOpen() {
    // Any earlier payment selects the paid version of the first gift. Exactly one of the two areas
    // is shown, and they share one price label.
    paid_ = LocalStore::GetFloat(PrefKey::TotalPay) > 0;
    ShowNode(GetGift1FreeRect(), !paid_);
    ShowNode(GetGift1PaidRect(), paid_);
    ShowGift(paid_ ? GetGift1PaidRect() : GetGift1FreeRect(), GetGift1PriceTmpu(),
             paid_ ? PayProduct::FestvalGift1 : PayProduct::FestvalGift1Free);
    ShowGift(GetGift2AwardsRect(), GetGift2PriceTmpu(), PayProduct::FestvalGift2);
    ShowGift(GetGift3AwardsRect(), GetGift3PriceTmpu(), PayProduct::FestvalGift3);
    // The banner is hidden for as long as the window is open; OnClose brings it back if the game
    // flow still wants it.
    SDKInterface::GetInstance().HideBanner();
    lastTimeRefresh_ = NeverRefreshed;
}

void FestvalGiftWindowView::OnDestroy() {
    tiles_.clear();
    FestvalGiftViewRefs::OnDestroy();
}

void FestvalGiftWindowView::ShowGift(engine::RectTransform* area, engine::RichText* price, PayProduct product) {
    // A price of 0 or less shows the word for free in place of a price text.
    const bool free = CommodityInfoMgr::GetInstance().GetPrice(product) <= 0;
    L::SetText(price, free ? L::GetText("FestvalGiftFree") : PriceOf(product));
    if (!area) return;
    // A gift without awards is treated as an empty list: no tiles are shown and the panel is
    // switched off.
    const std::optional<std::vector<PropConfig>> awards = FestivalGiftMgr::GetInstance().GetGiftAwards(product);
    const DealPack gift{product, 0, awards.value_or(std::vector<PropConfig>{})};
    // Looks the label up by name inside the given area, so the same code fills each gift. The
    // result is null when the node is missing.
    auto label = [area](const char* name) {
        engine::Transform* node = area->transform()->Find(name);
        return node ? node->gameObject()->GetComponent<engine::RichText>() : nullptr;
    };
    // The coins and the unlimited lives have their icons in the template; every other item is a tile.
    L::SetText(label("coin_tmpu"), gift.GetItemAmountText(PropType::Coin));
    L::SetText(label("life_tmpu"), gift.GetItemAmountText(PropType::InfinityLife));
    std::vector<PropConfig> items;
    for (const PropConfig& item : gift.Items)
        if (item.Type != PropType::Coin && item.Type != PropType::InfinityLife) items.push_back(item);
    engine::Transform* grid = area->transform()->Find("items_rect");
    if (!grid) return;
    // The dark panel under the tiles holds just their rows, and none when there is no other item.
    if (engine::RectTransform* rect = engine::RectTransform::Of(grid)) {
        // Rounds up to whole rows: if a row held 3 tiles, 4 items would give (4 + 2) / 3 = 2 rows,
        // and no items would give 0.
        const int rows = static_cast<int>((items.size() + TileColumns - 1) / TileColumns);
        rect->gameObject()->SetActive(rows > 0);
        rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(rows) * TileRowHeight + TilePanelPadding});
    }
    // Tiles are kept per area, because a tile is a child of one area's grid and cannot serve
    // another gift.
    auto held =
        std::find_if(tiles_.begin(), tiles_.end(), [area](const auto& entry) { return entry.first.Get() == area; });
    // The iterator is taken from the insert, as the old one may no longer be valid once the list
    // has grown.
    if (held == tiles_.end()) held = tiles_.insert(tiles_.end(), {engine::WeakRef<engine::RectTransform>(area), {}});
    std::vector<engine::WeakRef<PropQuadWidget>>& tiles = held->second;
    while (tiles.size() < items.size()) {
        PropQuadWidget* tile = WidgetFactory::Make<PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, grid);
        if (!tile) break;
        tile->BindRoot();
        tile->transform()->SetLocalScale({TileScale, TileScale, 1});
        tiles.emplace_back(tile);
    }
    // Tiles beyond the item count are hidden and kept for a later opening; those destroyed
    // meanwhile are skipped.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        PropQuadWidget* tile = tiles[i].Get();
        if (!tile) continue;
        tile->SetActive(i < items.size());
        if (i < items.size()) tile->SetProp(items[i]);
    }
}

// Lists only the tiles of this area that are switched on, so the spare ones do not appear.
std::vector<PropQuadWidget*> FestvalGiftWindowView::Tiles(engine::RectTransform* area) const {
    std::vector<PropQuadWidget*> shown;
    for (const auto& [held, tiles] : tiles_) {
        if (held.Get() != area) continue;
        for (const auto& tile : tiles)
            if (PropQuadWidget* t = tile.Get(); t && t->gameObject()->ActiveSelf()) shown.push_back(t);
    }
    return shown;
}

void FestvalGiftWindowView::OnClose() {
    // The flow is asked at closing time, so the banner does not return where it should not be on
    // show.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void FestvalGiftWindowView::OnUpdate() {
    if (SecondPassed(lastTimeRefresh_, true)) FestivalGiftMgr::GetInstance().ShowRemainingTime(GetTimeTmpu());
}

void FestvalGiftWindowView::Buy(PayProduct product) {
    GameUtil::PlayClickFeedback();
    // A gift the festival does not sell would be paid for and grant nothing: it is not sold.
    std::optional<std::vector<PropConfig>> awards = FestivalGiftMgr::GetInstance().GetGiftAwards(product);
    if (!awards) return;
    // Written ahead of the purchase with the awards just looked up, so a successful payment finds
    // exactly these items.
    PurchaseGrants::Write({product, Seller, RewardReason::PickOneGift, *awards, false});
    SDKInterface::GetInstance().Buy(product, AdPlacement::PickOneGift);
}

void FestvalGiftWindowView::OnPaySuccess(PayProduct product) {
    // Success events for products outside the festival's gifts end here, before any grant is
    // redeemed.
    if (!FestivalGiftMgr::GetInstance().GetGiftAwards(product)) return;
    std::optional<std::vector<PropConfig>> awards = PurchaseGrants::GrantForSeller(product, Seller);
    if (!awards) return;
    OpenAwards(*awards);
    UIMgr::GetInstance().Close(UIId::FestvalGift);
}

void FestvalGiftWindowView::MarkGiftBought() { FestivalGiftMgr::GetInstance().MarkGiftBought(); }

}  // namespace game
