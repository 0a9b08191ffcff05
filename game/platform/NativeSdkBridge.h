// NativeSdkBridge: the one place where the game calls the phone's native layer, by method name
// with plain values (text, 32-bit int, 32-bit float, 64-bit float). The native layer answers work
// that takes time later, by callback name on AdListener. This build plays the phone: the native
// layer is the engine's device stand-in (engine::Device), so the bridge is "on the phone" while
// `Enabled` is set and the running application has a device; otherwise every native call is
// skipped and every getter answers its default, as in the editor.
//
// The bridge also forwards the ad operations to AdManager and the remote-configuration read to
// AnalyticsServiceMgr, so that every caller goes through this one class. Arguments are never
// logged: some are the attribution account's tokens.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace game {

class NativeSdkBridge {
public:
    NativeSdkBridge() = delete;

    // Master switch: false makes no native call (the state off the phone).
    static inline bool Enabled = true;
    // The mediation start-up state: -1 until known; AdManager sets the stored value, then 1.
    static inline int PrivacyWindowValue = -1;
    // Whether the last banner request was "show".
    static inline bool BannerShown = false;

    // Enabled, and the application runs the device stand-in of the native layer.
    static bool IsOnPhone();

    static void Call(std::string_view method, const engine::Args& args = {});
    // T is bool, int, double or std::string; the default of T off the phone.
    template <class T>
    static T CallWithResult(std::string_view method, const engine::Args& args = {});

    // Native calls (the method names are the contract with the native layer).
    // "LoadAds"; then starts the analytics services.
    static void LoadAds();
    // "BuyCoins" (store id, payload).
    static void Buy(std::string_view productId, std::string_view payload);
    // "InitProductIds" (the store ids joined with ",").
    static void InitProductIds(std::string_view ids);
    // Sets the mediation service's consent flag first, then "SetPolicyResult" (1 or 0).
    static void SetConsent(bool granted);
    // "SetAdjustEEA" (1 or 0).
    static void SetAttributionEea(bool inEea);
    // "SetAdjustEvent" (token), then the analytics event "e_" + name.
    static void TrackAttribution(std::string_view eventName, std::string_view token);
    // "SetAdjustEvent" (token, value), then "e_" + name with currency "USD" and the value.
    static void TrackAttributionValue(std::string_view eventName, std::string_view token, float value);
    // "SetAdjustEventLevelComplete" (token, the level with at least five digits), then "e_" + name.
    static void TrackAttributionLevel(std::string_view eventName, std::string_view token, int level);
    // "SetAdjustEvent" with the four texts; nothing when any is empty.
    static void TrackAdRevenueAttribution(std::string_view unitId, std::string_view format, std::string_view network,
                                          std::string_view revenueText);
    // "SetRevenueForAd" (revenue, network, unit id, placement).
    static void ReportAdRevenue(double revenue, std::string_view network, std::string_view unitId,
                                std::string_view placement);

    static std::string GetAttributionId();   // "GetAdjustId"
    static std::string GetCampaign();        // "GetPlayerCampaignInformation"
    static std::string GetChannel();         // "GetPlayerChannelInfomation"
    static std::string GetAdGroup();         // "GetPlayerAdGroupInformation"
    static std::string GetCreative();        // "GetPlayerCreativeInformation"
    static std::string GetNativeUniqueId();  // "getUniqueId"
    static std::string GetDeviceInfo();      // "GetDeviceInfo"
    static int GetDeviceMemory();            // "GetDeviceMemory"
    static int GetSystemVersion();           // "GetSystemVersion"
    static std::string GetAppVersionName();  // "GetAppVersionName"
    static int GetAppVersionCode();          // "GetAppVersionCode"
    // "getCountry", lower-cased.
    static std::string GetCountry();
    static int GetScreenHeight();            // "getScreenHeight"
    static float GetStatusBarHeight();       // "GetStatusBarHeight"
    static bool IsMultiWindow();             // "GetMultiWindowStyle"
    static bool IsPad();                     // "IsPad"
    static bool HasVibrator();               // "has_Shake"
    static void Vibrate();                   // "on_Shake"
    // "isLogined": non-zero when a social account is logged in.
    static int IsSocialLoggedIn();
    // "FbLogin": the social service answers with OnFbLogin {"success": bool, ...}.
    static void SocialLogin();
    static void SocialLogout();              // "FbLogout"
    static void RateApp();                   // "on_Rate"
    static void SendMail();                  // "onSendMail"
    static void ExitApp();                   // "on_Exit"

    // Forwarding operations.
    // The native unique id, else the device stand-in's own id.
    static std::string GetUniqueId();
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerLoaded();
    static int GetBannerHeightPixels();
    static void ShowInterstitial(std::string_view placement);
    // The placement is the AdRewardReason name.
    static void ShowRewarded(std::string_view placement);
    static bool IsRewardedReady(std::string_view placement);
    static void ShowMediationDebugger();
    static std::string GetRemoteConfigString(std::string_view key);
    // 0 off the phone, else PrivacyWindowValue.
    static int GetPrivacyWindowValue();
    // The level-up analytics event for kinds 1 and 0; nothing for other kinds.
    static void ReportLevelUp(int level, int kind);
    // The same for any kind.
    static void ReportLevelUp(int level);
    // Opens a page address in the system browser; this build only logs it.
    static void OpenUrl(std::string_view url);
    static void RestorePurchases() {}
    static std::string GetSocialPlayerId() { return {}; }
    static std::string GetAppleUserId() { return {}; }
    static std::string GetSocialUserId();
    static std::string GetSocialUserName();
    static bool IsAppleLoggedIn() { return false; }
    static bool IsAppleLoginAvailable() { return false; }
    static bool IsSocialLoginAvailable() { return false; }
};

template <> bool NativeSdkBridge::CallWithResult<bool>(std::string_view method, const engine::Args& args);
template <> int NativeSdkBridge::CallWithResult<int>(std::string_view method, const engine::Args& args);
template <> double NativeSdkBridge::CallWithResult<double>(std::string_view method, const engine::Args& args);
template <> std::string NativeSdkBridge::CallWithResult<std::string>(std::string_view method, const engine::Args& args);

}  // namespace game
