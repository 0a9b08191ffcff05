/*
 * Drives three season popups: the pass offer, the season's start and its end. Each binds its close
 * controls once, writes its texts and awaits the shared open and close animations; the first two
 * also keep a countdown label going from OnUpdate. Buying takes two steps joined by a stored
 * record: OnBuyClick writes it before calling the store, and OnPaySuccess grants from it and
 * closes the offer.
 */
#include "game/events/windows/SeasonPassWindows.h"

#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

using L = LocalizationMgr;

// The close area closes without the click feedback; the buttons play it first.
void BindClose(engine::Component* area, std::initializer_list<engine::Component*> buttons, UIId window) {
    if (ZEventListener* listener = ZEventListener::Get(area))
        listener->OnClick = [window] { UIMgr::GetInstance().Close(window); };
    // The handlers capture only the window id by value, so they need neither the view nor this
    // list, whose elements last no longer than the call.
    for (engine::Component* button : buttons)
        if (ZEventListener* listener = ZEventListener::Get(button))
            listener->OnClick = [window] {
                GameUtil::PlayClickFeedback();
                UIMgr::GetInstance().Close(window);
            };
}

// The season's time left, written again once at least a second has passed since the last time.
void RefreshRemainingTime(engine::RichText* label, double& lastUpdate) {
    // A negative lastUpdate forces a write at once. After a write at 10.0, calls at 10.4 and 10.9
    // return early and one at 11.0 writes again, so OnUpdate can call this each frame without
    // rebuilding the text.
    const double now = engine::Time::TimeSinceStart();
    if (lastUpdate >= 0 && now - lastUpdate < 1.0) return;
    lastUpdate = now;
    SeasonPassMgr::GetInstance().ShowRemainingTime(label);
}

void SetSpacedText(engine::RichText* label, const char* key) {
    L::SetLocalizedText(label, key);
    // Set for both cases, so a label that had the tighter English spacing goes back to 1.0 after a
    // change of language.
    if (label) label->SetLineSpacing(L::IsEnglish() ? 0.8f : 1.0f);
}

}  // namespace

// --- BuyPassWindowView ---

void BuyPassWindowView::OnInit() {
    BuyPassViewRefs::OnInit();
    BindClose(GetBgCloseGo(), {GetCloseBtn()}, UIId::BuyPass);
    // The handler captures the view itself, so it must not be run after the view is destroyed.
    if (ZEventListener* listener = ZEventListener::Get(GetBuyBtn())) listener->OnClick = [this] { OnBuyClick(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void BuyPassWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    SetSpacedText(GetTopDescTmpu(), "BuyPassTopDesc");
    L::SetLocalizedText(GetBoxTittleTmpu(), "BuyPassBoxTittle");
    SetSpacedText(GetPrivilegeTmpu(), "BuyPassPrivilegeDesc");
    L::SetLocalizedText(GetPrivilege1Tmpu(), "BuyPassPrivilege1Desc");
    // The pass raises the lives cap while the season lasts.
    L::SetLocalizedFormat(GetPrivilege2Tmpu(), "BuyPassPrivilege2Desc", false, GameUtil::PrivilegeMaxLives);
    L::SetLocalizedText(GetPrivilege3Tmpu(), "BuyPassPrivilege3Desc");
}

void BuyPassWindowView::OnOpen() {
    // The price is asked for on each opening instead of being kept from an earlier one.
    L::SetText(GetPriceTmpu(), CommodityInfoMgr::GetInstance().GetPriceText(PayProduct::SeasonPass));
    // Without the reset, reopening within a second of the last write would leave the old time on
    // the label until the next update that is due.
    lastTimeUpdate_ = -1;
    RefreshRemainingTime(GetTimeTmpu(), lastTimeUpdate_);
}

void BuyPassWindowView::OnUpdate() { RefreshRemainingTime(GetTimeTmpu(), lastTimeUpdate_); }

engine::Coroutine BuyPassWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine BuyPassWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void BuyPassWindowView::OnBuyClick() {
    GameUtil::PlayClickFeedback();
    // The pass adds no items: its record's grant is the pass itself (the product's own step).
    PurchaseGrants::Write({PayProduct::SeasonPass, Seller, RewardReason::Season, {}, false});
    // Has to come after Write: OnPaySuccess looks for that record, and finding none it would treat
    // the payment as a restored purchase.
    SDKInterface::GetInstance().Buy(PayProduct::SeasonPass, Source);
}

void BuyPassWindowView::OnPaySuccess(PayProduct product) {
    // Success of another product leaves both the pass and this window as they are.
    if (product != PayProduct::SeasonPass) return;
    // Granting the record turns the pass on through its step; a payment that came without a record
    // of ours (a purchase restored by the store) turns it on here.
    if (!PurchaseGrants::GrantForSeller(product, Seller) && !PurchaseGrants::Read(product))
        SeasonPassMgr::GetInstance().ActivatePass();
    // Reached in all cases: record granted, no record and pass turned on directly, or a record
    // that is still there but was not granted by this call, where the pass is not touched here.
    UIMgr::GetInstance().Close(UIId::BuyPass);
}

// --- SeasonStartWindowView ---

void SeasonStartWindowView::OnInit() {
    SeasonStartViewRefs::OnInit();
    BindClose(GetBgCloseGo(), {GetCloseBtn(), GetContinueBtn()}, UIId::SeasonStart);
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SeasonStartWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    L::SetLocalizedText(GetInfoTmpu(), "SeasonStartInfoDesc");
    L::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    // Reset here and not in an OnOpen, so the countdown is rewritten along with the other texts,
    // even when less than a second has passed.
    lastTimeUpdate_ = -1;
    RefreshRemainingTime(GetTimeTmpu(), lastTimeUpdate_);
}

void SeasonStartWindowView::OnUpdate() { RefreshRemainingTime(GetTimeTmpu(), lastTimeUpdate_); }

engine::Coroutine SeasonStartWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine SeasonStartWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// --- SeasonEndWindowView ---

void SeasonEndWindowView::OnInit() {
    SeasonEndViewRefs::OnInit();
    BindClose(GetBgCloseGo(), {GetCloseBtn(), GetContinueBtn()}, UIId::SeasonEnd);
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SeasonEndWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "SeasonTittle");
    L::SetLocalizedText(GetInfoTmpu(), "SeasonEndInfoDesc");
    L::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
    // The time label holds a fixed text once the season is over, which is why this window has no
    // OnUpdate and keeps no update time.
    L::SetLocalizedText(GetTimeTmpu(), "ActivityFinishDesc");
}

engine::Coroutine SeasonEndWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine SeasonEndWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

}  // namespace game
