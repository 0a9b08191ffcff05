/*
 * Sends the game's native calls through one gate, BridgeFor, which checks the method's name and
 * answer type before it looks for a phone, so a wrong call is logged on the desktop too. Without a
 * device, or with Enabled off, calls are dropped and questions answer false, 0 or an empty text;
 * IsOnPhone tells such an answer from a real one. Attribution events go to the analytics service
 * as well, whether or not the native call was made. Ad display, banner and remote-configuration
 * requests bypass the gate and go to AdManager or AnalyticsServiceMgr.
 */
#include "game/platform/NativeSdkBridge.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/device/Device.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/platform/AdManager.h"
#include "game/platform/AnalyticsServiceMgr.h"
#include "game/platform/NativeMethods.h"

namespace game {

namespace {

engine::NativeBridge* PhoneBridge() {
    // Evaluated on every call and not kept, so a change of Enabled or of the device takes effect
    // with the next call.
    if (!NativeSdkBridge::Enabled) return nullptr;
    engine::Device* device = engine::Device::Instance();
    return device ? &device->Bridge() : nullptr;
}

// The bridge to call `method` on when it is listed with that answer; a call off the list is a
// fault of the caller, logged and not made.
engine::NativeBridge* BridgeFor(std::string_view method, NativeAnswer answer) {
    // Names are compared letter for letter, case included: "getCountry" is listed, "GetCountry" is
    // not.
    const NativeMethod* listed = FindNativeMethod(method);
    if (!listed) {
        GameLog::LogErrorFormat("NativeSdkBridge: {0} is not a listed native method; not called", method);
        return nullptr;
    }
    // Asking for None means that the answer is not read, so any listed method passes.
    // Call("IsPad") goes through, while CallWithResult<int>("IsPad") is refused because the list
    // says Bool.
    if (listed->Answer != answer && answer != NativeAnswer::None) {
        GameLog::LogErrorFormat("NativeSdkBridge: {0} is read as another type than it answers; not called", method);
        return nullptr;
    }
    return PhoneBridge();
}

engine::Value Text(std::string_view text) { return engine::Value(std::string(text)); }

// The double that the float's shortest text names (0.05f gives 0.05, not 0.0500000007...), so the
// analytics value is the one the caller wrote.
double AsWrittenDouble(float value) {
    char text[32];
    // to_chars writes no terminating zero, so `end` marks where the text stops. 32 characters are
    // ample for the shortest text of any float.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // The plain widened value stays as the result if the text cannot be written.
    double result = value;
    if (ec == std::errc()) std::from_chars(text, end, result);
    return result;
}

}  // namespace

bool NativeSdkBridge::IsOnPhone() { return PhoneBridge() != nullptr; }

void NativeSdkBridge::Call(std::string_view method, const engine::Args& args) {
    if (engine::NativeBridge* bridge = BridgeFor(method, NativeAnswer::None)) bridge->Call(method, args);
}

// There is one specialisation per readable NativeAnswer, and each passes its own answer type to
// the gate. A new answer type needs an entry in the enumeration and a specialisation here.
template <>
bool NativeSdkBridge::CallWithResult<bool>(std::string_view method, const engine::Args& args) {
    engine::NativeBridge* bridge = BridgeFor(method, NativeAnswer::Bool);
    return bridge ? bridge->CallReturningBool(method, args) : false;
}

template <>
int NativeSdkBridge::CallWithResult<int>(std::string_view method, const engine::Args& args) {
    engine::NativeBridge* bridge = BridgeFor(method, NativeAnswer::Int);
    return bridge ? bridge->CallReturningInt(method, args) : 0;
}

template <>
double NativeSdkBridge::CallWithResult<double>(std::string_view method, const engine::Args& args) {
    engine::NativeBridge* bridge = BridgeFor(method, NativeAnswer::Double);
    return bridge ? bridge->CallReturningDouble(method, args) : 0.0;
}

template <>
std::string NativeSdkBridge::CallWithResult<std::string>(std::string_view method, const engine::Args& args) {
    engine::NativeBridge* bridge = BridgeFor(method, NativeAnswer::Text);
    return bridge ? bridge->CallReturningString(method, args) : std::string();
}

// Native calls.

void NativeSdkBridge::LoadAds() {
    Call("LoadAds");
    // Runs off the phone too, where the native call before it does nothing.
    AnalyticsServiceMgr::GetInstance().StartServices();
}

void NativeSdkBridge::Buy(std::string_view productId, std::string_view payload) {
    Call("BuyCoins", {Text(productId), Text(payload)});
}

void NativeSdkBridge::InitProductIds(std::string_view ids) { Call("InitProductIds", {Text(ids)}); }

void NativeSdkBridge::SetConsent(bool granted) {
    // AdManager is told only while an application is running; the native layer is told in either
    // case. Consent travels as the number 1 or 0, not as a boolean.
    if (engine::Application::Current()) AdManager::Instance()->SetHasUserConsent(granted);
    Call("SetPolicyResult", {engine::Value(granted ? 1 : 0)});
}

void NativeSdkBridge::SetAttributionEea(bool inEea) { Call("SetAdjustEEA", {engine::Value(inEea ? 1 : 0)}); }

void NativeSdkBridge::TrackAttribution(std::string_view eventName, std::string_view token) {
    // The native side receives only the token and the analytics service only the name, so a
    // mismatched pair would count two different events.
    Call("SetAdjustEvent", {Text(token)});
    AnalyticsServiceMgr::GetInstance().LogEvent(eventName);
}

void NativeSdkBridge::TrackAttributionValue(std::string_view eventName, std::string_view token, float value) {
    Call("SetAdjustEvent", {Text(token), engine::Value(value)});
    // The native call gets the float itself, while the analytics service gets the double with the
    // same shortest text: 0.05f is logged as 0.05.
    AnalyticsServiceMgr::GetInstance().LogValueEvent(eventName, AsWrittenDouble(value));
}

void NativeSdkBridge::TrackAttributionLevel(std::string_view eventName, std::string_view token, int level) {
    // D5 pads to at least five digits: level 12 is sent as "00012", and 123456 stays whole. The
    // analytics event carries the name without the level.
    Call("SetAdjustEventLevelComplete", {Text(token), engine::Value(FormatComposite("{0:D5}", level))});
    AnalyticsServiceMgr::GetInstance().LogEvent(eventName);
}

void NativeSdkBridge::TrackAdRevenueAttribution(std::string_view unitId, std::string_view format,
                                                std::string_view network, std::string_view revenueText) {
    // One empty part cancels the whole report. The native method is the one TrackAttribution uses,
    // here with four texts in place of a token, so the order of the arguments matters.
    if (unitId.empty() || format.empty() || network.empty() || revenueText.empty()) return;
    Call("SetAdjustEvent", {Text(unitId), Text(format), Text(network), Text(revenueText)});
}

void NativeSdkBridge::ReportAdRevenue(double revenue, std::string_view network, std::string_view unitId,
                                      std::string_view placement) {
    // Here the revenue is a number, not a text as in TrackAdRevenueAttribution, and empty texts
    // are passed on.
    Call("SetRevenueForAd", {engine::Value(revenue), Text(network), Text(unitId), Text(placement)});
}

std::string NativeSdkBridge::GetAttributionId() { return CallWithResult<std::string>("GetAdjustId"); }
std::string NativeSdkBridge::GetCampaign() { return CallWithResult<std::string>("GetPlayerCampaignInformation"); }
// The name has to match the entry in NativeMethods exactly; any other spelling is logged and
// answers an empty text.
std::string NativeSdkBridge::GetChannel() { return CallWithResult<std::string>("GetPlayerChannelInfomation"); }
std::string NativeSdkBridge::GetAdGroup() { return CallWithResult<std::string>("GetPlayerAdGroupInformation"); }
std::string NativeSdkBridge::GetCreative() { return CallWithResult<std::string>("GetPlayerCreativeInformation"); }
std::string NativeSdkBridge::GetNativeUniqueId() { return CallWithResult<std::string>("getUniqueId"); }
std::string NativeSdkBridge::GetDeviceInfo() { return CallWithResult<std::string>("GetDeviceInfo"); }
// 0 also stands for "no phone", so callers that compare amounts of memory should treat it as
// unknown.
int NativeSdkBridge::GetDeviceMemory() { return CallWithResult<int>("GetDeviceMemory"); }
int NativeSdkBridge::GetSystemVersion() { return CallWithResult<int>("GetSystemVersion"); }
std::string NativeSdkBridge::GetAppVersionName() { return CallWithResult<std::string>("GetAppVersionName"); }
int NativeSdkBridge::GetAppVersionCode() { return CallWithResult<int>("GetAppVersionCode"); }

std::string NativeSdkBridge::GetCountry() {
    std::string country = CallWithResult<std::string>("getCountry");
    // "US" becomes "us", so callers compare with lower-case codes. The parameter is an unsigned
    // char because std::tolower is undefined for negative values other than EOF.
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return country;
}

int NativeSdkBridge::GetScreenHeight() { return CallWithResult<int>("getScreenHeight"); }
// Listed as Double, so it is read as one and narrowed afterwards; the gate would refuse to read it
// as an int.
float NativeSdkBridge::GetStatusBarHeight() { return static_cast<float>(CallWithResult<double>("GetStatusBarHeight")); }
bool NativeSdkBridge::IsMultiWindow() { return CallWithResult<bool>("GetMultiWindowStyle"); }
bool NativeSdkBridge::IsPad() { return CallWithResult<bool>("IsPad"); }
bool NativeSdkBridge::HasVibrator() { return CallWithResult<bool>("has_Shake"); }
void NativeSdkBridge::Vibrate() { Call("on_Shake"); }
int NativeSdkBridge::IsSocialLoggedIn() { return CallWithResult<int>("isLogined"); }
void NativeSdkBridge::SocialLogin() { Call("FbLogin"); }
void NativeSdkBridge::SocialLogout() { Call("FbLogout"); }
void NativeSdkBridge::RateApp() { Call("on_Rate"); }
void NativeSdkBridge::SendMail() { Call("onSendMail"); }
void NativeSdkBridge::ExitApp() { Call("on_Exit"); }

// Forwarding operations.

std::string NativeSdkBridge::GetUniqueId() {
    std::string id = GetNativeUniqueId();
    // An empty native id, which is also the answer when Enabled is off, leads to the device's own
    // id. That one is read without the bridge, so Enabled does not affect it; without a device the
    // result is empty.
    if (!id.empty()) return id;
    engine::Device* device = engine::Device::Instance();
    return device ? device->UniqueId() : std::string();
}

void NativeSdkBridge::ShowBanner() {
    AdManager::Instance()->ShowBanner();
    // Records the last request, not what is on screen: it turns true even if no banner has loaded.
    // IsBannerLoaded answers that other question.
    BannerShown = true;
}

void NativeSdkBridge::HideBanner() {
    AdManager::Instance()->HideBanner();
    BannerShown = false;
}

bool NativeSdkBridge::IsBannerLoaded() {
    AdManager* ads = AdManager::Instance();
    return ads->IsInitialized() && ads->BannerLoaded;
}

// The cast cuts off the fraction, so 50.7 becomes 50.
int NativeSdkBridge::GetBannerHeightPixels() { return static_cast<int>(AdManager::Instance()->GetBannerHeightPixels()); }

void NativeSdkBridge::ShowInterstitial(std::string_view placement) { AdManager::Instance()->ShowInterstitial(placement); }

void NativeSdkBridge::ShowRewarded(std::string_view placement) { AdManager::Instance()->ShowRewarded(placement); }

bool NativeSdkBridge::IsRewardedReady(std::string_view placement) {
    return AdManager::Instance()->IsRewardedReady(placement);
}

void NativeSdkBridge::ShowMediationDebugger() { AdManager::Instance()->ShowMediationDebugger(); }

std::string NativeSdkBridge::GetRemoteConfigString(std::string_view key) {
    return AnalyticsServiceMgr::GetInstance().GetRemoteConfigString(key);
}

// The configured value counts only where a phone bridge exists; with Enabled off the answer is 0
// as well.
int NativeSdkBridge::GetPrivacyWindowValue() { return IsOnPhone() ? PrivacyWindowValue : 0; }

void NativeSdkBridge::ReportLevelUp(int level, int kind) {
    // Kinds 0 and 1 are reported alike, and the kind itself is not passed on. Another kind, such
    // as 2, reports nothing.
    if (kind == 1 || kind == 0) ReportLevelUp(level);
}

void NativeSdkBridge::ReportLevelUp(int level) { AnalyticsServiceMgr::GetInstance().LogLevelUp(level); }

void NativeSdkBridge::OpenUrl(std::string_view url) {
    // The system browser: the device's on this desktop.
    if (engine::Device* device = engine::Device::Instance()) device->OpenLink(std::string(url));
    else GameLog::LogFormat("NativeSdkBridge.OpenUrl {0} (no device to open it)", url);
}

std::string NativeSdkBridge::GetSocialUserId() {
    IsSocialLoggedIn();
    return {};
}

std::string NativeSdkBridge::GetSocialUserName() {
    IsSocialLoggedIn();
    return {};
}

}  // namespace game
