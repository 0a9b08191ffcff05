/*
 * Runs the window that refills lives: OnInit hangs a hidden offer strip on the main rect and wires
 * the buttons, and OnOpen then picks the buttons, the window height and the offer card for this
 * opening. Layout reads whether the strip is active, so it has to run after BuildOffers has shown
 * or hidden it. The coin refill and the video both add lives and end in CloseAndReturn, which uses
 * the opener kept by SetParam. While the window is open OnUpdate keeps the countdown fresh and
 * ticks the strip.
 */
#include "game/shop/BuyLivesWindowView.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferCards.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Accepts a null node and calls SetActive only on a real change, which matters because
// RefreshLives comes through here about ten times a second.
void SetShown(engine::GameObject* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// Wraps the action so that the click feedback plays before it. A button that yields no listener is
// left unwired.
void OnClickOf(engine::GameObject* button, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(button))
        listener->OnClick = [action = std::move(action)] {
            GameUtil::PlayClickFeedback();
            action();
        };
}

}  // namespace

// The base OnInit fills the bindings, so it has to run before any getter is used here. Without a
// strip the window still works; the later methods check strip_ before they use it.
void BuyLivesWindowView::OnInit() {
    BuyLivesViewRefs::OnInit();
    if (auto* strip = WidgetFactory::Make<HorizonScrollWidget>(PrefabName::UI_HORIZON_SCROLL_WIDGET, GetMainRect())) {
        strip->Init(GetCanvas());
        // Below the content.
        engine::RectTransform* rect = engine::RectTransform::Ensure(strip->gameObject());
        // Both anchors sit at the bottom centre, so the strip follows the lower edge when OnOpen
        // switches the main rect between its two heights.
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetAnchoredPosition({0, -30});
        strip->gameObject()->SetActive(false);
        strip_ = strip;
    }
    OnClickOf(GetCloseBtn(), [this] { CloseAndReturn(); });
    // A tap beside the window closes it as the close button does.
    OnClickOf(GetBgCloseGo(), [this] { CloseAndReturn(); });
    OnClickOf(GetCoinBtn(), [this] { BuyLivesWithCoins(); });
    OnClickOf(GetVideoBtn(), [] {
        SDKInterface& sdk = SDKInterface::GetInstance();
        // Readiness is asked again at the tap, since the answer OnOpen used may be out of date by
        // then.
        if (sdk.IsVideoReady(AdRewardReason::add_life)) sdk.PlayVideo(AdRewardReason::add_life);
    });
    // The flow runs on a pooled runner because it has to go on after this window has closed.
    OnClickOf(GetFreeBtn(), [this] { Pool<CoroutineRunner>::Get()->Run(GoFreeLives(), false); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void BuyLivesWindowView::OnDestroy() {
    strip_.Reset();
    BuyLivesViewRefs::OnDestroy();
}

void BuyLivesWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "BuyLivesTittle");
    LocalizationMgr::SetLocalizedText(GetFullTmpu(), "LifeFullDesc");
    LocalizationMgr::SetLocalizedText(GetVideoTmpu(), "BuyLivesFreeButton");
    LocalizationMgr::SetLocalizedText(GetFreeTmpu(), "BuyLivesFreeButton");
    // The amount is taken from RefillCoins, the same constant BuyLivesWithCoins charges, so label
    // and price cannot drift apart.
    LocalizationMgr::SetText(GetCoinTmpu(), LocalizationMgr::GetText("BuyLivesButton") + "<sprite=\"Coin\" index=0>" +
                                                std::to_string(RefillCoins));
    if (HorizonScrollWidget* strip = strip_.Get()) strip->RefreshTexts();
}

void BuyLivesWindowView::SetParam(UIId opener, const std::optional<engine::Args>& rest) {
    opener_ = opener;
    openerArgs_ = rest;
}

void BuyLivesWindowView::OnOpen() {
    const int mails = BackendSession::GetInstance().GetEmailCount(EmailType::TeamGiveLife);
    LocalizationMgr::SetText(GetFreeCountTmpu(), std::to_string(mails));
    const bool ready = SDKInterface::GetInstance().IsVideoReady(AdRewardReason::add_life);
    // Lives sent by team mates take precedence over the video: with 2 mails and a video ready only
    // the free button shows. With neither, both are hidden and the window takes ShortHeight.
    const bool free = mails > 0;
    const bool video = !free && ready;
    SetShown(GetFreeBtn(), free);
    SetShown(GetVideoBtn(), video);
    if (engine::RectTransform* main = GetMainRect())
        main->SetSizeDelta({main->SizeDelta().x, free || video ? TallHeight : ShortHeight});
    RefreshLives();
    if (ready) TrackVideoButtonShown(AdRewardReason::add_life);
    BuildOffers();
    Layout();
}

// Offers the life pack when the player has reached the configured level and the last purchase is
// at least PayLifeRestSeconds, 3 hours, ago. If either test fails or no card can be made, the list
// stays empty and the strip is hidden.
void BuyLivesWindowView::BuildOffers() {
    HorizonScrollWidget* strip = strip_.Get();
    if (!strip) return;
    const int minLevel =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"banner_life", "lv"}).GetInt();
    const double sincePay = (GameUtil::GetNow() - LocalStore::GetDateTime(PrefKey::PayLifeTime)).TotalSeconds();
    std::vector<IOfferScrollNode*> cards;
    if (LocalStore::GetInt(PrefKey::CurLevel) >= minLevel && sincePay >= PayLifeRestSeconds)
        if (PayLifeScrollNode* card = MakePayLifeCard(GetMainRect())) cards.push_back(card);
    if (!cards.empty()) {
        strip->SetCards(cards);
        strip->RefreshTexts();
    }
    SetShown(strip->gameObject(), !cards.empty());
}

void BuyLivesWindowView::Layout() {
    engine::RectTransform* main = GetMainRect();
    if (!main) return;
    HorizonScrollWidget* strip = strip_.Get();
    // Moves the main rect up to make room for the strip below it: a strip 200 high gives (200 +
    // 30) * 0.5 - 50 = 65. With the strip hidden the window goes back to the centre.
    if (strip && strip->gameObject()->ActiveSelf()) {
        const float height = engine::RectTransform::Of(strip->transform())->Size().y;
        main->SetAnchoredPosition({0, (height + 30) * 0.5f - 50});
    } else {
        main->SetAnchoredPosition({0, 0});
    }
}

// The countdown and the full text exclude each other: a recover time of 0 or less counts as full.
void BuyLivesWindowView::RefreshLives() {
    const float recover = LifeManager::GetLifeRecoverTime();
    SetShown(GetTimeTmpu() ? GetTimeTmpu()->gameObject() : nullptr, recover > 0);
    SetShown(GetFullTmpu() ? GetFullTmpu()->gameObject() : nullptr, recover <= 0);
    if (recover > 0) LocalizationMgr::SetText(GetTimeTmpu(), GameUtil::FormatMinSec(recover));
    LocalizationMgr::SetText(GetLifeTmpu(), std::to_string(PlayerData::GetPropCount(PropType::Life)));
}

void BuyLivesWindowView::OnUpdate() {
    const double now = engine::Time::TimeSinceStart();
    // Limits the label work to one refresh per LivesRefreshSeconds instead of one per frame.
    if (now - lastRefresh_ > LivesRefreshSeconds) {
        RefreshLives();
        lastRefresh_ = now;
    }
    if (HorizonScrollWidget* strip = strip_.Get(); strip && strip->gameObject()->ActiveSelf()) strip->Tick();
}

void BuyLivesWindowView::BuyLivesWithCoins() {
    const int max = GameUtil::GetMaxLives();
    const int held = PlayerData::GetPropCount(PropType::Life);
    // Full lives end the purchase before any coins are taken.
    if (held >= max) return;
    // The coins go first, and the lives follow only if that spend succeeds. A refused spend opens
    // the shop and leaves this window open.
    if (!PlayerData::AddProp(PropType::Coin, -RefillCoins, RewardReason::AddLife)) {
        UIMgr::GetInstance().Open(UIId::Shop, {AdPlacement::AddLife});
        return;
    }
    // Fills up to the maximum for one fixed price: holding 2 of 5 adds 3, holding none adds 5.
    PlayerData::AddProp(PropType::Life, max - held, RewardReason::AddLife);
    CloseAndReturn();
}

void BuyLivesWindowView::OnVideoAdOver(AdRewardReason reason) {
    if (reason == AdRewardReason::add_life) {
        PlayerData::AddProp(PropType::Life, 1, RewardReason::VideoAddLife);
        CloseAndReturn();
    }
    // The strip hears of every reward reason, not just the ones this window leaves alone, so its
    // cards can react to their own videos.
    if (HorizonScrollWidget* strip = strip_.Get()) strip->OnAdReward(reason);
}

void BuyLivesWindowView::OnAddProp(PropType type, int /*count*/) {
    if (type == PropType::Life) RefreshLives();
}

void BuyLivesWindowView::OnPaySuccess(PayProduct product) {
    if (HorizonScrollWidget* strip = strip_.Get()) strip->OnPaySuccess(product);
}

void BuyLivesWindowView::OnHorizonScrollEmpty(engine::Component* scroller) {
    HorizonScrollWidget* strip = strip_.Get();
    // The event may come from another scroller, so only this window's own strip is hidden and the
    // window centred again.
    if (!strip || scroller != strip) return;
    SetShown(strip->gameObject(), false);
    Layout();
}

void BuyLivesWindowView::OnClose() {
    if (HorizonScrollWidget* strip = strip_.Get()) strip->OnClose();
}

// Closes first and opens the opener second. With no opener kept it only closes, and an opener
// without arguments gets an empty list.
void BuyLivesWindowView::CloseAndReturn() {
    UIMgr& windows = UIMgr::GetInstance();
    windows.Close(UIId::BuyLives);
    if (opener_ != UIId::None) windows.Open(opener_, openerArgs_.value_or(engine::Args{}));
}

engine::Coroutine BuyLivesWindowView::GoFreeLives() {
    // The background is held from before this window closes until the free-lives window is open,
    // so the hold spans the gap between the two. The opener comes back as well, because
    // CloseAndReturn opens it before the wait.
    UIMgr::GetInstance().HoldBackground = true;
    CloseAndReturn();
    co_await GameFlowUtil::WaitWindowClosed(UIId::BuyLives);
    // Nothing of this window is read after the wait, so the rest does not depend on it still being
    // alive.
    UIMgr& windows = UIMgr::GetInstance();
    windows.Open(UIId::FreeLives, {});
    windows.HoldBackground = false;
}

engine::Coroutine BuyLivesWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine BuyLivesWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

}  // namespace game
