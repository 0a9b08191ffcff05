/*
 * Forwards tween calls to the current TweenSystem, looked up anew on each call; when System()
 * gives null, the kill and complete calls report 0 and the queries false, so callers need no check
 * of their own.
 */
#include "engine/tween/Tweens.h"

#include <random>

namespace engine::Tweens {

SequencePtr CreateSequence() {
    auto sequence = std::make_shared<Sequence>();
    TweenSystem::Register(sequence);
    return sequence;
}

int Kill(const TweenId& id, bool complete) {
    TweenSystem* s = System();
    return s ? s->Kill(id, complete) : 0;
}

int KillTarget(const Object* target, bool complete) {
    TweenSystem* s = System();
    return s ? s->KillTarget(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenSystem* s = System();
    return s ? s->KillAll(complete) : 0;
}

int Complete(const TweenId& id) {
    TweenSystem* s = System();
    return s ? s->Complete(id) : 0;
}

int CompleteTarget(const Object* target) {
    TweenSystem* s = System();
    return s ? s->CompleteTarget(target) : 0;
}

int CompleteAndKillAllExcept(const std::vector<TweenId>& keep) {
    TweenSystem* s = System();
    return s ? s->CompleteAndKillAllExcept(keep) : 0;
}

bool IsTweening(const TweenId& id) {
    TweenSystem* s = System();
    return s && s->IsTweening(id);
}

bool IsTweening(const Object* target) {
    TweenSystem* s = System();
    return s && s->IsTweening(target);
}

float RandomRange(float min, float max) {
    if (TweenSystem* s = System()) return s->RandomRange(min, max);
    static std::mt19937 fallback(1);
    // Divides in double because a float cannot hold every 32-bit draw. The lowest draw gives min
    // and the highest gives max: with 2 and 6, a draw a quarter of the way up gives 3.
    return static_cast<float>(min + (max - min) * (static_cast<double>(fallback()) / std::mt19937::max()));
}

}  // namespace engine::Tweens
