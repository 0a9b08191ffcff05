/*
 * Takes a reward box through appearing, opening and then claim or retry, with each stage built as
 * one tween sequence kept in sequence_. Building a stage kills the one before it, so a coroutine
 * that waited on a sequence compares it with sequence_ to learn whether its stage is still
 * current. RunHeld blocks the input for a stage and ReleaseAfter gives it back, while the fade
 * coroutines hold it themselves. Award tiles are kept and reused between openings; the box object
 * is made anew for each appearance.
 */
#include "game/views/home/OpenBoxWindowView.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

constexpr float Pi = 3.14159265358979f;
// Asking for a ready video, playing it and recognising its end must all use this same reason.
constexpr AdRewardReason RetryReason = AdRewardReason::open_box_retry;

void SetScale(engine::RectTransform* rect, float scale) {
    if (rect) rect->SetLocalScale({scale, scale, 1});
}

// Assigning OnClick replaces an earlier action instead of adding to it.
void Listen(engine::RectTransform* rect, std::function<void()> action) {
    if (!rect) return;
    if (ZEventListener* listener = ZEventListener::Get(rect->gameObject())) listener->OnClick = std::move(action);
}

}  // namespace

// The angle is measured from straight up, hence sine for x and cosine for y, and subtracting half
// the spread centres the fan. Three tiles stand at -40, 0 and 40 degrees, about (-225, 268), (0,
// 350) and (225, 268); a single tile goes straight up.
engine::Vector2 OpenBoxWindowView::FanOffset(int i, int n) {
    const float degrees = FanStepDegrees * static_cast<float>(i) - FanStepDegrees / 2 * static_cast<float>(n - 1);
    const float a = degrees * Pi / 180.0f;
    return {FanRadius * std::sin(a), FanRadius * std::cos(a)};
}

// Any kind but Level counts as a star box here, in TemplateOf and in the skeleton choice, so a new
// kind needs all three extended.
const std::vector<AwardGroup>& OpenBoxWindowView::GroupsOf(OpenBoxKind kind) {
    return kind == OpenBoxKind::Level ? GameConst::OpenBoxAwards1() : GameConst::OpenBoxAwards0();
}

PrefabName OpenBoxWindowView::TemplateOf(OpenBoxKind kind) {
    return kind == OpenBoxKind::Level ? PrefabName::UI_LEVEL_BOX_SG : PrefabName::UI_STAR_BOX_SG;
}

void OpenBoxWindowView::OnInit() {
    // The bindings come first because the getters below read them.
    OpenBoxViewRefs::OnInit();
    Listen(GetOpenBtn(), [this] { OnOpenClicked(); });
    Listen(GetClaimBtn(), [this] { OnClaimClicked(); });
    Listen(GetRetryBtn(), [this] { OnRetryClicked(); });
}

// The input block is given back here too, in case the window dies in the middle of a step. tiles_
// holds plain pointers, so clearing it destroys no tile.
void OpenBoxWindowView::OnDestroy() {
    KillSequences();
    Release();
    ClearBox();
    tiles_.clear();
    OpenBoxViewRefs::OnDestroy();
}

void OpenBoxWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetOpenTmpu(), "OpenBoxOpen");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "OpenBoxClaim");
    LocalizationMgr::SetLocalizedText(GetRetryTmpu(), "OpenBoxAd");
}

void OpenBoxWindowView::OnOpen() {
    retried_ = false;
    RunHeld(BuildAppearSequence());
}

// The flag keeps this window to one block on the root however many steps call Hold in a row, so a
// single Release undoes it.
void OpenBoxWindowView::Hold() {
    if (holding_) return;
    holding_ = true;
    if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
}

void OpenBoxWindowView::Release() {
    if (!holding_) return;
    holding_ = false;
    if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
}

// The sequence must already be stored in sequence_, as the builders do; otherwise ReleaseAfter
// would not recognise it and the input would stay blocked.
void OpenBoxWindowView::RunHeld(engine::SequencePtr sequence) {
    Hold();
    Pool<CoroutineRunner>::Get()->Run(ReleaseAfter(std::move(sequence)), false);
}

engine::Coroutine OpenBoxWindowView::ReleaseAfter(engine::SequencePtr sequence) {
    // Taken before the first wait, since the window may be destroyed during it; after the wait
    // only the weak reference is used.
    engine::WeakRef<OpenBoxWindowView> self = this;
    co_await sequence->AwaitCompletion();
    // A sequence replaced by the next step leaves the input to that step.
    if (OpenBoxWindowView* view = self.Get(); view && view->sequence_ == sequence) view->Release();
}

void OpenBoxWindowView::KillSequences() {
    if (sequence_) sequence_->Kill();
    // Emptying sequence_ also tells the waiting coroutines that their step is over, as their
    // comparison then fails.
    sequence_.reset();
}

void OpenBoxWindowView::ClearBox() {
    if (engine::GameObject* box = box_.Get()) engine::Object::Destroy(box);
    // OnVideoAdOver takes an empty box_ to mean there is no box to retry.
    box_.Reset();
}

// The box falls until 0.2 s, bounces 64 units up until 0.3 s and settles by 0.4 s, when the open
// button starts to pop in.
engine::SequencePtr OpenBoxWindowView::BuildAppearSequence() {
    namespace T = engine::Tweens;
    using engine::Ease;
    KillSequences();
    // FadeOut leaves the group at alpha 0, so without this a second box or a reopened window would
    // stay invisible.
    if (engine::CanvasGroup* group = GetContentGroup()) group->SetAlpha(1);
    engine::Image* bg = GetBgImg();
    if (bg) {
        engine::Color color = bg->GetColor();
        color.a = 0;
        bg->SetColor(color);
    }
    for (engine::RectTransform* button : {GetOpenBtn(), GetClaimBtn(), GetRetryBtn()}) SetScale(button, 0);

    ClearBox();
    engine::SequencePtr sequence = T::CreateSequence();
    sequence_ = sequence;
    if (bg) sequence->Insert(0, T::Fade(bg, BgAlpha, 0.1f)->SetEase(Ease::OutSine));
    engine::GameObject* box = nullptr;
    if (engine::RectTransform* parent = GetBoxPosRect()) box = WidgetFactory::Instantiate(TemplateOf(kind_), parent);
    if (box) {
        box_ = box;
        auto* skeleton = box->GetOrAddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeleton(kind_ == OpenBoxKind::Level ? "level_box" : "star_box");
        skeleton->ClearTracks();
        auto* rect = engine::RectTransform::Ensure(box);
        // The template's own position is the resting place: the box is lifted 800 units above it
        // and the tweens lead back to it.
        const engine::Vector2 p = rect->AnchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + DropHeight});
        rect->SetLocalEulerAngles({0, 0, 5});
        // Slightly tall and thin while falling; the landing tween turns this into short and wide
        // before the scale returns to 1.
        rect->SetLocalScale({0.98f, 1.02f, 1});
        box->SetActive(true);
        sequence->Insert(0, T::AnchorPos(rect, p, 0.2f)->SetEase(Ease::InQuad));
        sequence->Insert(0.2f, T::Scale(rect, {1.02f, 0.98f, 1}, 0.1f)->SetEase(Ease::Linear));
        sequence->Insert(0.2f, T::LocalRotate(rect, {0, 0, 0}, 0.1f)->SetEase(Ease::Linear));
        sequence->Insert(0.2f, T::AnchorPos(rect, {p.x, p.y + 64}, 0.1f)->SetEase(Ease::OutQuad));
        sequence->Insert(0.3f, T::Scale(rect, {1, 1, 1}, 0.1f)->SetEase(Ease::Linear));
        sequence->Insert(0.3f, T::AnchorPos(rect, p, 0.1f)->SetEase(Ease::InQuad));
    }
    // Starts 0.08 s before the box touches down at 0.2 s.
    sequence->InsertCallback(0.12f, [] { SoundMgr::GetInstance().PlaySound(AudioName::SOUND_BOX_DOWN, 0.01f, 1.0f); });
    if (engine::RectTransform* open = GetOpenBtn())
        sequence->Insert(0.4f, T::Scale(open, {1, 1, 1}, 0.1f)->SetEase(Ease::OutBack));
    // The callback outlives this method and the box may be destroyed before it runs, so it holds
    // the box weakly; without a box it does nothing.
    engine::WeakRef<engine::GameObject> weakBox = box;
    sequence->AppendCallback([weakBox] {
        engine::GameObject* shown = weakBox.Get();
        if (auto* skeleton = shown ? shown->GetComponent<engine::SkeletonAnimation>() : nullptr)
            skeleton->AddAnimation(0, IdleAnimation, true, 0);
    });
    return sequence;
}

// Rolls, grants, then animates; BuildOpenSequence only reads rolled_. A second box overwrites
// rolled_, but the first picks are already in PlayerData, so the player keeps both.
void OpenBoxWindowView::OnOpenClicked() {
    GameUtil::PlayClickFeedback();
    // The picks are the player's from here on, whatever happens to the window.
    rolled_ = GameUtil::RandomPropsFromGroups(GroupsOf(kind_));
    for (const PropConfig& award : rolled_) PlayerData::AddProp(award.Type, award.Count, RewardReason::OpenBox);
    RunHeld(BuildOpenSequence());
}

engine::SequencePtr OpenBoxWindowView::BuildOpenSequence() {
    namespace T = engine::Tweens;
    using engine::Ease;
    KillSequences();
    // Hiding the open button as well means a box can be opened only once; BuildAppearSequence
    // brings the button back with the next box.
    for (engine::RectTransform* button : {GetOpenBtn(), GetClaimBtn(), GetRetryBtn()}) SetScale(button, 0);
    engine::GameObject* box = box_.Get();
    if (auto* skeleton = box ? box->GetComponent<engine::SkeletonAnimation>() : nullptr)
        skeleton->SetAnimation(0, OpenAnimation, false);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_BOX_OPEN, 0.01f, 1.0f);

    engine::SequencePtr sequence = T::CreateSequence();
    sequence_ = sequence;
    engine::RectTransform* parent = GetAwardsRect();
    // Only the shortfall is created: with three tiles from an earlier roll and four picks, one is
    // added. A failed creation ends the loop, which would otherwise never finish; the picks are
    // granted regardless.
    while (parent && tiles_.size() < rolled_.size()) {
        auto* tile = WidgetFactory::Make<PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, parent);
        if (!tile) break;
        tile->BindRoot();
        tiles_.push_back(tile);
    }
    const int n = static_cast<int>(rolled_.size());
    const engine::Vector2 origin = parent ? parent->AnchoredPosition() + engine::Vector2{0, 35} : engine::Vector2{0, 35};
    for (int i = 0; i < TileCount(); ++i) {
        IAwardSlot* tile = tiles_[static_cast<std::size_t>(i)];
        // Tiles left over from a larger earlier roll are hidden, not destroyed.
        if (i >= n) {
            tile->SetActive(false);
            continue;
        }
        tile->SetProp(rolled_[static_cast<std::size_t>(i)]);
        engine::RectTransform* rect = tile->GetRect();
        // A reused tile still has its place and size from the last fan, so each one starts again
        // from the shared origin at zero scale.
        rect->SetAnchoredPosition(origin);
        rect->SetLocalEulerAngles({0, 0, 0});
        rect->SetLocalScale({0, 0, 0});
        tile->SetActive(true);
        const float at = FanStart + FanStep * static_cast<float>(i);
        sequence->Insert(at, T::AnchorPos(rect, origin + FanOffset(i, n), FanTime)->SetEase(Ease::OutCubic));
        sequence->Insert(at, T::Scale(rect, {TileScale, TileScale, TileScale}, FanTime)->SetEase(Ease::OutCubic));
    }
    // The moment the last tile arrives: three picks give 0.25 + 0.10 + 0.25 = 0.6 s. No picks need
    // their own case, as the formula would give 0.45 s for an empty fan.
    const float end = n == 0 ? FanStart : FanStart + FanStep * static_cast<float>(n - 1) + FanTime;

    engine::RectTransform* claim = GetClaimBtn();
    engine::RectTransform* retry = GetRetryBtn();
    SDKInterface& sdk = SDKInterface::GetInstance();
    // Readiness is asked once, while the sequence is built; a video that becomes ready later does
    // not bring the retry button up in this step.
    if (!retried_ && sdk.IsVideoReady(RetryReason)) {
        if (claim) claim->SetAnchoredPosition({-ButtonApart, ButtonY});
        if (retry) retry->SetAnchoredPosition({ButtonApart, ButtonY});
        // Sent while the sequence is being built, so it precedes the button's appearance by `end`
        // seconds.
        sdk.TrackTA("ad_show_button", [](TaProperties& properties) {
            properties.emplace_back("view_reason", engine::Value(std::string(EnumName(RetryReason))));
        });
        if (claim) sequence->Insert(end, T::Scale(claim, {1, 1, 1}, 0.1f)->SetEase(Ease::OutBack));
        if (retry) sequence->Insert(end, T::Scale(retry, {1, 1, 1}, 0.1f)->SetEase(Ease::OutBack));
    } else {
        // The claim button may still stand at -160 from an earlier opening, so it is centred
        // again. The retry button keeps the zero scale set above.
        if (claim) claim->SetAnchoredPosition({0, ButtonY});
        if (claim) sequence->Insert(end, T::Scale(claim, {1, 1, 1}, 0.1f)->SetEase(Ease::OutBack));
    }
    return sequence;
}

void OpenBoxWindowView::OnClaimClicked() {
    GameUtil::PlayClickFeedback();
    Pool<CoroutineRunner>::Get()->Run(CloseRoutine(), false);
}

// Only starts the video; the second box waits for OnVideoAdOver.
void OpenBoxWindowView::OnRetryClicked() {
    GameUtil::PlayClickFeedback();
    SDKInterface::GetInstance().PlayVideo(RetryReason);
}

// Ignores ads played for other reasons, a second retry in the same opening, and an ad that ends
// when the box is already gone.
void OpenBoxWindowView::OnVideoAdOver(AdRewardReason reason) {
    if (reason != RetryReason || retried_ || !box_.Get()) return;
    Pool<CoroutineRunner>::Get()->Run(RetryRoutine(), false);
}

// The group stays at alpha 0 afterwards; the next BuildAppearSequence restores it.
engine::SequencePtr OpenBoxWindowView::FadeOut() {
    namespace T = engine::Tweens;
    KillSequences();
    engine::SequencePtr sequence = T::CreateSequence();
    sequence_ = sequence;
    if (engine::CanvasGroup* group = GetContentGroup()) sequence->Insert(0, T::Fade(group, 0.0f, FadeTime));
    return sequence;
}

engine::Coroutine OpenBoxWindowView::RetryRoutine() {
    engine::WeakRef<OpenBoxWindowView> self = this;
    Hold();
    engine::SequencePtr fade = FadeOut();
    co_await fade->AwaitCompletion();
    OpenBoxWindowView* view = self.Get();
    if (!view || view->sequence_ != fade) co_return;  // closed meanwhile: the close released the input
    // Set before the new box appears, so that its BuildOpenSequence offers the claim button alone.
    view->retried_ = true;
    for (IAwardSlot* tile : view->tiles_) tile->SetActive(false);
    view->ClearBox();
    // The block taken at the top is still held, so RunHeld continues it without a gap and releases
    // it when the new box has landed.
    view->RunHeld(view->BuildAppearSequence());
}

engine::Coroutine OpenBoxWindowView::CloseRoutine() {
    engine::WeakRef<OpenBoxWindowView> self = this;
    Hold();
    engine::SequencePtr fade = FadeOut();
    co_await fade->AwaitCompletion();
    // A window closed meanwhile (and perhaps opened again) is not closed by this claim.
    OpenBoxWindowView* view = self.Get();
    if (!view || view->sequence_ != fade) co_return;
    // Given back before closing; the Release in OnClose then finds nothing to do.
    view->Release();
    UIMgr::GetInstance().Close(UIId::OpenBox);
}

// Killing the sequence also stops a fade still being waited on from closing or refilling the
// window later. The tiles are only hidden, ready for the next opening.
void OpenBoxWindowView::OnClose() {
    KillSequences();
    Release();
    for (IAwardSlot* tile : tiles_) tile->SetActive(false);
    ClearBox();
}

IAwardSlot* OpenBoxWindowView::Tile(int i) const {
    return i >= 0 && i < TileCount() ? tiles_[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace game
