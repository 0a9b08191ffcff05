/*
 * Runs the flow both revive windows share and leaves the revive itself to virtual hooks of the
 * concrete window. OnOpen fixes bonusSeconds_ first, because ApplyBonus, the opening fly and a
 * hook such as CoinReviveSeconds read it afterwards. Coins, a finished video and a bought season
 * pass all end in Revive, while giving up walks the hints and then finishes the level once the
 * window has closed. The offer strip and the bonus show are optional parts held by weak
 * references, so their users test them for null.
 */
#include "game/views/level/ReviveWindowView.h"

#include <functional>
#include <string>
#include <vector>

#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/data/AdPolicy.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/ReviveOfferCards.h"
#include "game/views/level/LevelStartViewCommon.h"
#include "game/views/level/TimeUpShow.h"

namespace game {

// The setup is copied, but its keys and paths are plain char pointers that are read again later,
// so they must point at strings that outlive the view, such as literals.
template <class TBase>
ReviveWindowView<TBase>::ReviveWindowView(const ReviveWindowSetup& setup)
    : setup_(setup),
      panels_(setup.Inner, true, 1.0f),
      hints_([](engine::RectTransform* from, engine::RectTransform* to) { return LevelLossPanels::SwapPanels(from, to); }),
      firstPanel_(setup.FirstPanel) {}

template <class TBase>
HorizonScrollWidget* ReviveWindowView<TBase>::OfferStrip() const {
    return offerStrip_.Get();
}

template <class TBase>
TimeUpShow* ReviveWindowView<TBase>::GetTimeUpShow() const {
    return timeUpShow_.Get();
}

// Lets plain click handlers and hooks start a coroutine without awaiting it.
template <class TBase>
void ReviveWindowView<TBase>::RunTask(engine::Coroutine routine) {
    levelwindow::RunTask(std::move(routine));
}

template <class TBase>
void ReviveWindowView<TBase>::Bind(engine::GameObject* node, void (ReviveWindowView::*handler)()) {
    levelwindow::BindClick(node, [this, handler] { (this->*handler)(); });
}

// ---- Life cycle ----

template <class TBase>
void ReviveWindowView<TBase>::OnInit() {
    root_ = this->transform();
    engine::Transform* root = root_.Get();
    // A pure virtual of the concrete window, so it is called here and not in the constructor,
    // where the override can't be reached yet.
    timeTextRect_ = FindTimeTextRect();

    engine::Canvas* canvas = this->GetCanvas();
    if (auto* strip = WidgetFactory::Make<HorizonScrollWidget>(PrefabName::UI_HORIZON_SCROLL_WIDGET, mainRect_.Get(root))) {
        strip->Init(canvas);
        strip->GetRoot()->SetAnchoredPosition({0, -30});
        offerStrip_ = strip;
    }
    panels_.Init(root);
    if (auto* show = WidgetFactory::Make<TimeUpShow>(PrefabName::UI_TIME_UP_SHOW, extraTimePosRect_.Get(root))) {
        // The show gets the window's sorting layer and order so that it can place its own canvas
        // relative to them; without a canvas both start from 0.
        show->Init(canvas ? canvas->SortingLayerIndex() : 0, canvas ? canvas->SortingOrder() : 0, TimeUpShowScale);
        timeUpShow_ = show;
    }

    Bind(closeBtn_.Get(root), &ReviveWindowView::OnGiveUpClick);
    // The free and the coin button share one handler, and the charge is whatever GetRevivePrice
    // returns at the tap.
    Bind(freeBtn_.Get(root), &ReviveWindowView::OnCoinReviveClick);
    Bind(buyBtn_.Get(root), &ReviveWindowView::OnCoinReviveClick);
    Bind(adBtn_.Get(root), &ReviveWindowView::OnVideoReviveClick);
    InitOwn();
    panels_.AddHints(hints_, firstPanel_.Get(root));
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root));
}

template <class TBase>
void ReviveWindowView<TBase>::OnDestroy() {
    panels_.Clear();
    root_.Reset();
    timeTextRect_.Reset();
    offerStrip_.Reset();
    timeUpShow_.Reset();
    firstPanel_.Clear();
    ClearWidgets(mainRect_, festvalRect_, tittleTmpu_, extraTimePosRect_, closeBtn_, buyBtn_, buyTmpu_, adBtn_, freeBtn_,
                 freeTmpu_);
}

template <class TBase>
void ReviveWindowView<TBase>::OnRefreshTexts() {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(tittleTmpu_.Get(root), setup_.TitleKey);
    // The currency icon is an inline sprite tag between the text and the number: for a price of
    // 100 the label reads the buy text, the coin, then 100.
    const std::string buy = FormatComposite("{0}<sprite=\"Coin\" index=0>{1}", LocalizationMgr::GetText(setup_.BuyKey),
                                            MatchMgr::GetInstance().GetRevivePrice());
    LocalizationMgr::SetText(buyTmpu_.Get(root), buy, false, true);
    LocalizationMgr::SetLocalizedText(freeTmpu_.Get(root), "ReviveFree");
    panels_.RefreshTexts(TextKey("ReviveLoseDesc"));
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->RefreshTexts();
}

template <class TBase>
void ReviveWindowView<TBase>::OnOpen() {
    // Read anew on each opening and before ApplyBonus, which lays out the window by this value.
    bonusSeconds_ = PlayerData::GetReviveExtraTime(MatchMgr::GetInstance().GetLevelMode());
    ApplyBonus();
    // A finished fly leaves its label hidden and away from its start, so the show is put back
    // before PlayOpenAnim uses it again.
    if (TimeUpShow* show = timeUpShow_.Get()) show->Reset();
    panels_.Refresh();
    hints_.Reset();
    RefreshButtons();
    BuildOffers();
}

template <class TBase>
void ReviveWindowView<TBase>::RefreshButtons() {
    engine::Transform* root = root_.Get();
    MatchMgr& match = MatchMgr::GetInstance();
    SDKInterface& sdk = SDKInterface::GetInstance();
    // A negative index means the free revive is still there; from 0 up it counts against the video
    // limit below.
    const int paid = match.GetPaidReviveIndex();
    const bool free = paid < 0;
    // The video button needs a paid revive, a loaded video and an index below the configured
    // count. With a count of 2 it shows for index 0 and 1 and hides for 2; with a count of 0 it
    // doesn't show.
    const bool video = !free && sdk.IsVideoReady(setup_.Reason) &&
                       paid <= AdPolicy::GetInstance().GetReviveTimes(setup_.Reason) - 1;
    ShowNode(freeBtn_.Get(root), free);
    ShowNode(buyBtn_.Get(root), !free);
    ShowNode(adBtn_.Get(root), video);

    AttributionEventTracker& attribution = AttributionEventTracker::GetInstance();
    attribution.TrackRepeat("2_revive_page_imp");
    if (video) attribution.TrackRepeat("2_revive_video_button_imp");
    match.CountLoseOffer();
    if (video) {
        const std::string reason(EnumName(setup_.Reason));
        sdk.TrackTA("ad_show_button", [&reason](TaProperties& p) { p.emplace_back("view_reason", engine::Value(reason)); });
    }
}

template <class TBase>
void ReviveWindowView<TBase>::BuildOffers() {
    HorizonScrollWidget* strip = offerStrip_.Get();
    const int minLevel =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"banner_remove_ads", "lv"}).GetInt();
    // Below the configured level no card is made and the banner stays as it is. With a minimum of
    // 5, level 4 hides the strip and level 5 goes on.
    if (LocalStore::GetInt(PrefKey::CurLevel) < minLevel) {
        ShowNode(strip, false);
        return;
    }
    engine::Transform* parent = mainRect_.Get(root_.Get());
    ReviveOfferCards& source = ReviveOfferCards::GetInstance();
    std::vector<IOfferScrollNode*> cards;
    if (SeasonPassMgr::GetInstance().IsSeasonActive() && !LocalStore::GetBool(PrefKey::SeasonPassState))
        if (IOfferScrollNode* pass = source.MakeSeasonPassCard(parent, setup_.CardPlacement, setup_.TrayFull))
            cards.push_back(pass);
    // Keeps the strip at two cards at most: a season-pass card leaves room for one gift, and
    // without it two gifts are asked for. A null from PopGiftCard is skipped, so there can be
    // fewer.
    const int giftSlots = cards.empty() ? 2 : 1;
    for (int slot = 0; slot < giftSlots; ++slot)
        if (IOfferScrollNode* gift = source.PopGiftCard(parent, setup_.CardPlacement)) cards.push_back(gift);
    if (cards.empty() || !strip) {
        ShowNode(strip, false);
        return;
    }
    strip->SetCards(cards);
    ShowNode(strip, true);
    strip->RefreshTexts();
    // The banner gives way just when the strip really shows; the early returns above leave it
    // alone. OnClose brings it back.
    SDKInterface::GetInstance().HideBanner();
}

template <class TBase>
void ReviveWindowView<TBase>::OnUpdate() {
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->Tick();
}

template <class TBase>
void ReviveWindowView<TBase>::OnClose() {
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnClose();
    // Asks the game flow and not the strip, so the banner returns only where the current flow
    // wants one, whether or not this window hid it.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

template <class TBase>
engine::Coroutine ReviveWindowView<TBase>::PlayOpenAnim() {
    co_await BonusTimeFlyRoutine();
}

template <class TBase>
engine::Coroutine ReviveWindowView<TBase>::BonusTimeFlyRoutine() {
    TimeUpShow* show = timeUpShow_.Get();
    engine::RectTransform* target = timeTextRect_.Get();
    // Without bonus seconds or without the show the opening ends at once.
    if (bonusSeconds_ <= 0 || !show) co_return;
    // UI world space is screen space.
    const engine::Vector2 point = target ? target->LocalToScreenPoint({0, 0}) : engine::Vector2{};
    // The callback runs late in the fly, when the view may be gone. The weak reference is tested
    // first, and the raw pointer is used just to reach the virtual hook.
    engine::WeakRef<engine::Component> self(this);
    // Named locals: the compiler mishandles temporaries inside a co_await expression.
    std::function<void()> onArrive = [self, this] {
        if (self) RefreshArrivedTimeText();
    };
    engine::Coroutine fly = show->FlyRoutine(bonusSeconds_, point, std::move(onArrive), target);
    // The opening counts as played when the whole fly has ended, not at the moment the label
    // arrives.
    co_await std::move(fly);
}

// ---- Buttons and events ----

template <class TBase>
void ReviveWindowView<TBase>::CloseSelf() {
    UIMgr::GetInstance().Close(setup_.Window);
}

template <class TBase>
void ReviveWindowView<TBase>::OnGiveUpClick() {
    GameUtil::PlayClickFeedback();
    // While a loss panel is left, the tap is used up by showing it and the level goes on waiting.
    if (hints_.Next()) return;
    RunTask(GiveUpRoutine());
}

template <class TBase>
engine::Coroutine ReviveWindowView<TBase>::GiveUpRoutine() {
    // Both values are copied before the close, because the view and its setup may be destroyed
    // during the wait. After the co_await nothing here may touch a member.
    const UIId window = setup_.Window;
    const bool trayFull = setup_.TrayFull;
    CloseSelf();
    co_await GameFlowUtil::WaitWindowClosed(window);
    MatchMgr::GetInstance().FinishLevel(false, false, trayFull);
}

template <class TBase>
void ReviveWindowView<TBase>::OnCoinReviveClick() {
    GameUtil::PlayClickFeedback();
    MatchMgr& match = MatchMgr::GetInstance();
    // The spend is a negative amount, so a price of 100 adds -100. On failure the shop opens over
    // this window, which stays open for another try.
    if (!PlayerData::AddProp(PropType::Coin, -match.GetRevivePrice(), setup_.SpendReason, false, false)) {
        UIMgr::GetInstance().Open(UIId::Shop, {engine::Value(setup_.ShopPlacement)});
        return;
    }
    PlayerData::AddWinStreakRevive(match.GetLevelMode(), 1);
    const int seconds = CoinReviveSeconds();
    // Logged before the counters rise, so revive_times holds the revives made earlier: with one
    // behind it, the event sends 1 and RevivesUsed then becomes 2. The event reads the price
    // again, so nothing between the charge and this call may change it.
    LogLevelRevive(false, seconds);
    // The lines below still run on this view, so Revive must not destroy it at once. The tray
    // window's version waits a frame before it closes, which also lets the counters rise before
    // play resumes.
    Revive(seconds);
    AttributionEventTracker& attribution = AttributionEventTracker::GetInstance();
    attribution.TrackOnce("1_revive_usecoin_buy");
    attribution.TrackRepeat("2_revive_usecoin_buy");
    ++match.CoinRevives;
    ++match.RevivesUsed;
}

template <class TBase>
void ReviveWindowView<TBase>::OnVideoReviveClick() {
    GameUtil::PlayClickFeedback();
    SDKInterface& sdk = SDKInterface::GetInstance();
    // Asked again at the tap, since the video may have lapsed after the button was shown.
    if (!sdk.IsVideoReady(setup_.Reason)) return;
    AttributionEventTracker::GetInstance().TrackRepeat("2_revive_video_button_click");
    // Just starts the video; the revive is granted in OnVideoAdOver when the report carries this
    // window's reason.
    if (sdk.IsVideoReady(setup_.Reason)) sdk.PlayVideo(setup_.Reason);
}

template <class TBase>
void ReviveWindowView<TBase>::OnVideoAdOver(AdRewardReason reason) {
    if (reason == setup_.Reason) {
        MatchMgr& match = MatchMgr::GetInstance();
        PlayerData::AddWinStreakRevive(match.GetLevelMode(), 1);
        const int seconds = VideoReviveSeconds();
        LogLevelRevive(true, seconds);
        Revive(seconds);
        ++match.VideoRevives;
        ++match.RevivesUsed;
    }
    // Runs for every report, because a card in the strip may be waiting for a reason other than
    // the window's own.
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnAdReward(reason);
}

template <class TBase>
void ReviveWindowView<TBase>::OnPaySuccess(PayProduct product) {
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnPaySuccess(product);
    // The pass gives the same seconds as a coin revive; other products go no further than the
    // strip.
    if (product == PayProduct::SeasonPass) Revive(CoinReviveSeconds());
}

template <class TBase>
void ReviveWindowView<TBase>::OnHorizonScrollEmpty(engine::Component* scroller) {
    HorizonScrollWidget* strip = offerStrip_.Get();
    // The event can come from another scroller, so the strip hides only when it is itself the
    // sender.
    if (strip && scroller == strip) ShowNode(strip, false);
}

template <class TBase>
void ReviveWindowView<TBase>::LogLevelRevive(bool byVideo, int seconds) {
    const MatchMgr& match = MatchMgr::GetInstance();
    const LevelData* level = match.GetLevelData();
    const int reviveType = setup_.ReviveType;
    // The price is sent for a coin revive alone; a video revive reports a cost of 0.
    const int goldCost = byVideo ? 0 : match.GetRevivePrice();
    SDKInterface::GetInstance().TrackTA("level_revive", [&](TaProperties& p) {
        p.emplace_back("revive_type", reviveType);
        match.FillLevelHeadParams(p, level ? level->Id : 0);
        match.FillLevelStockParams(p);
        p.emplace_back("have_gold_count", match.GetGoalCount(""));
        p.emplace_back("have_item_count", match.CountBoardEntities(""));
        p.emplace_back("revive_times", match.RevivesUsed);
        p.emplace_back("gold_cost", goldCost);
        p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
        p.emplace_back("revive_ads", byVideo);
        p.emplace_back("revive_gold", !byVideo);
        p.emplace_back("revive_pop", match.LoseOffers);
        p.emplace_back("add_time", seconds);
        match.FillLevelStreakParams(p);
    });
}

// The member bodies live in this source file, so each base needs its instantiation here. A further
// revive window on a new base won't link without its own line.
template class ReviveWindowView<TimeUpView>;
template class ReviveWindowView<SlotFullView>;

}  // namespace game
