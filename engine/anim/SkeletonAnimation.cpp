/*
 * Plays animations on independent tracks and fires their events and completions in time order.
 * SetAnimation and AddAnimation fill a track's current entry and queue; Advance takes each track
 * through AdvanceTrack, which splits the frame at the points where queued entries take over and
 * lets Play run each piece. Handlers run in the middle of this and may change the tracks, so track
 * state is looked up again after each Play and StillCurrent decides whether to go on.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Times closer than this count as equal: data times are floats and frame times sums of floats,
// so an event at 0.4 s would otherwise fire a frame late at 0.1 s frames.
constexpr double Slack = 1e-5;
}  // namespace

// Looping entries give only the fraction of the present loop: 3 s into a 2 s loop is 0.5. A
// one-shot stops at 1.
float TrackEntry::NormalizedTime() const {
    const double d = animation_->Duration;
    if (d <= 0) return 1;
    if (!loop_) return static_cast<float>(std::min(trackTime_ / d, 1.0));
    double cycles = trackTime_ / d;
    return static_cast<float>(cycles - std::floor(cycles));
}

// A clone shows the same skeleton at the same speed but starts with empty tracks and no handlers
// (handlers and entries belong to the original).
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable<SkeletonAnimation>(other),
      skeletonName_(other.skeletonName_),
      skeleton_(other.skeleton_),
      timeScale_(other.timeScale_) {}

bool SkeletonAnimation::SetSkeleton(std::string_view name) {
    auto skeleton = SkeletonDataRegistry::Instance().Find(name);
    // The tracks go before the result is known, so an unknown name also leaves the component
    // without a skeleton and with nothing playing.
    tracks_.clear();
    if (!skeleton) {
        Log::Error("SkeletonAnimation.SetSkeleton: no skeleton named '" + std::string(name) + "' is registered");
        skeletonName_.clear();
        skeleton_.reset();
        return false;
    }
    skeletonName_ = std::string(name);
    skeleton_ = std::move(skeleton);
    return true;
}

// The operation is the public method's name, so the log shows which call asked for the missing
// animation.
const SkeletonAnimationData* SkeletonAnimation::Lookup(std::string_view animation, const char* operation) const {
    const std::string where = gameObject() ? " on '" + gameObject()->Name() + "'" : std::string();
    if (!skeleton_) {
        Log::Error(std::string("SkeletonAnimation.") + operation + ": no skeleton is set" + where + " (animation '" +
                   std::string(animation) + "')");
        return nullptr;
    }
    const SkeletonAnimationData* data = skeleton_->FindAnimation(animation);
    if (!data)
        Log::Error(std::string("SkeletonAnimation.") + operation + ": skeleton '" + skeletonName_ + "' has no animation '" +
                   std::string(animation) + "'" + where);
    return data;
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
    if (track < 0) {
        Log::Error("SkeletonAnimation.SetAnimation: negative track " + std::to_string(track));
        return nullptr;
    }
    // Looked up before the track is touched, so a wrong name leaves the current animation and its
    // queue running.
    const SkeletonAnimationData* data = Lookup(animation, "SetAnimation");
    if (!data) return nullptr;
    auto entry = std::make_shared<TrackEntry>(track, skeleton_, data, loop);
    Track& t = tracks_[track];
    t.queue.clear();
    // The replaced entry gets no completion call.
    t.current = entry;
    return entry;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    if (track < 0) {
        Log::Error("SkeletonAnimation.AddAnimation: negative track " + std::to_string(track));
        return nullptr;
    }
    const SkeletonAnimationData* data = Lookup(animation, "AddAnimation");
    if (!data) return nullptr;
    auto entry = std::make_shared<TrackEntry>(track, skeleton_, data, loop);
    Track& t = tracks_[track];
    // On an empty track the entry becomes current at once and waits there, so Current returns it
    // during its delay.
    if (!t.current) {
        entry->startDelay_ = delay > 0 ? delay : 0;
        t.current = entry;
        return entry;
    }
    // The start is measured on the clock of the entry just before the new one, which may itself
    // still be queued.
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    double at = delay;
    // With delay -0.5 after a 2 s one-shot, the start is 1.5. After a 2 s loop that stands at 5 s,
    // the next loop end is 2 * (1 + 2) = 6, so the start is 5.5. A one-shot already past its end
    // counts from its present time, and after an entry without length the delay is ignored.
    if (delay <= 0) {
        const double d = last.Duration();
        if (d > 0) at += last.loop_ ? d * (1 + std::floor(last.trackTime_ / d)) : std::max(d, last.trackTime_);
        else at = last.trackTime_;
    }
    entry->startAt_ = at > 0 ? at : 0;
    t.queue.push_back(entry);
    return entry;
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

void SkeletonAnimation::ClearTrack(int track) { tracks_.erase(track); }

TrackEntryPtr SkeletonAnimation::Current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) const {
    TrackEntryPtr entry = Current(track);
    return entry ? entry->AnimationName() : std::string();
}

float SkeletonAnimation::NormalizedTime(int track) const {
    TrackEntryPtr entry = Current(track);
    return entry ? entry->NormalizedTime() : 0.0f;
}

void SkeletonAnimation::Update() { Advance(Time::DeltaTime()); }

void SkeletonAnimation::Advance(float seconds) {
    const double delta = static_cast<double>(seconds) * timeScale_;
    // Tracks never run backwards; a zero or negative time scale holds them.
    if (delta <= 0) return;
    // Handlers may add or clear tracks, so walk a snapshot of the indices.
    std::vector<int> indices;
    // A track that a handler adds during this call waits for the next one, and one that it removes
    // is skipped by AdvanceTrack.
    for (const auto& [index, track] : tracks_) indices.push_back(index);
    for (int index : indices) AdvanceTrack(index, delta);
}

// Compares identity, not names, so restarting the same animation counts as a replacement. The
// callers keep the old entry alive, so a new one cannot have its address.
bool SkeletonAnimation::StillCurrent(int index, const TrackEntry* entry) const {
    auto it = tracks_.find(index);
    return it != tracks_.end() && it->second.current.get() == entry;
}

void SkeletonAnimation::AdvanceTrack(int index, double seconds) {
    auto it = tracks_.find(index);
    if (it == tracks_.end() || !it->second.current) return;
    TrackEntryPtr entry = it->second.current;
    if (entry->startDelay_ > 0) {
        entry->startDelay_ -= seconds;
        if (entry->startDelay_ > 0) return;
        // Only the time beyond the delay is played: 0.3 s of delay in a 0.5 s frame leaves 0.2 s.
        seconds = -entry->startDelay_;
        entry->startDelay_ = 0;
    }
    while (true) {
        // Looked up in each round because a handler in the last Play may have erased the track.
        it = tracks_.find(index);
        if (it == tracks_.end()) return;
        Track& track = it->second;
        if (track.queue.empty()) {
            Play(entry, seconds);
            return;
        }
        TrackEntryPtr next = track.queue.front();
        const double untilNext = std::max(0.0, next->startAt_ - entry->trackTime_);
        if (untilNext > seconds + Slack) {
            Play(entry, seconds);
            return;
        }
        // Plays the old entry just up to the handover, so its events come before those of the
        // next. With the entry at 1.8, the next due at 2.0 and a 0.5 s frame, the old one gets 0.2
        // s and the next 0.3 s.
        if (!Play(entry, std::min(untilNext, seconds))) return;
        it = tracks_.find(index);
        // The handover goes ahead only if the handlers left the same entry at the front of the
        // queue.
        if (it == tracks_.end() || it->second.queue.empty() || it->second.queue.front() != next) return;
        it->second.queue.erase(it->second.queue.begin());
        it->second.current = next;
        // Slack lets an entry start slightly before it is due, so the difference can fall just
        // below zero.
        seconds = std::max(0.0, seconds - untilNext);
        entry = next;
    }
}

bool SkeletonAnimation::Play(const TrackEntryPtr& entry, double seconds) {
    const int index = entry->track_;
    const double from = entry->lastTime_;
    const double to = entry->trackTime_ + seconds;
    // Both clocks move before any handler runs, so handlers see the time at the end of this piece.
    entry->trackTime_ = to;
    entry->lastTime_ = to;
    const double d = entry->Duration();
    const auto& events = entry->animation_->Events;
    if (d <= 0) {
        // An animation without length ends as soon as it plays.
        for (const auto& e : events) {
            // Events of an animation without length fire only while lastTime_ is below zero, so
            // later frames do not repeat them.
            if (from >= 0) break;
            FireEvent(*entry, e);
            if (!StillCurrent(index, entry.get())) return false;
        }
        // The flag limits this to one completion, even for a looping entry.
        if (!entry->durationPassed_) {
            entry->durationPassed_ = true;
            FireComplete(*entry);
        }
        return StillCurrent(index, entry.get());
    }
    // A 1 s loop going from 0.9 to 2.1 covers cycles 0 to 2: it completes at 1, fires an event of
    // time 0.5 at 1.5, and completes again at 2. A one-shot has only cycle 0.
    const long firstCycle = from < 0 ? 0 : static_cast<long>(std::floor(from / d));
    const long lastCycle = entry->loop_ ? static_cast<long>(std::floor((to + Slack) / d)) : 0;
    for (long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const double base = static_cast<double>(cycle) * d;
        // Time order within a cycle relies on the registry having sorted the events.
        for (const auto& e : events) {
            if (e.Time < 0 || e.Time > d) continue;
            const double at = base + e.Time;
            // The window excludes its start and includes its end, both shifted by Slack, so
            // neighbouring frames neither miss an event nor fire it twice. An event at time 0
            // needs a negative from to fire in the first cycle.
            if (at > from + Slack && at <= to + Slack) {
                FireEvent(*entry, e);
                if (!StillCurrent(index, entry.get())) return false;
            }
        }
        // Checked after the events, so one placed exactly at the duration fires before the
        // completion.
        const double end = base + d;
        if (end > from + Slack && end <= to + Slack) {
            entry->durationPassed_ = true;
            FireComplete(*entry);
            if (!StillCurrent(index, entry.get())) return false;
        }
    }
    return true;
}

// Handlers are copied before the call: one may replace itself while it runs.
void SkeletonAnimation::FireComplete(TrackEntry& entry) {
    // The entry's own handler runs first; the component's still runs for this entry even if the
    // first one replaced it.
    if (auto own = entry.complete_) GuardedCall("SkeletonAnimation complete handler", [&] { own(entry); });
    if (auto shared = complete_) GuardedCall("SkeletonAnimation complete handler", [&] { shared(entry); });
}

void SkeletonAnimation::FireEvent(TrackEntry& entry, const SkeletonEventData& event) {
    if (auto own = entry.event_) GuardedCall("SkeletonAnimation event handler", [&] { own(entry, event); });
    if (auto shared = event_) GuardedCall("SkeletonAnimation event handler", [&] { shared(entry, event); });
}

}  // namespace engine
