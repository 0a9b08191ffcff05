// TweenSystem: the engine system that plays tweens. It advances every top-level tween once per
// frame in the update phase (after behaviours' Update, before coroutines resume, so a routine
// awaiting a tween resumes in the frame the tween ends). A tween is first advanced in the frame
// after its creation; tweens created while the system updates wait for the next frame as well.
// Killed tweens are dropped at the next update.
//
// Id and target operations see top-level tweens only (a sequence controls its own). They act on
// the matching tweens in creation order and return how many they acted on.
//
// Random numbers (shake) come from one generator per system: a seedable built-in generator, or a
// source the game injects. Ranges include both ends.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Application.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public EngineSystem {
public:
    using RandomSource = std::function<float(float min, float max)>;

    TweenSystem();
    ~TweenSystem() override;

    void OnUpdate() override;
    void OnShutdown() override;

    // Hands a new tween to the current application's system (created on first use). Without an
    // application the error is logged and the tween is killed at once.
    static void Register(const TweenPtr& tween);
    // The current application's system, added on first use; null without an application.
    static TweenSystem* Current();

    void Add(const TweenPtr& tween);

    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenId& id);
    int CompleteTarget(const Object* target);
    // Completes, then kills, every tween whose id is not in `keep` (tweens without an id included).
    int CompleteAndKillAllExcept(const std::vector<TweenId>& keep);
    bool IsTweening(const TweenId& id) const;
    bool IsTweening(const Object* target) const;
    // Top-level tweens not yet killed.
    int ActiveCount() const;

    void SetRandomSeed(uint32_t seed);
    // A null source restores the built-in generator.
    void SetRandomSource(RandomSource source);
    float RandomRange(float min, float max);

private:
    template <class Match, class Act>
    int ForEachMatching(Match&& match, Act&& act);
    void Compact();

    std::vector<TweenPtr> tweens_;
    std::mt19937 generator_;
    RandomSource randomSource_;
};

}  // namespace engine
