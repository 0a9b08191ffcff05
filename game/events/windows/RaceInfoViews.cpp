/*
 * Shows the rules pages of two races as a timed reveal. Each window's Pieces pairs its parts with
 * start times, and PlayPopIn hides them all and scales them up on one sequence. Text pieces are
 * kept as weak transform references taken in OnInit, because their bindings give labels and not
 * transforms. The space mission page also creates its stage boxes in OnInit, then sets them and
 * the bar from the locally stored progress at each OnOpen.
 */
#include "game/events/windows/RaceInfoViews.h"

#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

// A missing label gives null, which PlayPopIn skips.
engine::Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }

void Scale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

}  // namespace

engine::Coroutine PlayPopIn(std::vector<PopInPiece> pieces) {
    namespace T = engine::Tweens;
    // All pieces are hidden in a pass of their own before the first wait, so a late one does not
    // stand at full size until its turn.
    for (const auto& [piece, start] : pieces) Scale(piece, 0);
    engine::SequencePtr sequence = T::CreateSequence();
    for (const auto& [piece, start] : pieces)
        if (piece) sequence->Insert(start, T::Scale(piece, {1, 1, 1}, PopInSeconds)->SetEase(engine::Ease::OutBack));
    // The lambda holds its own pointer to the sequence, so it can still be asked after it has
    // ended.
    std::function<bool()> done = [sequence] { return !sequence->IsActive(); };
    co_await engine::WaitUntil(std::move(done));
}

// ---- RacingInfo ----

void RacingInfoWindowView::OnInit() {
    RacingInfoViewRefs::OnInit();
    titleRect_ = TransformOf(GetTittleTmpu());
    continueRect_ = TransformOf(GetContinueTmpu());
    levelwindow::BindClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::RacingInfo); });
}

void RacingInfoWindowView::OnDestroy() {
    titleRect_.Reset();
    continueRect_.Reset();
    RacingInfoViewRefs::OnDestroy();
}

void RacingInfoWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "RacingTittle");
    LocalizationMgr::SetLocalizedText(GetRacingTmpu(), "RacingInfoRacingDesc");
    LocalizationMgr::SetLocalizedText(GetCollectTmpu(), "RacingInfoCollectDesc");
    LocalizationMgr::SetLocalizedText(GetAwardsTmpu(), "RacingInfoAwardDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

std::vector<PopInPiece> RacingInfoWindowView::Pieces() {
    // Pieces less than PopInSeconds apart overlap: the first arrow grows from 0.6 to 1.1 while the
    // collect piece starts at 0.7. The page is complete at 1.3 + 0.5 = 1.8 seconds.
    return {{titleRect_.Get(), 0.1f},   {GetRacingRect(), 0.4f},  {GetArrow1Rect(), 0.6f},
            {GetCollectRect(), 0.7f},   {GetArrow2Rect(), 0.9f},  {GetAwardsRect(), 1.0f},
            {continueRect_.Get(), 1.3f}};
}

engine::Coroutine RacingInfoWindowView::PlayOpenAnim() { co_await PlayPopIn(Pieces()); }

// ---- SpaceMIssionInfo ----

void SpaceMissionInfoWindowView::OnInit() {
    SpaceMissionInfoViewRefs::OnInit();
    titleRect_ = TransformOf(GetTittleTmpu());
    desc1Rect_ = TransformOf(GetDesc1Tmpu());
    desc2Rect_ = TransformOf(GetDesc2Tmpu());
    continueRect_ = TransformOf(GetContinueTmpu());
    levelwindow::BindClick(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::SpaceMIssionInfo); });
    engine::RectTransform* bar = GetStageProRect();
    // Without the bar boxes_ stays empty, and OnOpen then has no box to set.
    if (!bar) return;
    for (int i = 0; i < SpaceMissionMgr::StageCount; ++i) {
        auto* box = WidgetFactory::Make<SpaceMissionBox>(PrefabName::UI_SPACE_MISSION_BOX, bar);
        // Stops instead of skipping, so that a box's index in boxes_ remains its stage number.
        if (!box) break;
        box->Init(false);
        Scale(box->transform(), BoxScale);
        engine::RectTransform::Ensure(box->gameObject())->SetAnchoredPosition({GetBoxX(i, bar->GetRect().width), 0});
        boxes_.emplace_back(box);
    }
}

void SpaceMissionInfoWindowView::OnDestroy() {
    titleRect_.Reset();
    desc1Rect_.Reset();
    desc2Rect_.Reset();
    continueRect_.Reset();
    boxes_.clear();
    SpaceMissionInfoViewRefs::OnDestroy();
}

void SpaceMissionInfoWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SpaceMissionTittle");
    LocalizationMgr::SetLocalizedText(GetDesc1Tmpu(), "SpaceMissionInfoDesc1");
    LocalizationMgr::SetLocalizedText(GetDesc2Tmpu(), "SpaceMissionInfoDesc2");
    LocalizationMgr::SetLocalizedText(GetMoonTmpu(), "SpaceMissionMoon");
    LocalizationMgr::SetLocalizedText(GetMarsTmpu(), "SpaceMissionMars");
    LocalizationMgr::SetLocalizedText(GetSaturnTmpu(), "SpaceMissionSaturn");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "TapToContinue");
}

// Progress is read anew at each opening. The stored stage is also the number of stages done: at
// stage 1 box 0 is marked as passed and the later ones are not.
void SpaceMissionInfoWindowView::OnOpen() {
    const int stage = LocalStore::GetInt(PrefKey::SpaceMissionStage);
    const int count = LocalStore::GetInt(PrefKey::SpaceMissionCnt);
    if (engine::Image* bar = GetStagePro())
        bar->SetFillAmount(ProgressOf(stage, count, SpaceMissionMgr::GetInstance().GetStageTarget()));
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i)
        if (SpaceMissionBox* box = boxes_[static_cast<std::size_t>(i)].Get()) box->SetBox(i, i < stage);
}

// Sent from OnClose and not from the tap handler, so a close from elsewhere reaches the standings
// too.
void SpaceMissionInfoWindowView::OnClose() { ZEventSystem::Dispatch(ZEventType::ShowSpaceMissionRank, {true}); }

std::vector<PopInPiece> SpaceMissionInfoWindowView::Pieces() {
    // The boxes need no entries, since they are children of the bar's rect and scale with it. The
    // last piece ends at 2.25 + 0.5 = 2.75 seconds.
    return {{titleRect_.Get(), 0.1f},  {desc1Rect_.Get(), 0.4f}, {GetMoonRect(), 0.7f},
            {GetArrow1Rect(), 0.9f},   {GetMarsRect(), 1.0f},    {GetArrow2Rect(), 1.2f},
            {GetSaturnRect(), 1.3f},   {desc2Rect_.Get(), 1.6f}, {GetStageProRect(), 1.9f},
            {continueRect_.Get(), 2.25f}};
}

engine::Coroutine SpaceMissionInfoWindowView::PlayOpenAnim() { co_await PlayPopIn(Pieces()); }

// With stage 1 and 3 wins out of 6 the fill is (1 + 0.5) / 3 = 0.5. The early return avoids
// dividing by a target of 0. The result stays within 0 to 1 for stages 0 to 2 with count between 0
// and target.
float SpaceMissionInfoWindowView::ProgressOf(int stage, int count, int target) {
    const float third = 1.0f / 3.0f;
    if (target <= 0) return static_cast<float>(stage) * third;
    return (static_cast<float>(stage) + static_cast<float>(count) / static_cast<float>(target)) * third;
}

// Measured from the bar's middle: at width 300 the boxes stand at -50, 50 and 150. The thirds are
// fixed here and in ProgressOf, so a change of StageCount has to be carried into both.
float SpaceMissionInfoWindowView::GetBoxX(int i, float width) {
    return (static_cast<float>(i + 1) / 3.0f - 0.5f) * width;
}

// Null for an index out of range and for a box that no longer exists.
SpaceMissionBox* SpaceMissionInfoWindowView::Box(int i) const {
    return i >= 0 && i < static_cast<int>(boxes_.size()) ? boxes_[static_cast<std::size_t>(i)].Get() : nullptr;
}

void RegisterRaceInfoViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<RacingInfoWindowView>("RacingInfoView");
    registry.Register<SpaceMissionInfoWindowView>("SpaceMissionInfoView");
}

}  // namespace game
