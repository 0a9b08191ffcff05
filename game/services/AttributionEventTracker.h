// AttributionEventTracker: the attribution events by name, under the rule each name is sent by
// (once per install, once per day, every time, with a level, with a value), plus the purchase
// events of a payment. The player data is built before this folder and reaches the tracker
// through a slot: until PlatformAttributionTracker is installed, every request does nothing.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "game/core/ServiceSlot.h"
#include "game/services/AdPlacement.h"
#include "game/services/PayProduct.h"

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
    // Every time.
    virtual void TrackRepeat(std::string_view /*key*/) {}
    // The level-complete event with the level number.
    virtual void TrackLevel(std::string_view /*key*/, int /*level*/) {}
    // The event with a value in USD.
    virtual void TrackValue(std::string_view /*key*/, float /*value*/) {}
    // The purchase events of a payment, before its contents are granted.
    virtual void TrackPurchase(PayProduct /*product*/, AdPlacement /*source*/) {}
    // Starts the per-frame play-time milestones.
    virtual void StartUpdate() {}
};

}  // namespace game
