// SkeletonAnimation: the skeletal-animation component, for world objects and UI alike. It plays
// named animations of a registered skeleton on numbered tracks; the renderer draws the skeleton's
// sprite parts posed by track 0's animation and time (engine/anim/SkeletonPose.h).
//
//   SetAnimation(track, name, loop)         plays now, dropping what was queued on the track
//   AddAnimation(track, name, loop, delay)  queues after the last entry of the track: with a
//       delay > 0, that many seconds after the previous entry starts; with delay <= 0, at the
//       previous entry's end (its next loop end when it loops) plus delay. On an empty track it
//       plays after `delay` seconds.
// Every frame the tracks advance by the scaled frame time times TimeScale. Events fire when
// their time is passed (each loop again), completion fires at the end of each loop or of a
// one-shot, and both fire in time order, also within one long frame. A handler may set or clear
// animations; the rest of that track's frame is then dropped. A one-shot with nothing queued
// holds its last pose and stays current.
// A missing skeleton or animation name is a logged error, and the call does nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"

namespace engine {

class SkeletonAnimation : public Cloneable<SkeletonAnimation> {
public:
    using CompleteHandler = TrackEntry::CompleteHandler;
    using EventHandler = TrackEntry::EventHandler;

    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& other);

    // Chooses the skeleton by registered name and clears the tracks; false (logged) if unknown.
    bool SetSkeleton(std::string_view name);
    const std::string& SkeletonName() const { return skeletonName_; }
    bool HasSkeleton() const { return skeleton_ != nullptr; }

    TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
    TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);

    TrackEntryPtr Current(int track = 0) const;
    // Empty when nothing plays on the track.
    std::string CurrentAnimationName(int track = 0) const;
    float NormalizedTime(int track = 0) const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    void OnComplete(CompleteHandler handler) { complete_ = std::move(handler); }
    void OnEvent(EventHandler handler) { event_ = std::move(handler); }

    void Update() override;
    // Advances every track by `seconds` (before TimeScale).
    void Advance(float seconds);

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };

    const SkeletonAnimationData* Lookup(std::string_view animation, const char* operation) const;
    void AdvanceTrack(int index, double seconds);
    // Plays `entry` forward by `seconds`; false when a handler replaced or cleared it.
    bool Play(const TrackEntryPtr& entry, double seconds);
    bool StillCurrent(int index, const TrackEntry* entry) const;
    void FireComplete(TrackEntry& entry);
    void FireEvent(TrackEntry& entry, const SkeletonEventData& event);

    std::string skeletonName_;
    std::shared_ptr<const SkeletonData> skeleton_;
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
    CompleteHandler complete_;
    EventHandler event_;
};

}  // namespace engine
