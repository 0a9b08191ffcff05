// PlayTimeTracker: the play-time counter as the daily reset uses it. Until the platform folder
// installs the real tracker, the reset does nothing.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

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
};

}  // namespace game
