/*
 * Implements the offer cards of a scrolling strip: gift packs, a life pack, ad removal, weekend
 * gifts and the season pass. Apart from the season pass card, which just opens its own window, a
 * buy click writes a purchase record under the card's seller and then calls the store. When the
 * payment event arrives, the card claims that record; if the claim succeeds it opens the awards
 * window and leaves the strip, or, for a gift pack, turns into the next offer. Cells are pooled,
 * so refreshing a card reuses its old ones and hides the surplus. InstallOfferCards hooks the card
 * makers into the revive and victory windows.
 */
#include "game/shop/OfferCards.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/UIId.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PropCountStr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/ShopCatalog.h"
#include "game/services/SDKInterface.h"
#include "game/shop/ShopNodes.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/VictoryWindowView.h"

namespace game {

namespace {

void SetShown(engine::GameObject* node, bool shown) {
    // Touches the node just when its state differs, so repeated refreshes don't toggle it
    // needlessly; null is ignored.
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
void SetShown(engine::Component* component, bool shown) {
    if (component) SetShown(component->gameObject(), shown);
}

void SetSprite(engine::Image* image, const char* sprite) {
    if (image) image->SetSprite(sprite);
}

// The seller's purchase: the record first, then the store.
void StartPurchase(PayProduct product, const char* seller, RewardReason reason, std::vector<PropConfig> awards,
                   AdPlacement placement) {
    // OnPaySuccess claims the purchase through this record, so it has to exist before the store
    // can report success.
    PurchaseGrants::Write({product, seller, reason, std::move(awards), false});
    SDKInterface::GetInstance().Buy(product, placement);
}

// The cell of index i from the pool, made from the template under `parent` as needed.
template <class T>
T* PoolCell(std::vector<engine::WeakRef<T>>& pool, std::size_t i, PrefabName name, engine::RectTransform* parent) {
    return WidgetFactory::TakeInit(pool, i, name, parent);
}

}  // namespace

void OpenAwards(const std::vector<PropConfig>& awards) {
    // The window receives its own shared copy of the list, so callers may pass a temporary or a
    // local that ends with their method.
    UIMgr::GetInstance().Open(UIId::Awards,
                              {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(awards))});
}

void SetDiscountBadge(engine::RichText* label, int percent) {
    if (!label) return;
    // The badge is two lines of text, set closer together in English. A percent of 30 gives "30%"
    // above the localized "off" wording.
    label->SetLineSpacing(LocalizationMgr::IsEnglish() ? 0.8f : 1.0f);
    LocalizationMgr::SetText(label, std::to_string(percent) + "%\n" + LocalizationMgr::GetText("ProductDiscountOffDesc"),
                             false, true);
}

// ---- Base ----

void OfferCardBase::Init(HorizonScrollWidget* owner, DragHandler onDragBegin, DragHandler onDrag,
                         DragHandler onDragEnd) {
    // The owner is stored before OnAdopted runs, and Remove does nothing until then. The drag
    // handlers go on the buy button so that a drag starting there still reaches the strip instead
    // of being swallowed by the button.
    owner_ = owner;
    if (ZEventListener* listener = ZEventListener::Get(BuyButton())) {
        listener->OnStartDrag = std::move(onDragBegin);
        listener->OnDraging = std::move(onDrag);
        listener->OnStopDrag = std::move(onDragEnd);
    }
    OnAdopted();
}

void OfferCardBase::Remove() {
    if (HorizonScrollWidget* owner = owner_.Get()) owner->RemoveCard(this);
}

// ---- Gift package ----

void GiftPackageScrollAward::SetAward(const PropConfig& award, std::string_view material) {
    if (engine::Image* icon = GetIconImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    LocalizationMgr::SetText(GetCountTmpu(), CommonExtensions::WrapFontMaterial(GetAmountStr(award), material));
}

void GiftPackageScrollInfinity::SetItem(PropType type) {
    if (engine::Image* icon = GetIconImg()) icon->SetSprite(GameUtil::GetPropSprite(type, false));
    // Unlimited life goes without the infinity mark; other timed items show it.
    SetShown(GetInfinityGo(), type != PropType::InfinityLife);
}

void GiftPackageScrollNode::BindRoot() {
    InitBindings(GetRoot());
    // The two panels are bound as rectangles, so their Image components are fetched once here for
    // Refresh to recolour.
    if (engine::RectTransform* area = GetAwardsRect()) awardsBg_ = area->gameObject()->GetComponent<engine::Image>();
    if (engine::RectTransform* area = GetInfinityRect()) infinityBg_ = area->gameObject()->GetComponent<engine::Image>();
    // The click handler holds a weak reference, so a click that comes after the card is destroyed
    // does nothing. The other cards do the same.
    engine::WeakRef<GiftPackageScrollNode> self(this);
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn()))
        listener->OnClick = [self] {
            if (GiftPackageScrollNode* card = self.Get()) card->Buy();
        };
}

std::string_view GiftPackageScrollNode::Material() const {
    // The font material has to follow the background: purple offers get the purple outline, and
    // brown serves for other offers and when no offer is set.
    return offer_ && offer_->IsPurple ? "font_en SDF - purple - outline - shadow" : "font_en SDF - brown - outline - shadow";
}

void GiftPackageScrollNode::SetGift(const BannerGiftOffer& offer) {
    // The offer is copied and the whole card redrawn, which lets one card be reused for a new pack
    // after a purchase.
    offer_ = offer;
    Refresh();
}

void GiftPackageScrollNode::OnRefreshTexts() {
    if (!offer_) return;
    // The title comes from the catalog entry of the product. An empty name or translation stays
    // empty, so no bare material markup is put in the label.
    const std::string name = ShopCatalog::FindByProduct(offer_->Product).Name;
    const std::string title = name.empty() ? std::string() : LocalizationMgr::GetText(name);
    LocalizationMgr::SetText(GetTittleTmpu(), title.empty() ? title : CommonExtensions::WrapFontMaterial(title, Material()));
}

void GiftPackageScrollNode::Refresh() {
    if (!offer_) return;
    const BannerGiftOffer& offer = *offer_;
    SetSprite(GetBgImg(), offer.IsPurple ? PurpleBg : NormalBg);
    for (engine::Image* inner : {awardsBg_.Get(), infinityBg_.Get()})
        SetSprite(inner, offer.IsPurple ? PurpleInnerBg : NormalInnerBg);
    OnRefreshTexts();
    LocalizationMgr::SetText(GetCoinTmpu(), CommonExtensions::WrapFontMaterial(std::to_string(offer.Coins), Material()));

    // The unlimited items, fanned out by count.
    struct Pose {
        engine::Vector2 At;
        float Degrees;
    };
    // Poses are indexed by item count minus one, then by item. Two items take the second list: one
    // at x -30 turned 15 degrees, the other at x 30 turned -15, mirroring each other.
    static const std::vector<std::vector<Pose>> fans{
        {{{0, 15}, 0}},
        {{{-30, 15}, 15}, {{30, 15}, -15}},
        {{{-45, 0}, 25}, {{0, 15}, 0}, {{45, 0}, -25}},
    };
    engine::RectTransform* infinity = GetInfinityRect();
    if (infinity) infinity->SetAnchoredPosition(AreaPosition);
    const std::size_t items = offer.InfinityItems.size();
    for (std::size_t i = 0; i < items; ++i) {
        GiftPackageScrollInfinity* cell =
            PoolCell(infinities_, i, PrefabName::UI_GIFT_PACKAGE_SCROLL_INFINITY, infinity);
        if (!cell) break;
        cell->SetItem(offer.InfinityItems[i].Type);
        // With more than three items there is no fan, and the cells take the plain pose at 0,0
        // without rotation.
        const Pose pose = items >= 1 && items <= fans.size() && i < fans[items - 1].size() ? fans[items - 1][i]
                                                                                            : Pose{{0, 0}, 0};
        engine::RectTransform* rect = engine::RectTransform::Ensure(cell->gameObject());
        rect->SetAnchoredPosition(pose.At);
        rect->SetLocalEulerAngles({0, 0, pose.Degrees});
        SetShown(cell->gameObject(), true);
    }
    // Cells left from an earlier offer with more items are hidden, not destroyed, so a later offer
    // can use them again.
    for (std::size_t i = items; i < infinities_.size(); ++i) SetShown(infinities_[i].Get(), false);
    // One label serves the whole fan and shows the amount of the first item; with no items it is
    // emptied before the area is hidden.
    LocalizationMgr::SetText(GetInfinityTmpu(), items == 0 ? std::string()
                                                           : CommonExtensions::WrapFontMaterial(
                                                                 GetCountStr(offer.InfinityItems[0]), Material()));
    SetShown(infinity, items > 0);

    // The awards grid: two rows, as many columns as that needs.
    engine::RectTransform* area = GetAwardsRect();
    const int n = static_cast<int>(offer.Awards.size());
    // Rounds up so that two rows are enough: 5 awards need (5 + 1) / 2 = 3 columns. With no awards
    // it is 0, and the max below keeps the spacing from going negative.
    const int cols = (n + 1) / 2;
    const float width = Padding * 2 + Cell * static_cast<float>(cols) + Spacing * static_cast<float>(std::max(cols - 1, 0));
    if (area) {
        const float infinityWidth = infinity ? infinity->Size().x : 0;
        // Without unlimited items the grid takes their place at AreaPosition. Otherwise it moves
        // left by the width of the infinity area plus the gap, so the two panels sit side by side.
        area->SetAnchoredPosition(items == 0 ? AreaPosition
                                             : engine::Vector2{AreaPosition.x - infinityWidth - AreaGap, AreaPosition.y});
        area->SetSizeDelta({width, AreaHeight});
    }
    for (int i = 0; i < n; ++i) {
        GiftPackageScrollAward* cell =
            PoolCell(awards_, static_cast<std::size_t>(i), PrefabName::UI_GIFT_PACKAGE_SCROLL_AWARD, area);
        if (!cell) break;
        // Fills the top row first. With 5 awards in 3 columns, index 4 gives row 1 and column 1.
        // The division can't meet zero columns, as the loop doesn't run when n is 0.
        const int row = i / cols;
        const int col = i - cols * row;
        cell->SetAward(offer.Awards[static_cast<std::size_t>(i)], Material());
        // The x offset counts from the panel's left edge and is then shifted by half the width;
        // rows lie at y 35 and -35. The start of 45 and step of 70 are written out here, so
        // changing Padding, Cell or Spacing alters the panel's width but not these positions.
        engine::RectTransform::Ensure(cell->gameObject())
            ->SetAnchoredPosition({45 + 70 * static_cast<float>(col) - width / 2, 35 - 70 * static_cast<float>(row)});
        SetShown(cell->gameObject(), true);
    }
    for (std::size_t i = static_cast<std::size_t>(n); i < awards_.size(); ++i) SetShown(awards_[i].Get(), false);

    SetPriceText(GetPriceTmpu(), offer.Product);
    SetShown(GetRibbonGo(), false);
}

void GiftPackageScrollNode::Buy() {
    if (!offer_) return;
    GameUtil::PlayClickFeedback();
    std::vector<PropConfig> awards;
    // Coins are held apart from the other awards in the offer, so they are put first in the
    // recorded list, and only when there are some.
    if (offer_->Coins > 0) awards.emplace_back(PropType::Coin, offer_->Coins);
    awards.insert(awards.end(), offer_->Awards.begin(), offer_->Awards.end());
    awards.insert(awards.end(), offer_->InfinityItems.begin(), offer_->InfinityItems.end());
    StartPurchase(offer_->Product, Seller, RewardReason::BottomBannerGift, std::move(awards), Placement);
}

void GiftPackageScrollNode::OnPaySuccess(PayProduct product) {
    if (!offer_ || product != offer_->Product) return;
    // The record decides whether this purchase is the card's own: a matching product alone isn't
    // enough, since other sellers can sell the same pack.
    std::optional<std::vector<PropConfig>> granted = PurchaseGrants::GrantForSeller(product, Seller);
    if (!granted) return;  // another seller's purchase of the pack
    OpenAwards(*granted);
    BannerGiftMgr& gifts = BannerGiftMgr::GetInstance();
    // The pack is marked as bought before the next gift is asked for, so the manager already knows
    // of the purchase when it chooses.
    gifts.MarkBought(product);
    if (std::optional<BannerGiftOffer> next = gifts.PopNextGift()) {
        // The card is refilled in place and moved to the end of the strip, which spares building a
        // new one.
        SetGift(*next);
        if (HorizonScrollWidget* owner = Owner()) owner->MoveCardToEnd(this);
        return;
    }
    // Cleared before removal, so that an OnClose coming afterwards has no offer to release for a
    // pack already bought.
    offer_.reset();
    Remove();
}

void GiftPackageScrollNode::OnClose() {
    // Gives the unsold offer back to the manager when the card closes; a card whose offer was
    // cleared has nothing to return.
    if (offer_) BannerGiftMgr::GetInstance().ReleaseOffer(offer_->Product);
}

void GiftPackageScrollNode::OnDestroy() {
    awards_.clear();
    infinities_.clear();
    ClearBindings();
}

// ---- Life pack ----

void PayLifeScrollNode::BindRoot() {
    InitBindings(GetRoot());
    // Read once when the card is bound. The coin label and the recorded awards both use this
    // value, so they agree even if the player's total spending changes while the card is up.
    paidBefore_ = LocalStore::GetFloat(PrefKey::TotalPay) > 0;
    engine::WeakRef<PayLifeScrollNode> self(this);
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn()))
        listener->OnClick = [self] {
            PayLifeScrollNode* card = self.Get();
            if (!card) return;
            GameUtil::PlayClickFeedback();
            StartPurchase(card->GetProduct(), Seller, RewardReason::BottomBannerLife, card->Awards(), AdPlacement::AddLife);
        };
}

std::vector<PropConfig> PayLifeScrollNode::Awards() const {
    // The first number is a duration in seconds, the second a coin count that depends on whether
    // the player had paid before the card was made.
    return {{PropType::InfinityLife, LifeSeconds}, {PropType::Coin, paidBefore_ ? LaterCoins : FirstCoins}};
}

void PayLifeScrollNode::OnAdopted() {
    LocalizationMgr::SetText(GetInfinityTmpu(), GetCountStr({PropType::InfinityLife, LifeSeconds}));
    LocalizationMgr::SetText(GetCoinTmpu(), "+" + std::to_string(paidBefore_ ? LaterCoins : FirstCoins));
    SetPriceText(GetPriceTmpu(), GetProduct());
}

void PayLifeScrollNode::OnPaySuccess(PayProduct product) {
    if (product != GetProduct()) return;
    // Claimed by seller, so a purchase of the same product made elsewhere leaves this card in
    // place.
    std::optional<std::vector<PropConfig>> granted = PurchaseGrants::GrantForSeller(product, Seller);
    if (!granted) return;
    OpenAwards(*granted);
    Remove();
}

// ---- Remove ads ----

void RemoveAdsScrollNode::BindRoot() {
    InitBindings(GetRoot());
    engine::WeakRef<RemoveAdsScrollNode> self(this);
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn()))
        listener->OnClick = [self] {
            RemoveAdsScrollNode* card = self.Get();
            if (!card) return;
            GameUtil::PlayClickFeedback();
            // The purchase flow itself removes the ads and adds the coins: the record grants nothing.
            StartPurchase(PayProduct::RemoveAdsAward, Seller, RewardReason::RemoveAdsAward, {}, card->Placement);
        };
}

void RemoveAdsScrollNode::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetDescTmpu(), "RemoveAdsBannerGiftDesc"); }

void RemoveAdsScrollNode::OnAdopted() {
    OnRefreshTexts();
    LocalizationMgr::SetText(GetCoinTmpu(), "+" + std::to_string(AwardCoins));
    SetPriceText(GetPriceTmpu(), PayProduct::RemoveAdsAward);
}

void RemoveAdsScrollNode::OnPaySuccess(PayProduct product) {
    // The claim is used here only to tell whether the purchase came from this card. It tests
    // whether a result exists, not whether the list holds anything, which matters because the
    // record was written with no awards.
    if (product != PayProduct::RemoveAdsAward || !PurchaseGrants::GrantForSeller(product, Seller)) return;
    // The coins shown come from the constant, as the record carries none; the window reports what
    // the purchase flow adds.
    OpenAwards({{PropType::Coin, AwardCoins}});
    Remove();
}

// ---- Weekend gift ----

void WeekendGiftAward::SetAward(const PropConfig& award) {
    if (engine::Image* icon = GetIconImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    LocalizationMgr::SetText(GetCountTmpu(), GetAmountStr(award));
}

int ShowWeekendAwards(std::vector<engine::WeakRef<WeekendGiftAward>>& tiles, engine::RectTransform* area,
                      const std::vector<PropConfig>& awards, float scale) {
    // Coins are summed and returned for the caller's own label, and the other awards get tiles.
    // For 100 coins, a prop, 50 coins and another prop, it returns 150 and fills tiles 0 and 1.
    int coins = 0;
    std::size_t shown = 0;
    for (const PropConfig& award : awards) {
        if (award.Type == PropType::Coin) {
            coins += award.Count;
            continue;
        }
        WeekendGiftAward* tile = PoolCell(tiles, shown, PrefabName::UI_WEEKEND_GIFT_AWARD, area);
        if (!tile) break;
        tile->transform()->SetLocalScale({scale, scale, 1});
        tile->SetAward(award);
        SetShown(tile->gameObject(), true);
        // Counts tiles, not awards, so skipped coin entries leave no gaps in the pool, and the
        // loop below hides from the first unused tile on.
        ++shown;
    }
    for (std::size_t i = shown; i < tiles.size(); ++i) SetShown(tiles[i].Get(), false);
    return coins;
}

void WeekendGiftScrollNode::SetGift(const WeekendGiftConfig* gift) {
    // Null leaves the card as it was. Otherwise the config is copied, so the pointer need not
    // outlive the call.
    if (!gift) return;
    gift_ = *gift;
    // The first weekend product gets the free look, with its own background and title colour; the
    // choice rests on the product, not on the price.
    const bool free = gift->Product == PayProduct::WeekendGift1;
    SetSprite(GetBgImg(), free ? FreeBg : NormalBg);
    if (engine::RichText* title = GetTittleTmpu()) title->SetColor(free ? FreeTitle : NormalTitle);
    // A discount of zero hides the ribbon, and its text is then left alone.
    SetShown(GetRibbonGo(), gift->DiscountPercent > 0);
    if (gift->DiscountPercent > 0) SetDiscountBadge(GetRibbonTmpu(), gift->DiscountPercent);
    const int coins = ShowWeekendAwards(tiles_, GetAwardsRect(), gift->Awards, 0.8f);
    LocalizationMgr::SetText(GetCoinTmpu(), std::to_string(coins));
    SetPriceText(GetPriceTmpu(), gift->Product);
}

void WeekendGiftScrollNode::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "WeekendGiftTittle"); }

void WeekendGiftScrollNode::OnAdopted() {
    OnRefreshTexts();
    // The click is wired on adoption, when the card joins a strip. The handler reads the gift at
    // click time, so a later SetGift is honoured, and a card without a gift ignores the click.
    engine::WeakRef<WeekendGiftScrollNode> self(this);
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn()))
        listener->OnClick = [self] {
            WeekendGiftScrollNode* card = self.Get();
            if (!card || !card->gift_) return;
            StartPurchase(card->gift_->Product, Seller, RewardReason::WeekendGift, card->gift_->Awards, card->Placement);
        };
}

void WeekendGiftScrollNode::OnPaySuccess(PayProduct product) {
    if (!gift_ || product != gift_->Product) return;
    std::optional<std::vector<PropConfig>> granted = PurchaseGrants::GrantForSeller(product, Seller);
    if (!granted) return;  // the weekend window's purchase, or another seller's (the step has counted it)
    OpenAwards(*granted);
    Remove();
}

void WeekendGiftScrollNode::OnDestroy() {
    tiles_.clear();
    ClearBindings();
}

// ---- Makers ----

// ---- Season pass ----

void BuyPassScrollNode::BindRoot() {
    InitBindings(GetRoot());
    engine::WeakRef<BuyPassScrollNode> self(this);
    if (ZEventListener* listener = ZEventListener::Get(GetActivateBtn()))
        listener->OnClick = [self] {
            if (BuyPassScrollNode* card = self.Get()) card->OnActivateClick();
        };
}

void BuyPassScrollNode::SetSweepMode(bool sweep) {
    // Stored before the texts are refreshed, since OnRefreshTexts picks the description by it.
    // Exactly one of the two award images is asked to show.
    sweep_ = sweep;
    ShowNode(GetSweepAwardImg(), sweep);
    ShowNode(GetTimeAwardImg(), !sweep);
    OnRefreshTexts();
}

void BuyPassScrollNode::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    LocalizationMgr::SetLocalizedText(GetActivateTmpu(), "SeasonActivateBtn");
    // The pass raises the lives cap while the season lasts.
    const char* desc = sweep_ ? "BuyPassScrollSweepDesc" : "BuyPassScrollTimeDesc";
    LocalizationMgr::SetLocalizedFormat(GetDescTmpu(), desc, false, GameUtil::PrivilegeMaxLives);
}

void BuyPassScrollNode::OnPaySuccess(PayProduct product) {
    // No record is claimed here: a season pass bought through any seller makes this card
    // pointless, so the product alone decides.
    if (product == PayProduct::SeasonPass) Remove();
}

void BuyPassScrollNode::OnActivateClick() {
    GameUtil::PlayClickFeedback();
    // A pass that is already active stops the click after its feedback, so the purchase window
    // isn't opened again.
    if (LocalStore::GetBool(PrefKey::SeasonPassState)) return;
    // The placement goes along as the window's argument, telling it where the player came from.
    UIMgr::GetInstance().Open(UIId::BuyPass, {placement_});
}

IOfferScrollNode* ShopReviveOfferCards::MakeSeasonPassCard(engine::Transform* parent, AdPlacement placement,
                                                          bool sweepMode) {
    auto* card = WidgetFactory::Make<BuyPassScrollNode>(PrefabName::UI_BUY_PASS_SCROLL_NODE, parent);
    if (!card) return nullptr;
    // The widgets are bound first because SetSweepMode at once writes to images and labels.
    card->BindRoot();
    card->SetPlacement(placement);
    card->SetSweepMode(sweepMode);
    return card;
}

IOfferScrollNode* ShopReviveOfferCards::PopGiftCard(engine::Transform* parent, AdPlacement placement) {
    BannerGiftMgr& gifts = BannerGiftMgr::GetInstance();
    std::optional<BannerGiftOffer> offer = gifts.PopNextGift();
    if (!offer) return nullptr;
    auto* card = WidgetFactory::Make<GiftPackageScrollNode>(PrefabName::UI_GIFT_PACKAGE_SCROLL_NODE, parent);
    if (!card) {
        // The offer has already been taken from the manager, so it is handed back when no card
        // could be made for it.
        gifts.ReleaseOffer(offer->Product);
        return nullptr;
    }
    card->BindRoot();
    // Set before the card can be clicked, because Buy passes it on to the store call.
    card->Placement = placement;
    card->SetGift(*offer);
    return card;
}

PayLifeScrollNode* MakePayLifeCard(engine::Transform* parent) {
    auto* card = WidgetFactory::Make<PayLifeScrollNode>(PrefabName::UI_PAY_LIFE_SCROLL_NODE, parent);
    // May return null when the card could not be made, so callers have to check.
    if (card) card->BindRoot();
    return card;
}

void InstallOfferCards() {
    // Has to run before a revive or victory window asks for a card, as these hooks are how they
    // reach the makers here.
    ReviveOfferCards::Install(std::make_unique<ShopReviveOfferCards>());
    // However a weekend bundle's purchase is granted, the offer counts it.
    WeekendGiftManager::InstallPurchaseSteps();
    VictoryWindowView::SetRemoveAdsCardMaker([](engine::RectTransform* parent) -> IOfferScrollNode* {
        auto* card = WidgetFactory::Make<RemoveAdsScrollNode>(PrefabName::UI_REMOVE_ADS_SCROLL_NODE, parent);
        if (!card) return nullptr;
        card->BindRoot();
        // The victory window gets its card with the bottom-banner placement, which the buy click
        // later passes to the store.
        card->Placement = AdPlacement::BottomBanner;
        return card;
    });
}

}  // namespace game
