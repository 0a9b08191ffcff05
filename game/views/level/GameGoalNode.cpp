/*
 * Drives one goal card through tweens: a bump, a slide and a removal, each kept in its own handle
 * so that it can be queried, finished early or killed. Init comes first, since it sets the root
 * that the widget lookups use and attaches the particle effect that the bump fires. Bump and
 * removal both scale the node itself, while the flip scales a child, so turning and shrinking
 * don't disturb each other.
 */
#include "game/views/level/GameGoalNode.h"

#include <cmath>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/LayerCache.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ParticleObject.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

void GameGoalNode::Init(engine::Canvas* canvas) {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    effect_ = ParticleMgr::GetInstance().Spawn(PrefabName::EFFECT_GOAL_ELIMINATE, {0, 0}, 0, false);
    engine::Transform* effectRoot = effect_ ? effect_->GetTransform() : nullptr;
    // Without the effect the node still works; ShowEffect then does nothing.
    if (!effectRoot) return;
    CommonExtensions::SetLayerRecursively(effectRoot, LayerCache::GetMiddleUILayer());
    effectRoot->SetParent(GetEffectPosRect(), false);
    effectRoot->SetLocalPosition({0, 0, 0});
    effectRoot->SetLocalScale(Uniform(20));
    if (canvas) {
        effect_->SetSortingLayer(canvas->SortingLayerIndex());
        // One order above the canvas, so the particles draw over the card.
        effect_->SetSortingOrder(canvas->SortingOrder() + 1);
    }
    ShowEffect(false);
}

void GameGoalNode::SetGoal(const std::string& entityName) {
    id_ = entityName;
    if (engine::Image* image = GetEntityImg()) {
        image->SetSprite(ResRef::GetEntitySprite(entityName));
        image->SetNativeSize();
    }
}

void GameGoalNode::SetCount(int count) {
    count_ = count;
    if (engine::RichText* label = GetCountTmpu()) {
        label->SetText(std::to_string(count));
        // The label and the complete mark trade places at exactly 0.
        ShowNode(label->gameObject(), count != 0);
    }
    ShowNode(GetCompleteGo(), count == 0);
}

void GameGoalNode::SetFlipAngle(float degrees) {
    // Full turns are dropped first: 540 becomes 180 and shows the back, 360 becomes 0 and shows
    // the front.
    const float a = std::fmod(degrees, 360.0f);
    const bool front = (a >= 0 && a < 90) || (a >= 270 && a <= 360);
    ShowNode(GetFrontGo(), front);
    ShowNode(GetBackGo(), !front);
    // The cosine narrows the card to nothing at 90 and 270 degrees, just where the faces swap, so
    // the switch isn't seen. At 180 it is -1, which mirrors the card.
    if (engine::RectTransform* pos = GetPosRect()) pos->SetLocalScale({std::cos(a * engine::Mathf::Deg2Rad), 1, 1});
}

void GameGoalNode::PlayBump() {
    // Finishing the old bump puts the scale back to 1, so quick repeats don't build on a
    // half-grown node.
    if (Running(bumpSequence_)) bumpSequence_->Complete();
    engine::Transform* self = transform();
    bumpSequence_ = engine::Tweens::CreateSequence();
    bumpSequence_->Append(engine::Tweens::Scale(self, Uniform(1.18f), 0.05f)->SetEase(engine::Ease::OutSine));
    // Fires at 0.05 s, when the card is at its largest.
    bumpSequence_->AppendCallback([this] { PlayEliminateEffect(); });
    bumpSequence_->Append(engine::Tweens::Scale(self, Uniform(1), 0.15f)->SetEase(engine::Ease::InSine));
    bumpSequence_->SetTarget(this);
}

void GameGoalNode::MoveTo(engine::Vector2 position) {
    // The row asks every frame; a slide already heading there goes on (a new tween would only
    // start moving a frame later, so restarting it each frame would never move the node).
    if (Running(moveTween_) && moveTarget_.x == position.x && moveTarget_.y == position.y) return;
    if (moveTween_) moveTween_->Kill();
    moveTween_.reset();
    engine::RectTransform* root = GetRoot();
    if (!root) return;
    const engine::Vector2 offset = root->AnchoredPosition() - position;
    // Within 0.1 units the node counts as arrived and no tween is made, so IsIdle isn't held up by
    // a slide too small to see.
    if (std::sqrt(offset.x * offset.x + offset.y * offset.y) <= 0.1f) return;
    moveTarget_ = position;
    moveTween_ = engine::Tweens::AnchorPos(root, position, 0.2f)->SetEase(engine::Ease::OutSine);
    moveTween_->OnComplete([this] { moveTween_.reset(); });
}

void GameGoalNode::PlayRemove(std::function<void()> onDone) {
    if (moveTween_) moveTween_->Kill();
    moveTween_.reset();
    // A running bump would fight the removal over the node's scale.
    if (Running(bumpSequence_)) bumpSequence_->Complete();
    if (Running(removeSequence_)) removeSequence_->Kill();
    engine::Transform* self = transform();
    self->SetAsLastSibling();
    self->SetLocalScale(Uniform(1));
    self->SetLocalEulerAngles({0, 0, -10});
    flip_ = 0;

    using engine::Ease;
    namespace T = engine::Tweens;
    // The three turns share flip_, each carrying on from the angle where the one before stopped.
    auto flip = [this](float to, float duration) {
        return T::To([this] { return flip_; },
                     [this](float v) {
                         flip_ = v;
                         SetFlipAngle(v);
                     },
                     to, duration)
            ->SetTarget(this);
    };
    removeSequence_ = T::CreateSequence();
    removeSequence_->Insert(0, T::Scale(self, Uniform(1.3f), 0.1f)->SetEase(Ease::OutSine));
    removeSequence_->Insert(0.1f, T::LocalRotate(self, {0, 0, 10}, 0.1f)->SetEase(Ease::OutSine));
    removeSequence_->Insert(0.2f, T::LocalRotate(self, {0, 0, 0}, 0.1f)->SetEase(Ease::OutSine));
    removeSequence_->Insert(0.42f, flip(180, 0.12f)->SetEase(Ease::InOutSine));
    removeSequence_->Insert(0.54f, flip(360, 0.12f)->SetEase(Ease::InOutSine));
    // Ends at 540 degrees, on the back, at 0.9 s; the shrink then runs from 1.02 to 1.17 s, and
    // the closing pause puts onDone at about 1.29 s.
    removeSequence_->Insert(0.66f, flip(540, 0.24f)->SetEase(Ease::OutSine));
    removeSequence_->Insert(1.02f, T::Scale(self, Uniform(0), 0.15f)->SetEase(Ease::InSine));
    removeSequence_->AppendInterval(0.12f);
    removeSequence_->SetTarget(this);
    removeSequence_->OnComplete([this, onDone = std::move(onDone)] {
        // Cleared before onDone, so the callback already finds IsRemoving false.
        removeSequence_.reset();
        if (onDone) onDone();
    });
}

void GameGoalNode::ResetNode() {
    // The removal leaves the scale at 0, which would keep a reused node invisible. The flip angle
    // is not touched here.
    transform()->SetLocalScale(Uniform(1));
    ShowEffect(false);
}

bool GameGoalNode::IsIdle() const { return !Running(removeSequence_) && !Running(moveTween_) && !Running(bumpSequence_); }

bool GameGoalNode::IsRemoving() const { return Running(removeSequence_); }

void GameGoalNode::PlayEliminateEffect() {
    // Activating an object that is already active changes nothing, so it is switched off first to
    // let the effect start again.
    ShowEffect(false);
    ShowEffect(true);
}

void GameGoalNode::ShowEffect(bool on) {
    engine::Transform* effectRoot = effect_ ? effect_->GetTransform() : nullptr;
    if (effectRoot && effectRoot->gameObject()) effectRoot->gameObject()->SetActive(on);
}

void GameGoalNode::OnDestroy() {
    // The tweens' callbacks use this node, so they are killed before its handles and widgets go.
    for (engine::TweenPtr tween : {engine::TweenPtr(removeSequence_), moveTween_, engine::TweenPtr(bumpSequence_)})
        if (tween) tween->Kill();
    removeSequence_.reset();
    moveTween_.reset();
    bumpSequence_.reset();
    effect_.reset();
    ClearWidgets(posRect_, frontGo_, backGo_, entityImg_, countTmpu_, completeGo_, bottomPosRect_, effectPosRect_);
}

}  // namespace game
