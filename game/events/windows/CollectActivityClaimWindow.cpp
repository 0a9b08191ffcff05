/*
 * Plays the award animations of the claim window in three modes: one award flying in to be
 * claimed, several popping in as tiles, or one shown and sent off to the start point. SetParam
 * stores the data before OnOpen, which turns world positions into panel points, resets the widgets
 * and starts the mode's animation. The two claimable modes then wait for Claim, while the show
 * flight closes the window by itself. Widgets outlive a closing and are reused, so Reset has to
 * undo whatever the previous run left behind. Animations block input through a shared hold that
 * their callbacks or coroutine frames keep alive.
 */
#include "game/events/windows/CollectActivityClaimWindow.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/events/windows/CollectActivityNodes.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/views/home/MainHomePage.h"

namespace game {

namespace {

namespace T = engine::Tweens;
using engine::Ease;

// Input stays blocked while a hold is alive; a sequence keeps its hold in its callbacks, so a
// sequence killed before its end lets input go too.
using InputHold = std::shared_ptr<UIInputHold>;
InputHold HoldInput() { return std::make_shared<UIInputHold>(); }

// Null in gives null out, so callers that test the rect have tested the widget too.
engine::RectTransform* RectOf(engine::Component* widget) {
    return widget ? engine::RectTransform::Of(widget->transform()) : nullptr;
}

void SetScale(engine::Component* widget, float scale) {
    if (widget) widget->transform()->SetLocalScale({scale, scale, scale});
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void Close() { UIMgr::GetInstance().Close(UIId::CollectActivityClaim); }

}  // namespace

void CollectActivityClaimWindowView::OnInit() {
    CollectActivityClaimViewRefs::OnInit();
    award_ = MakeAward(GetMainRect());
    if (engine::RichText* claim = GetClaimTmpu())
        if (ZEventListener* listener = ZEventListener::Get(claim)) listener->OnClick = [this] { Claim(); };
}

// The award takes over the window canvas's sorting layer and order, or 0 for both when there is no
// canvas. Used for the big award and for the tiles alike.
CollectActivityAward* CollectActivityClaimWindowView::MakeAward(engine::RectTransform* parent) {
    CollectActivityAward* award = MakeCollectAward(parent, 1.0f);
    if (!award) return nullptr;
    engine::Canvas* canvas = GetCanvas();
    award->SetSorting(canvas ? canvas->SortingLayerIndex() : 0, canvas ? canvas->SortingOrder() : 0);
    return award;
}

void CollectActivityClaimWindowView::OnDestroy() {
    award_.Reset();
    tiles_.clear();
    CollectActivityClaimViewRefs::OnDestroy();
}

void CollectActivityClaimWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CollectActivityClaimTittle");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "TapToClaim");
}

void CollectActivityClaimWindowView::SetParam(int showMode, const PropConfig& award, bool flag, engine::Vector2 start,
                                              const std::vector<std::pair<PropConfig, bool>>& awards) {
    // Any number other than the SingleClaim and MultiAward values falls back to SingleShow.
    mode_ = showMode == static_cast<int>(AwardShowMode::SingleClaim) ? AwardShowMode::SingleClaim
            : showMode == static_cast<int>(AwardShowMode::MultiAward) ? AwardShowMode::MultiAward
                                                                      : AwardShowMode::SingleShow;
    single_ = award;
    singleMore_ = flag;
    // Kept in world space here; OnOpen converts it, as the conversion needs the main panel and the
    // UI camera.
    startWorld_ = {start.x, start.y, 0};
    awards_ = awards;
}

engine::Vector2 CollectActivityClaimWindowView::ToPanel(engine::Vector3 world) const {
    UIRoot* root = UIRoot::GetInstance();
    engine::Camera* camera = root ? root->UICamera.Get() : nullptr;
    // The cast is there to call GetMainRect from a const method; nothing is changed through it.
    auto* self = const_cast<CollectActivityClaimWindowView*>(this);
    engine::RectTransform* panel = self->GetMainRect();
    if (!panel) return {0, 0};
    // Without a UI camera the canvases draw as overlays, whose world space is the screen.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return panel->ScreenPointToLocal({screen.x, screen.y});
}

// Any missing link (main window closed, no home page, no button) yields the panel's origin, which
// FlyToPlayButton accepts as a target without direction.
engine::Vector2 CollectActivityClaimWindowView::HomePlayPoint() const {
    UIMgr& windows = UIMgr::GetInstance();
    if (!windows.IsUIOpen(UIId::Main)) return {0, 0};
    auto* main = windows.GetView<MainView>(UIId::Main);
    auto* home = main ? dynamic_cast<MainHomePage*>(main->GetPage(MainView::HomeTab)) : nullptr;
    engine::Button* play = home ? home->GetPlayBtn() : nullptr;
    return play ? ToPanel(play->transform()->Position()) : engine::Vector2{0, 0};
}

void CollectActivityClaimWindowView::OnOpen() {
    // Both points must be set before the switch below, since the single intro starts from start_
    // and the show flight ends there.
    target_ = HomePlayPoint();
    start_ = ToPanel(startWorld_);
    Reset();
    switch (mode_) {
        case AwardShowMode::MultiAward: Pool<CoroutineRunner>::Get()->Run(PlayMultiIntro(), false); break;
        case AwardShowMode::SingleClaim: PlaySingleIntro(); break;
        case AwardShowMode::SingleShow: PlayShowFlight(); break;
    }
}

void CollectActivityClaimWindowView::Reset() {
    if (CollectActivityAward* award = award_.Get()) {
        // Undoes the canvas switch-off in OnClose; without it a reopened window would keep the
        // award's canvas disabled.
        award->SetCanvasEnabled(true);
        award->SetAward(single_, singleMore_);
        ShowNode(award, false);
    }
    if (engine::RichText* claim = GetClaimTmpu()) {
        ShowNode(claim, false);
        // FlyToPlayButton shrinks this label to 0 and fades the title to 0, so scale and alpha are
        // restored for the next opening.
        SetScale(claim, 1);
        claim->SetAlpha(1);
    }
    if (engine::RichText* title = GetTittleTmpu()) {
        ShowNode(title, false);
        SetScale(title, TitleScale);
        title->SetAlpha(1);
    }
    ShowNode(GetOpenTmpu(), false);
    SetAlpha(GetBgImg(), 0);
    for (auto& tile : tiles_) ShowNode(tile.Get(), false);
}

// The award travels from start_ to the panel's centre in 0.7 s, squashes briefly on landing, and
// then the title and claim label appear.
void CollectActivityClaimWindowView::PlaySingleIntro() {
    CollectActivityAward* award = award_.Get();
    engine::RectTransform* rect = RectOf(award);
    if (!rect) return;
    // The copy captured by OnComplete keeps input blocked after this function returns.
    InputHold hold = HoldInput();
    ZEventSystem::Dispatch(ZEventType::OnActivityCollectShowAward, {false});
    rect->SetAnchoredPosition(start_);
    SetScale(award, StartScale);
    ShowNode(award, true);
    engine::RichText* title = GetTittleTmpu();
    engine::RichText* claim = GetClaimTmpu();
    // Overrides the values from Reset, so that the title can grow from nothing and the label fade
    // in once they are shown.
    SetScale(title, 0);
    SetAlpha(claim, 0);
    award->ShowIdleEffect(true);
    award->ShowTrailEffect(true);

    engine::SequencePtr intro = T::CreateSequence();
    intro->InsertCallback(0.6f, [] { SoundMgr::GetInstance().PlaySound(AudioName::SOUND_BOX_DOWN, 0.01f, 1.0f); });
    intro->Insert(0, T::AnchorPosX(rect, 0.0f, 0.7f)->SetEase(Ease::Linear));
    // X moves evenly while Y speeds up, which bends the path. From (200, -400), halfway through at
    // 0.35 s, X has covered half and Y an eighth (0.5 cubed), giving (100, -350).
    intro->Insert(0, T::AnchorPosY(rect, 0.0f, 0.7f)->SetEase(Ease::InCubic));
    intro->Insert(0, T::Scale(rect, {1, 1, 1}, 0.7f)->SetEase(Ease::Linear));
    if (engine::Image* bg = GetBgImg()) intro->Insert(0, T::Fade(bg, DimAlpha, 0.35f)->SetEase(Ease::Linear));
    // Appended steps follow the 0.7 s flight: two squash steps of 0.07 s bring the sequence to
    // 0.84 s, when the texts are shown.
    intro->Append(T::Scale(rect, {1.05f, 0.95f, 1}, 0.07f)->SetEase(Ease::OutSine));
    intro->Append(T::Scale(rect, {1, 1, 1}, 0.07f)->SetEase(Ease::InSine));
    // Weak references, because the labels could be destroyed before the callback runs.
    engine::WeakRef<engine::RichText> titleRef = title;
    engine::WeakRef<engine::RichText> claimRef = claim;
    intro->AppendCallback([titleRef, claimRef] {
        ShowNode(titleRef.Get(), true);
        ShowNode(claimRef.Get(), true);
    });
    if (title) intro->Append(T::Scale(title->transform(), {TitleScale, TitleScale, TitleScale}, 0.2f)->SetEase(Ease::OutBack));
    if (claim) intro->Join(T::Fade(claim, 1.0f, 0.2f)->SetEase(Ease::OutSine));
    intro->OnComplete([hold]() mutable { hold.reset(); });
}

// Tiles are made on demand and kept for later openings. Input stays blocked until the coroutine
// ends, as the hold lives in its frame.
engine::Coroutine CollectActivityClaimWindowView::PlayMultiIntro() {
    engine::WeakRef<CollectActivityClaimWindowView> self = this;
    SetAlpha(GetBgImg(), MultiDimAlpha);
    InputHold hold = HoldInput();
    while (tiles_.size() < awards_.size()) {
        CollectActivityAward* tile = MakeAward(GetAwardsRect());
        // Without this break a failed creation would loop forever, since the tile count would not
        // grow.
        if (!tile) break;
        tile->ShowIdleEffect(true);
        ShowNode(tile, false);
        tiles_.emplace_back(tile);
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        CollectActivityAward* tile = tiles_[i].Get();
        if (!tile) continue;
        // Leftovers from a larger earlier opening: with five tiles and three awards, tiles 3 and 4
        // stay hidden.
        if (i >= awards_.size()) {
            ShowNode(tile, false);
            continue;
        }
        // Scaled to 0 before being shown, so the tile is active but invisible until its pop below.
        SetScale(tile, 0);
        tile->SetAward(awards_[i].first, awards_[i].second);
        ShowNode(tile, true);
    }
    if (engine::RichText* title = GetTittleTmpu()) {
        ShowNode(title, true);
        title->SetAlpha(0);
        T::Fade(title, 1.0f, 0.2f)->SetEase(Ease::Linear);
    }
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < awards_.size(); ++i) {
        CollectActivityClaimWindowView* view = self.Get();
        if (!view) co_return;
        if (i < view->tiles_.size())
            if (CollectActivityAward* tile = view->tiles_[i].Get())
                T::Scale(tile->transform(), {TileScale, TileScale, TileScale}, 0.3f)->SetEase(Ease::OutBack);
        // The gap is shorter than the 0.3 s pop, so neighbouring tiles overlap. Four tiles start
        // at about 0, 100, 200 and 300 ms, and the claim label appears near 400 ms while the last
        // is still growing.
        co_await GameUtil::GetWaitForSeconds(TileGapMs);
    }
    if (CollectActivityClaimWindowView* view = self.Get())
        if (engine::RichText* claim = view->GetClaimTmpu()) {
            claim->SetAlpha(1);
            ShowNode(claim, true);
        }
}

// Runs the other way from the single intro: the award pops up at the centre, rests, then flies to
// start_ along a curve while shrinking. No tap is involved, as the claim label stays hidden.
void CollectActivityClaimWindowView::PlayShowFlight() {
    CollectActivityAward* award = award_.Get();
    engine::RectTransform* rect = RectOf(award);
    if (!rect) return;
    InputHold hold = HoldInput();
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_STAR_MOVE);
    award->ShowExplodeEffect(true);
    award->ShowIdleEffect(true);
    rect->SetAnchoredPosition({0, 0});
    SetScale(award, 0);
    ShowNode(award, true);

    const engine::Vector2 p0{0, 0};
    const engine::Vector2 p2 = start_;
    const engine::Vector2 span{p2.x - p0.x, p2.y - p0.y};
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    // The length test avoids dividing by zero when the start point is the centre itself.
    const engine::Vector2 d = length > 0 ? engine::Vector2{span.x / length, span.y / length} : engine::Vector2{0, 0};
    // The control point lies a tenth of the way along and a fifth of the length to the side, which
    // bows the curve. For p2 = (300, -400) the length is 500, d is (0.6, -0.8) and p1 becomes (30
    // - 80, -40 - 60) = (-50, -100).
    const engine::Vector2 p1{p0.x + 0.1f * span.x + d.y * length * 0.2f, p0.y + 0.1f * span.y - d.x * length * 0.2f};

    engine::WeakRef<CollectActivityAward> awardRef = award;
    engine::WeakRef<engine::RectTransform> rectRef = rect;
    // Shared by the getter and setter of the tween, which run after this function has returned.
    auto along = std::make_shared<float>(0.0f);
    engine::SequencePtr flight = T::CreateSequence();
    flight->Append(T::Scale(rect, {1, 1, 1}, 0.5f)->SetEase(Ease::OutBack));
    flight->AppendInterval(0.5f);
    flight->AppendCallback([awardRef] {
        if (CollectActivityAward* a = awardRef.Get()) {
            a->ShowExplodeEffect(false);
            a->ShowTrailEffect(true);
        }
    });
    flight->InsertCallback(1.0f + 0.7f, [] { SoundMgr::GetInstance().PlaySound(AudioName::SOUND_BOX_DOWN, 0.01f, 1.0f); });
    flight->Append(T::To([along] { return *along; },
                         [along, rectRef, p0, p1, p2](float t) {
                             *along = t;
                             if (engine::RectTransform* r = rectRef.Get())
                                 r->SetAnchoredPosition(GameUtil::QuadraticBezier(t, p0, p1, p2));
                         },
                         1.0f, 0.8f)
                       ->SetEase(Ease::InSine));
    flight->Join(T::Scale(rect, {StartScale, StartScale, StartScale}, 0.8f)->SetEase(Ease::InSine));
    // Listeners are told true here, when the award has arrived; the single intro sends false as it
    // begins.
    flight->OnComplete([hold]() mutable {
        ZEventSystem::Dispatch(ZEventType::OnActivityCollectShowAward, {true});
        hold.reset();
        Close();
    });
}

// Awards were granted beforehand, so this merely picks the way out: tiles close at once, a coin
// award hides and closes, anything else flies to the play button.
void CollectActivityClaimWindowView::Claim() {
    GameUtil::PlayClickFeedback();
    if (mode_ == AwardShowMode::MultiAward) {
        Close();
        return;
    }
    if (single_.Type == PropType::Coin) {
        Pool<CoroutineRunner>::Get()->Run(CloseCoinClaim(), false);
        return;
    }
    FlyToPlayButton();
}

engine::Coroutine CollectActivityClaimWindowView::CloseCoinClaim() {
    // Blocks a second tap during the frame between hiding the widgets and closing.
    InputHold hold = HoldInput();
    ShowNode(GetTittleTmpu(), false);
    ShowNode(GetClaimTmpu(), false);
    ShowNode(award_.Get(), false);
    SetAlpha(GetBgImg(), 0);
    co_await engine::NextFrame();
    Close();
}

// The award first backs away from the target, then rushes to it while shrinking; the window closes
// on arrival.
void CollectActivityClaimWindowView::FlyToPlayButton() {
    CollectActivityAward* award = award_.Get();
    engine::RectTransform* rect = RectOf(award);
    if (!rect) return;
    InputHold hold = HoldInput();
    const engine::Vector2 target = target_;
    const float length = std::sqrt(target.x * target.x + target.y * target.y);
    // A push of PushDistance against the flight direction: target (0, -400) gives (0, 80). A
    // target at the origin gives no push instead of a division by zero.
    const engine::Vector2 away =
        length > 0 ? engine::Vector2{-target.x / length * PushDistance, -target.y / length * PushDistance} : engine::Vector2{0, 0};

    engine::SequencePtr flight = T::CreateSequence();
    flight->Append(T::AnchorPos(rect, away, 0.4f)->SetEase(Ease::OutCubic));
    flight->Join(T::Scale(rect, {1.1f, 1.1f, 1.1f}, 0.3f)->SetEase(Ease::OutCubic));
    // The title, label and background leave together with the push. These joins must stay ahead of
    // the next Append, or they would run with the final flight instead.
    if (engine::RichText* title = GetTittleTmpu()) flight->Join(T::Fade(title, 0.0f, 0.2f)->SetEase(Ease::Linear));
    if (engine::RichText* claim = GetClaimTmpu())
        flight->Join(T::Scale(claim->transform(), {0, 0, 0}, 0.2f)->SetEase(Ease::InBack));
    if (engine::Image* bg = GetBgImg()) flight->Join(T::Fade(bg, 0.0f, 0.2f)->SetEase(Ease::Linear));
    flight->Append(T::AnchorPos(rect, target, 0.6f)->SetEase(Ease::InCubic));
    flight->Join(T::Scale(rect, {LandScale, LandScale, LandScale}, 0.6f)->SetEase(Ease::InCubic));
    engine::WeakRef<CollectActivityAward> awardRef = award;
    flight->OnComplete([awardRef, hold]() mutable {
        if (CollectActivityAward* a = awardRef.Get()) {
            a->ShowIdleEffect(false);
            a->ShowTrailEffect(false);
            a->ShowExplodeEffect(false);
            ShowNode(a, false);
        }
        // Sent at the moment of landing, so the button's reaction coincides with the award's
        // arrival.
        ZEventSystem::Dispatch(ZEventType::OnLevelBtnShake, {});
        Close();
        // Input comes back a moment after the window starts closing.
        auto later = [](InputHold h) -> engine::Coroutine {
            co_await GameUtil::GetWaitForSeconds(200);
            h.reset();
        };
        // The hold goes in as a parameter because parameters are moved into the coroutine's frame,
        // whereas a capture would belong to the local lambda and be gone after the wait.
        Pool<CoroutineRunner>::Get()->Run(later(std::move(hold)), false);
    });
}

void CollectActivityClaimWindowView::OnClose() {
    if (CollectActivityAward* award = award_.Get()) {
        award->ShowIdleEffect(false);
        award->ShowTrailEffect(false);
        award->ShowExplodeEffect(false);
        award->SetCanvasEnabled(false);
    }
    // Tiles are hidden but not destroyed, so the next multi-award opening can fill them again.
    for (auto& tile : tiles_) ShowNode(tile.Get(), false);
}

}  // namespace game
