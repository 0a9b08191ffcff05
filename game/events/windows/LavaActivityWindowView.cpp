/*
 * Drives a scrolling map of stones over which a crowd of portraits moves stage by stage. OnInit
 * builds the parts once; OnOpen measures the view, shows the stage in PlayerData::LavaStageBefore
 * and starts RunOpenFlow, which plays the stage animation or, on a first normal visit, a guide of
 * three taps. The stored stage is where the run stands now, and LavaStageBefore catches up once
 * the change has been shown or skipped. openGen_ rises on open, close and destroy, so an open flow
 * that wakes later can tell that its opening is over and stop.
 */
#include "game/events/windows/LavaActivityWindowView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/MissionPursuitNodes.h"
#include "game/meta/LavaMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using L = LocalizationMgr;

constexpr float CounterEffectScale = 80;
// Added to the window's sorting order for the overlay canvas, with the counter effects one higher:
// a window at 100 gives 110 and 111.
constexpr int OverlayOrderLift = 10;

int StoredStage() { return LocalStore::GetInt(PrefKey::LavaActivityStage); }

// The parameter is copied into a shared payload, so callers can pass a local that ends with their
// own call.
void OpenBubble(const ShowBubbleParam& param) {
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

// The handler is assigned, not added, so a second call for the same node replaces the first.
void SetClick(engine::GameObject* node, std::function<void()> click) {
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(click);
}

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void SetScale(engine::Component* part, float s) {
    if (part) part->transform()->SetLocalScale(Uniform(s));
}

std::string CountText(int n, int of) { return FormatComposite("{0}/{1}", n, of); }

}  // namespace

// ---- set-up ----

void LavaActivityWindowView::OnInit() {
    LavaActivityViewRefs::OnInit();
    if (engine::RectTransform* main = GetMainRect()) {
        // The map gets a canvas with its own sorting so that it can be drawn above the window's.
        // It stays off until OnOpen has copied the window's layer and raised its order.
        auto* overlay = main->gameObject()->GetOrAddComponent<engine::Canvas>();
        overlay->SetOverrideSorting(true);
        overlay->SetEnabled(false);
        overlay_ = overlay;
    }
    // One group on the portrait layer lets FadeInPortraits fade the whole crowd with a single
    // alpha.
    if (engine::RectTransform* layer = GetPlayerRect()) portraitGroup_ = layer->gameObject()->GetOrAddComponent<engine::CanvasGroup>();

    SetClick(GetInfoBtn(), [this] { OnInfoClick(); });
    SetClick(GetCloseBtn(), [this] { OnCloseClick(); });
    SetClick(GetBgCloseGo(), [this] { OnTapToContinue(); });
    SetClick(GetTreasureClickGo(), [this] { ShowAwardHint(); });
    if (engine::RectTransform* guide = GetGuideClickRect()) SetClick(guide->gameObject(), [this] { OnGuideClick(); });

    // The slots start as null so that index i keeps meaning stone i even when one of the rects is
    // missing.
    stones_.assign(Stones, nullptr);
    for (int i = 0; i < Stones; ++i) {
        engine::RectTransform* rect = StoneRectOf(i);
        // The stone's part is added here, so the template loads without the lava parts registered.
        LavaStoneNode* stone = rect ? rect->gameObject()->GetOrAddComponent<LavaStoneNode>() : nullptr;
        if (!stone) continue;
        stone->Init();
        stones_[static_cast<std::size_t>(i)] = stone;
        ZEventListener* listener = ZEventListener::Get(rect->gameObject());
        listener->OnClick = [this, i] { ShowStoneHint(i); };
        // The stone's listener receives drags that begin on it, so they are passed on; otherwise
        // the map could not be scrolled from a stone.
        GameUtil::ForwardDragToScroll(listener, GetScrollViewSr());
    }

    if (engine::RichText* pot = GetAwardCountTmpu()) pot->SetText(PotText);

    engine::Canvas* overlay = overlay_.Get();
    // Both effects are spawned once, live as long as the view and go back to the particle manager
    // in OnDestroy. In between ShowCounterEffect just switches them on and off.
    levelEffect_ = SpawnCanvasEffect(PrefabName::EFFECT_HUOSHAN_GUANKA, overlay, GetLevelEffectPosRect(), CounterEffectScale);
    playerEffect_ = SpawnCanvasEffect(PrefabName::EFFECT_HUOSHAN_GUANKA, overlay, GetPlayerEffectPosRect(), CounterEffectScale);
}

void LavaActivityWindowView::OnDestroy() {
    if (stageSequence_) stageSequence_->Kill();  // nothing of it plays on a view being torn down
    stageSequence_.reset();
    if (scrollTween_) scrollTween_->Kill();
    scrollTween_.reset();
    // A flow still waiting sees the new number at its next check and stops.
    ++openGen_;
    // Needs the bound rects to put lifted parts back, so it runs before the base clears the
    // bindings.
    EndGuide();
    for (auto* effect : {&levelEffect_, &playerEffect_})
        if (*effect && (*effect)->GetTransform()) ParticleMgr::GetInstance().Recycle(*effect);
    levelEffect_.reset();
    playerEffect_.reset();
    stones_.clear();
    portraits_.clear();
    survivors_.clear();
    eliminated_.clear();
    LavaActivityViewRefs::OnDestroy();
}

void LavaActivityWindowView::OnSetUISize() {
    // The rest position is kept in a field because SlideInInfo moves the panel away and animates
    // it back; reading it from the panel in mid-slide would give a wrong target.
    infoRestPos_ = {0, -GetTopSafeOffset()};
    if (engine::RectTransform* info = GetInfoRect()) info->SetAnchoredPosition(infoRestPos_);
    if (engine::RichText* tap = GetBgCloseTmpu()) tap->rectTransform()->SetAnchoredPosition({0, GetBottomSafeOffset()});
}

void LavaActivityWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "LavaTittle");
    RefreshRemainingLevels();
    L::SetLocalizedText(GetWinDescTmpu(), "LavaActivityWinDesc");
    L::SetLocalizedText(GetLevelsDescTmpu(), "LavaActivityLevelDesc");
    L::SetLocalizedText(GetPlayersDescTmpu(), "LavaActivityPlayerDesc");
    L::SetLocalizedText(GetAwardDescTmpu(), "LavaAwardDesc");
    L::SetLocalizedText(GetInfoFailDescTmpu(), "LavaActivityFailDesc");
    L::SetLocalizedText(GetBgCloseTmpu(), "TapToContinue");
}

void LavaActivityWindowView::RefreshRemainingLevels() {
    // Counts from the stored stage, not from the one still shown: if Levels is 7 and two stages
    // are done, the text says 5.
    L::SetLocalizedFormat(GetNormalDescTmpu(), "LavaActivityDesc", false, Levels - StoredStage());
}

// ---- open and close ----

void LavaActivityWindowView::OnOpen() {
    // The new number outdates the flow of an earlier opening, and its sequence is ended next, so
    // neither interferes with the state set up below.
    ++openGen_;
    KillStageSequence();
    if (engine::Canvas* overlay = overlay_.Get()) {
        if (engine::Canvas* window = GetCanvas()) {
            // Taken over at each open, since the window may be sorted differently from one opening
            // to the next.
            overlay->SetSortingLayerName(window->SortingLayerName());
            overlay->SetSortingOrder(window->SortingOrder() + OverlayOrderLift);
        }
        overlay->SetEnabled(true);
        for (auto* effect : {&levelEffect_, &playerEffect_})
            if (*effect) {
                (*effect)->SetSortingLayer(overlay->SortingLayerIndex());
                (*effect)->SetSortingOrder(overlay->SortingOrder() + 1);
            }
    }

    // The map picture is laid out for a 1080-wide screen and scaled to the view's width; the info
    // panel's height stays unscaled above it.
    auto* root = engine::RectTransform::Of(transform());
    const engine::Vector2 view = root ? root->GetRect().Size() : engine::Vector2{0, 0};
    viewWidth_ = view.x;
    viewHeight_ = view.y;
    mapScale_ = viewWidth_ / DesignWidth;
    const float infoHeight = GetInfoRect() ? GetInfoRect()->GetRect().Size().y : 0;
    const float bgHeight = GetBgRect() ? GetBgRect()->GetRect().Size().y : 0;
    if (engine::RectTransform* bg = GetBgRect()) bg->SetLocalScale({mapScale_, mapScale_, 1});
    // The info height is taken out of the picture's height before scaling and added back unscaled.
    // With a scale of 0.5, a picture of 3000, an info panel of 400 and no top inset the content is
    // 400 + 0.5 * 2600 = 1700 high.
    contentHeight_ = GetTopSafeOffset() + infoHeight + mapScale_ * (bgHeight - infoHeight);
    if (engine::RectTransform* content = GetContentRect()) content->SetSizeDelta({720, contentHeight_});

    // shown is the stage the player last saw, stage the one reached by now. The map is set up for
    // shown, and the animation then makes the step.
    const int shown = PlayerData::LavaStageBefore;
    const int stage = StoredStage();
    // A duration of -1 takes the branch that sets the position at once, so the map opens on the
    // shown stone without a scroll.
    Pool<CoroutineRunner>::Get()->Run(ScrollTo(shown, -1), false);

    if (engine::RectTransform* info = GetInfoRect()) info->SetAnchoredPosition(infoRestPos_);
    // The normal panel serves both Normal and Win with different descriptions. The tap-to-continue
    // layer is left out in Normal, where a stray tap on it would leave the map.
    ShowNode(GetInfoNormalRect(), Mode != LavaMapMode::Fail);
    ShowNode(GetNormalDescTmpu(), Mode == LavaMapMode::Normal);
    ShowNode(GetInfoBtn(), Mode == LavaMapMode::Normal);
    ShowNode(GetWinDescTmpu(), Mode == LavaMapMode::Win);
    ShowNode(GetInfoFailRect(), Mode == LavaMapMode::Fail);
    ShowNode(GetBgCloseGo(), Mode != LavaMapMode::Normal);
    if (Mode == LavaMapMode::Normal) RefreshRemainingLevels();

    SetLevelCount(shown);
    SetPlayerCount(PlayerData::GetLavaStageMember(shown));
    RefreshStones(shown);
    ShowCounterEffect(false, false);
    ShowCounterEffect(true, false);

    int count = GetShownPortraitCount(stage);
    // A win needs portraits to lose. The count starts from what the new stage shows, and the extra
    // ones are those PlayStageAnimation drops when the stored stage is one past the shown stage.
    if (Mode == LavaMapMode::Win) count += LostShowPlayerStandard;
    // Comes before the placing, because portrait j is filled from entry j of this data.
    PlayerData::FillLavaShowData(count);
    PlaceStagePortraits(shown, count);

    // Scale 0 hides the text until PopTapToContinue brings it in.
    SetScale(GetBgCloseTmpu(), 0);
    if (portraitGroup_) portraitGroup_->SetAlpha(1);
    // Moving each one to the front of the sibling list in turn reverses their order: portrait 0
    // ends up last of them and is drawn over the others.
    for (LavaPlayer* portrait : portraits_)
        if (portrait) portrait->transform()->SetAsFirstSibling();

    // A negative time makes the OnUpdate call below refresh the countdown at once instead of
    // waiting out the second.
    lastCountdown_ = -1;
    OnUpdate();
    Pool<CoroutineRunner>::Get()->Run(RunOpenFlow(), false);

    // Remembers whether a banner was there, so OnClose brings back only one that this window hid.
    bannerHidden_ = GameFlow::BannerShown();
    if (bannerHidden_) SDKInterface::GetInstance().HideBanner();
}

void LavaActivityWindowView::OnClose() {
    ++openGen_;  // the open flow and its scrolls stop
    if (scrollTween_) scrollTween_->Kill();
    scrollTween_.reset();
    EndGuide();
    if (engine::Canvas* overlay = overlay_.Get()) overlay->SetEnabled(false);
    if (bannerHidden_) SDKInterface::GetInstance().ShowBanner();
    bannerHidden_ = false;
}

void LavaActivityWindowView::OnUpdate() {
    const double now = engine::Time::TimeSinceStart();
    if (lastCountdown_ >= 0 && now - lastCountdown_ < 1.0) return;
    lastCountdown_ = now;
    GameUtil::SetCountdownText(GetTimeLeftTmpu(), static_cast<float>(LavaMgr::GetInstance().GetRemainingTime().TotalSeconds()));
}

// Leaves the map as the close button does, without the click feedback. RunOpenFlow locks the back
// key while the guide runs.
bool LavaActivityWindowView::OnBackKey() {
    LeaveMap();
    return true;
}

void LavaActivityWindowView::LeaveMap() {
    // A win goes on to the Main state; the other modes just close the window.
    if (Mode == LavaMapMode::Win) GameFlow::ChangeState(GameState::Main, {});
    else UIMgr::GetInstance().Close(UIId::LavaActivity);
}

void LavaActivityWindowView::OnInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::LavaIntro, {});
}

void LavaActivityWindowView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    LeaveMap();
}

// Cuts a running animation short. Up to the last stage but one the map is left at once. After the
// final level it stays open: ending the sequence ends the wait in RunOpenFlow, which then opens
// the completion window.
void LavaActivityWindowView::OnTapToContinue() {
    KillStageSequence();
    // The step counts as seen even when the animation was skipped, so the next open starts from
    // the stored stage.
    PlayerData::LavaStageBefore = StoredStage();
    if (StoredStage() <= Levels - 1) LeaveMap();
}

// ---- the open flow and the guide ----

engine::Coroutine LavaActivityWindowView::RunOpenFlow() {
    // The coroutine can outlast both the view and this opening. After every wait current() has to
    // give a view again before a member is touched.
    engine::WeakRef<LavaActivityWindowView> self(this);
    const int gen = openGen_;
    auto current = [self, gen] {
        LavaActivityWindowView* view = self.Get();
        return view && view->openGen_ == gen ? view : nullptr;
    };
    ++openFlows_;
    // Lowers openFlows_ on every way out, each co_return included, and also if the coroutine is
    // destroyed while suspended. The reference is weak because the view may be gone by then.
    struct Done {
        engine::WeakRef<LavaActivityWindowView> self;
        ~Done() {
            if (LavaActivityWindowView* view = self.Get()) --view->openFlows_;
        }
    } done{self};

    if (Mode != LavaMapMode::Normal) {
        PlayStageAnimation(Mode == LavaMapMode::Win);
        if (stageSequence_) {
            // The flow holds its own pointer for the check, since the sequence's OnComplete clears
            // stageSequence_.
            engine::SequencePtr sequence = stageSequence_;
            std::function<bool()> ended = [sequence] { return !sequence->IsActive(); };
            co_await engine::WaitUntil(std::move(ended));
        }
        LavaActivityWindowView* view = current();
        if (!view) co_return;
        // A stage past Levels - 1 means the run is complete: if Levels is 7, stage 7 opens the
        // completion window and stage 6 does not. It gets its own runner, so this flow can end
        // here.
        if (StoredStage() > Levels - 1) Pool<CoroutineRunner>::Get()->Run(view->RunCompletion(), false);
        PlayerData::LavaStageBefore = StoredStage();
        co_return;
    }
    if (LocalStore::GetBool(PrefKey::LavaActivityGuideState)) {
        // Outside Win and Fail there is no step to animate, so the shown stage simply catches up.
        PlayerData::LavaStageBefore = StoredStage();
        co_return;
    }

    // The first look at the map: marked as shown before it starts, so it never comes back.
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, true);
    guideRunning_ = true;
    // Back would leave the map in the middle of the guide; EndGuide releases the key again.
    UIMgr::GetInstance().SetBackKeyLocked(true);
    engine::RectTransform* dimRect = GetGuideShowRect();
    auto* dim = dimRect ? dimRect->gameObject()->GetComponent<engine::Image>() : nullptr;
    ShowNode(dimRect, true);
    ShowNode(GetGuideClickRect(), true);
    if (dim) dim->SetAlpha(0);
    Lift(GetStone0Rect());
    Lift(GetPlayerRect());
    // Taps are held off while the dim fades in, so none can end the first step before its hint
    // shows. inputBlocked_ records the block so that it is undone once, here or in EndGuide.
    if (UIRoot* ui = UIRoot::GetInstance()) {
        ui->BlockInput();
        inputBlocked_ = true;
    }
    if (dim) {
        engine::TweenPtr fade = engine::Tweens::Fade(dim, GuideDimAlpha, 0.5f)->SetEase(engine::Ease::OutSine);
        std::function<bool()> faded = [fade] { return !fade->IsActive(); };
        co_await engine::WaitUntil(std::move(faded));
    }
    // Checked before the unblocking: if the window closed during the fade, EndGuide has already
    // released the input.
    if (!current()) co_return;
    if (inputBlocked_) {
        if (UIRoot* ui = UIRoot::GetInstance()) ui->UnblockInput();
        inputBlocked_ = false;
    }
    ShowStoneHint(0);
    co_await WaitForGuideTap();
    if (!current()) co_return;

    // Parts go home before the map scrolls on, so that the next step has only its own part above
    // the dim.
    PutBack(GetStone0Rect(), GetStone0PosRect());
    PutBack(GetPlayerRect(), GetPlayerRootRect());
    co_await ScrollTo(4, 0.5f);
    if (!current()) co_return;
    Lift(GetStone4Rect());
    ShowStoneHint(4);
    co_await WaitForGuideTap();
    if (!current()) co_return;

    PutBack(GetStone4Rect(), GetStone4PosRect());
    // 7 is the highest stone the look-ups know. The map is moved there before the award is lifted
    // and explained.
    co_await ScrollTo(7, 0.5f);
    if (!current()) co_return;
    Lift(GetAwardContentRect());
    ShowAwardHint();
    co_await WaitForGuideTap();
    if (!current()) co_return;

    EndGuide();
    PlayerData::LavaStageBefore = StoredStage();
}

// Waits until waitingForClick_ is cleared, but also returns when the view is gone or a newer
// opening has begun. A return is therefore no proof of a tap, and callers must check current()
// afterwards.
engine::Coroutine LavaActivityWindowView::WaitForGuideTap() {
    engine::WeakRef<LavaActivityWindowView> self(this);
    const int gen = openGen_;
    waitingForClick_ = true;
    std::function<bool()> tapped = [self, gen] {
        LavaActivityWindowView* view = self.Get();
        return !view || view->openGen_ != gen || !view->waitingForClick_;
    };
    co_await engine::WaitUntil(std::move(tapped));
}

// Makes the part a child of the dim rect, so it is drawn over the dim while the rest of the map
// stays darkened.
void LavaActivityWindowView::Lift(engine::RectTransform* rect) {
    if (rect && GetGuideShowRect()) rect->SetParent(GetGuideShowRect(), true);
}

void LavaActivityWindowView::PutBack(engine::RectTransform* rect, engine::RectTransform* parent) {
    // The parent test makes a repeated call do nothing, since EndGuide also puts back parts that
    // the guide has already returned.
    if (rect && parent && rect->Parent() != parent) rect->SetParent(parent, true);
}

// Everything the guide lifted goes home; the back key and the input are released. Also when the
// window closes or is destroyed half-way.
void LavaActivityWindowView::EndGuide() {
    waitingForClick_ = false;
    if (inputBlocked_) {
        if (UIRoot* ui = UIRoot::GetInstance()) ui->UnblockInput();
        inputBlocked_ = false;
    }
    // The rest runs once per guide. OnClose and OnDestroy both end up here, and the back key may
    // be unlocked only for a lock that this guide took.
    if (!guideRunning_) return;
    guideRunning_ = false;
    PutBack(GetStone0Rect(), GetStone0PosRect());
    PutBack(GetStone4Rect(), GetStone4PosRect());
    PutBack(GetPlayerRect(), GetPlayerRootRect());
    PutBack(GetAwardContentRect(), GetAwardRect());
    ShowNode(GetGuideShowRect(), false);
    ShowNode(GetGuideClickRect(), false);
    if (UIMgr::HasInstance()) UIMgr::GetInstance().SetBackKeyLocked(false);  // not made again at shutdown
}

// Follows the final level: the map is left only when the completion window has closed. The view
// may be destroyed during that wait, hence the weak reference.
engine::Coroutine LavaActivityWindowView::RunCompletion() {
    engine::WeakRef<LavaActivityWindowView> self(this);
    UIMgr::GetInstance().Open(UIId::LavaComplete, {});
    co_await GameFlowUtil::WaitWindowClosed(UIId::LavaComplete);
    if (LavaActivityWindowView* view = self.Get()) view->LeaveMap();
}

// ---- scrolling ----

engine::Coroutine LavaActivityWindowView::ScrollTo(int stone, float duration) {
    // Relies on the sizes measured in OnOpen, which is why OnOpen calls it only after the content
    // height is known.
    co_await ScrollToStone(viewWidth_, viewHeight_, mapScale_, contentHeight_, stone, duration);
}

engine::Coroutine LavaActivityWindowView::ScrollToStone(float /*width*/, float height, float scale,
                                                        float contentHeight, int stone, float duration) {
    engine::RectTransform* pos = StonePosRect(stone);
    const float y = (pos ? pos->AnchoredPosition().y : 0) - ScrollLift;
    // Example: a content of 3000, a view of 1200, scale 1 and y at 500 give 3000 - 500 - 1200 =
    // 1300, within 0 to 1800; y at 2500 gives -700 and is held at 0. The inner max keeps the upper
    // bound from going below 0 when the content is shorter than the view.
    const float offset = std::clamp(contentHeight - y * scale - height, 0.0f, std::max(0.0f, contentHeight - height));
    engine::RectTransform* content = GetContentRect();
    if (!content) co_return;
    // One scroll at a time. Killing the old tween also ends the wait of the coroutine that started
    // it.
    if (scrollTween_) scrollTween_->Kill();
    scrollTween_.reset();
    engine::WeakRef<LavaActivityWindowView> self(this);
    if (duration >= 0.001f) {
        engine::TweenPtr tween = engine::Tweens::AnchorPos(content, {0, offset}, duration)->SetEase(engine::Ease::OutSine);
        scrollTween_ = tween;
        // Watches its own tween and not scrollTween_, which may hold a newer one by then.
        std::function<bool()> ended = [tween] { return !tween->IsActive(); };
        co_await engine::WaitUntil(std::move(ended));
    } else {
        content->SetAnchoredPosition({0, offset});
    }
    LavaActivityWindowView* view = self.Get();
    if (!view) co_return;
    // Drops any movement left from a drag, which would carry the map away from the stone.
    if (engine::ScrollRect* scroll = view->GetScrollViewSr()) scroll->StopMovement();
}

// ---- hints ----

void LavaActivityWindowView::ShowStoneHint(int index) {
    GameLog::LogFormat("Click Stone {0}", index);
    engine::RectTransform* rect = StoneRectOf(index);
    // The guide and taps on stones both come here; a stone that could not be set up gives no hint.
    if (!rect || !Stone(index)) return;
    const int stage = StoredStage();
    ShowBubbleParam param;
    param.ShowAwardOrText = false;
    param.PosRect = rect;
    param.Dir = BubbleDir::Up;
    param.Offset = {0, 80};
    // With the stored stage at 3, stone 3 tells how many players are left, the other stones from 1
    // on give the general stage hint, and stone 0 gives none. At stage 0 the start stone has a
    // hint of its own.
    if (index != 0 && index == stage) {
        param.Key = "LavaActivityPlayerLeftHint";
        param.Param = engine::ValueList{engine::Value(PlayerData::GetLavaStageMember(index))};
    } else if (index != 0) {
        param.Key = "LavaActivityStageHint";
    } else if (stage == 0) {
        param.Key = "LavaActivityBeginHint";
    } else {
        return;  // the start stone after the run has left it
    }
    OpenBubble(param);
}

void LavaActivityWindowView::ShowAwardHint() {
    engine::GameObject* treasure = GetTreasureClickGo();
    auto* rect = treasure ? engine::RectTransform::Of(treasure->transform()) : nullptr;
    if (!rect) return;
    ShowBubbleParam param;
    param.ShowAwardOrText = false;
    param.PosRect = rect;
    param.Key = "LavaActivityAwardHint";
    // Opens away from the nearer screen edge: downwards when the treasure is in the upper half,
    // otherwise upwards.
    param.Dir = GameUtil::IsInUpperHalf(GetCanvas(), rect) ? BubbleDir::Down : BubbleDir::Up;
    param.Offset = {0, rect->GetRect().Size().y / 2};
    OpenBubble(param);
}

// ---- stones and counters ----

engine::RectTransform* LavaActivityWindowView::StonePosRect(int index) {
    // These rects are the stones' homes. They stay in place when the guide lifts a stone, so
    // scrolling aims at them and PutBack returns stones 0 and 4 to them.
    switch (index) {
        case 0: return GetStone0PosRect();
        case 1: return GetStone1PosRect();
        case 2: return GetStone2PosRect();
        case 3: return GetStone3PosRect();
        case 4: return GetStone4PosRect();
        case 5: return GetStone5PosRect();
        case 6: return GetStone6PosRect();
        case 7: return GetStone7PosRect();
        default: return nullptr;
    }
}

// The stone itself, which the guide may have lifted from its home. An index outside 0 to 7 gives
// null.
engine::RectTransform* LavaActivityWindowView::StoneRectOf(int index) {
    switch (index) {
        case 0: return GetStone0Rect();
        case 1: return GetStone1Rect();
        case 2: return GetStone2Rect();
        case 3: return GetStone3Rect();
        case 4: return GetStone4Rect();
        case 5: return GetStone5Rect();
        case 6: return GetStone6Rect();
        case 7: return GetStone7Rect();
        default: return nullptr;
    }
}

// Null for an index out of range, for a stone that could not be made, and for any index once
// OnDestroy has cleared the list. PlayStageAnimation counts on this when it asks for the stone
// after the current one.
LavaStoneNode* LavaActivityWindowView::Stone(int index) const {
    return index >= 0 && index < static_cast<int>(stones_.size()) ? stones_[static_cast<std::size_t>(index)] : nullptr;
}

void LavaActivityWindowView::RefreshStones(int shown) {
    for (int i = 0; i < static_cast<int>(stones_.size()); ++i) {
        LavaStoneNode* stone = stones_[static_cast<std::size_t>(i)];
        if (!stone) continue;
        // With shown at 3, stones 0 to 2 are sunk, while stone 3, where the crowd stands, is reset
        // along with those after it.
        if (i < shown) stone->SetSunk();
        else stone->Reset();
    }
}

void LavaActivityWindowView::SetLevelCount(int n) {
    if (engine::RichText* label = GetLevelsCountTmpu()) label->SetText(CountText(n, Levels));
}

void LavaActivityWindowView::SetPlayerCount(int n) {
    if (engine::RichText* label = GetPlayersCountTmpu()) label->SetText(CountText(n, StartPlayers));
}

void LavaActivityWindowView::ShowCounterEffect(bool players, bool shown) {
    const std::shared_ptr<ParticleObject>& effect = players ? playerEffect_ : levelEffect_;
    if (engine::Transform* root = effect ? effect->GetTransform() : nullptr) root->gameObject()->SetActive(shown);
}

bool LavaActivityWindowView::CounterEffectShown(bool players) const {
    const std::shared_ptr<ParticleObject>& effect = players ? playerEffect_ : levelEffect_;
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    return root && root->gameObject()->ActiveSelf();
}

// ---- portraits ----

int LavaActivityWindowView::GetShownPortraitCount(int stage) {
    // Capped at the stand points of one stone: 40 members left show as 12 portraits, 5 as 5.
    return std::min(PlayerData::GetLavaStageMember(stage), MaxShownPerStone);
}

engine::Vector2 LavaActivityWindowView::ToPortraitLayerPoint(engine::Vector3 world) {
    engine::RectTransform* layer = GetPlayerRect();
    if (!layer) return {0, 0};
    engine::Canvas* canvas = GetCanvas();
    const auto* camera = canvas ? dynamic_cast<const engine::Camera*>(canvas->WorldCamera()) : nullptr;
    // Goes from world to screen and then into the layer's own coordinates. Without a camera the
    // world position is used as the screen position, as the two agree on an overlay canvas.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return layer->ScreenPointToLocal({screen.x, screen.y});
}

void LavaActivityWindowView::PlaceStagePortraits(int stage, int count) {
    if (stage < 0 || stage >= Stones) {
        GameLog::LogErrorFormat("Invalid stage {0}", stage);
        return;
    }
    engine::RectTransform* layer = GetPlayerRect();
    // Portraits are kept between openings and only added when too few. If one cannot be made the
    // loop stops, and the code below works with those there are.
    while (layer && static_cast<int>(portraits_.size()) < count) {
        auto* portrait = WidgetFactory::Make<LavaPlayer>(PrefabName::UI_LAVA_PLAYER, layer);
        if (!portrait) break;
        portrait->Init(overlay_.Get());
        portrait->transform()->SetAsFirstSibling();
        portraits_.push_back(portrait);
    }

    // Twelve stand points; portraits beyond them share distinct points drawn from the pool.
    usedStands_.clear();
    freeStands_.clear();
    for (int i = 0; i < count; ++i) {
        if (i < MaxShownPerStone) {
            usedStands_.push_back(i);
            continue;
        }
        // The pool is refilled only when empty, so a point is not drawn again until the others are
        // used up. For a count of 15, points 0 to 11 come once each and three different ones a
        // second time.
        if (freeStands_.empty())
            for (int k = 0; k < MaxShownPerStone; ++k) freeStands_.push_back(k);
        const int at = GameRandom::Range(0, static_cast<int>(freeStands_.size()));
        usedStands_.push_back(freeStands_[static_cast<std::size_t>(at)]);
        freeStands_.erase(freeStands_.begin() + at);
    }
    // Sorting puts doubled points side by side: 0, 1, 1, 2 makes portraits 1 and 2 share point 1.
    // Portrait 0 thereby gets point 0 whenever any are shown.
    std::sort(usedStands_.begin(), usedStands_.end());

    LavaStoneNode* stone = Stone(stage);
    for (int j = 0; j < static_cast<int>(portraits_.size()); ++j) {
        LavaPlayer* portrait = portraits_[static_cast<std::size_t>(j)];
        if (!portrait) continue;
        // Hidden portraits are reset too, as the last animation may have moved or dropped them.
        portrait->Reset();
        if (j >= count) {
            portrait->gameObject()->SetActive(false);
            continue;
        }
        engine::RectTransform* root = portrait->GetRoot();
        if (root) {
            // Entry 0 is the player's own portrait and stands out by its size.
            root->SetLocalScale(Uniform(j == 0 ? 1.2f : 1.0f));
            if (stone) root->SetAnchoredPosition(ToPortraitLayerPoint(stone->GetStandPos(usedStands_[static_cast<std::size_t>(j)])));
        }
        portrait->SetData(PlayerData::GetLavaShowData(j));
        portrait->gameObject()->SetActive(true);
    }
}

void LavaActivityWindowView::KillStageSequence() {
    if (!stageSequence_) return;
    // The member is emptied before the kill, so a callback run by it finds no current sequence to
    // clear.
    engine::SequencePtr sequence = std::move(stageSequence_);
    stageSequence_.reset();
    sequence->Kill(true);
}

// Builds one sequence along a running time t: the panel slides in, the portraits fade in, the
// survivors jump, the stone sinks, the others drop, a win runs the counters, and the tap text
// pops. Who drops is decided now, while building; the inserted tweens and callbacks act later.
void LavaActivityWindowView::PlayStageAnimation(bool win) {
    KillStageSequence();
    engine::SequencePtr seq = engine::Tweens::CreateSequence();
    float t = SlideInInfo(seq, 0);
    t = FadeInPortraits(seq, t);

    survivors_.clear();
    eliminated_.clear();
    for (LavaPlayer* portrait : portraits_)
        if (portrait && portrait->gameObject()->ActiveSelf()) survivors_.push_back(portrait);
    const int visible = static_cast<int>(survivors_.size());

    // The step goes from the stage last shown to the one after it, so the numbers come from s and
    // s + 1 instead of the stored stage.
    const int s = PlayerData::LavaStageBefore;
    const int from = PlayerData::GetLavaStageMember(s);
    const int to = PlayerData::GetLavaStageMember(s + 1);
    const int keep = GetShownPortraitCount(s + 1);
    LavaStoneNode* current = Stone(s);
    LavaStoneNode* next = Stone(s + 1);

    // A win drops what the next stage no longer shows: 15 visible and 12 kept make 3. A fail drops
    // up to three but leaves at least one: 3 visible make 2. The outer max turns a negative result
    // into 0.
    const int n = std::max(0, win ? visible - keep : std::min(visible - 1, 3));
    for (int k = 0; k < n && !survivors_.empty(); ++k) {
        // After a fail the first pick keeps index 0, so the player's own portrait is the first
        // chosen; further picks are random.
        int idx = 0;
        if (win) {
            if (survivors_.size() < 2) break;  // the player's own portrait always stays
            idx = GameRandom::Range(1, static_cast<int>(survivors_.size()));
        } else if (k > 0) {
            idx = GameRandom::Range(0, static_cast<int>(survivors_.size()));
        }
        eliminated_.push_back(survivors_[static_cast<std::size_t>(idx)]);
        survivors_.erase(survivors_.begin() + idx);
    }
    // Sibling order is drawing order. Moved to the front one by one in this order, the eliminated
    // portraits keep their layering among themselves.
    std::sort(eliminated_.begin(), eliminated_.end(), [](LavaPlayer* a, LavaPlayer* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });

    // Portrait j shows entry j: the eliminated entries go from the saved list now, the highest
    // index first so the others keep their places until they are removed.
    std::vector<int> gone;
    for (LavaPlayer* portrait : eliminated_) {
        const auto it = std::find(portraits_.begin(), portraits_.end(), portrait);
        gone.push_back(static_cast<int>(it - portraits_.begin()));
    }
    std::sort(gone.rbegin(), gone.rend());
    for (int index : gone) PlayerData::RemoveLavaShowData(PlayerData::GetLavaShowData(index));

    const int total = static_cast<int>(survivors_.size());
    for (int k = 0; k < total; ++k) {
        LavaPlayer* portrait = survivors_[static_cast<std::size_t>(k)];
        // j is the index in portraits_ and picks the landing point, while k counts the survivors
        // and sets the pace.
        const int j = static_cast<int>(std::find(portraits_.begin(), portraits_.end(), portrait) - portraits_.begin());
        if (next) portrait->PlayJump(seq, t, ToPortraitLayerPoint(next->GetStandPos(j)), JumpScale);
        // The player's own portrait gets a head start of 0.64 s. The others follow at shrinking
        // gaps: with 10 survivors k = 5 adds (1 - 0.5) * 0.05 = 0.025 s.
        if (j == 0) t += 0.64f;
        else t += (1.0f - static_cast<float>(k) / static_cast<float>(total)) * 0.05f;
    }

    t += 0.8f;
    // Weak references, because the callbacks run later and a portrait may be destroyed before
    // then.
    std::vector<engine::WeakRef<LavaPlayer>> front;
    for (LavaPlayer* portrait : eliminated_) front.emplace_back(portrait);
    seq->InsertCallback(t, [front] {
        for (const auto& ref : front)
            if (LavaPlayer* portrait = ref.Get()) portrait->transform()->SetAsLastSibling();
    });
    if (current) current->PlaySink(seq, t);

    // The drops begin 1.4 s after the stone starts to sink and follow each other at 0.05 s.
    t += 1.4f;
    for (int k = 0; k < static_cast<int>(eliminated_.size()); ++k) {
        if (current)
            eliminated_[static_cast<std::size_t>(k)]->PlayDrop(seq, t, ToPortraitLayerPoint(current->GetDropPos(k)), JumpScale);
        t += 0.05f;
    }

    t += 0.5f;
    // After a fail the counters stay at the stage that was lost.
    if (win) {
        t = AnimateLevelCounter(seq, t, s, s + 1);
        t = AnimatePlayerCounter(seq, t, from, to);
    }
    PopTapToContinue(seq, t);

    engine::WeakRef<LavaActivityWindowView> self(this);
    // A raw pointer used just for comparison: a shared one held by the sequence's own callback
    // would keep the sequence alive in a cycle. The comparison leaves the member alone if it
    // already holds another sequence.
    engine::Sequence* raw = seq.get();
    seq->OnComplete([self, raw, front] {
        for (const auto& ref : front)
            if (LavaPlayer* portrait = ref.Get()) {
                portrait->gameObject()->SetActive(false);
                portrait->Reset();
            }
        LavaActivityWindowView* view = self.Get();
        if (view && view->stageSequence_.get() == raw) view->stageSequence_.reset();
    });
    stageSequence_ = seq;
}

// Puts the panel its own height above the rest position right away, then inserts the slide at t.
// Returns the end time for the next step; a missing panel still takes its 0.4 s, so the later
// timing does not change.
float LavaActivityWindowView::SlideInInfo(const engine::SequencePtr& seq, float t) {
    engine::RectTransform* info = GetInfoRect();
    if (!info) return t + 0.4f;
    const float height = info->GetRect().Size().y;
    info->SetAnchoredPosition({infoRestPos_.x, infoRestPos_.y + height});
    seq->Insert(t, engine::Tweens::AnchorPos(info, infoRestPos_, 0.4f)->SetEase(engine::Ease::OutBack));
    return t + 0.4f;
}

float LavaActivityWindowView::FadeInPortraits(const engine::SequencePtr& seq, float t) {
    engine::CanvasGroup* group = portraitGroup_.Get();
    if (!group) return t + 0.4f;
    // Set while building, not at t, so the portraits are not seen while the panel slides in.
    group->SetAlpha(0);
    seq->Insert(t, engine::Tweens::Fade(group, 1.0f, 0.4f)->SetEase(engine::Ease::OutSine));
    return t + 0.4f;
}

// The counter's text grows to 1.1 at t and shrinks back from t + back; its effect shows from
// t + back for a second.
void LavaActivityWindowView::PunchCounter(const engine::SequencePtr& seq, float t, float back, bool players) {
    engine::RichText* label = players ? GetPlayersCountTmpu() : GetLevelsCountTmpu();
    if (label) {
        seq->Insert(t, engine::Tweens::Scale(label->transform(), Uniform(1.1f), 0.25f)->SetEase(engine::Ease::OutBack));
        seq->Insert(t + back, engine::Tweens::Scale(label->transform(), Uniform(1), 0.25f)->SetEase(engine::Ease::InBack));
    }
    // The callbacks hold the view weakly, since it may be destroyed before they run.
    engine::WeakRef<LavaActivityWindowView> self(this);
    seq->InsertCallback(t + back, [self, players] {
        if (LavaActivityWindowView* view = self.Get()) view->ShowCounterEffect(players, true);
    });
    seq->InsertCallback(t + back + 1.0f, [self, players] {
        if (LavaActivityWindowView* view = self.Get()) view->ShowCounterEffect(players, false);
    });
}

// The number changes at 0.25 s, when the text has just reached full size. The returned 0.75 s is
// the end of the shrinking; the effect lasts until 1.5 s and overlaps the player counter.
float LavaActivityWindowView::AnimateLevelCounter(const engine::SequencePtr& seq, float t, int from, int to) {
    SetLevelCount(from);
    PunchCounter(seq, t, 0.5f, false);
    engine::WeakRef<LavaActivityWindowView> self(this);
    seq->InsertCallback(t + 0.25f, [self, to] {
        if (LavaActivityWindowView* view = self.Get()) view->SetLevelCount(to);
    });
    return t + 0.75f;
}

float LavaActivityWindowView::AnimatePlayerCounter(const engine::SequencePtr& seq, float t, int from, int to) {
    SetPlayerCount(from);
    PunchCounter(seq, t, 0.75f, true);
    engine::WeakRef<LavaActivityWindowView> self(this);
    // The running number is shared by the getter and the setter and lives as long as the tween
    // needs it. It stays a float, and the label gets it rounded: 99.6 shows as 100.
    auto value = std::make_shared<float>(static_cast<float>(from));
    auto count = engine::Tweens::To([value] { return *value; },
                                    [self, value](float v) {
                                        *value = v;
                                        if (LavaActivityWindowView* view = self.Get())
                                            view->SetPlayerCount(static_cast<int>(std::lround(v)));
                                    },
                                    static_cast<float>(to), 0.5f);
    // Counts from 0.25 to 0.75 s, so it ends just as the text starts to shrink; the returned
    // second is the end of that.
    seq->Insert(t + 0.25f, count->SetEase(engine::Ease::InCubic));
    return t + 1.0f;
}

// Inserted last, so the text appears when everything has been shown, though the tap layer itself
// has been active since OnOpen.
void LavaActivityWindowView::PopTapToContinue(const engine::SequencePtr& seq, float t) {
    engine::RichText* label = GetBgCloseTmpu();
    if (!label) return;
    SetScale(label, 0);
    seq->Insert(t, engine::Tweens::Scale(label->transform(), Uniform(1), 0.5f)->SetEase(engine::Ease::OutBack, 1.1f));
}

// Registers the view alone; the stones need no entry here because OnInit adds their component in
// code.
void RegisterLavaActivityViews() {
    engine::ComponentRegistry::Instance().Register<LavaActivityWindowView>("LavaActivityView");
}

}  // namespace game
