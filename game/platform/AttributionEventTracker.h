// AttributionEventTracker: the attribution events as the player data asks for them, by key.
// Until the platform folder installs the real tracker, the requests do nothing.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class AttributionEventTracker {
public:
    virtual ~AttributionEventTracker() = default;

    static AttributionEventTracker& GetInstance() { return ServiceSlot<AttributionEventTracker>::Get(); }
    static void Install(std::unique_ptr<AttributionEventTracker> tracker) {
        ServiceSlot<AttributionEventTracker>::Install(std::move(tracker));
    }

    // At most once per local day.
    virtual void TrackDaily(std::string_view /*key*/) {}
    // Once per installation.
    virtual void TrackOnce(std::string_view /*key*/) {}
};

}  // namespace game
