// The native methods the game calls, each with the type of its answer: the one list of the
// contract between the game and whatever plays the native layer (the phone's plugins, here the
// engine's device stand-in). NativeSdkBridge refuses to call a method that is not listed, or to read
// an answer as another type than listed, so a new call has to be added here, where the contract
// test finds it and asks the stand-in for its answer.
#pragma once

#include <array>
#include <string_view>

namespace game {

enum class NativeAnswer { None, Bool, Int, Double, Text };

struct NativeMethod {
    std::string_view Name;
    NativeAnswer Answer;
};

inline constexpr std::array NativeMethods = {
    // The native layer's platform class.
    NativeMethod{"LoadAds", NativeAnswer::None},
    NativeMethod{"BuyCoins", NativeAnswer::None},
    NativeMethod{"InitProductIds", NativeAnswer::None},
    NativeMethod{"SetPolicyResult", NativeAnswer::None},
    NativeMethod{"SetAdjustEEA", NativeAnswer::None},
    NativeMethod{"SetAdjustEvent", NativeAnswer::None},
    NativeMethod{"SetAdjustEventLevelComplete", NativeAnswer::None},
    NativeMethod{"SetRevenueForAd", NativeAnswer::None},
    NativeMethod{"GetAdjustId", NativeAnswer::Text},
    NativeMethod{"GetPlayerCampaignInformation", NativeAnswer::Text},
    NativeMethod{"GetPlayerChannelInfomation", NativeAnswer::Text},
    NativeMethod{"GetPlayerAdGroupInformation", NativeAnswer::Text},
    NativeMethod{"GetPlayerCreativeInformation", NativeAnswer::Text},
    NativeMethod{"getUniqueId", NativeAnswer::Text},
    NativeMethod{"GetDeviceInfo", NativeAnswer::Text},
    NativeMethod{"GetDeviceMemory", NativeAnswer::Int},
    NativeMethod{"GetSystemVersion", NativeAnswer::Int},
    NativeMethod{"GetAppVersionName", NativeAnswer::Text},
    NativeMethod{"GetAppVersionCode", NativeAnswer::Int},
    NativeMethod{"getCountry", NativeAnswer::Text},
    NativeMethod{"getScreenHeight", NativeAnswer::Int},
    NativeMethod{"GetStatusBarHeight", NativeAnswer::Double},
    NativeMethod{"GetMultiWindowStyle", NativeAnswer::Bool},
    NativeMethod{"IsPad", NativeAnswer::Bool},
    NativeMethod{"has_Shake", NativeAnswer::Bool},
    NativeMethod{"on_Shake", NativeAnswer::None},
    NativeMethod{"isLogined", NativeAnswer::Int},
    NativeMethod{"FbLogin", NativeAnswer::None},
    NativeMethod{"FbLogout", NativeAnswer::None},
    NativeMethod{"on_Rate", NativeAnswer::None},
    NativeMethod{"onSendMail", NativeAnswer::None},
    NativeMethod{"on_Exit", NativeAnswer::None},
    NativeMethod{"GetLanguage", NativeAnswer::Text},
    // The native analytics plugin.
    NativeMethod{"TrackEvent", NativeAnswer::None},
    NativeMethod{"UserSet", NativeAnswer::None},
    NativeMethod{"UserSetOnce", NativeAnswer::None},
    // The analytics, crash-report and remote-configuration services.
    NativeMethod{"LogEvent", NativeAnswer::None},
    NativeMethod{"SetUserProperty", NativeAnswer::None},
    NativeMethod{"CrashLog", NativeAnswer::None},
    NativeMethod{"GetOnlineParam", NativeAnswer::Text},
    // The social-network service.
    NativeMethod{"ActivateApp", NativeAnswer::None},
    NativeMethod{"SetAdvertiserTracking", NativeAnswer::None},
    // The ad network behind this build's ad mediation.
    NativeMethod{"IsVideoReady", NativeAnswer::Bool},
    NativeMethod{"ShowVideo", NativeAnswer::None},
    NativeMethod{"IsInterstitialReady", NativeAnswer::Bool},
    NativeMethod{"ShowInterstitial", NativeAnswer::None},
    NativeMethod{"CreateBanner", NativeAnswer::Bool},
    NativeMethod{"ShowBanner", NativeAnswer::None},
    NativeMethod{"HideBanner", NativeAnswer::None},
    NativeMethod{"GetBannerHeight", NativeAnswer::Int},
};

// The listed method of that name, or null.
constexpr const NativeMethod* FindNativeMethod(std::string_view name) {
    for (const NativeMethod& method : NativeMethods)
        if (method.Name == name) return &method;
    return nullptr;
}

}  // namespace game
