/*
 * Shows the bonus seconds as a label that pops up, draws back, flies to a screen point and bursts
 * there. Init must come first, since it stores the sorting values and base scale that the effects
 * and the fly use; Reset returns the show to its start for another run. FlyRoutine builds one
 * tween sequence whose callbacks switch the effects through OnDepart and OnArrive. The running
 * sequence is kept in sequence_, so that Reset, a new fly or OnDestroy can kill it.
 */
#include "game/views/level/TimeUpShow.h"

#include <cmath>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/LayerCache.h"
#include "game/core/ParticleMgr.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

void TimeUpShow::Init(int sortingLayer, int sortingOrder, float baseScale) {
    InitRoot(engine::RectTransform::Ensure(gameObject()));
    auto* canvas = gameObject()->GetOrAddComponent<engine::Canvas>();
    // Makes the canvas sort by its own layer and order and not by its parent's.
    canvas->SetOverrideSorting(true);
    const auto& layers = engine::SortingLayers::Names();
    // An index outside the layer list leaves the canvas on the layer it has.
    if (sortingLayer >= 0 && sortingLayer < static_cast<int>(layers.size()))
        canvas->SetSortingLayerName(layers[static_cast<size_t>(sortingLayer)]);
    canvas->SetSortingOrder(sortingOrder + SortingOffset);
    if (engine::RichText* label = GetShowTmpu()) labelRect_ = label->rectTransform();
    // Kept because the effects are spawned later, on first use, and need the same values.
    sortingLayer_ = sortingLayer;
    sortingOrder_ = sortingOrder;
    baseScale_ = baseScale;
}

void TimeUpShow::Reset() {
    // Killed first, or a running tween could overwrite the scale and position set below.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    SetExplode(false);
    SetTrail(false);
    // Scale 0 hides the label until the fly makes it grow.
    if (engine::RectTransform* label = labelRect_.Get()) label->SetLocalScale(Uniform(0));
    if (engine::RectTransform* root = GetRoot()) root->SetAnchoredPosition({0, 0});
    if (engine::RectTransform* show = GetShowRect()) show->gameObject()->SetActive(true);
}

std::shared_ptr<ParticleObject> TimeUpShow::MakeEffect(PrefabName name, float scale) {
    std::shared_ptr<ParticleObject> effect = ParticleMgr::GetInstance().Spawn(name, {0, 0}, 0, false);
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    if (!root) return nullptr;
    root->SetParent(transform(), false);
    root->SetLocalPosition({0, 0, 0});
    root->SetLocalScale(Uniform(scale));
    CommonExtensions::SetLayerRecursively(root, LayerCache::GetUILayer());
    effect->SetSortingLayer(sortingLayer_);
    effect->SetAllSortingOrders(sortingOrder_ + 1);
    return effect;
}

void TimeUpShow::ShowEffect(const std::shared_ptr<ParticleObject>& effect, bool on) {
    if (engine::Transform* root = effect ? effect->GetTransform() : nullptr) root->gameObject()->SetActive(on);
}

void TimeUpShow::SetExplode(bool on) {
    // The effect is spawned the first time it is switched on and reused after that; switching off
    // never creates one.
    if (on && !explode_) explode_ = MakeEffect(PrefabName::EFFECT_COLLECT_ACTIVITY_EXPLODE, ExplodeScale);
    ShowEffect(explode_, on);
}

void TimeUpShow::SetTrail(bool on) {
    if (on && !trail_) trail_ = MakeEffect(PrefabName::EFFECT_COLLECT_ACTIVITY_TRAIL, TrailScale);
    ShowEffect(trail_, on);
}

bool TimeUpShow::IsExplodeShown() const {
    engine::Transform* root = explode_ ? explode_->GetTransform() : nullptr;
    return root && root->gameObject()->ActiveSelf();
}

bool TimeUpShow::IsTrailShown() const {
    engine::Transform* root = trail_ ? trail_->GetTransform() : nullptr;
    return root && root->gameObject()->ActiveSelf();
}

void TimeUpShow::OnDepart() {
    SetExplode(false);
    SetTrail(true);
}

void TimeUpShow::OnArrive(const std::function<void()>& onDone) {
    SetTrail(false);
    SetExplode(true);
    // Hides the flown label before onDone runs, so the text at the target can take its place.
    // Reset turns the node on again.
    if (engine::RectTransform* show = GetShowRect()) show->gameObject()->SetActive(false);
    if (onDone) onDone();
}

engine::Coroutine TimeUpShow::FlyRoutine(int seconds, engine::Vector2 point, std::function<void()> onDone,
                                         engine::RectTransform* target) {
    namespace T = engine::Tweens;
    engine::RectTransform* root = GetRoot();
    engine::RectTransform* label = labelRect_.Get();
    // The callback still runs when there is nothing to animate, so the caller's text gets filled
    // in.
    if (!root || !label) {
        if (onDone) onDone();
        co_return;
    }
    if (sequence_) sequence_->Kill();
    if (engine::RichText* text = GetShowTmpu()) {
        text->SetText(FormatComposite("+{0}s", seconds));
        text->gameObject()->SetActive(true);
    }
    SetExplode(true);
    SetTrail(false);

    const float s = baseScale_;
    const engine::Vector2 to = root->ScreenPointToLocal(point);
    engine::Vector2 d = to - root->AnchoredPosition();
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Unit direction to the target, used for the draw-back. From the origin to (300, 400) the
    // length is 500, d is (0.6, 0.8) and the label first moves to (-30, -40). The threshold avoids
    // a division by zero when it is already there.
    d = length < 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{d.x / length, d.y / length};

    engine::SequencePtr sequence = T::CreateSequence();
    sequence_ = sequence;
    // The pop fills the first 0.5 seconds and overshoots around the base scale: for 1.5 it goes
    // through 1.8, 1.2 and 1.65 to 1.5. The label then rests until 0.7.
    sequence->Insert(0.0f, T::Scale(label, Uniform(s * 1.2f), 0.1f)->SetEase(engine::Ease::OutSine));
    sequence->Insert(0.1f, T::Scale(label, Uniform(s * 0.8f), 0.2f)->SetEase(engine::Ease::InOutSine));
    sequence->Insert(0.3f, T::Scale(label, Uniform(s * 1.1f), 0.15f)->SetEase(engine::Ease::InOutSine));
    sequence->Insert(0.45f, T::Scale(label, Uniform(s), 0.05f)->SetEase(engine::Ease::InSine));
    sequence->InsertCallback(0.7f, [this] { OnDepart(); });
    sequence->Insert(0.7f, T::AnchorPos(root, engine::Vector2{-50 * d.x, -50 * d.y}, 0.3f)->SetEase(engine::Ease::OutSine));
    sequence->Insert(0.7f, T::Scale(label, Uniform(s * 1.3f), 0.3f)->SetEase(engine::Ease::OutSine));
    // The flight takes from 1.0 to 1.5 while the label goes to scale 1, whatever the base scale
    // was.
    sequence->Insert(1.0f, T::AnchorPos(root, to, 0.5f)->SetEase(engine::Ease::InCubic));
    sequence->Insert(1.0f, T::Scale(label, Uniform(1), 0.5f)->SetEase(engine::Ease::InCubic));
    sequence->InsertCallback(ArriveTime, [this, onDone] { OnArrive(onDone); });
    // The target pulses from 1.5 to 2.0, starting as the flight ends, so with a target the routine
    // lasts half a second longer than the flight.
    if (target) {
        sequence->Insert(1.5f, T::Scale(target, Uniform(1.2f), 0.1f)->SetEase(engine::Ease::OutSine));
        sequence->Insert(1.6f, T::Scale(target, Uniform(0.8f), 0.2f)->SetEase(engine::Ease::InOutSine));
        sequence->Insert(1.8f, T::Scale(target, Uniform(1.1f), 0.15f)->SetEase(engine::Ease::InOutSine));
        sequence->Insert(1.95f, T::Scale(target, Uniform(1), 0.05f)->SetEase(engine::Ease::InSine));
    }
    sequence->SetTarget(this);
    // The show may be destroyed during the wait, so the weak reference is tested before any member
    // is read.
    engine::WeakRef<TimeUpShow> self(this);
    co_await sequence->AwaitCompletion();
    // A newer fly may have replaced the sequence by now; the comparison keeps this one from
    // dropping it.
    if (self && sequence_ == sequence) sequence_.reset();
}

void TimeUpShow::OnDestroy() {
    // The sequence callbacks hold a raw this, so it is killed before the object goes.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    explode_.reset();
    trail_.reset();
    labelRect_.Reset();
    ClearWidgets(showRect_, showTmpu_);
}

}  // namespace game
