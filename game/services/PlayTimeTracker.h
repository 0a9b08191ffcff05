// PlayTimeTracker: the play time in total, today and since launch, kept in the local store and
// reported as a user property. The daily reset (built before this folder) reaches it through a
// slot: until PlatformPlayTimeTracker is installed, every operation does nothing and every time
// reads 0.
#pragma once

#include <memory>
#include <utility>

#include "game/core/ServiceSlot.h"
#include "game/services/SDKInterface.h"

namespace game {

class PlayTimeTracker {
public:
    virtual ~PlayTimeTracker() = default;

    static PlayTimeTracker& GetInstance() { return ServiceSlot<PlayTimeTracker>::Get(); }
    static void Install(std::unique_ptr<PlayTimeTracker> tracker) {
        ServiceSlot<PlayTimeTracker>::Install(std::move(tracker));
    }

    // Starts the day's play time over.
    virtual void ResetDaily() {}
    // Loads the stored times and starts ticking.
    virtual void StartUpdate() {}
    // Seconds, including the time since the last tick.
    virtual float TotalSeconds() const { return 0; }
    virtual float DailySeconds() const { return 0; }
    virtual float SinceLaunchSeconds() const { return 0; }
    // Adds "play_time", the total in minutes.
    virtual void AddPlayTimeProperty(TaProperties& /*properties*/) const {}
};

}  // namespace game
