// TrackEntry: one animation playing, or queued, on a track of a SkeletonAnimation. Handlers set
// here run before the component's own handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class TrackEntry {
public:
    using CompleteHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const SkeletonEventData&)>;

    TrackEntry(int track, std::shared_ptr<const SkeletonData> skeleton, const SkeletonAnimationData* animation, bool loop)
        : track_(track), skeleton_(std::move(skeleton)), animation_(animation), loop_(loop) {}

    int TrackIndex() const { return track_; }
    const std::string& AnimationName() const { return animation_->Name; }
    float Duration() const { return animation_->Duration; }
    bool Loop() const { return loop_; }
    // Seconds of the animation played (keeps counting after a one-shot ends, or across loops).
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Where a renderer shows the animation: the fraction of the current loop, or of the one shot.
    float NormalizedTime() const;
    // A one-shot has played to its end, or a loop has completed at least once.
    bool IsComplete() const { return durationPassed_; }

    void OnComplete(CompleteHandler handler) { complete_ = std::move(handler); }
    void OnEvent(EventHandler handler) { event_ = std::move(handler); }

private:
    friend class SkeletonAnimation;

    int track_;
    std::shared_ptr<const SkeletonData> skeleton_;  // keeps `animation_` alive
    const SkeletonAnimationData* animation_;
    bool loop_;
    double trackTime_ = 0;
    double lastTime_ = -1;  // below zero until the first advance, so an event at 0 fires
    double startDelay_ = 0; // first entry of an empty track waits this long
    double startAt_ = 0;    // a queued entry starts when the previous one reaches this track time
    bool durationPassed_ = false;
    CompleteHandler complete_;
    EventHandler event_;
};

}  // namespace engine
