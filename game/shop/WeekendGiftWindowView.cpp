/*
 * Shows the weekend gift of the stored type and sells it. OnOpen picks the gift and fills in the
 * badge, awards and price, and OnUpdate keeps the countdown running. Buy writes a grant record
 * before it starts the payment; OnPaySuccess later claims that record under the same seller name,
 * tells the entries to refresh, and opens the awards window only when something was granted.
 */
#include "game/shop/WeekendGiftWindowView.h"

#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferCards.h"
#include "game/shop/ShopNodes.h"
#include "game/ui/UIMgr.h"

namespace game {

// The gift's sellers are this window and the shop strip's card: their purchases count toward the gift.
void WeekendGiftManager::InstallPurchaseSteps() {
    // The step captures nothing, so the same one serves both sellers.
    for (const char* seller : {WeekendGiftWindowView::Seller, WeekendGiftScrollNode::Seller})
        PurchaseGrants::SetSellerStep(seller, [](const PurchaseGrantRecord&) { CountPurchase(); });
}

void WeekendGiftWindowView::OnInit() {
    WeekendGiftWindowViewRefs::OnInit();
    if (ZEventListener* bg = ZEventListener::Get(GetBgCloseGo()))
        bg->OnClick = [] { UIMgr::GetInstance().Close(UIId::WeekendGift); };
    if (ZEventListener* close = ZEventListener::Get(GetCloseBtn()))
        close->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::WeekendGift);
        };
    if (ZEventListener* buy = ZEventListener::Get(GetBuyBtn()))
        buy->OnClick = [this] {
            GameUtil::PlayClickFeedback();
            Buy();
        };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void WeekendGiftWindowView::OnDestroy() {
    tiles_.clear();
    WeekendGiftWindowViewRefs::OnDestroy();
}

void WeekendGiftWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "WeekendGiftTittle");
}

void WeekendGiftWindowView::OnOpen() {
    OnRefreshTexts();
    // The gift is chosen once per opening, and Buy uses this same record, so the player pays for
    // what is on display.
    shown_ = WeekendGiftManager::GetGiftByType(LocalStore::GetInt(PrefKey::WeekendGiftType));
    // A negative time makes the OnUpdate call below write the countdown at once instead of up to a
    // second later.
    lastTime_ = -1;
    if (!shown_) return;
    engine::GameObject* badge = GetDiscountGo();
    if (badge) badge->SetActive(shown_->DiscountPercent > 0);
    if (shown_->DiscountPercent > 0) SetDiscountBadge(GetDiscountTmpu(), shown_->DiscountPercent);
    // One call lays out the tiles and returns the coin amount, which has its own label.
    const int coins = ShowWeekendAwards(tiles_, GetAwardsRect(), shown_->Awards, 1.0f);
    LocalizationMgr::SetText(GetCoinTmpu(), std::to_string(coins));
    SetPriceText(GetPriceTmpu(), shown_->Product);
    OnUpdate();
}

void WeekendGiftWindowView::OnUpdate() {
    const double now = engine::Time::TimeSinceStart();
    // After a refresh at 12.3 seconds, the next one comes in the first frame at or after 13.3.
    if (lastTime_ >= 0 && now - lastTime_ < 1) return;
    lastTime_ = now;
    WeekendGiftManager::GetInstance().ShowRemaining(GetTimeTmpu());
}

engine::Coroutine WeekendGiftWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine WeekendGiftWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void WeekendGiftWindowView::Buy() {
    if (!shown_) return;
    // Written before the payment starts, so the record is already there when OnPaySuccess looks
    // for it.
    PurchaseGrants::Write({shown_->Product, Seller, RewardReason::WeekendGift, shown_->Awards, false});
    SDKInterface::GetInstance().Buy(shown_->Product, AdPlacement::WeekendGift);
}

void WeekendGiftWindowView::OnPaySuccess(PayProduct product) {
    // Stays empty when the product is no weekend gift or no grant comes back for this seller.
    std::optional<std::vector<PropConfig>> granted;
    // The grant counts the purchase through the seller's step.
    if (WeekendGiftManager::GetGiftByProduct(product)) granted = PurchaseGrants::GrantForSeller(product, Seller);
    // Sent after the grant, so listeners see the purchase already counted.
    ZEventSystem::Dispatch(ZEventType::OnRefreshWeekEndGift, {});
    if (!granted) return;  // not this window's purchase: only the entries refresh
    OpenAwards(*granted);
    UIMgr::GetInstance().Close(UIId::WeekendGift);
}

}  // namespace game
