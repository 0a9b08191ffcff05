/*
 * Draws the pieces of the mission pursuit screens: segmented boxes, page buttons, flying awards,
 * task rows and the notice banner. The nodes hold what they were last given and redraw from it,
 * while task texts, icons and live counts come from MissionPursuitMgr. Effects are taken from
 * ParticleMgr once, in Init, stay hidden until a node switches them on, and go back when the node
 * is destroyed. Animations are placed at fixed times on a sequence, which the caller supplies
 * except in the banner's Play, which creates and returns its own.
 */
#include "game/events/windows/MissionPursuitNodes.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LayerCache.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventListener.h"
#include "game/data/PropCountStr.h"

namespace game {

namespace {

void SetSpriteNative(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    // Only a changed name loads a sprite, but the native size is applied each time, so a size
    // altered in between is restored.
    if (image->SpriteName() != sprite) image->SetSprite(sprite);
    image->SetNativeSize();
}

void SetScale(engine::Component* part, float scale) {
    if (part) part->transform()->SetLocalScale({scale, scale, scale});
}

void ShowEffect(const std::shared_ptr<ParticleObject>& effect, bool on) {
    if (engine::Transform* root = effect ? effect->GetTransform() : nullptr) root->gameObject()->SetActive(on);
}

bool EffectActive(const std::shared_ptr<ParticleObject>& effect) {
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    return root && root->gameObject()->ActiveSelf();
}

void ReleaseEffect(std::shared_ptr<ParticleObject>& effect) {
    // An effect whose transform is already gone is not recycled, only forgotten. The pointer is
    // cleared in both cases, so a second call does nothing.
    if (effect && effect->GetTransform()) ParticleMgr::GetInstance().Recycle(effect);
    effect.reset();
}

}  // namespace

void SetMissionPursuitClick(engine::GameObject* node, std::function<void()> click) {
    // The handler is assigned, not added, so a new click replaces the earlier one.
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(click);
}

void SetMissionPursuitClick(engine::Component* node, std::function<void()> click) {
    SetMissionPursuitClick(node ? node->gameObject() : nullptr, std::move(click));
}

std::shared_ptr<ParticleObject> SpawnCanvasEffect(PrefabName name, engine::Canvas* canvas, engine::Transform* parent,
                                                  float scale) {
    // The parent is checked before spawning, so nothing is taken from ParticleMgr that could not
    // be placed.
    if (!parent) return nullptr;
    std::shared_ptr<ParticleObject> effect = ParticleMgr::GetInstance().Spawn(name, {0, 0}, 0, false);
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    if (!root) return nullptr;
    CommonExtensions::SetLayerRecursively(root, LayerCache::GetUILayer());
    root->SetParent(parent, false);
    if (canvas) {
        effect->SetSortingLayer(canvas->SortingLayerIndex());
        // One above the canvas's own order, in the same sorting layer, draws the effect over that
        // canvas.
        effect->SetSortingOrder(canvas->SortingOrder() + 1);
    }
    // Position and scale are set after the parent, since both are relative to it.
    root->SetLocalPosition({0, 0, 0});
    root->SetLocalScale({scale, scale, scale});
    root->gameObject()->SetActive(false);
    return effect;
}

std::string MissionPursuitCountText(int progress, int target) {
    // The progress is not capped: 12 of 10 reads "12/10".
    return FormatComposite("{0}/{1}", progress, target);
}

float MissionPursuitFill(int progress, int target) {
    // A target of 0 or less counts as complete, which also avoids dividing by zero. Otherwise 3 of
    // 12 gives 0.25.
    return target <= 0 ? 1.0f : static_cast<float>(progress) / static_cast<float>(target);
}

// ---- segments, boxes and the flying icon ----

void MissionPursuitBoxProNode::SetSprite(const std::string& sprite) {
    engine::Image* image = GetNodeImg();
    if (!image) return;
    SetSpriteNative(image, sprite);
    // The segment's root takes the size the image got from its sprite, so the layout rebuild in
    // SetProgress can work with the new size.
    if (engine::RectTransform* root = GetRoot())
        root->SetSizeDelta(engine::RectTransform::Of(image->transform())->SizeDelta());
}

void MissionPursuitBox::Init(const BoxSpInfo& box, const EmptySprites& empty) {
    sprites_ = box;
    empty_ = empty;
    // The offset is added to the anchor's present position, so Init is meant to run once per box;
    // another call would shift the anchor again.
    if (engine::RectTransform* anchor = GetProPosRect())
        anchor->SetAnchoredPosition(engine::Vector2(anchor->AnchoredPosition()) + box.ProOffset);
}

void MissionPursuitBox::SetOpened(bool opened) {
    opened_ = opened;
    SetSpriteNative(GetBoxImg(), opened ? sprites_.BoxOpenSp : sprites_.BoxSp);
}

void MissionPursuitBox::SetProgress(int claimed, int total) {
    engine::RectTransform* anchor = GetProPosRect();
    if (!anchor) return;
    // Segments are created only up to the largest total seen so far. A smaller total later hides
    // the surplus, and a larger one uses it again.
    while (static_cast<int>(segments_.size()) < total) {
        auto* segment =
            MakeMissionPursuitNode<MissionPursuitBoxProNode>(PrefabName::UI_MISSION_PURSUIT_BOX_PRO_NODE, anchor);
        if (!segment) return;
        segments_.push_back(segment);
    }
    for (int k = 0; k < static_cast<int>(segments_.size()); ++k) {
        MissionPursuitBoxProNode* segment = segments_[static_cast<std::size_t>(k)];
        if (k >= total) {
            segment->gameObject()->SetActive(false);
            continue;
        }
        const bool filled = k < claimed;
        // The first segment is tested before the last, so a total of 1 uses the left piece. With 2
        // claimed of 4 the row reads: filled left, filled middle, empty middle, empty right.
        const std::string& sprite = k == 0             ? (filled ? sprites_.ProLeftSp : empty_.Left)
                                    : k == total - 1   ? (filled ? sprites_.ProRightSp : empty_.Right)
                                                       : (filled ? sprites_.ProMiddleSp : empty_.Middle);
        segment->SetSprite(sprite);
        segment->gameObject()->SetActive(true);
    }
    // Rebuilding at once gives the segments their final places before the caller asks
    // GetSegmentRect for one.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(anchor);
}

engine::RectTransform* MissionPursuitBox::GetSegmentRect(int k) {
    // Only the index is checked: a segment that SetProgress has hidden is still returned.
    if (k < 0 || k >= static_cast<int>(segments_.size())) return nullptr;
    return segments_[static_cast<std::size_t>(k)]->GetRoot();
}

void MissionPursuitFlyNode::SetSprite(const std::string& sprite) { SetSpriteNative(GetShowImg(), sprite); }

// ---- page buttons ----

void MissionPursuitPageNode::Init() {
    // SetSelected returns early when the state is unchanged, so a page that starts unselected gets
    // its first background here.
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(selected_ ? SelectSp : NormalSp);
}

void MissionPursuitPageNode::SetNumber(int n) {
    number_ = n;
    RefreshText();
}

void MissionPursuitPageNode::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(selected ? SelectSp : NormalSp);
    RefreshText();
}

void MissionPursuitPageNode::RefreshText() {
    const std::string text = LocalizationMgr::FormatText("MissionPursuitPageDesc", number_);
    // The material is part of the string, so SetSelected must rebuild the text as well as change
    // the background.
    LocalizationMgr::SetText(GetPageTmpu(),
                             CommonExtensions::WrapFontMaterial(text, selected_ ? SelectedMaterial : NormalMaterial));
}

// ---- a flying stage award ----

void MissionPursuitStageAward::SetAward(const PropConfig& award) {
    SetSpriteNative(GetAwardsImg(), GameUtil::GetPropSprite(award.Type, false));
    LocalizationMgr::SetText(GetAwardsTmpu(), GetCountStr(award));
}

void MissionPursuitStageAward::Animate(const engine::SequencePtr& sequence, float x, float y, float delay,
                                       std::function<void()> done) {
    engine::RectTransform* root = GetRoot();
    // Without a root or a sequence nothing is scheduled, and done is not called either.
    if (!root || !sequence) return;
    root->SetAnchoredPosition({x, y});
    root->SetLocalScale({0, 0, 0});
    // An earlier run leaves the group faded out, so the alpha is restored before the next one.
    if (engine::CanvasGroup* group = GetRootCg()) group->SetAlpha(1);
    // With a delay of 0.3 the award grows until 0.5, rises 80 units from 0.5 to 1.1, fades from
    // 1.0 to 1.1, and done runs at 1.1.
    sequence->Insert(delay, engine::Tweens::Scale(root, {1, 1, 1}, 0.2f)->SetEase(engine::Ease::OutQuad));
    sequence->Insert(delay + 0.2f,
                     engine::Tweens::AnchorPos(root, engine::Vector2{x, y + 80}, 0.6f)->SetEase(engine::Ease::OutSine));
    if (engine::CanvasGroup* group = GetRootCg())
        sequence->Insert(delay + 0.7f, engine::Tweens::Fade(group, 0.0f, 0.1f)->SetEase(engine::Ease::Linear));
    sequence->InsertCallback(delay + 0.8f, [done = std::move(done)] {
        if (done) done();
    });
}

// ---- a task row ----

void MissionPursuitTaskNodeViewRefs::OnDestroy() {
    ReleaseEffect(effect_);
    ClearBindings();
}

void MissionPursuitTaskNode::Init(engine::Canvas* canvas) {
    effect_ = SpawnCanvasEffect(PrefabName::EFFECT_DANGAO_UI, canvas, GetEffectPosRect(), EffectScale);
}

void MissionPursuitTaskNode::SetEffect(bool on) { ShowEffect(effect_, on); }

bool MissionPursuitTaskNode::EffectShown() const { return EffectActive(effect_); }

// Only the award sprite changes here. The lock and the claimed mark follow at the next Refresh, so
// set the stage before calling SetTask.
void MissionPursuitTaskNode::SetStage(int stage, bool locked) {
    stage_ = stage;
    locked_ = locked;
    if (engine::Image* award = GetAwardImg())
        award->SetSprite(ResRef::GetSprite(MissionPursuitMgr::GetStageAwardSprite(stage)));
}

void MissionPursuitTaskNode::SetTask(const MissionPursuitMgr::TaskData& task) {
    task_ = task;
    Refresh();
}

void MissionPursuitTaskNode::Refresh() {
    SetSpriteNative(GetTaskIconImg(), ResRef::GetSprite(MissionPursuitMgr::GetTaskTypeSprite(task_.Type)));
    // The progress is read afresh from the manager on each call, while the target and the claimed
    // flag come from the copy stored by SetTask.
    const int progress = MissionPursuitMgr::GetInstance().GetTaskCount(task_.Type);
    const int target = task_.Count;
    if (engine::Image* bar = GetTaskPro()) bar->SetFillAmount(MissionPursuitFill(progress, target));
    LocalizationMgr::SetText(GetTaskProTmpu(), MissionPursuitCountText(progress, target));
    const bool reached = progress >= target;
    // Exactly one of the three rects shows: claimed wins over everything, then reached, then
    // normal. An unclaimed 5 of 5 shows the claim rect.
    ShowNode(GetNormalRect(), !task_.Claimed && !reached);
    ShowNode(GetClaimRect(), reached && !task_.Claimed);
    ShowNode(GetClaimedRect(), task_.Claimed);
    ShowNode(GetLockGo(), locked_);
    // A locked row shows neither the award nor its claimed mark, only the lock.
    ShowNode(GetAwardImg(), !task_.Claimed && !locked_);
    ShowNode(GetClaimedGo(), task_.Claimed && !locked_);
    RefreshTexts();
}

void MissionPursuitTaskNode::RefreshTexts() {
    const std::string text = MissionPursuitMgr::GetTaskText(task_.Type, task_.Count, false);
    // All three labels get the text, hidden ones too, so Refresh can switch rects freely.
    for (engine::RichText* label : {GetNormalDescTmpu(), GetClaimDescTmpu(), GetClaimedDescTmpu()})
        LocalizationMgr::SetText(label, text, false, true);
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
}

void MissionPursuitTaskNode::Entrance(const engine::SequencePtr& sequence, float delay) {
    engine::RectTransform* content = GetMainRect();
    if (!content || !sequence) return;
    // The scale drops to zero right away and not at the delay, so a row waiting for its turn is
    // not seen.
    content->SetLocalScale({0, 0, 0});
    sequence->Insert(delay, engine::Tweens::Scale(content, {1, 1, 1}, 0.2f)->SetEase(engine::Ease::OutBack, 1.01f));
}

// ---- the notice banner ----

void MissionPursuitNoticeNodeViewRefs::OnDestroy() {
    ReleaseEffect(effect_);
    ClearBindings();
}

void MissionPursuitNoticeNode::Init(engine::Canvas* canvas, int tweenId) {
    tweenId_ = tweenId;
    effect_ = SpawnCanvasEffect(PrefabName::EFFECT_STAR_ARRIVE, canvas, GetEffectPosRect(), EffectScale);
}

bool MissionPursuitNoticeNode::EffectShown() const { return EffectActive(effect_); }

engine::SequencePtr MissionPursuitNoticeNode::Play(const MissionPursuitNoticeData& notice, engine::Vector2 from,
                                                   engine::Vector2 to, std::function<void()> done) {
    SetSpriteNative(GetIconImg(), ResRef::GetSprite(MissionPursuitMgr::GetTaskTypeSprite(notice.Task)));
    if (engine::Image* award = GetAwardImg())
        award->SetSprite(ResRef::GetSprite(MissionPursuitMgr::GetStageAwardSprite(notice.Stage)));
    LocalizationMgr::SetText(GetDescTmpu(), MissionPursuitMgr::GetTaskText(notice.Task, notice.Count, false), false,
                             true);
    // These resets undo the end state of an earlier run, so the same banner can play again.
    SetScale(GetProRect(), 1);
    SetScale(GetClaimedRect(), 0);
    engine::Image* bar = GetTaskPro();
    // Starting from 3 of 5, the bar begins at 0.6 and the label at "3/5".
    if (bar) bar->SetFillAmount(MissionPursuitFill(notice.From, notice.Count));
    engine::RichText* count = GetProTmpu();
    LocalizationMgr::SetText(count, MissionPursuitCountText(notice.From, notice.Count));
    engine::RectTransform* root = GetRoot();
    if (root) root->SetAnchoredPosition(from);
    ShowEffect(effect_, false);

    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    sequence->SetId(tweenId_);
    // The banner slides in by 0.1, the bar and count run from 0.45 to 0.95, the progress group
    // shrinks until 1.05, the effect starts then, and the claimed mark appears at 1.2.
    if (root) sequence->Insert(0, engine::Tweens::AnchorPos(root, to, 0.1f)->SetEase(engine::Ease::OutBack));
    if (bar) sequence->Insert(0.45f, engine::Tweens::FillAmount(bar, 1.0f, 0.5f)->SetEase(engine::Ease::Linear));
    const int target = notice.Count;
    if (count) {
        // The running value is shared by the getter and setter, which are called long after Play
        // has returned, so it cannot be a local variable.
        auto shown = std::make_shared<float>(static_cast<float>(notice.From));
        sequence->Insert(0.45f, engine::Tweens::Property<float>(
                                    count, [shown] { return *shown; },
                                    [shown, count, target](float v) {
                                        *shown = v;
                                        // Rounding keeps the label in whole numbers while the
                                        // value moves in fractions; InBack first dips a little
                                        // below the start before it climbs.
                                        LocalizationMgr::SetText(count,
                                                                 MissionPursuitCountText(engine::Mathf::RoundToInt(v), target));
                                    },
                                    static_cast<float>(target), 0.5f)
                                    ->SetEase(engine::Ease::InBack));
    }
    if (engine::RectTransform* group = GetProRect())
        sequence->Insert(0.95f, engine::Tweens::Scale(group, {0, 0, 0}, 0.1f)->SetEase(engine::Ease::InSine));
    // The callbacks hold this directly, so the node has to outlive the sequence or the sequence
    // must be stopped first; the id from Init marks it for that.
    sequence->InsertCallback(1.05f, [this] { ShowEffect(effect_, true); });
    sequence->InsertCallback(1.2f, [this] { SetScale(GetClaimedRect(), 1); });
    sequence->InsertCallback(2.1f, [done = std::move(done)] {
        if (done) done();
    });
    // The way back starts at the moment done runs and lasts until 2.35, so the banner is still
    // moving when the caller is told.
    if (root) sequence->Insert(2.1f, engine::Tweens::AnchorPos(root, from, 0.25f)->SetEase(engine::Ease::InBack));
    return sequence;
}

}  // namespace game
