/*
 * Connects the game with the native layer for ads, purchases, social login, device facts and
 * analytics. Requests go out through NativeSdkBridge, and the answers come back later through the
 * callbacks bound in RegisterCallbacks. A request therefore leaves its context in a member (the
 * video reason, the interstitial's level result, the pay placement, the login time) for the answer
 * to read. A purchase runs from Buy through OnPayOver and PaySuccess to OnOrderFinish and
 * OrderFinish, linked by the order id in pendingOrders_. Counters and sums live in LocalStore, and
 * the report methods read them from there, so a counter must be stored before its report is
 * called.
 */
#include "game/platform/PlatformSdk.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/core/CommonExtensions.h"
#include "game/core/DevBuild.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/PropType.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZEventType.h"
#include "game/data/AdPolicy.h"
#include "game/data/DevSwitches.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/ContentAsset.h"
#include "game/level/LevelRecords.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/AdListener.h"
#include "game/platform/AdManager.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/NativeAnalyticsBridge.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSettings.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/RewardReason.h"

namespace game {

namespace {

// Day numbers for ReportDayProperty, where the install date itself is day 1.
constexpr std::array<int, 6> InstallDays = {1, 3, 5, 7, 15, 30};
// Total spending, over whatever products, from which IsAdsRemoved answers true. It has to stay a
// float like the stored sum: 4.99 as a float lies slightly below 4.99 as a double, so against a
// double constant a single sale at 4.99 would miss the bound.
constexpr float RemoveAdsTotal = 4.99f;
constexpr int RemoveAdsAwardCoins = 2000;

// Whole days between the calendar dates of two local times.
int DaysBetween(engine::DateTime from, engine::DateTime to) {
    // Cutting both times to the start of their day makes this a count of midnights, not of 24-hour
    // spans: from 23:50 to 00:10 the next day is 1, although only 20 minutes have passed.
    return (CommonExtensions::StartOfDay(to) - CommonExtensions::StartOfDay(from)).Days();
}

// A text field of a callback payload, under either spelling the native layers use.
std::string Field(const engine::Json& object, const char* name, const char* altName) {
    // The first spelling wins when both are present. A field that is not text is passed over like
    // a missing one, and if neither spelling fits the caller gets an empty text.
    for (const char* key : {name, altName}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

// The store id of a cancelled or failed purchase: the payload itself, or its "productId" field.
void DropWaitingGrant(const std::string& payload) {
    // The raw payload is kept as the id unless it parses as a JSON object, so both forms of the
    // callback lead to the same lookup.
    std::string storeId = payload;
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (parsed.Ok() && parsed.Value.is_object()) storeId = Field(parsed.Value, "productId", "ProductId");
    PayProduct product = CommodityInfoMgr::GetInstance().GetProductByStoreId(storeId);
    // An id that matches no product leaves the waiting grants alone. For a known product one
    // record goes, the oldest, so two open purchases of the same product need two cancel or error
    // callbacks.
    if (product != PayProduct::None) PurchaseGrants::DropOldestWaiting(product);
}

// How long after FbLogin an answer still counts. The tests use "greater than", so an answer at
// exactly 15 seconds is accepted.
constexpr float LoginAnswerWindowSeconds = 15;
constexpr std::string_view ForbiddenDeviceAsset = "AdsForbiddenDevice";

// The static inside the function is built on first use, so the source can be set during start-up
// whatever the order in which other statics are built. The returned reference lets the setter and
// OrderFinish share one object.
std::function<LevelMode()>& LevelModeSource() {
    static std::function<LevelMode()> source;
    return source;
}

std::function<void(std::string_view)>& NoticeHandler() {
    static std::function<void(std::string_view)> show;
    return show;
}

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// are needed because std::tolower is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The lower bound is exclusive, the upper one inclusive, and a negative upper bound means no
// limit. Neighbouring ranges can therefore share a number: with 0 to 2048 and 2048 to -1, the
// value 2048 fits only the first and 2049 only the second.
bool Fits(int value, int min, int max) { return min < value && (max < 0 || value <= max); }

// Counts of 1, 3, 5 ... send the event of the same position.
void TrackAt(int count, std::initializer_list<std::pair<int, const char*>> rows, bool once) {
    for (const auto& [at, key] : rows) {
        // The count must equal the row's number, so callers have to come here after each single
        // step. A count that went from 4 to 6 would skip the event for 5, and a call repeated at 5
        // is held back by the tracker's list of sent names.
        if (count != at) continue;
        if (once) AttributionEventTracker::GetInstance().TrackOnce(key);
        else AttributionEventTracker::GetInstance().TrackDaily(key);
    }
}

}  // namespace

PlatformSdk& PlatformSdk::InstallInstance() {
    auto facade = std::make_unique<PlatformSdk>();
    // Taken before the move, which leaves the unique_ptr empty. The object itself does not move,
    // so the reference stays good for as long as the SDKInterface slot keeps it.
    PlatformSdk& installed = *facade;
    SDKInterface::Install(std::move(facade));
    return installed;
}

void PlatformSdk::RegisterPurchaseCallbacks(AdListener& listener) {
    // Several of these handlers capture this, so the facade has to live at least as long as the
    // listener can call them.
    listener.SetCallback("OnPayOver", [this](const std::string& payload) { OnPayOver(payload); });
    listener.SetCallback("OnOrderFinish", [this](const std::string& payload) { OnOrderFinish(payload); });
    listener.SetCallback("OnRestoreOver", [this](const std::string&) { RestoreRemoveAds(); });
    // Nothing is counted; the purchase's waiting grant record goes, so a later payment of the
    // product is not taken for it.
    listener.SetCallback("OnPayError", [](const std::string& payload) { DropWaitingGrant(payload); });
    listener.SetCallback("OnPayCancel", [](const std::string& payload) { DropWaitingGrant(payload); });
}

void PlatformSdk::RegisterCallbacks(AdListener& listener) {
    RegisterPurchaseCallbacks(listener);
    // These four answers need no action here, so they share one handler that does nothing.
    auto nothing = [](const std::string&) {};
    for (const char* method : {"OnRestoreError", "OnRestoreCancel", "OnGamePause", "OnGameResume"})
        listener.SetCallback(method, nothing);
    listener.SetCallback("OnGetIapJson",
                         [](const std::string& text) { CommodityInfoMgr::GetInstance().SetStoreInfo(text); });
    listener.SetCallback("OnPlayVideo", [this](const std::string& network) { OnRewardedShown(network); });
    listener.SetCallback("OnVideoAdTap", [this](const std::string&) { OnVideoTapped(); });
    listener.SetCallback("OnPlayInsertAd", [this](const std::string&) { OnInterstitialShown(); });
    listener.SetCallback("OnFbResult", [this](const std::string& text) { OnFbResult(text); });
    listener.SetCallback("OnFbLogin", [this](const std::string& text) { OnFbLogin(text); });
}

void PlatformSdk::OnFbResult(const std::string& text) {
    // LoginRequestTime is set by FbLogin. An answer after the window is dropped before the event,
    // so listeners that have stopped waiting are not told of a result.
    if (engine::Time::UnscaledTime() - LoginRequestTime > LoginAnswerWindowSeconds) return;
    // This callback carries plain text, not JSON: exactly "true" is a success, and other text,
    // "True" included, is reported as a failed login.
    ZEventSystem::Dispatch(ZEventType::OnFbLogin, engine::Args{engine::Value(text == "true")});
}

void PlatformSdk::OnFbLogin(const std::string& text) {
    // The social service reports its result here; any other text is a notice with nothing to show.
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) return;
    auto success = parsed.Value.find("success");
    // An object without a boolean "success" raises no event at all, neither success nor failure,
    // so a waiting login is left to its own time limit.
    if (success == parsed.Value.end() || !success->is_boolean()) return;
    if (engine::Time::UnscaledTime() - LoginRequestTime > LoginAnswerWindowSeconds) {
        // The game has given the login up: a late success is undone, as a timed-out login is.
        GameLog::Log("SDKInterface: a social-login answer came after the wait and is ignored");
        if (success->get<bool>()) FbLogout();
        return;
    }
    ZEventSystem::Dispatch(ZEventType::OnFbLogin, engine::Args{engine::Value(success->get<bool>())});
}

void PlatformSdk::FbLogin() {
    // Noted before the native call, so that an answer given during the call is already measured
    // from this request and not from an earlier one.
    LoginRequestTime = static_cast<float>(engine::Time::UnscaledTime());
    NativeSdkBridge::SocialLogin();
}

void PlatformSdk::FbLogout() { NativeSdkBridge::SocialLogout(); }

// Tells OrderFinish which mode the player is in. While no source is set, the order report uses
// LevelMode::Normal.
void PlatformSdk::SetLevelModeSource(std::function<LevelMode()> source) { LevelModeSource() = std::move(source); }

void PlatformSdk::SetNoticeHandler(std::function<void(std::string_view key)> show) { NoticeHandler() = std::move(show); }

void PlatformSdk::ShowNotice(std::string_view key) {
    // Without a handler the notice is reduced to a warning in the log, so the caller, such as
    // PlayVideo, can go on without testing for one.
    if (NoticeHandler()) NoticeHandler()(key);
    else GameLog::LogWarningFormat("SDKInterface: notice {0} not shown: no notice handler", key);
}

// ---- Device policy and online configuration ----

DeviceTierChoice PlatformSdk::ChooseDeviceTier(const GlboalConfigData& tiers, int memory, int version) {
    DeviceTierChoice choice;
    // Off the phone the native getters answer 0, and a zero cannot be placed in a tier, so the
    // default choice goes back.
    if (version <= 0 || memory <= 0) return choice;
    std::optional<std::vector<GlboalConfigData>> list = tiers.GetArray();
    if (!list) return choice;
    for (size_t i = 0; i < list->size(); ++i) {
        const GlboalConfigData& tier = (*list)[i];
        bool memoryFits = Fits(memory, tier["memory_min"].GetInt(), tier["memory_max"].GetInt());
        bool versionFits = Fits(version, tier["version_min"].GetInt(), tier["version_max"].GetInt());
        // One fitting range is enough: a device with too much memory for a tier still gets it if
        // its system version fits. The first such tier wins, so the order of the list in the
        // configuration decides between overlapping tiers.
        if (!memoryFits && !versionFits) continue;
        choice.Index = static_cast<int>(i);
        // A tier without a show_ad list says nothing against ads: every unit stays allowed.
        std::optional<std::vector<GlboalConfigData>> units = tier["show_ad"].GetArray();
        if (!units) return choice;
        // Three cases follow. An empty list refuses ads. The single entry "all" allows them and
        // leaves AdUnits unset, which means no restriction. Other lists, such as two unit names,
        // allow ads and are copied into AdUnits.
        choice.AllowsAds = !units->empty();
        if (choice.AllowsAds && !(units->size() == 1 && (*units)[0].GetString() == "all")) {
            choice.AdUnits.emplace();
            for (const GlboalConfigData& unit : *units) choice.AdUnits->push_back(unit.GetString());
        }
        return choice;
    }
    return choice;
}

// The remote configuration has to be merged before this runs, because the tier is chosen from it.
// The steps go from weak to strong: ads allowed by default, then the tier's answer, then the list
// of forbidden devices, which can only take the permission away.
void PlatformSdk::ApplyDevicePolicy() {
    int version = GetSystemVersion();
    int memory = GetDeviceMemory();
    GameLog::LogFormat("SystemVersion {0} DeviceMemory {1}", version, memory);
    // Both results are reset first so that a second run does not keep the refusal or the unit list
    // of an earlier tier when no tier fits now.
    deviceAllowsAds_ = true;
    adUnits_.reset();
    DeviceTierChoice choice = ChooseDeviceTier(
        RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::device_level_policy, {"policy"}), memory, version);
    if (choice.Index >= 0) {
        GameLog::LogFormat("device_level_policy选择第{0}档", choice.Index);
        deviceAllowsAds_ = choice.AllowsAds;
        GameLog::LogFormat("设备允许广告:{0}", deviceAllowsAds_);
        adUnits_ = choice.AdUnits;
        // In the log, "null" stands for no restriction, which keeps it apart from a list that is
        // present but empty.
        std::string joined = "null";
        if (adUnits_) {
            joined.clear();
            for (const std::string& unit : *adUnits_) joined += (joined.empty() ? "" : ",") + unit;
        }
        GameLog::LogFormat("设备广告单元:{0}", joined);
    }
    if (IsAdsForbiddenDevice()) {
        GameLog::Log("设备列表存在该设备，禁用广告");
        deviceAllowsAds_ = false;
    }
    // This runs last, when the unit list is settled, and also when ads are refused; the refusal
    // itself is kept in deviceAllowsAds_. An AdManager instance must exist by now.
    AdManager::Instance()->Initialize(adUnits_);
}

// Looks for the device's text among the lines of a content asset. When the device text is empty,
// or the asset is missing or empty, the answer is false, so ads are not refused for lack of data.
bool PlatformSdk::IsAdsForbiddenDevice() {
    std::string device = GetDeviceInfo();
    if (device.empty()) return false;
    std::optional<std::string> list = LoadContentAsset(ForbiddenDeviceAsset);
    if (!list || list->empty()) return false;
    // The views point into the text held by list, which therefore has to stay alive and unchanged
    // during the loop.
    std::string_view rest = *list;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line break empties the rest and ends the loop. The text
        // "ABC\r\nxyz" gives "ABC", once its carriage return is cut off, and then "xyz".
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The whole line must match, apart from letter case. Spaces are not trimmed, so a space at
        // the end of a line in the asset prevents a match.
        if (!line.empty() && EqualsIgnoreCase(line, device)) return true;
    }
    return false;
}

std::string PlatformSdk::GetOnlineParam(std::string_view section, bool useOverride) {
    // The developer's override texts are read only by a developer build.
    if (useOverride) {
        std::string text = DevSwitches::OnlineParamTest(section);
        // An empty override counts as not set, and the live value is used for that section.
        if (!text.empty()) return text;
    }
    return GetLiveOnlineParam(section);
}

std::string PlatformSdk::GetLiveOnlineParam(std::string_view section) {
    return NativeSdkBridge::GetRemoteConfigString(section);
}

void PlatformSdk::RefreshOnlineConfig(std::optional<RemoteConfigKey> section, bool useOverride) {
    RemoteConfigMgr& config = RemoteConfigMgr::GetInstance();
    // Without a section the whole configuration is merged again; with one, only that section is.
    // The merge must come before the copies below, which read the merged values.
    for (RemoteConfigKey key : AllRemoteConfigKeys)
        if (!section || *section == key) config.MergeSection(key, GetOnlineParam(EnumName(key), useOverride));
    // Compares before writing, so a refresh that brings the same numbers causes no store writes.
    auto storeIfChanged = [](PrefKey key, int value) {
        if (LocalStore::GetInt(key) != value) LocalStore::SetInt(key, value);
    };
    // The stored copies are touched only when their own section was merged in this call; a refresh
    // of another section leaves them as they are.
    if (!section || *section == RemoteConfigKey::ads_interstitial)
        storeIfChanged(PrefKey::LocalShowInterstitialLevel,
                       config.GetValue(RemoteConfigKey::ads_interstitial, {"level"}).GetInt());
    if (!section || *section == RemoteConfigKey::misc_config) {
        storeIfChanged(PrefKey::LocalVictoryQuitLevel,
                       config.GetValue(RemoteConfigKey::misc_config, {"victory_quit_lv"}).GetInt());
        storeIfChanged(PrefKey::DropAbTest, config.GetValue(RemoteConfigKey::misc_config, {"drop_ab_test_rate"}).GetInt());
    }
}

// The answer is kept so that Shake can test a field instead of asking the native layer for each
// vibration. This has to run before Shake can rely on it.
void PlatformSdk::InitVibrationSupport() { vibrationSupported_ = NativeSdkBridge::HasVibrator(); }

void PlatformSdk::Shake() {
    if (vibrationSupported_ && LocalStore::GetInt(PrefKey::DisableShake) == 0) NativeSdkBridge::Vibrate();
}

std::string PlatformSdk::GetUniqueId() { return NativeSdkBridge::GetUniqueId(); }
// Unlike GetUniqueId this has no fallback id: off the phone it gives an empty text.
std::string PlatformSdk::GetThirdPartyUserId() { return NativeSdkBridge::GetNativeUniqueId(); }
int PlatformSdk::GetSystemVersion() { return NativeSdkBridge::GetSystemVersion(); }

int PlatformSdk::GetDeviceMemory() {
    // A stored memory size takes precedence over the device's own answer. This method does not
    // store one itself, in contrast to GetDeviceInfo below.
    if (LocalStore::HasKey(PrefKey::SystemMemory)) return LocalStore::GetInt(PrefKey::SystemMemory);
    return NativeSdkBridge::GetDeviceMemory();
}

std::string PlatformSdk::GetDeviceInfo() {
    if (LocalStore::HasKey(PrefKey::DeviceInfo)) return LocalStore::GetString(PrefKey::DeviceInfo);
    std::string info = NativeSdkBridge::GetDeviceInfo();
    // The first answer is kept and returned from then on, so IsAdsForbiddenDevice compares the
    // same text on later calls.
    LocalStore::SetString(PrefKey::DeviceInfo, info);
    return info;
}

int PlatformSdk::GetAppVersionCode() { return NativeSdkBridge::GetAppVersionCode(); }
std::string PlatformSdk::GetAppVersionName() { return NativeSdkBridge::GetAppVersionName(); }
float PlatformSdk::GetStatusBarHeight() { return NativeSdkBridge::GetStatusBarHeight(); }
int PlatformSdk::GetScreenHeight() { return NativeSdkBridge::GetScreenHeight(); }
bool PlatformSdk::IsMultiWindow() { return NativeSdkBridge::IsMultiWindow(); }
void PlatformSdk::RateApp() { NativeSdkBridge::RateApp(); }
void PlatformSdk::SendMail() { NativeSdkBridge::SendMail(); }
void PlatformSdk::OpenUrl(std::string_view url) { NativeSdkBridge::OpenUrl(url); }
std::string PlatformSdk::PrivacyPolicyAddress() { return PlatformSettings::GetInstance().PrivacyPolicyAddress(); }
std::string PlatformSdk::TermsOfUseAddress() { return PlatformSettings::GetInstance().TermsOfUseAddress(); }

void PlatformSdk::ExitGame() {
    // Sent before the native exit, because code after that call may no longer run.
    TrackTA("app_exit", [](TaProperties& p) {
        p.emplace_back("exit_mode", std::string("exit"));
        p.emplace_back("exit_scene_or_dlg", std::string(EnumName(GameFlow::CurrentState())));
        p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
    });
    NativeSdkBridge::ExitApp();
}

void PlatformSdk::SetUserConsent(bool granted) { NativeSdkBridge::SetConsent(granted); }

void PlatformSdk::SetConsent(bool granted) {
    // The ad manager may not exist yet when the player answers, so it is told only if it does. The
    // native layer is told in both cases.
    if (AdManager* ads = AdManager::Instance()) ads->SetHasUserConsent(granted);
    SetUserConsent(granted);
}
void PlatformSdk::ShowMediationDebugger() { NativeSdkBridge::ShowMediationDebugger(); }
bool PlatformSdk::IsFbLogined() { return NativeSdkBridge::IsSocialLoggedIn() != 0; }

std::string PlatformSdk::GetFbId() {
    IsFbLogined();
    return {};
}

std::string PlatformSdk::GetFbName() {
    IsFbLogined();
    return {};
}

// ---- Ads facade ----

bool PlatformSdk::IsVideoReady(AdRewardReason reason) {
    // The tests run from the general to the particular: the device, then this reason, then whether
    // an ad is loaded. The native layer is asked only after the policy has agreed.
    AdPolicy& policy = AdPolicy::GetInstance();
    return policy.GetDeviceBlock() == AdBlockReason::None && policy.CanPlayVideo(reason) &&
           NativeSdkBridge::IsRewardedReady(EnumName(reason));
}

void PlatformSdk::PlayVideo(AdRewardReason reason) {
    // Counts the press, not the ad: it goes out before the readiness test, so refused presses are
    // reported as well.
    TrackTA("ad_click_button", [&](TaProperties& p) { p.emplace_back("view_reason", std::string(EnumName(reason))); });
    GameLog::LogFormat("Play Video {0}", EnumName(reason));
    if (!IsVideoReady(reason)) {
        GameLog::Log("failed");
        ShowNotice("NoAds");
        return;
    }
    // The later callbacks do not say why the video was played. They read this member, so it has to
    // be set before the ad is requested.
    currentVideoReason_ = reason;
    // A provisional start, replaced when OnRewardedShown arrives. If the end is reported without
    // that callback, the duration is still measured from this request and not from an earlier
    // video.
    videoStartTime_ = engine::DateTime::Now();
    LocalStore::SetInt(PrefKey::PlayVideoCountLogin, LocalStore::GetInt(PrefKey::PlayVideoCountLogin) + 1);
    LocalStore::SetBool(PrefKey::IsPlayingVideo, true);
    NativeSdkBridge::ShowRewarded(EnumName(reason));
}

void PlatformSdk::OnRewardedShown(std::string_view networkName) {
    // Two networks have an attribution event of their own, and their names must match exactly, in
    // lower case. The analytics event below is sent for other networks too.
    if (networkName == "facebook") AttributionEventTracker::GetInstance().TrackRepeat("2_facebook_video_imp");
    else if (networkName == "admob") AttributionEventTracker::GetInstance().TrackRepeat("2_admob_video_imp");
    TrackTA("ad_start", [&](TaProperties& p) {
        // Type 2 marks a rewarded video; OnInterstitialShown sends type 1 under the same event
        // name.
        p.emplace_back("ad_type", 2);
        p.emplace_back("view_reason", std::string(EnumName(currentVideoReason_)));
    });
    // Restarted here so that the wait between the request and the first picture is left out of
    // ad_duration.
    videoStartTime_ = engine::DateTime::Now();
}

void PlatformSdk::TrackAdEnd(bool complete) {
    double duration = (engine::DateTime::Now() - videoStartTime_).TotalSeconds();
    TrackTA("ad_end", [&](TaProperties& p) {
        p.emplace_back("ad_duration", duration);
        p.emplace_back("view_reason", std::string(EnumName(currentVideoReason_)));
        p.emplace_back("view_complete", complete);
    });
}

// Follows a video watched to its end. The day and total counters are stored before the two reports
// that read them back, and the event goes out last, so its listeners find the counters and the
// mission progress up to date.
void PlatformSdk::OnVideoFinished() {
    AdPolicy::GetInstance().RecordVideo(currentVideoReason_);
    TrackAdEnd(true);
    LocalStore::SetBool(PrefKey::IsPlayingVideo, false);
    LocalStore::SetInt(PrefKey::DailyVideoTimes, LocalStore::GetInt(PrefKey::DailyVideoTimes) + 1);
    int total = LocalStore::GetInt(PrefKey::TotalVideoTimes) + 1;
    LocalStore::SetInt(PrefKey::TotalVideoTimes, total);
    ReportWatchMilestones(true);
    ReportDayVideoCount();
    SetTa([&](TaProperties& p) { p.emplace_back("video_ad_count", total); });
    MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::WatchVideo, 1, true);
    ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, engine::Args{engine::Value(currentVideoReason_)});
}

// A cancelled video is reported but not counted: the video counters, the milestones and the
// mission progress stay as they are.
void PlatformSdk::OnVideoCancelled() {
    TrackAdEnd(false);
    ZEventSystem::Dispatch(ZEventType::OnVideoAdCancel, engine::Args{engine::Value(currentVideoReason_)});
}

void PlatformSdk::OnVideoTapped() {
    TrackTA("ad_tap", [&](TaProperties& p) { p.emplace_back("view_reason", std::string(EnumName(currentVideoReason_))); });
}

void PlatformSdk::PlayInterstitial(LevelResult result) {
    GameLog::LogFormat("PlayInterstitial {0}", EnumName(result));
    currentInterstitialResult_ = result;
    AdPolicy& policy = AdPolicy::GetInstance();
    // Asked before the counter below is refilled, so the refill cannot change the answer for this
    // call.
    bool allowed = policy.CanPlayInterstitial(result);
    int timesControl = LocalStore::GetInt(PrefKey::InterstitialTimesControl);
    // Refills a used-up counter, and does so even when the ad is refused: a stored 0 with
    // times_control at 3 becomes 2, while a stored 2 is written back unchanged.
    if (timesControl < 1)
        timesControl =
            RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::ads_interstitial, {"times_control"}).GetInt() - 1;
    LocalStore::SetInt(PrefKey::InterstitialTimesControl, timesControl);
    if (!allowed) {
        GameLog::Log("PlayInterstitial failed");
        return;
    }
    // The policy record and the login counter count requests. The daily and total counters are
    // raised later, in OnInterstitialShown, when the ad has really appeared.
    policy.RecordInterstitial(result);
    LocalStore::SetInt(PrefKey::PlayInterstitialCountLogin, LocalStore::GetInt(PrefKey::PlayInterstitialCountLogin) + 1);
    LocalStore::SetBool(PrefKey::IsPlayingInterstitial, true);
    NativeSdkBridge::ShowInterstitial(EnumName(result));
}

void PlatformSdk::OnInterstitialShown() {
    // The counters are stored first because ReportDayInterstitialCount and ReportWatchMilestones
    // read them back from the store.
    LocalStore::SetInt(PrefKey::DailyInterstitialTimes, LocalStore::GetInt(PrefKey::DailyInterstitialTimes) + 1);
    int total = LocalStore::GetInt(PrefKey::TotalInterstitialTimes) + 1;
    LocalStore::SetInt(PrefKey::TotalInterstitialTimes, total);
    ++PlayerData::InterstitialsSinceRemoveAds;
    ReportDayInterstitialCount();
    SetTa([&](TaProperties& p) { p.emplace_back("interstitial_ad_count", total); });
    TrackTA("ad_start", [&](TaProperties& p) {
        p.emplace_back("ad_type", 1);
        p.emplace_back("view_reason", std::string(EnumName(currentInterstitialResult_)));
    });
    ReportWatchMilestones(false);
}

void PlatformSdk::OnInterstitialClosed() { LocalStore::SetBool(PrefKey::IsPlayingInterstitial, false); }

// Call it once after one counter has gone up by one, since TrackAt wants exact counts. The flag
// tells whether that was a video; the video rows are skipped for an interstitial, which would
// otherwise meet an unchanged video count again.
void PlatformSdk::ReportWatchMilestones(bool video) {
    int dv = LocalStore::GetInt(PrefKey::DailyVideoTimes);
    int tv = LocalStore::GetInt(PrefKey::TotalVideoTimes);
    int di = LocalStore::GetInt(PrefKey::DailyInterstitialTimes);
    int ti = LocalStore::GetInt(PrefKey::TotalInterstitialTimes);
    engine::DateTime now = engine::DateTime::Now();
    engine::DateTime install = LocalStore::GetDateTime(PrefKey::AppInstallTime);
    // The first day is the 24 hours after the install, not the calendar date. A clock set back to
    // before the install time gives false.
    bool firstDay = now > install && (now - install).TotalDays() < 1;
    if (video) {
        TrackAt(dv, {{1, "1_watch1_video_act"}, {3, "1_watch3_video_act"}, {5, "1_watch5_video_act"},
                     {10, "1_watch10_video_act"}, {15, "1_watch15_video_act"}, {20, "1_watch20_video_act"}},
                false);
        if (firstDay)
            TrackAt(tv, {{20, "1_24h_watch20_video_act"}, {15, "1_24h_watch15_video_act"}, {10, "1_24h_watch10_video_act"}},
                    true);
    }
    if (firstDay)
        TrackAt(tv + ti, {{5, "1_24h_watch5_ad_act"}, {10, "1_24h_watch10_ad_act"}, {15, "1_24h_watch15_ad_act"},
                          {20, "1_24h_watch20_ad_act"}},
                true);
    // The counts are today's, but the names go to the sent-once list: the event for 5 ads is sent
    // on the first day that reaches 5 and not on later days.
    TrackAt(dv + di, {{5, "1_watch5_ad_act"}, {10, "1_watch10_ad_act"}, {15, "1_watch15_ad_act"}, {20, "1_watch20_ad_act"}},
            true);
    TrackAt(tv + ti, {{10, "1_ad_all_10"}, {15, "1_ad_all_15"}, {20, "1_ad_all_20"}, {25, "1_ad_all_25"}}, true);
}

// Adds one ad's revenue to the stored sums and reports them. Banners count in their own sum and in
// the total only; the other two formats also feed the maximum values and the attribution
// milestones.
void PlatformSdk::OnAdRevenue(AdFormat format, double revenueValue) {
    const float revenue = static_cast<float>(revenueValue);
    // Returns the new sum after storing it, so that the value reported below and the value in the
    // store are the same.
    auto addTo = [revenue](PrefKey key) {
        float sum = LocalStore::GetFloat(key) + revenue;
        LocalStore::SetFloat(key, sum);
        return sum;
    };
    auto setTa = [this](const char* name, const engine::Value& value) {
        SetTa([&](TaProperties& p) { p.emplace_back(name, value); });
    };
    switch (format) {
        case AdFormat::Banner: setTa("banner_ad_amount", addTo(PrefKey::BannerAdAmount)); break;
        case AdFormat::RewardedVideo: {
            float sum = addTo(PrefKey::VideoAdAmount);
            // The result is used as the number of earlier videos: 0, 1 and 2 give the property
            // endings 1, 2 and 3. From 3 on, neither a price property nor a new maximum is
            // reported.
            int before = PlayerData::AddVideoAdAmount(revenue);
            if (before < 3) {
                setTa(FormatComposite("u_lv_time_video_price_{0}", before + 1).c_str(), revenue);
                ReportMaxAdRevenue(format, revenue);
            }
            // Reads VideoAdAmount back from the store, so it must follow the addTo call at the top
            // of this case.
            ReportDayVideoAmount();
            setTa("video_ad_amount", sum);
            TrackTA("ad_ecpm", [&](TaProperties& p) {
                p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
                p.emplace_back("view_reason", std::string(EnumName(currentVideoReason_)));
                p.emplace_back("ad_value", revenue);
            });
            break;
        }
        case AdFormat::Interstitial: {
            float sum = addTo(PrefKey::InterstitialAdAmount);
            int before = PlayerData::AddInterstitialAdAmount(revenue);
            if (before < 3) {
                setTa(FormatComposite("u_lv_time_nsg_price_{0}", before + 1).c_str(), revenue);
                ReportMaxAdRevenue(format, revenue);
            }
            ReportDayInterstitialAmount();
            setTa("interstitial_ad_amount", sum);
            break;
        }
    }
    float total = addTo(PrefKey::TotalAdAmount);
    if (format != AdFormat::Banner) {
        // Summed in whole micro-units: a float sum of 0.01 lies just below a hundredth.
        const int64_t before = ToMicros(LocalStore::GetFloat(PrefKey::AdjustAdAmount));
        // Uses the double that came in, not its float copy, so that rounding to micro-units starts
        // from the more exact value.
        const int64_t after = before + ToMicros(revenueValue);
        ReportAdValueMilestones(before, after);
        LocalStore::SetFloat(PrefKey::AdjustAdAmount, static_cast<float>(static_cast<double>(after) / MicrosPerUnit));
    }
    ReportDayAllAdAmount();
    setTa("ad_amount", total);
}

void PlatformSdk::ReportMaxAdRevenue(AdFormat format, float revenue) {
    auto raise = [&](PrefKey key, const char* property) {
        // Only a strictly higher revenue is reported and stored; an equal one changes nothing.
        // Written as a negated "less than", the test also turns away a revenue that is not a
        // number.
        if (!(LocalStore::GetFloat(key) < revenue)) return;
        SetTa([&](TaProperties& p) { p.emplace_back(property, revenue); });
        LocalStore::SetFloat(key, revenue);
    };
    raise(PrefKey::MaxAdAmount, "max_ad_amount");
    if (format == AdFormat::RewardedVideo) raise(PrefKey::MaxVideoAmount, "max_video_ad_admount");
    else if (format == AdFormat::Interstitial) raise(PrefKey::MaxInterstitialAmount, "max_interstitial_ad_amount");
}

// Rounds to the nearest micro-unit. A sum of 0.01 read back from a float gives about 9999.9998,
// which becomes 10000; cutting off the fraction would give 9999 and leave it short of the first
// hundredth.
int64_t PlatformSdk::ToMicros(double amount) { return std::llround(amount * MicrosPerUnit); }

// Sends one event for each multiple of a row's step between the two sums. Going from 0.043 to
// 0.113 means from 4 to 11 whole hundredths: step 1 sends 7 events, step 5 sends 2 (at 5 and 10),
// step 10 sends 1, and steps 50 and 100 send none.
void PlatformSdk::ReportAdValueMilestones(int64_t beforeMicros, int64_t afterMicros) {
    struct Row {
        int step;
        const char* valueEvent;
        float value;
        const char* repeatEvent;
    };
    // The step is in hundredths of the currency unit, and the value is the same amount as a
    // decimal, so the two must be changed together: step 5 goes with 0.05.
    static constexpr std::array<Row, 5> Rows = {{{1, "2_firebase_ad_001", 0.01f, "2_ad_value_001"},
                                                 {5, "2_firebase_ad_005", 0.05f, "2_ad_value_005"},
                                                 {10, "2_firebase_ad_010", 0.1f, "2_ad_value_010"},
                                                 {50, "2_firebase_ad_050", 0.5f, "2_ad_value_050"},
                                                 {100, "2_firebase_ad_100", 1.0f, "2_ad_value_100"}}};
    constexpr int64_t MicrosPerHundredth = MicrosPerUnit / 100;
    const int64_t a = beforeMicros / MicrosPerHundredth;
    const int64_t b = afterMicros / MicrosPerHundredth;
    AttributionEventTracker& tracker = AttributionEventTracker::GetInstance();
    for (const Row& row : Rows)
        for (int64_t n = b / row.step - a / row.step; n > 0; --n) tracker.TrackValue(row.valueEvent, row.value);
    for (const Row& row : Rows)
        for (int64_t n = b / row.step - a / row.step; n > 0; --n) tracker.TrackRepeat(row.repeatEvent);
}

void PlatformSdk::ShowBanner() {
    // BannerShown holds the last request, so repeated calls do not ask the native layer again
    // while the banner is already wanted.
    if (!NativeSdkBridge::BannerShown) NativeSdkBridge::ShowBanner();
}

bool PlatformSdk::CanShowBanner() {
    // A paid removal of ads is tested before the policy, and whether a banner is loaded comes
    // last, so the native layer is not asked when the answer is already no.
    return !IsAdsRemoved() && AdPolicy::GetInstance().GetBannerBlock() == AdBlockReason::None &&
           NativeSdkBridge::IsBannerLoaded();
}

void PlatformSdk::CreateBannerIfAllowed() {
    if (AdPolicy::GetInstance().GetBannerBlock() == AdBlockReason::None) AdManager::Instance()->CreateBanner();
}

void PlatformSdk::LoadInterstitialIfAllowed() {
    if (AdPolicy::GetInstance().GetInterstitialBlock() == AdBlockReason::None) AdManager::Instance()->LoadInterstitialAds();
}

// Only the device can prevent loading rewarded videos. Limits that depend on the reason are tested
// in IsVideoReady, when a video is wanted.
void PlatformSdk::LoadRewardedIfAllowed() {
    if (AdPolicy::GetInstance().GetDeviceBlock() == AdBlockReason::None) AdManager::Instance()->LoadRewardedAds();
}

void PlatformSdk::OnPayOver(const std::string& payload) {
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogErrorFormat("OnPayOver: unreadable payload: {0}", parsed.Ok() ? "not an object" : parsed.Error);
        return;
    }
    std::string storeId = Field(parsed.Value, "productId", "ProductId");
    PayProduct product = CommodityInfoMgr::GetInstance().GetProductByStoreId(storeId);
    if (product == PayProduct::None) {
        // Paying out nothing for an unknown product is safer than counting a sale of "None".
        GameLog::LogErrorFormat("OnPayOver: no product has the store id {0}", storeId);
        return;
    }
    // The order id may be empty if the payload has none. PaySuccess still pays out then, but it
    // cannot recognise a repeated callback.
    PaySuccess(product, Field(parsed.Value, "orderId", "OrderId"));
}

void PlatformSdk::OnOrderFinish(const std::string& payload) {
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogErrorFormat("OnOrderFinish: unreadable payload: {0}", parsed.Ok() ? "not an object" : parsed.Error);
        return;
    }
    // The device's store reports only finished real orders and leaves the flag out.
    bool realPay = true;
    // Both spellings are read without stopping, so "realPay" decides if the two disagree. A value
    // that is not a boolean is ignored and the default stays.
    for (const char* key : {"RealPay", "realPay"}) {
        auto it = parsed.Value.find(key);
        if (it != parsed.Value.end() && it->is_boolean()) realPay = it->get<bool>();
    }
    OrderFinish(Field(parsed.Value, "orderId", "OrderId"), realPay);
}

std::string PlatformSdk::FormatProperties(const TaProperties& properties) {
    std::string text;
    for (const auto& [key, value] : properties) {
        // The install's third-party id identifies the player: a release build's log leaves it out.
        const bool hidden = !IsDeveloperBuild && key == "__third_party_id";
        text += FormatComposite("{0},{1}\n", key, hidden ? std::string("(hidden)") : ToText(value));
    }
    return text;
}

// The filler runs before this method returns, so callers may pass lambdas that capture their local
// variables by reference. An empty filler gives an event without properties.
void PlatformSdk::TrackTA(std::string_view eventName, const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::TrackEvent(eventName, properties);
    else GameLog::LogFormat("SDKInterface.TrackTA, name:{0}\n{1}", eventName, FormatProperties(properties));
}

void PlatformSdk::SetTa(const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::UserSet(properties);
    else GameLog::LogFormat("SDKInterface.SetTa\n{0}", FormatProperties(properties));
}

void PlatformSdk::SetTAOnce(const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::UserSetOnce(properties);
    else GameLog::LogFormat("SDKInterface.SetTAOnce\n{0}", FormatProperties(properties));
}

void PlatformSdk::ReportDayProperty(std::string_view format, const engine::Value& value) {
    // Adding 1 makes the install date day 1. An install on the 1st seen on the 5th gives 4 + 1 =
    // 5, which is in the list and yields names such as "day_5_pay_count"; on the 2nd the day is 2
    // and nothing is sent.
    int day = DaysBetween(LocalStore::GetDateTime(PrefKey::AppInstallTime), engine::DateTime::Now()) + 1;
    if (std::find(InstallDays.begin(), InstallDays.end(), day) == InstallDays.end()) return;
    // The name holds the day but no time, so several reports on one day set the same property to
    // newer values.
    std::string name = FormatComposite(format, day);
    SetTa([&](TaProperties& p) { p.emplace_back(name, value); });
}

void PlatformSdk::ReportDayPlayCount() { ReportDayProperty("day_{0}_play_count", LocalStore::GetInt(PrefKey::OpenTimes)); }
void PlatformSdk::ReportDayPlayTime() { ReportDayProperty("day_{0}_play_time", LocalStore::GetFloat(PrefKey::GameTime)); }
void PlatformSdk::ReportDayPayCount() { ReportDayProperty("day_{0}_pay_count", LocalStore::GetInt(PrefKey::PayCount)); }
void PlatformSdk::ReportDayPayAmount() { ReportDayProperty("day_{0}_pay_amount", LocalStore::GetFloat(PrefKey::TotalPay)); }
void PlatformSdk::ReportDayInterstitialCount() {
    ReportDayProperty("day_{0}_interstitial_count", LocalStore::GetInt(PrefKey::TotalInterstitialTimes));
}
void PlatformSdk::ReportDayInterstitialAmount() {
    ReportDayProperty("day_{0}_interstitial_amount", LocalStore::GetFloat(PrefKey::InterstitialAdAmount));
}
void PlatformSdk::ReportDayVideoCount() {
    ReportDayProperty("day_{0}_video_count", LocalStore::GetInt(PrefKey::TotalVideoTimes));
}
void PlatformSdk::ReportDayVideoAmount() {
    ReportDayProperty("day_{0}_video_amount", LocalStore::GetFloat(PrefKey::VideoAdAmount));
}
void PlatformSdk::ReportDayAllAdAmount() {
    ReportDayProperty("day_{0}_all_ad_amount", LocalStore::GetFloat(PrefKey::TotalAdAmount));
}

// The attribution tracker looks up the token and drops names without one before it calls these
// three methods, so they pass their arguments on untested.
void PlatformSdk::SendAttributionEvent(std::string_view key, std::string_view token) {
    NativeSdkBridge::TrackAttribution(key, token);
}
void PlatformSdk::SendAttributionValueEvent(std::string_view key, std::string_view token, float value) {
    NativeSdkBridge::TrackAttributionValue(key, token, value);
}
void PlatformSdk::SendAttributionLevelEvent(std::string_view key, std::string_view token, int level) {
    NativeSdkBridge::TrackAttributionLevel(key, token, level);
}

void PlatformSdk::InitProductIds() { NativeSdkBridge::InitProductIds(CommodityInfoMgr::GetInstance().GetAllStoreIds()); }

void PlatformSdk::Buy(PayProduct product, AdPlacement placement) {
    // The payment callbacks do not bring the placement back, so it is kept here for TrackPurchase
    // and for the "enter" property of the order report. A later Buy replaces it.
    payPlacement_ = placement;
    std::string storeId = CommodityInfoMgr::GetInstance().GetStoreId(product);
    // The fields are recognised by position: level, payments so far, coins, placement and failed
    // tries. Level 12, no payments, 350 coins, Main and 2 failures give "12,0,350,Main,2".
    std::string payload = FormatComposite("{0},{1},{2},{3},{4}", LocalStore::GetInt(PrefKey::CurLevel),
                                          LocalStore::GetInt(PrefKey::PayCount),
                                          PlayerData::GetPropCount(PropType::Coin), EnumName(placement),
                                          PlayerData::GetLevelFailTimes(LevelMode::Normal));
    NativeSdkBridge::Buy(storeId, payload);
}

bool PlatformSdk::IsOrderProcessed(std::string_view orderId) const {
    // Orders that are paid but not finished are found in memory. The stored list covers finished
    // ones, which OrderFinish has removed from the map, and those from earlier runs.
    if (pendingOrders_.contains(orderId)) return true;
    std::vector<std::string> done;
    LocalStore::GetStringList(done, PrefKey::OrderIdRecord);
    return std::find(done.begin(), done.end(), orderId) != done.end();
}

void PlatformSdk::MarkOrderProcessed(std::string_view orderId) {
    std::vector<std::string> done;
    LocalStore::GetStringList(done, PrefKey::OrderIdRecord);
    // New ids go to the end, so the front holds the oldest ones, and these are cut when the list
    // grows past its limit.
    done.emplace_back(orderId);
    // The newest ids: a store repeats an order soon after it, never hundreds of orders later.
    if (done.size() > KeptOrderIds) done.erase(done.begin(), done.end() - static_cast<std::ptrdiff_t>(KeptOrderIds));
    LocalStore::SetStringList(done, PrefKey::OrderIdRecord);
}

void PlatformSdk::PaySuccess(PayProduct product, std::string_view orderId) {
    // A repeated callback for a known order stops here, before anything is counted or granted.
    // Payments without an order id cannot be compared and go through.
    if (!orderId.empty() && IsOrderProcessed(orderId)) {
        GameLog::LogErrorFormat("订单{0}已存在", orderId);
        return;
    }
    CommodityInfoMgr& catalogue = CommodityInfoMgr::GetInstance();
    std::string storeId = catalogue.GetStoreId(product);
    float price = catalogue.GetPrice(product);
    engine::DateTime now = engine::DateTime::Now();
    int64_t unix = CommonExtensions::ToUnixSeconds(now);

    // The sum before this payment is needed three times: to recognise a first payment, to mark the
    // order as one, and to build the new total. It has to be read before TotalPay is written.
    float before = LocalStore::GetFloat(PrefKey::TotalPay);
    if (before == 0) {
        SetTAOnce([&](TaProperties& p) { p.emplace_back("first_pay_time", unix); });
        int setupDays = DaysBetween(LocalStore::GetDateTime(PrefKey::AppInstallTime), now);
        SetTAOnce([&](TaProperties& p) { p.emplace_back("pay_setup_daycount", setupDays); });
    }
    SetTa([&](TaProperties& p) { p.emplace_back("last_pay_time", unix); });

    int payCount = LocalStore::GetInt(PrefKey::PayCount) + 1;
    // Stored before the next call, which reads PayCount back for the day property.
    LocalStore::SetInt(PrefKey::PayCount, payCount);
    ReportDayPayCount();
    SetTa([&](TaProperties& p) { p.emplace_back("pay_count", payCount); });

    // The first payment has no earlier one to measure from, so the install time takes its place.
    // The interval must be worked out before PayTime is overwritten a few lines below.
    PrefKey since = LocalStore::HasKey(PrefKey::PayTime) ? PrefKey::PayTime : PrefKey::AppInstallTime;
    int interval = DaysBetween(LocalStore::GetDateTime(since), now);
    SetTa([&](TaProperties& p) { p.emplace_back("pay_lastpay_daycout", interval); });
    LocalStore::SetDateTime(PrefKey::PayTime, now);

    // Comes before the goods are added, so the coin and item bands describe what the player had
    // when deciding to pay.
    AttributionEventTracker::GetInstance().TrackPurchase(product, payPlacement_);

    if (!orderId.empty()) {
        // Keeps what the order report will need, since OnOrderFinish brings only the id and the
        // real-payment flag. The id is stored as processed at the same time, which stops a second
        // payout.
        pendingOrders_.emplace(std::string(orderId), OrderInfo{storeId, price, before == 0, interval});
        MarkOrderProcessed(orderId);
    }

    float total = before + price;
    LocalStore::SetFloat(PrefKey::TotalPay, total);
    ReportDayPayAmount();
    SetTa([&](TaProperties& p) { p.emplace_back("pay_total_amount", total); });

    // Sets the lasting marks of particular products. The others set none here but still go through
    // PurchaseGrants below, as the listed ones do.
    switch (product) {
        // Both products set the same mark; the award version adds its coins on top.
        case PayProduct::RemoveAds:
        case PayProduct::RemoveAdsAward:
            LocalStore::SetBool(PrefKey::HasRemoveAds, true);
            if (product == PayProduct::RemoveAdsAward)
                PlayerData::AddProp(PropType::Coin, RemoveAdsAwardCoins, RewardReason::RemoveAdsAward);
            break;
        case PayProduct::PayLife:
        case PayProduct::PayLife2: LocalStore::SetDateTime(PrefKey::PayLifeTime, now); break;
        case PayProduct::NewbieGift: LocalStore::SetBool(PrefKey::HasBuyNewbieGift, true); break;
        default: break;
    }
    PurchaseGrants::MarkPaid(product, orderId);  // saved with the order id, so a paid record survives a crash
    // Saves the counters, the marks and the paid record together before the banner changes and the
    // listeners run, so a crash in that later work does not lose the payment.
    LocalStore::Save();
    // Has to follow the writes of TotalPay and HasRemoveAds, because it decides from these two
    // stored values.
    ApplyAdsRemoved();
    PlayerData::SetVariantAfterPurchase();
    ZEventSystem::Dispatch(ZEventType::OnPaySuccess, engine::Args{engine::Value(product)});
    PurchaseGrants::AfterPaySuccess(product);
}

// Brings back the removal of ads and nothing else: no payment is counted and no coins are added,
// since the purchase was counted when it was made.
void PlatformSdk::RestoreRemoveAds() {
    LocalStore::SetBool(PrefKey::HasRemoveAds, true);
    LocalStore::Save();
    ApplyAdsRemoved();
}

void PlatformSdk::ApplyAdsRemoved() {
    // Called after every payment, so it has to leave the banner alone until ads are really
    // removed. Payments of 1.99 and 2.99 make 4.98, still below the bound; the next one passes it.
    if (!IsAdsRemoved()) return;
    HideBanner();
    RefreshBannerState();
}

void PlatformSdk::OrderFinish(std::string_view orderId, bool realPay) {
    if (orderId.empty()) return;
    auto it = pendingOrders_.find(orderId);
    // The map is filled by PaySuccess and kept in memory, so the report is sent only when the
    // payment was handled in the same run. A second finish for the same order also ends here.
    if (it == pendingOrders_.end()) {
        GameLog::LogErrorFormat("订单{0}不存在", orderId);
        return;
    }
    // A copy, because erasing the entry destroys the object the iterator refers to, and the report
    // below still needs its fields.
    const OrderInfo order = it->second;
    pendingOrders_.erase(it);
    // The source is asked once, so both streak properties belong to the same mode. The win and
    // fail counts further down use LevelMode::Normal whatever the answer.
    const LevelMode mode = LevelModeSource() ? LevelModeSource()() : LevelMode::Normal;
    TrackTA("order_finish", [&](TaProperties& p) {
        // Taken from the most recent Buy, not from the order itself.
        p.emplace_back("enter", std::string(EnumName(payPlacement_)));
        p.emplace_back("order_id", std::string(orderId));
        p.emplace_back("pay_amount", order.Price);
        p.emplace_back("pay_reason", order.ProductId);
        p.emplace_back("activity_id", std::string());
        p.emplace_back("is_first_pay", order.IsFirstPay);
        p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
        p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
        p.emplace_back("playgame_count", LocalStore::GetInt(PrefKey::OpenTimes));
        p.emplace_back("is_true_pay", realPay);
        p.emplace_back("lastpay_daycout", order.PayInterval);
        p.emplace_back("combo_success_use_props_count", PlayerData::GetWinStreakUseProp(mode));
        p.emplace_back("combo_success_revive_count", PlayerData::GetWinStreakRevive(mode));
        p.emplace_back("combo_success_count", PlayerData::GetGlobalWinTimes(LevelMode::Normal));
        p.emplace_back("fail_count", PlayerData::GetGlobalFailTimes(LevelMode::Normal));
    });
}

void PlatformSdk::RestorePurchases() { NativeSdkBridge::RestorePurchases(); }

bool PlatformSdk::IsAdsRemoved() {
    // Either condition is enough, and the total counts from exactly the bound upwards. The stored
    // mark is needed for RestoreRemoveAds, which sets it without adding to the total.
    return LocalStore::GetFloat(PrefKey::TotalPay) >= RemoveAdsTotal || LocalStore::GetBool(PrefKey::HasRemoveAds);
}

void PlatformSdk::HideBanner() { NativeSdkBridge::HideBanner(); }

void PlatformSdk::RefreshBannerState() { GameFlowHost::GetInstance().RefreshBannerState(); }

}  // namespace game
