/*
 * Fills and wires the entries of the shop: coin packs, gift packages, free coins, ad removal and
 * the season pass. Product entries keep a copy of their row, which later text refreshes read
 * again; the button entries bind their nodes in Init, which has to come before any refresh.
 * Buttons also receive the shared drag handlers, and their click handlers hold weak references, so
 * a tap after the entry is gone does nothing. The free-coin entry keeps its claim count and
 * cooldown in the local store and derives its buttons from them at each refresh.
 */
#include "game/shop/ShopNodes.h"

#include <string>

#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextFitRect.h"
#include "game/core/UIId.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PropCountStr.h"
#include "game/meta/ShopCatalog.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/services/SDKInterface.h"
#include "game/shop/ShopWidget.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace game {

namespace {

// Touches the node only when its state differs, so the refresh that repeats every second does not
// reactivate what is already shown. A missing node is ignored.
void SetShown(engine::GameObject* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void SetLabel(engine::RichText* label, const std::string& text) {
    if (label && label->GetText() != text) label->SetText(text);
}

}  // namespace

// Returns the listener so that the caller can add a click handler to it; null means the node or
// its listener is missing, and callers then skip the click too.
ZEventListener* ShopDragHandlers::Attach(engine::GameObject* node) const {
    ZEventListener* listener = node ? ZEventListener::Get(node) : nullptr;
    if (!listener) return nullptr;
    listener->OnStartDrag = Begin;
    listener->OnDraging = Drag;
    listener->OnStopDrag = End;
    return listener;
}

void SetPriceText(engine::RichText* label, PayProduct product) {
    if (!label) return;
    SetLabel(label, CommodityInfoMgr::GetInstance().GetPriceText(product));
    // Fitted after the text is set, so the size follows the new price.
    label->gameObject()->GetOrAddComponent<TextFitRect>()->FitToText();
}

// ---- Coin pack ----

void ShopCoinNode::SetProduct(const ProductConfig& row) {
    row_ = row;
    SetLabel(GetCoinTmpu(), std::to_string(row.Coins));
    SetPriceText(GetPriceTmpu(), row.Pay);
}

// ---- Award icon ----

void ShopAwardIcon::SetAward(const PropConfig& award) {
    if (engine::Image* icon = GetIconImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    const std::string count = GetCountStr(award);
    // Infinity types show their count text as it is, while others get a prefix: a count text of
    // "3" becomes "x3".
    SetLabel(GetCountTmpu(), CommonExtensions::IsInfinityType(award.Type) ? count : "x" + count);
}

// ---- Gift package ----

void ShopGiftNode::BindRoot() {
    InitBindings(GetRoot());
    // This node is the template that ShowAwards copies; it is hidden so that only the copies
    // appear.
    SetShown(GetAwardPrefabGo(), false);
}

void ShopGiftNode::OnDestroy() {
    icons_.clear();
    ClearBindings();
}

void ShopGiftNode::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), row_.Name);
    RefreshFlagText();
}

void ShopGiftNode::RefreshFlagText() {
    // A row without a discount has its flag hidden by SetProduct, so the label can keep its old
    // text.
    if (row_.Discount.empty()) return;
    if (engine::RichText* flag = GetFlagTmpu()) {
        flag->SetLineSpacing(LocalizationMgr::IsEnglish() ? 0.8f : 1.0f);
        LocalizationMgr::SetLocalizedText(flag, row_.Discount);
    }
}

void ShopGiftNode::SetProduct(const ProductConfig& row) {
    // Stored before anything else, because RefreshFlagText and ShowAwards read the row from here
    // and not from the argument.
    row_ = row;
    SetLabel(GetCoinTmpu(), std::to_string(row.Coins));
    const bool hasLife = row.InfinityLife > 0;
    SetLabel(GetInfinityLifeTmpu(), GetCountStr(PropConfig(PropType::InfinityLife, row.InfinityLife)));
    SetShown(GetInfinityLifeGo(), hasLife);
    PlaceGrids(hasLife);
    SetPriceText(GetPriceTmpu(), row.Pay);
    SetShown(GetFlagGo(), !row.Discount.empty());
    RefreshFlagText();
    ShowAwards();
}

// Chooses between two fixed layouts, depending on whether the infinity-life block takes up room on
// the card. Only the horizontal spacing is replaced; each grid keeps its own vertical spacing.
void ShopGiftNode::PlaceGrids(bool hasLife) {
    const GridPlacement& place = hasLife ? WithLife : WithoutLife;
    auto apply = [&](engine::GridLayoutGroup* grid, engine::Vector2 size, engine::Vector2 position) {
        if (!grid) return;
        if (engine::RectTransform* rect = engine::RectTransform::Of(grid->transform())) {
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(position);
        }
        grid->SetSpacing({place.Spacing, grid->Spacing().y});
    };
    apply(GetPropGrid(), place.PropSize, place.PropPosition);
    apply(GetPrePropGrid(), place.PrePropSize, place.PrePropPosition);
}

// Reuses icons across rows and never destroys the spare ones. Going from three awards to five
// makes two more icons; going on to a row with two awards hides the last three. Icon i shows award
// i.
void ShopGiftNode::ShowAwards() {
    engine::GameObject* prefab = GetAwardPrefabGo();
    engine::GridLayoutGroup* props = GetPropGrid();
    engine::GridLayoutGroup* preProps = GetPrePropGrid();
    // Every pass adds one entry, which ends the loop. Without the template or the prop grid
    // nothing new is made, and the awards beyond the existing icons are not shown.
    while (prefab && props && icons_.size() < row_.Awards.size()) {
        engine::GameObject* made = engine::GameObject::Instantiate(*prefab, props->transform());
        auto* icon = made->GetOrAddComponent<ShopAwardIcon>();
        icon->InitRoot(engine::RectTransform::Ensure(made));
        icon->Bind();
        icons_.emplace_back(icon);
    }
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        ShopAwardIcon* icon = icons_[i].Get();
        if (!icon) continue;
        if (i >= row_.Awards.size()) {
            SetShown(icon->gameObject(), false);
            continue;
        }
        const PropConfig& award = row_.Awards[i];
        icon->SetAward(award);
        SetShown(icon->gameObject(), true);
        const bool preProp = award.Type == PropType::PreProp1 || award.Type == PropType::PreProp2;
        engine::GridLayoutGroup* grid = preProp ? preProps : props;
        // New icons start under the prop grid, and a reused one may still sit where the previous
        // row put it, so the parent is checked for each shown award. If the wanted grid is
        // missing, the icon stays where it is.
        if (grid && icon->transform()->Parent() != grid->transform()) icon->transform()->SetParent(grid->transform(), false);
    }
}

// ---- Free coins ----

void ShopFreeCoinNode::Init(ShopWidget* widget, const ShopDragHandlers& drags) {
    InitBindings(GetRoot());
    widget_ = widget;
    engine::WeakRef<ShopFreeCoinNode> self = this;
    if (ZEventListener* free = drags.Attach(GetFreeBtn())) free->OnClick = [self] {
        if (ShopFreeCoinNode* node = self.Get()) node->OnFreeClick();
    };
    if (ZEventListener* video = drags.Attach(GetVideoBtn())) video->OnClick = [self] {
        if (ShopFreeCoinNode* node = self.Get()) node->OnVideoClick();
    };
    // Takes drags only; a tap on the waiting button has no action.
    drags.Attach(GetWaitBtn());
    SetLabel(GetCoinTmpu(), std::to_string(ClaimCoins));
    Refresh();
}

void ShopFreeCoinNode::OnFreeClick() {
    GameUtil::PlayClickFeedback();
    // The free claim needs a network connection; offline, the player gets a notice and neither the
    // coins nor the count change.
    if (GameUtil::IsNetworkReachable()) {
        Claim(false);
    } else if (UIRoot* root = UIRoot::GetInstance()) {
        root->ShowNotice("OfflineDesc", true);
    }
}

// Only requests the video. The coins come from Claim, not from the tap.
void ShopFreeCoinNode::OnVideoClick() { SDKInterface::GetInstance().PlayVideo(AdRewardReason::shop_free_coin); }

// Adds the coins and records the claim before the hint event goes out, so listeners that read the
// store see the new count. Both kinds of claim raise the count, but only one made by video starts
// a cooldown.
void ShopFreeCoinNode::Claim(bool byVideo) {
    PlayerData::AddProp(PropType::Coin, ClaimCoins, RewardReason::Shop, false, true);
    if (byVideo)
        LocalStore::SetDateTime(PrefKey::ShopFreeCoinTime,
                                GameUtil::GetNow().AddSeconds(ShopCatalog::VideoClaimCooldownSeconds));
    LocalStore::SetInt(PrefKey::ShopFreeCoinCount, LocalStore::GetInt(PrefKey::ShopFreeCoinCount) + 1);
    LocalStore::Save();
    // The widget is only needed for the flying coins; if it is gone, the claim still counts.
    if (ShopWidget* widget = widget_.Get()) widget->FlyFreeCoins(ClaimCoins);
    ZEventSystem::Dispatch(ZEventType::OnRefreshShopHint, {});
    Refresh();
}

// Shows exactly one of the three buttons. The free and video conditions test the count in opposite
// ways, so they cannot both hold, and the waiting button covers the rest: a running cooldown, or
// free claims used up with no video ready.
void ShopFreeCoinNode::Refresh() {
    lastRefresh_ = GameUtil::GetNowSeconds();
    const double wait = ShopCatalog::GetFreeCoinWaitSeconds();
    const bool ready = SDKInterface::GetInstance().IsVideoReady(AdRewardReason::shop_free_coin);
    const int count = LocalStore::GetInt(PrefKey::ShopFreeCoinCount);
    // The cooldown text takes precedence over the no-ads text, so a player who has to wait sees
    // the time even if no video is ready.
    if (wait > 0)
        GameUtil::SetCountdownText(GetWaitTmpu(), static_cast<float>(wait));
    else if (!ready)
        LocalizationMgr::SetLocalizedText(GetWaitTmpu(), "FreeCoinNoAds");
    const bool free = wait <= 0 && count < ShopCatalog::FreeClaimsPerDay;
    const bool video = wait <= 0 && count >= ShopCatalog::FreeClaimsPerDay && ready;
    SetShown(GetFreeBtn(), free);
    SetShown(GetVideoBtn(), video);
    SetShown(GetWaitBtn(), !free && !video);
}

void ShopFreeCoinNode::Tick() {
    // Limits the work to about once a second however often this is called: after a refresh at
    // 10.0, a call at 10.9 does nothing and one at 11.0 refreshes. A claim refreshes too and so
    // restarts the second.
    if (GameUtil::GetNowSeconds() - lastRefresh_ >= 1.0) Refresh();
}

void ShopFreeCoinNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetFreeTmpu(), "FreeCoinBtn");
    LocalizationMgr::SetLocalizedText(GetVideoTmpu(), "FreeCoinBtn");
}

// ---- Remove ads ----

void ShopRemoveAdNode::Init(const ShopDragHandlers& drags) {
    InitBindings(GetRoot());
    engine::WeakRef<ShopRemoveAdNode> self = this;
    // Builds one click handler per product. The placement is read at the tap and not captured
    // here, so a placement set after Init is the one reported with the purchase.
    auto buy = [self](PayProduct product) {
        return [self, product] {
            ShopRemoveAdNode* node = self.Get();
            if (!node) return;
            GameUtil::PlayClickFeedback();
            SDKInterface::GetInstance().Buy(product, node->placement_);
        };
    };
    if (ZEventListener* plain = drags.Attach(GetRemoveAdBtn())) plain->OnClick = buy(PayProduct::RemoveAds);
    if (ZEventListener* coins = drags.Attach(GetRemoveAdCoinBtn())) coins->OnClick = buy(PayProduct::RemoveAdsAward);
    SetLabel(GetAwardTmpu(), std::to_string(AwardCoins));
}

void ShopRemoveAdNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetRemoveAdTittleTmpu(), "RemoveAdsShopTittle");
    LocalizationMgr::SetLocalizedText(GetRemoveAdDescTmpu(), "RemoveAdsShopDesc");
    LocalizationMgr::SetLocalizedText(GetRemoveAdCoinTittleTmpu(), "RemoveAdsWithCoinTittle");
    LocalizationMgr::SetLocalizedText(GetAwardDescTmpu(), "Coins");
}

// Kept apart from the texts; Init fills in no price, so this has to be called before the buttons
// show one.
void ShopRemoveAdNode::RefreshPrices() {
    SetPriceText(GetRemoveAdPriceTmpu(), PayProduct::RemoveAds);
    SetPriceText(GetRemoveAdCoinPriceTmpu(), PayProduct::RemoveAdsAward);
}

// ---- Season pass ----

void SeasonPassActivateNode::Init(const ShopDragHandlers& drags) {
    InitBindings(GetRoot());
    engine::WeakRef<SeasonPassActivateNode> self = this;
    if (ZEventListener* activate = drags.Attach(GetActivateBtn())) activate->OnClick = [self] {
        SeasonPassActivateNode* node = self.Get();
        if (!node) return;
        GameUtil::PlayClickFeedback();
        // The pass state is read at each tap, so once the pass is owned the button still gives
        // click feedback but opens no window.
        if (!LocalStore::GetBool(PrefKey::SeasonPassState))
            UIMgr::GetInstance().Open(UIId::BuyPass, {engine::Value(node->placement_)});
    };
}

void SeasonPassActivateNode::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    LocalizationMgr::SetLocalizedText(GetActivateTmpu(), "SeasonActivateBtn");
}

}  // namespace game
