// Tween: something that plays over time and is driven by the TweenSystem — a value tween
// (Tweener) or a timeline of tweens and callbacks (Sequence).
//
// Timing:
//   - A tween is first advanced in the frame after the one in which it was created (tests and
//     behaviours can set it up fully before anything moves). Its start value is read then, when
//     it starts, not at creation.
//   - The delay elapses first; the time left over in the frame that ends the delay goes to the
//     tween.
//   - Loops: 1 plays once, n plays n cycles, -1 plays forever. Restart jumps back to the start;
//     Yoyo plays every other cycle backwards, with the ease mirrored in time.
//   - Scaled time by default; SetIgnoreTimeScale(true) runs on unscaled time.
// Ending:
//   - On completion the end value is applied, then OnUpdate, then OnComplete run, and the tween
//     is killed (removed at the next frame; handles stay safe to call and read as inactive).
//   - Complete() jumps to the end (skipping any delay), applying end values and callbacks in
//     order. A tween with infinite loops cannot be completed: Complete() does nothing and
//     Kill(true) just kills it.
//   - Kill() stops at once without callbacks.
//   - A tween with a target stops touching it once the target is destroyed: it is killed silently
//     (no callbacks) and never calls its getter or setter again. Inside a sequence, such a tween is
//     skipped while the rest of the sequence plays on.
// A tween inside a sequence is controlled by it: Play, Pause, Complete and Kill on it are ignored
// with a warning, and the id and target operations of the TweenSystem only see top-level tweens.
// Awaiting: `co_await tween->AwaitCompletion();` resumes a frame coroutine once the tween has
// completed or was killed (IsComplete() tells which).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Delay and loops are fixed once the tween is inside a sequence; the delay also once it
    // has started.
    TweenPtr SetEase(Ease ease);
    TweenPtr SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    TweenPtr SetDelay(float seconds);
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetId(TweenId id);
    // The object the tween works on: kill-by-target finds it, and its destruction stops the tween.
    TweenPtr SetTarget(Object* target);
    TweenPtr SetIgnoreTimeScale(bool ignore = true);
    TweenPtr OnUpdate(TweenCallback callback);
    TweenPtr OnComplete(TweenCallback callback);

    // Control.
    void Play();
    void Pause();
    void TogglePause();
    void Complete();
    void Kill(bool complete = false);

    // State.
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return nested_; }
    bool HasStarted() const { return started_; }
    // One cycle, or all cycles (infinity for infinite loops); never the delay.
    float Duration(bool includeLoops = true) const;
    // Time played, in the current cycle or in all cycles.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    float Delay() const { return static_cast<float>(delay_); }
    Ease GetEase() const { return ease_; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    const TweenId& Id() const { return id_; }
    // Null once the target is destroyed.
    Object* Target() const { return target_.Get(); }

    // Done once the tween has completed or was killed.
    std::shared_ptr<AsyncOperation> CompletionOperation();
    OperationAwaiter AwaitCompletion() { return WaitFor(CompletionOperation()); }

protected:
    Tween();

    // Times closer than this count as equal. Durations are floats and frame times are sums of
    // floats, so a 0.3 s tween would otherwise end one frame late at 0.1 s frames.
    static constexpr double TimeEpsilon = 1e-5;

    // Called once, right before the first value is applied (start values are read here).
    virtual void Startup() {}
    // Shows the tween at `position` seconds into a cycle (already mirrored for backward cycles).
    virtual void Render(double position, bool silent) = 0;
    // The tween moved from one cycle into the next (forward) or the previous one.
    virtual void OnCycleBoundary(bool /*forward*/) {}
    virtual void OnKilled() {}
    // Drops getters, setters and callbacks once the tween is gone (breaks capture cycles).
    virtual void ReleaseResources();

    // The eased fraction of a cycle at `position` seconds, or for a plain fraction.
    float EaseAt(double position) const;
    float EaseFraction(float fraction) const;
    bool TargetLost() const { return hasTarget_ && !target_.IsAlive(); }
    void SetDuration(double seconds) { duration_ = seconds; }
    double CycleDuration() const { return duration_; }
    double TotalDuration() const;
    template <class T>
    std::shared_ptr<T> SelfAs() { return std::static_pointer_cast<T>(shared_from_this()); }

private:
    friend class TweenSystem;
    friend class Sequence;

    // Frame advance by the system.
    void Update(double delta);
    // Moves to `position` seconds over all cycles, crossing cycle boundaries in order.
    void GotoFull(double position, bool silent);
    void RenderCycle(double position, bool silent);
    void KillInternal();
    void LoseTarget();
    void Call(const TweenCallback& callback, const char* what);
    bool RefuseNested(const char* operation) const;

    double duration_ = 0;
    double delay_ = 0;
    double delayElapsed_ = 0;
    double full_ = 0;         // position over all cycles
    int loops_ = 1;
    int cycle_ = 0;           // current cycle index
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float easeParam_ = 0;
    float easePeriod_ = 0;
    bool customEaseParam_ = false;
    bool ignoreTimeScale_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool delayDone_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool hasTarget_ = false;
    bool targetLost_ = false;
    int createdFrame_ = 0;
    TweenId id_;
    WeakRef<Object> target_;
    TweenCallback onUpdate_;
    TweenCallback onComplete_;
    std::shared_ptr<AsyncOperation> completion_;
};

}  // namespace engine
