/*
 * Moves a tween along one time line that spans its cycles, and ends it by completion, kill or loss
 * of its target. Update spends the delay, then hands the new position to GotoFull, which Complete
 * also uses to jump to the end. GotoFull runs Startup on the first move, renders cycle by cycle,
 * runs the callbacks and kills a top-level tween that reached its end. Setters and callbacks may
 * kill the tween on the way, so killed_ is read again after them.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Tween::Tween() : createdFrame_(Time::FrameCount()) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    customEaseParam_ = false;
    return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    easeParam_ = overshootOrAmplitude;
    easePeriod_ = period;
    customEaseParam_ = true;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (!RefuseNested("SetDelay") && !started_) delay_ = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    if (!RefuseNested("SetLoops")) {
        // Negative counts become -1 and 0 becomes 1, so loops_ < 0 is a full test for endless
        // loops.
        loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        loopType_ = type;
    }
    return shared_from_this();
}

TweenPtr Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return shared_from_this();
}

TweenPtr Tween::SetTarget(Object* target) {
    target_ = WeakRef<Object>(target);
    // Tells a destroyed target from one never set: after SetTarget(nullptr) TargetLost() stays
    // false and the tween plays on.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

TweenPtr Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(TweenCallback callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(TweenCallback callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

bool Tween::RefuseNested(const char* operation) const {
    if (!nested_) return false;
    Log::Warning(std::string("Tween.") + operation + ": ignored on a tween inside a sequence (the sequence controls it)");
    return true;
}

void Tween::Play() {
    if (killed_ || RefuseNested("Play")) return;
    playing_ = true;
}

void Tween::Pause() {
    if (killed_ || RefuseNested("Pause")) return;
    playing_ = false;
}

void Tween::TogglePause() {
    if (killed_ || RefuseNested("TogglePause")) return;
    playing_ = !playing_;
}

void Tween::Complete() {
    if (killed_ || RefuseNested("Complete")) return;
    // An endless tween's total is infinity, and the forward walk in GotoFull would never find a
    // last cycle.
    if (loops_ < 0) return;
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    delayDone_ = true;
    GotoFull(TotalDuration(), false);
}

void Tween::Kill(bool complete) {
    if (killed_ || RefuseNested("Kill")) return;
    if (complete) {
        Complete();
        if (killed_) return;
    }
    KillInternal();
}

float Tween::Duration(bool includeLoops) const {
    return static_cast<float>(includeLoops ? TotalDuration() : duration_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(full_);
    // With 2 s cycles, full_ 5 and cycle_ 2 give 1 s. A cycle may be entered up to TimeEpsilon
    // early, which makes this slightly negative, hence the clamp.
    double inCycle = full_ - cycle_ * duration_;
    return static_cast<float>(inCycle < 0 ? 0 : inCycle);
}

// cycle_ stops at loops_ - 1: after 3 loops it is 2, and completed_ makes the answer 3.
int Tween::CompletedLoops() const { return completed_ && loops_ > 0 ? loops_ : cycle_; }

std::shared_ptr<AsyncOperation> Tween::CompletionOperation() {
    if (!completion_) {
        completion_ = std::make_shared<AsyncOperation>();
        if (killed_ || completed_) completion_->Complete();
    }
    return completion_;
}

double Tween::TotalDuration() const {
    // Tested before the loop count, so a zero-length tween has total 0 even with endless loops and
    // completes on its first move.
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

float Tween::EaseFraction(float fraction) const {
    return customEaseParam_ ? Easing::Evaluate(ease_, fraction, easeParam_, easePeriod_) : Easing::Evaluate(ease_, fraction);
}

float Tween::EaseAt(double position) const {
    return EaseFraction(duration_ > 0 ? static_cast<float>(position / duration_) : 1.0f);
}

void Tween::Update(double delta) {
    if (killed_ || !playing_) return;
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    if (!delayDone_) {
        delayElapsed_ += delta;
        if (delayElapsed_ + TimeEpsilon < delay_) return;
        // With a 0.5 s delay and 0.2 s frames, the third frame reaches 0.6 and passes 0.1 s on.
        delta = delayElapsed_ > delay_ ? delayElapsed_ - delay_ : 0;
        delayDone_ = true;
    }
    GotoFull(full_ + delta, false);
}

void Tween::GotoFull(double to, bool silent) {
    if (killed_ || targetLost_) return;
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    const double total = TotalDuration();
    if (!(to > 0)) to = 0;
    if (to > total - TimeEpsilon) to = total;
    if (!started_) {
        // Set before Startup so that a getter which calls Complete() does not run Startup a second
        // time.
        started_ = true;
        Startup();
        if (killed_ || targetLost_) return;
    }

    const bool forward = to >= full_;
    const double d = duration_;
    if (forward) {
        while (true) {
            const double cycleStart = cycle_ * d;
            const bool last = d <= 0 || (loops_ >= 0 && cycle_ >= loops_ - 1);
            // With 1 s cycles and 3 loops, a move from 0.8 to 2.3 renders the end of cycles 0 and
            // 1, then 0.3 s into cycle 2. No end value is skipped, however long the frame.
            if (last || to < cycleStart + d - TimeEpsilon) {
                RenderCycle(to - cycleStart, silent);
                break;
            }
            RenderCycle(d, silent);
            if (killed_ || targetLost_) return;
            ++cycle_;
            OnCycleBoundary(true);
            if (killed_ || targetLost_) return;
        }
    } else {
        while (true) {
            const double cycleStart = cycle_ * d;
            if (cycle_ == 0 || to >= cycleStart - TimeEpsilon) {
                RenderCycle(to - cycleStart, silent);
                break;
            }
            // Going back, each cycle is left through its start, so a sequence rewinds its steps in
            // reverse order.
            RenderCycle(0, silent);
            if (killed_ || targetLost_) return;
            --cycle_;
            OnCycleBoundary(false);
            if (killed_ || targetLost_) return;
        }
    }
    if (killed_ || targetLost_) return;
    full_ = to;

    if (!silent) Call(onUpdate_, "Tween OnUpdate callback");
    if (killed_) return;
    if (forward && to >= total) {
        if (!completed_) {
            // Set before the callback, so IsComplete() is already true inside it, and OnComplete
            // does not run again until a move back below the total clears the flag.
            completed_ = true;
            if (!silent) Call(onComplete_, "Tween OnComplete callback");
            if (completion_) completion_->Complete();
        }
        if (!nested_ && !killed_) KillInternal();
    } else if (to < total) {
        completed_ = false;
    }
}

void Tween::RenderCycle(double position, bool silent) {
    const double d = duration_;
    if (position < 0) position = 0;
    if (position > d) position = d;
    if (TargetLost()) {
        LoseTarget();
        return;
    }
    // In an odd Yoyo cycle of 2 s, position 0.5 is shown as 1.5.
    const bool backward = loopType_ == LoopType::Yoyo && (cycle_ % 2) == 1;
    Render(backward ? d - position : position, silent);
}

void Tween::KillInternal() {
    if (killed_) return;
    // Set first, so a Kill() made from OnKilled or by whoever awaits the completion returns at
    // once.
    killed_ = true;
    playing_ = false;
    OnKilled();
    if (completion_) completion_->Complete();
}

void Tween::LoseTarget() {
    targetLost_ = true;
    if (!nested_) KillInternal();
}

void Tween::Call(const TweenCallback& callback, const char* what) {
    if (!callback) return;
    TweenCallback copy = callback;  // the callback may replace itself
    GuardedCall(what, copy);
}

void Tween::ReleaseResources() {
    onUpdate_ = {};
    onComplete_ = {};
}

}  // namespace engine
