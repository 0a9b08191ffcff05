// Tweens: the facade the game calls. Every function works on the current application's
// TweenSystem, which is added on first use. Shortcuts for transforms are in TransformTweens.h and
// for UI elements in UiTweens.h; they extend this namespace.
//
//   auto t = Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f);
//   t->SetEase(Ease::InQuad)->SetId("fade")->OnComplete([] { ... });
//   Tweens::Kill("fade", /*complete*/ true);
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace engine::Tweens {

template <class Getter>
using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

// A tween from the getter's value at start to `end` over `duration` seconds.
template <class Getter, class Setter>
TweenerPtr<ValueOf<Getter>> To(Getter getter, Setter setter, ValueOf<Getter> end, float duration) {
    using T = ValueOf<Getter>;
    auto tween = std::make_shared<Tweener<T>>(typename Tweener<T>::Getter(std::move(getter)),
                                              typename Tweener<T>::Setter(std::move(setter)), end, duration);
    TweenSystem::Register(tween);
    return tween;
}

SequencePtr CreateSequence();

inline TweenSystem* System() { return TweenSystem::Current(); }

int Kill(const TweenId& id, bool complete = false);
int KillTarget(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const TweenId& id);
int CompleteTarget(const Object* target);
int CompleteAndKillAllExcept(const std::vector<TweenId>& keep);
bool IsTweening(const TweenId& id);
bool IsTweening(const Object* target);
// From the current system's generator (a fixed-seed fallback without an application).
float RandomRange(float min, float max);

}  // namespace engine::Tweens
