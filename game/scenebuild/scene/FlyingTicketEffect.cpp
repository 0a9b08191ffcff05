/*
 * Plays the flights of a paid build step and reports back through callbacks. FlyTickets stores the
 * flight's values in members and starts a coroutine that launches the tickets at intervals;
 * OnTicketArrived counts the landings, and the last one starts the target's shrink, whose end runs
 * the completion. One set of members serves the flight, so a new FlyTickets must wait until the
 * previous one has completed. FlyStar keeps its state in its own tween callback and uses none of
 * those members.
 */
#include "game/scenebuild/scene/FlyingTicketEffect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/EffectComponents.h"
#include "game/core/LayerCache.h"
#include "game/core/ResRef.h"
#include "game/core/SoundMgr.h"

namespace game {

namespace {

constexpr float SoundGuard = 0.01f;

engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

void FlyingTicketEffect::Setup(int sortingLayerId, int sortingOrder, CountCallback countChanged) {
    SortingLayerId = sortingLayerId;
    SortingOrder = sortingOrder;
    CountChanged = std::move(countChanged);
}

void FlyingTicketEffect::SetEffectSorting(engine::GameObject* object, int sortingLayerId, int sortingOrder) {
    if (!object) return;
    CommonExtensions::SetLayerRecursively(object->transform(), LayerCache::GetUILayer());
    for (EffectRenderer* renderer : object->GetComponentsInChildren<EffectRenderer>(true)) {
        renderer->SortingLayerId = sortingLayerId;
        renderer->SortingOrder = sortingOrder;
    }
}

engine::GameObject* FlyingTicketEffect::Spawn(const engine::GameObject* original, engine::Vector3 at,
                                              engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* made = engine::GameObject::Instantiate(*original, parent);
    made->transform()->SetLocalPosition(at);
    return made;
}

engine::GameObject* FlyingTicketEffect::SpawnEffect(const engine::GameObject* original, engine::Vector3 at,
                                                    engine::Transform* parent) {
    engine::GameObject* effect = Spawn(original, at, parent);
    if (!effect) return nullptr;
    // Sorting and scale are set before SetActive(true), so a copy of an inactive template first
    // shows with them in place.
    SetEffectSorting(effect, SortingLayerId, SortingOrder + EffectOrderAbove);
    effect->transform()->SetLocalScale(Uniform(EffectScale));
    effect->SetActive(true);
    return effect;
}

void FlyingTicketEffect::FlyTickets(engine::Vector3 from, engine::Vector3 to, int held, int cost,
                                    engine::GameObject* target, std::function<void()> onDone) {
    From = from;
    To = to;
    CountAfter = held - cost;
    // A cost of 7 flies 5 tickets; a zero or negative cost flies none.
    FlyCount = std::clamp(cost, 0, MaxTickets);
    ShownCount = static_cast<float>(held);
    // The 0.01 keeps the running value just above a whole number at the end, so truncation does
    // not show one too few. Held 10, cost 7: the step 1.39 shows 8, 7, 5, 4, 3, and 3 is held
    // minus cost. A positive cost makes FlyCount at least 1, so the division is defined.
    CountStep = cost > 0 ? static_cast<float>(cost) / static_cast<float>(FlyCount) - 0.01f : 0.0f;
    Arrived = 0;
    Target = target;
    OnDone = std::move(onDone);
    StartCoroutine(FlyTicketsTask());
}

engine::Coroutine FlyingTicketEffect::FlyTicketsTask() {
    if (FlyCount == 0) {
        // With nothing to fly the completion runs at once, without a counter change or a shrink.
        // The copy keeps the callable alive should it start another flight, which overwrites
        // OnDone.
        if (auto done = OnDone) done();
        co_return;
    }
    for (int i = 0; i < FlyCount; ++i) {
        if (engine::GameObject* ticket = Spawn(mPrefab.Get(), From, transform())) {
            ticket->SetActive(true);
            SpawnEffect(mPrefab_Effect.Get(), {0, 0, 0}, ticket->transform());
            // Weak, since the tween may end after this component or the ticket is gone. Without
            // the component the landing is not counted and the completion does not run.
            engine::WeakRef<FlyingTicketEffect> self = this;
            engine::WeakRef<engine::GameObject> flying = ticket;
            engine::Tweens::LocalMove(ticket->transform(), To, FlySeconds)
                ->SetEase(engine::Ease::Linear)
                ->OnComplete([self, flying] {
                    engine::Object::Destroy(flying.Get());
                    if (FlyingTicketEffect* effect = self.Get()) effect->OnTicketArrived();
                });
        } else {
            // A ticket that cannot be shown arrives at once, so the flight still ends and hands
            // the window back its input.
            OnTicketArrived();
        }
        SoundMgr::GetInstance().PlaySound(AudioName::SOUND_STAR_MOVE, SoundGuard, 1.0f);
        ShownCount -= CountStep;
        if (CountChanged) CountChanged(static_cast<int>(std::trunc(ShownCount)), true);
        // Launches overlap the flights: five tickets start at about 0 to 0.4 s, and the last lands
        // near 0.9 s.
        co_await engine::WaitForSeconds(LaunchSeconds);
    }
}

void FlyingTicketEffect::OnTicketArrived() {
    ++Arrived;
    if (Arrived == FlyCount) {
        StartCoroutine(ShrinkTargetTask());
        // The exact count replaces the running value, this time without a shake.
        if (CountChanged) CountChanged(CountAfter, false);
    }
    PlayArrive(To);
}

engine::Coroutine FlyingTicketEffect::ShrinkTargetTask() {
    if (engine::GameObject* target = Target.Get())
        engine::Tweens::Scale(target->transform(), Uniform(0), ShrinkSeconds)->SetEase(engine::Ease::InBack);
    // The wait does not depend on the target, so the completion comes equally late when the button
    // is already gone.
    co_await engine::WaitForSeconds(ShrinkSeconds);
    if (auto done = OnDone) done();
}

void FlyingTicketEffect::PlayArrive(engine::Vector3 at) {
    // Timed destroys belong to the application, so a burst goes after its second also when the
    // window has closed meanwhile.
    if (engine::GameObject* burst = SpawnEffect(ResRef::GetPrefab(PrefabName::EFFECT_STAR_ARRIVE), at, transform()))
        engine::Object::Destroy(burst, ArriveSeconds);
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_STAR_ARRIVE, SoundGuard, 1.0f);
}

void FlyingTicketEffect::FlyStar(engine::Vector3 from, engine::Vector3 to, std::function<void()> onDone) {
    engine::GameObject* star = SpawnEffect(mPrefab_Effect.Get(), from, transform());
    // Without a star the arrival plays and the callback runs at once, so the caller is not left
    // waiting.
    if (!star) {
        PlayArrive(to);
        if (onDone) onDone();
        return;
    }
    engine::WeakRef<FlyingTicketEffect> self = this;
    engine::WeakRef<engine::GameObject> flying = star;
    engine::Tweens::LocalMove(star->transform(), to, FlySeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self, flying, to, onDone = std::move(onDone)] {
            engine::Object::Destroy(flying.Get());
            if (FlyingTicketEffect* effect = self.Get()) effect->PlayArrive(to);
            // Outside the check above: unlike the tickets' completion, this runs even when the
            // component is gone, so the callback must not rely on it.
            if (onDone) onDone();
        });
}

}  // namespace game
