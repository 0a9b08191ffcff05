/*
 * Shows the result of a won level, offers coins for a video and leads the player out. OnOpen
 * chooses between the plain panel and a plate with a swinging pointer, fills in stars, time and
 * offer strip, and then lets LayoutPanel measure what is visible. As the pointer moves,
 * SetPointerAngle turns its angle into currentZone_, which later decides the coins paid in
 * OnVideoAdOver. The continue buttons and the paid award meet in Continue, which starts the next
 * level or falls back to ReturnToMain; the close button goes straight to ReturnToMain.
 */
#include "game/views/level/VictoryWindowView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/data/GameConst.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

// Looks at the node's own active flag only, not at its parents.
bool IsShown(engine::Component* part) { return part && part->gameObject()->ActiveSelf(); }

int MiscInt(std::string_view key) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {key}).GetInt();
}

}  // namespace

// ---- Multiplier plate ----

int VictoryWindowView::GetMultiplierIndex(float angle) {
    // The edges run from high to low, and each zone includes its lower edge but not its upper one.
    // An angle exactly on an edge between two zones therefore belongs to the zone with the smaller
    // index. Angles outside the whole range, and the topmost edge itself, fall through to zone 0.
    for (int i = 0; i < ZoneCount; ++i)
        if (MultiplierZoneEdges[i + 1] <= angle && angle < MultiplierZoneEdges[i]) return i;
    return 0;
}

// An index outside the table gives 0 coins, which AwardRoutine treats as no award and simply
// continues.
int VictoryWindowView::ZoneAward(int zone) {
    return zone >= 0 && zone < ZoneCount ? GameConst::VictoryCoinBar[static_cast<size_t>(zone)] : 0;
}

void VictoryWindowView::SetPointerAngle(float angle) {
    if (engine::RectTransform* spin = spinRect_.Get(root_.Get())) spin->SetLocalEulerAngles({0, 0, angle});
    const int zone = GetMultiplierIndex(angle);
    // The tween calls this on its updates, so the label and the highlights are rewritten only when
    // the pointer crosses into another zone.
    if (zone == currentZone_) return;
    // Has to be set before RefreshAwardCoins, which reads the zone from this member.
    currentZone_ = zone;
    RefreshAwardCoins();
    HighlightMultiplier(zone);
}

void VictoryWindowView::RefreshAwardCoins() {
    if (currentZone_ < 0 || currentZone_ >= ZoneCount) return;
    if (engine::RichText* label = awardCoinTmpu_.Get(root_.Get())) label->SetText(std::to_string(ZoneAward(currentZone_)));
}

void VictoryWindowView::HighlightMultiplier(int zone) {
    for (int i = 0; i < ZoneCount; ++i) {
        ShowNode(fans_[static_cast<size_t>(i)].Get(), i == zone);
        ShowNode(lights_[static_cast<size_t>(i)].Get(), i == zone);
    }
}

void VictoryWindowView::StartPointerSwing() {
    // Ends a swing already running, so two endless tweens never drive the same pointer.
    StopPointer();
    engine::RectTransform* spin = spinRect_.Get(root_.Get());
    // The swing starts from the angle the pointer has now, brought into the range from 0 up to but
    // not including 360: -30 becomes 330 and 360 becomes 0.
    float start = spin ? spin->LocalEulerAngles().z : 0.0f;
    while (start < 0) start += 360.0f;
    while (start >= 360.0f) start -= 360.0f;
    auto swing = engine::Tweens::To([start] { return start; }, [this](float angle) { SetPointerAngle(angle); },
                                    -SwingAngle, SwingSeconds);
    swing->SetEase(engine::Ease::InOutCubic);
    pointerSequence_ = engine::Tweens::CreateSequence();
    pointerSequence_->Append(swing);
    // Loops without end, going back and forth between the start angle and -SwingAngle, until
    // StopPointer kills it.
    pointerSequence_->SetLoops(-1, engine::LoopType::Yoyo);
    // The window's end stops the swing before its setter could reach a destroyed view.
    pointerSequence_->SetTarget(this);
}

// Can be called repeatedly or before any swing began. Resetting the pointer also turns later
// PausePointer calls into no-ops, so a cancelled video cannot restart a stopped swing.
void VictoryWindowView::StopPointer() {
    if (pointerSequence_) pointerSequence_->Kill();
    pointerSequence_.reset();
}

void VictoryWindowView::PausePointer(bool pause) {
    if (!pointerSequence_) return;
    if (pause) pointerSequence_->Pause();
    else pointerSequence_->Play();
}

// False for a paused swing as well as for a missing one.
bool VictoryWindowView::IsPointerSwinging() const { return pointerSequence_ && pointerSequence_->IsPlaying(); }

// ---- Leaving ----

void VictoryWindowView::PlaySuccessInterstitial() { SDKInterface::GetInstance().PlayInterstitial(LevelResult::success); }

void VictoryWindowView::Continue() {
    MatchMgr& match = MatchMgr::GetInstance();
    // The next level follows directly only in normal mode and below the configured level. With a
    // limit of 20, a LevelBefore of 19 stays in play and 20 goes back to the main screen.
    const bool nextInPlace = match.GetLevelMode() == LevelMode::Normal && PlayerData::LevelBefore < MiscInt("victory_quit_lv");
    // Without a life or the next level's data the player would be left on a finished board.
    if (nextInPlace && match.CanStartLevel(-1)) {
        UIMgr::GetInstance().Close(UIId::Victory);
        levelwindow::RunTask(match.StartNormalLevel(true, -1, std::nullopt));
        return;
    }
    ReturnToMain();
}

void VictoryWindowView::ReturnToMain() { levelwindow::RunTask(ReturnToMainRoutine(CheckLava)); }

engine::Coroutine VictoryWindowView::ReturnToMainRoutine(bool lavaAdvanced) {
    // The lava window opens only if the stored stage differs from the one remembered before the
    // win. In that case the routine ends here and does not change the game state itself.
    if (lavaAdvanced && PlayerData::LavaStageBefore != LocalStore::GetInt(PrefKey::LavaActivityStage)) {
        UIMgr::GetInstance().Open(UIId::LavaActivity, {LavaActivityMode::Win});
        co_return;
    }
    GameFlow::ChangeState(GameState::Main, {});
}

// Takes a weak reference because the view may be destroyed while the awards window is open. After
// the wait, the view is used only if it still exists.
engine::Coroutine VictoryWindowView::AwardRoutine(engine::WeakRef<VictoryWindowView> self, int coins) {
    if (coins > 0) {
        // The coins are booked before the awards window opens, so they are kept whatever happens
        // to either window during the wait.
        PlayerData::AddProp(PropType::Coin, coins, RewardReason::VictoryAward);
        auto awards = std::make_shared<const std::vector<PropConfig>>(std::vector<PropConfig>{{PropType::Coin, coins}});
        UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(awards)});
        co_await GameFlowUtil::WaitWindowClosed(UIId::Awards);
    }
    if (VictoryWindowView* view = self.Get()) view->Continue();
}

// ---- Events ----

void VictoryWindowView::OnVideoAdOver(AdRewardReason reason) {
    // OnAwardVideoClick paused the pointer, so currentZone_ still names the zone the player saw
    // when asking for the video. The amount is read now and passed by value, so later pointer
    // moves cannot change it.
    if (reason == VideoReason)
        levelwindow::RunTask(AwardRoutine(engine::WeakRef<VictoryWindowView>(this), ZoneAward(currentZone_)));
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnAdReward(reason);
}

void VictoryWindowView::OnVideoAdCancel(AdRewardReason reason) {
    // Only a cancel of this window's own video lets the pointer swing on; cancels for other
    // reasons are ignored.
    if (reason == VideoReason) PausePointer(false);
}

void VictoryWindowView::OnPaySuccess(PayProduct product) {
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnPaySuccess(product);
}

void VictoryWindowView::OnHorizonScrollEmpty(engine::Component* scroller) {
    HorizonScrollWidget* strip = offerStrip_.Get();
    // The event names the scroller that ran empty, so one coming from another strip must not hide
    // this one.
    if (!strip || scroller != strip) return;
    ShowNode(strip, false);
    LayoutPanel();
}

// ---- Buttons ----

void VictoryWindowView::LeaveWithInterstitial() {
    GameUtil::PlayClickFeedback();
    // The flag splits the interstitial between two moments: when set it plays on a leaving click,
    // otherwise PlayOpenAnim plays it after the opening animation.
    if (interstitialOnClick_) PlaySuccessInterstitial();
}

void VictoryWindowView::OnContinueClick() {
    LeaveWithInterstitial();
    Continue();
}

void VictoryWindowView::OnPlateContinueClick() {
    GameUtil::PlayClickFeedback();
    // Unlike the video button, which only pauses, this ends the swing for good, because the player
    // gives up the multiplier.
    StopPointer();
    if (interstitialOnClick_) PlaySuccessInterstitial();
    Continue();
}

void VictoryWindowView::OnCloseClick() {
    LeaveWithInterstitial();
    ReturnToMain();
}

void VictoryWindowView::OnAwardVideoClick() {
    GameUtil::PlayClickFeedback();
    // Paused rather than stopped, so that a cancelled video can resume the swing from the same
    // spot.
    PausePointer(true);
    SDKInterface::GetInstance().PlayVideo(VideoReason);
}

void VictoryWindowView::Bind(engine::GameObject* node, void (VictoryWindowView::*handler)()) {
    levelwindow::BindClick(node, [this, handler] { (this->*handler)(); });
}

// ---- Layout ----

void VictoryWindowView::LayoutPanel() {
    engine::Transform* root = root_.Get();
    engine::RectTransform* top = topRect_.Get(root);
    engine::RectTransform* star = starRect_.Get(root);
    engine::RectTransform* main = mainRect_.Get(root);
    // These three parts are required; if one is missing the panel keeps its previous layout.
    if (!top || !star || !main) return;
    top->SetAnchoredPosition({0, 0});
    star->SetAnchoredPosition({0, -100});
    // The star block sits 100 below the top, so the used height is its own plus 100. With a star
    // block of 400 and a lower block of 300, the lower block goes to -500 and the panel becomes
    // 800 high. With no lower block it stays at 500.
    float y = star->Size().y + 100;
    engine::RectTransform* awards = awardsAndTimeRect_.Get(root);
    engine::RectTransform* plate = plateRect_.Get(root);
    // Visibility decides which block is measured, so the show and hide calls must come before this
    // layout. If both were visible, the awards block would win.
    engine::RectTransform* below = IsShown(awards) ? awards : IsShown(plate) ? plate : nullptr;
    if (below) {
        below->SetAnchoredPosition({0, -y});
        y += below->Size().y;
    }
    main->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, y);
    main->SetAnchoredPosition({0, 0});
}

void VictoryWindowView::LayoutTimeLeft() {
    engine::Transform* root = root_.Get();
    engine::RichText* text = timeLeftTmpu_.Get(root);
    engine::RectTransform* clock = clockRect_.Get(root);
    if (!text || !clock) return;
    // The text must be set before its preferred size is read, because the row is centred on the
    // measured width.
    text->SetText(GameUtil::FormatMinSec(MatchMgr::GetInstance().TimeLeft()));
    engine::RectTransform* textRect = engine::RectTransform::Ensure(text->gameObject());
    const float tw = text->PreferredWidth();
    const float th = text->PreferredHeight();
    textRect->SetSizeDelta({tw, th});
    // The clock's size does not include its scale, so the scale is applied here to get the width
    // it really covers.
    const float cw = clock->Size().x * clock->LocalScale().x;
    // This is the left end of the row of clock, gap and text, centred on 0. With a text of 80, a
    // clock of 40 and a gap of 10 it is -65; the clock's centre lands at -45 and the text's at 25,
    // so the row ends at 65.
    const float a = -(tw + cw + TimeGap) / 2;
    clock->SetAnchoredPosition({a + cw / 2, 0});
    textRect->SetAnchoredPosition({a + cw + TimeGap + tw / 2, 0});
}

void VictoryWindowView::ShowStars(int won) {
    // With 2 stars won, indexes 0 and 1 turn white and the rest take the StarNotWon colour. All
    // stars are recoloured, so nothing remains from an earlier opening.
    for (int i = 0; i < StarCount; ++i)
        if (engine::Image* star = stars_[static_cast<size_t>(i)].Get())
            star->SetColor(i < won ? engine::Color::White() : StarNotWon);
}

// ---- Offer strip ----

VictoryWindowView::OfferCardMaker& VictoryWindowView::RemoveAdsCardMaker() {
    static OfferCardMaker maker;
    return maker;
}

void VictoryWindowView::SetRemoveAdsCardMaker(OfferCardMaker maker) { RemoveAdsCardMaker() = std::move(maker); }

bool VictoryWindowView::ShowOfferCard() {
    HorizonScrollWidget* strip = offerStrip_.Get();
    const int giftLevel =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"banner_revive", "lv"}).GetInt();
    IOfferScrollNode* card = nullptr;
    // The conditions are tested from left to right and the maker runs last, so no card is built
    // for a player below the gift level or with ads removed.
    if (strip && RemoveAdsCardMaker() && LocalStore::GetInt(PrefKey::CurLevel) >= giftLevel &&
        !SDKInterface::GetInstance().IsAdsRemoved())
        card = RemoveAdsCardMaker()(mainRect_.Get(root_.Get()));
    if (card) strip->SetCards({card});
    // Also hides the strip when there is no card, so a card from an earlier opening does not stay
    // visible.
    ShowNode(strip, card != nullptr);
    return card != nullptr;
}

// ---- Life cycle ----

void VictoryWindowView::OnInit() {
    root_ = transform();
    engine::Transform* root = root_.Get();
    engine::RectTransform* main = mainRect_.Get(root);
    if (auto* strip = WidgetFactory::Make<HorizonScrollWidget>(PrefabName::UI_HORIZON_SCROLL_WIDGET, main)) {
        strip->Init(GetCanvas());
        // Hung below the panel, whose height follows what it shows.
        engine::RectTransform* rect = engine::RectTransform::Ensure(strip->gameObject());
        rect->SetAnchorMin({0.5f, 0});
        rect->SetAnchorMax({0.5f, 0});
        rect->SetAnchoredPosition({0, -30});
        ShowNode(strip, false);
        offerStrip_ = strip;
    }
    engine::GameObject* rootGo = gameObject();
    for (int i = 0; i < ZoneCount; ++i) {
        // Node names count from 1 while the arrays count from 0: index 0 takes fan1_go, light_1_go
        // and award_coin_1_tmpu.
        const std::string n = std::to_string(i + 1);
        fans_[static_cast<size_t>(i)] = engine::FindNode(rootGo, "main_rect/plate_rect/plate/fan" + n + "_go");
        lights_[static_cast<size_t>(i)] = engine::FindNode(rootGo, "main_rect/plate_rect/plate/light_" + n + "_go");
        engine::GameObject* award = engine::FindNode(rootGo, "main_rect/plate_rect/plate/award_coin_" + n + "_tmpu");
        if (auto* label = award ? award->GetOrAddComponent<engine::RichText>() : nullptr)
            label->SetText(std::to_string(ZoneAward(i)));
    }
    for (int i = 0; i < StarCount; ++i) {
        engine::GameObject* star =
            engine::FindNode(rootGo, "main_rect/star_rect/stars_bg/star_" + std::to_string(i + 1) + "_img");
        // A missing star leaves an empty reference, which ShowStars skips.
        stars_[static_cast<size_t>(i)] = star ? star->GetComponent<engine::Image>() : nullptr;
    }
    GameUtil::AddFestivalDecoration(festvalRect_.Get(root));
    Bind(closeBtn_.Get(root), &VictoryWindowView::OnCloseClick);
    Bind(continueBtn_.Get(root), &VictoryWindowView::OnContinueClick);
    Bind(plateContinueBtn_.Get(root), &VictoryWindowView::OnPlateContinueClick);
    Bind(adBtn_.Get(root), &VictoryWindowView::OnAwardVideoClick);
}

void VictoryWindowView::OnDestroy() {
    // Comes first because the swing's setter uses root_ and the widgets that are released below.
    StopPointer();
    root_.Reset();
    offerStrip_.Reset();
    for (auto& fan : fans_) fan.Reset();
    for (auto& light : lights_) light.Reset();
    for (auto& star : stars_) star.Reset();
    ClearWidgets(mainRect_, topRect_, tittleTmpu_, closeBtn_, starRect_, clockRect_, timeLeftTmpu_, winStreakStageGo_,
                 festvalRect_, awardsAndTimeRect_, continueBtn_, continueTmpu_, plateRect_, spinRect_, plateContinueBtn_,
                 plateContinueTmpu_, adBtn_, awardCoinTmpu_);
}

void VictoryWindowView::OnRefreshTexts() {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(tittleTmpu_.Get(root), "VictoryTittle");
    LocalizationMgr::SetLocalizedText(continueTmpu_.Get(root), "ContinueButton");
    LocalizationMgr::SetLocalizedText(plateContinueTmpu_.Get(root), "ContinueButton");
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->RefreshTexts();
}

void VictoryWindowView::OnOpen() {
    engine::Transform* root = root_.Get();
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_VICTORY_STAR, GameUtil::ClickSoundGuard, 1.0f);
    // Read anew on each opening and kept in a member, because the opening animation and the
    // leaving buttons must agree on who plays the interstitial.
    interstitialOnClick_ =
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {"play_interstitial_on_click"}).GetBool();

    SDKInterface& sdk = SDKInterface::GetInstance();
    // Decided once per opening: round mode, or a video that is not ready, gets the plain panel.
    // The two blocks are then switched as opposites, so only one takes space in the layout.
    const bool plate = MatchMgr::GetInstance().GetLevelMode() != LevelMode::Round && sdk.IsVideoReady(VideoReason);
    if (plate)
        sdk.TrackTA("ad_show_button", [](TaProperties& properties) {
            properties.emplace_back("view_reason", engine::Value(std::string(EnumName(VideoReason))));
        });
    ShowNode(awardsAndTimeRect_.Get(root), !plate);
    ShowNode(plateRect_.Get(root), plate);
    if (plate) {
        // Places the pointer at one end first, since StartPointerSwing takes its start from the
        // current angle. It also sets the zone and its coin text before the first tween update.
        SetPointerAngle(SwingAngle);
        StartPointerSwing();
    }

    ShowStars(MatchMgr::GetInstance().Stars());
    LayoutTimeLeft();
    const bool card = ShowOfferCard();
    ShowNode(winStreakStageGo_.Get(root), false);
    // Runs after the blocks have been switched, as it measures only what is shown. The offer strip
    // is anchored to the panel's bottom edge and moves with the new height.
    LayoutPanel();
    // The banner gives way only when an offer card is shown; OnClose may bring it back.
    if (card) sdk.HideBanner();
    // The task notices a win reached wait for this window, in this order.
    for (MissionTaskKind kind : {MissionTaskKind::Win, MissionTaskKind::WinHard, MissionTaskKind::WinSuperHard,
                                 MissionTaskKind::WinFirst, MissionTaskKind::WinStreak})
        MissionPursuitMgr::GetInstance().PostPendingNotices(kind);
}

void VictoryWindowView::OnClose() {
    StopPointer();
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->OnClose();
    // Depends on the banner state held by GameFlow, not on whether this window hid the banner.
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void VictoryWindowView::OnUpdate() {
    if (HorizonScrollWidget* strip = offerStrip_.Get()) strip->Tick();
}

engine::Coroutine VictoryWindowView::PlayOpenAnim() {
    co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get()));
    // The counterpart of the check in the leaving buttons: with the flag off, the interstitial
    // waits for the opening animation to finish so that it does not cut into it.
    if (!interstitialOnClick_) PlaySuccessInterstitial();
}

engine::Coroutine VictoryWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get())); }

}  // namespace game
