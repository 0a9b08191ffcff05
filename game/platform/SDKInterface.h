// SDKInterface: the platform facade as the player data uses it: analytics events and user
// properties, and a few device queries. This build installs no platform service, so every
// operation does nothing and every query answers its default; the platform folder installs the
// real facade with Install.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "game/data/ServiceSlot.h"

namespace game {

// The properties of one analytics event or user-property set, in the order they were added.
using TaProperties = std::vector<std::pair<std::string, engine::Value>>;
using TaFiller = std::function<void(TaProperties&)>;

class SDKInterface {
public:
    virtual ~SDKInterface() = default;

    static SDKInterface& GetInstance() { return ServiceSlot<SDKInterface>::Get(); }
    static void Install(std::unique_ptr<SDKInterface> facade) { ServiceSlot<SDKInterface>::Install(std::move(facade)); }

    // One analytics event; fill adds its properties.
    virtual void TrackTA(std::string_view /*eventName*/, const TaFiller& /*fill*/) {}
    // User properties (SetTa) and set-once user properties (SetTAOnce).
    virtual void SetTa(const TaFiller& /*fill*/) {}
    virtual void SetTAOnce(const TaFiller& /*fill*/) {}

    virtual int GetDeviceMemory() { return 0; }
    virtual std::string GetDeviceInfo() { return {}; }
    virtual int GetAppVersionCode() { return 0; }
    // Whether the device can vibrate.
    virtual bool HasVibration() { return true; }

    // The per-install-day user properties, sent at every launch in this order.
    virtual void ReportDayPlayCount() {}
    virtual void ReportDayPlayTime() {}
    virtual void ReportDayPayCount() {}
    virtual void ReportDayPayAmount() {}
    virtual void ReportDayInterstitialCount() {}
    virtual void ReportDayInterstitialAmount() {}
    virtual void ReportDayVideoCount() {}
    virtual void ReportDayVideoAmount() {}
    virtual void ReportDayAllAdAmount() {}
};

}  // namespace game
