// SDKInterface: the platform facade as the player data and the ad mediation use it: analytics
// events and user properties, a few device queries, and the reports of AdManager. Until the real
// facade is installed with Install, every operation does nothing and every query answers its
// default.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "game/data/ServiceSlot.h"
#include "game/platform/AdFormat.h"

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
    // The social-network account id sent in save fields.
    virtual std::string GetFbPlayerId() { return {}; }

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

    // Whether the device policy lets ads run on this device.
    virtual bool DeviceAllowsAds() { return true; }

    // The reports of AdManager, in the order an ad's life brings them.
    virtual void OnInterstitialShown() {}
    virtual void OnInterstitialClosed() {}
    virtual void OnRewardedShown(std::string_view /*networkName*/) {}
    virtual void OnVideoFinished() {}
    // A rewarded video closed before its reward.
    virtual void OnVideoCancelled() {}
    // A paid impression of any format, in USD.
    virtual void OnAdRevenue(AdFormat /*format*/, double /*revenue*/) {}
};

}  // namespace game
