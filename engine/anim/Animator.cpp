/*
 * Plays one state at a time from shared skeleton data and reports each end it passes.
 * SetController and Play choose the state and reset its clock; Update feeds the scaled frame time
 * to Advance, which moves the clock and calls the complete handler. The state is a plain pointer
 * into the data that the controller pointer keeps alive, so the two must change together.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// CurrentStateName returns a reference, so its answer for no state needs a string that outlives
// the call.
const std::string kNoState;
// Times closer than this count as equal (float lengths against sums of float frame times).
constexpr double Slack = 1e-5;
}  // namespace

// A clone plays the same controller and state from the start, without the original's handler.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      controllerName_(other.controllerName_),
      controller_(other.controller_),
      state_(other.state_),
      speed_(other.speed_) {}

bool Animator::SetController(std::string_view name) {
    auto controller = SkeletonDataRegistry::Instance().Find(name);
    if (!controller) {
        Log::Error("Animator.SetController: no animation data named '" + std::string(name) + "' is registered");
        return false;
    }
    controllerName_ = std::string(name);
    controller_ = std::move(controller);
    // Data without animations is accepted and leaves no state playing; Advance then does nothing.
    state_ = controller_->Animations.empty() ? nullptr : &controller_->Animations.front();
    time_ = 0;
    return true;
}

void Animator::Play(std::string_view state) {
    const SkeletonAnimationData* data = controller_ ? controller_->FindAnimation(state) : nullptr;
    if (!data) {
        const std::string where = gameObject() ? " on '" + gameObject()->Name() + "'" : std::string();
        if (!controller_) Log::Error("Animator.Play: no controller is set" + where + " (state '" + std::string(state) + "')");
        else Log::Error("Animator.Play: controller '" + controllerName_ + "' has no state '" + std::string(state) + "'" + where);
        return;
    }
    state_ = data;
    time_ = 0;
}

const std::string& Animator::CurrentStateName() const { return state_ ? state_->Name : kNoState; }

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindAnimation(state); }

float Animator::StateLength() const { return state_ ? state_->Duration : 0.0f; }

// At 5 s a looping 2 s state gives 2.5, while a one-shot stays at 1. A state without length reads
// as finished, which also avoids dividing by zero.
float Animator::NormalizedTime() const {
    if (!state_) return 0;
    if (state_->Duration <= 0) return 1;
    double n = time_ / state_->Duration;
    return static_cast<float>(state_->Loop ? n : std::min(n, 1.0));
}

void Animator::Update() { Advance(Time::DeltaTime()); }

void Animator::Advance(float seconds) {
    const double delta = static_cast<double>(seconds) * speed_;
    // A speed of zero or below holds the state; it does not play backwards.
    if (!state_ || delta <= 0) return;
    const SkeletonAnimationData* state = state_;
    const double d = state->Duration;
    const double from = time_;
    time_ += delta;
    long completions = 0;
    // A state without length completes on its first advance only, since the clock has left 0
    // afterwards. Otherwise ends passed are counted: a 1 s loop going from 0.5 to 2.5 completes
    // floor(2.5) - floor(0.5) = 2 times. Slack is added on both sides, so an end counted slightly
    // early is not counted again next frame.
    if (d <= 0) completions = from == 0 ? 1 : 0;
    else if (state->Loop)
        completions = static_cast<long>(std::floor((time_ + Slack) / d)) - static_cast<long>(std::floor((from + Slack) / d));
    else completions = from + Slack < d && time_ + Slack >= d ? 1 : 0;
    // The handler is copied for each call because it may replace itself, and remaining completions
    // are dropped once it has switched to another state.
    for (long i = 0; i < completions && state_ == state; ++i)
        if (auto handler = complete_) GuardedCall("Animator complete handler", [&] { handler(state->Name); });
}

}  // namespace engine
