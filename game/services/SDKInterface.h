// SDKInterface: the platform facade through which every subsystem reaches purchases, analytics,
// attribution events and device queries, and through which AdManager reports. The player data is
// built before this folder, so the facade is reached through a slot: until the real facade
// (PlatformSdk) is installed with Install, every operation does nothing and every query answers
// its default.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "game/core/ServiceSlot.h"
#include "game/services/AdFormat.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdRewardReason.h"
#include "game/services/LevelResult.h"
#include "game/services/PayProduct.h"
#include "game/services/RemoteConfigKey.h"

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

    // Purchases: the catalogue's store ids to the native layer at boot; a purchase request; the
    // native layer's reports of a completed payment, a restored remove-ads purchase and a
    // finished order.
    virtual void InitProductIds() {}
    virtual void Buy(PayProduct /*product*/, AdPlacement /*placement*/) {}
    virtual void PaySuccess(PayProduct /*product*/, std::string_view /*orderId*/) {}
    virtual void RestoreRemoveAds() {}
    virtual void OrderFinish(std::string_view /*orderId*/, bool /*realPay*/) {}
    virtual void RestorePurchases() {}
    virtual bool IsAdsRemoved() { return false; }

    // Attribution events through the native layer (the token is a secret: never logged).
    virtual void SendAttributionEvent(std::string_view /*key*/, std::string_view /*token*/) {}
    virtual void SendAttributionValueEvent(std::string_view /*key*/, std::string_view /*token*/, float /*value*/) {}
    virtual void SendAttributionLevelEvent(std::string_view /*key*/, std::string_view /*token*/, int /*level*/) {}

    virtual int GetDeviceMemory() { return 0; }
    virtual std::string GetDeviceInfo() { return {}; }
    virtual int GetAppVersionCode() { return 0; }
    // The version the player sees ("1.2.3").
    virtual std::string GetAppVersionName() { return {}; }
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
    // The boot's device policy: which ads this device may show; then starts the ad mediation.
    virtual void ApplyDevicePolicy() {}
    // Merges the live online configuration into the section (every section when none), with the
    // developer's override texts when useOverride is set.
    virtual void RefreshOnlineConfig(std::optional<RemoteConfigKey> /*section*/, bool /*useOverride*/) {}
    // The section's online-configuration text: with useOverride the developer's test text when
    // one is stored (developer builds only), else the remote-configuration service's text (empty
    // while that service is not ready).
    virtual std::string GetOnlineParam(std::string_view /*section*/, bool /*useOverride*/) { return {}; }
    // The device's unique id.
    virtual std::string GetUniqueId() { return {}; }
    // The ad-mediation service's own debugger.
    virtual void ShowMediationDebugger() {}
    // A short vibration, unless the device cannot or the player switched it off.
    virtual void Shake() {}
    // Ends the game ("app_exit", then the native layer quits).
    virtual void ExitGame() {}
    // The player's consent to personalised ads, for the ad-mediation service and the native layer.
    virtual void SetConsent(bool /*granted*/) {}
    // The store's rating page for the game, and a contact mail to the game's support.
    virtual void RateApp() {}
    virtual void SendMail() {}
    // A web address in the system browser.
    virtual void OpenUrl(std::string_view /*url*/) {}
    // The addresses of the privacy-policy and terms-of-use pages, settings of the build.
    virtual std::string PrivacyPolicyAddress() { return {}; }
    virtual std::string TermsOfUseAddress() { return {}; }

    // The platform's social accounts (the main one and the second sign-in): a login or logout is
    // started here and the platform reports the result later (OnFbLogin for a login); the state
    // queries answer what the platform holds now. SocialLoginTime is the engine time (unscaled
    // seconds) at which the last social login started.
    virtual void FbLogin() {}
    virtual void FbLogout() {}
    virtual void AppleLogin() {}
    virtual void AppleLogout() {}
    virtual bool IsFbLogined() { return false; }
    virtual bool IsAppleLogined() { return false; }
    virtual bool IsAppleLoginAvailable() { return false; }
    virtual float SocialLoginTime() { return 0; }

    // The ads facade. A screen that asked PlayVideo waits for OnVideoAdOver (the reward) or
    // OnVideoAdCancel, both carrying the reason.
    virtual bool IsVideoReady(AdRewardReason /*reason*/) { return false; }
    virtual void PlayVideo(AdRewardReason /*reason*/) {}
    virtual void PlayInterstitial(LevelResult /*result*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual bool CanShowBanner() { return false; }

    // The reports of AdManager, in the order an ad's life brings them.
    virtual void OnInterstitialShown() {}
    virtual void OnInterstitialClosed() {}
    virtual void OnRewardedShown(std::string_view /*networkName*/) {}
    virtual void OnVideoFinished() {}
    // A rewarded video closed before its reward.
    virtual void OnVideoCancelled() {}
    virtual void OnVideoTapped() {}
    // A paid impression of any format, in USD.
    virtual void OnAdRevenue(AdFormat /*format*/, double /*revenue*/) {}
};

}  // namespace game
