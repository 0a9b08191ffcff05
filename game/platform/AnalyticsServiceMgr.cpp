/*
 * Turns game events, user properties and crash keys into calls on the native bridge, and keeps two
 * maps of remote-configuration sections, shipped and fetched. Start-up is a chain of steps queued
 * on the main thread: the dependency answer loads the defaults, asks for live values on a phone
 * and then opens the gate that the event, property and crash-key methods check first. Fetched
 * values arrive in a later queued step and are consulted before the defaults. Events can flow
 * before configuration can be read, because the two readiness states are separate.
 */
#include "game/platform/AnalyticsServiceMgr.h"

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/level/ConfigCipher.h"
#include "game/level/ContentAsset.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/services/RemoteConfigKey.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

constexpr const char* kOnlineParamFolder = "OnlineParam";

// The services' asynchronous answers continue on the main thread, at the next frame's start.
void OnMainThread(std::function<void()> step) {
    // Without a current application the step is dropped, so StartServices then leaves the services
    // not ready.
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    app->MainThread()->Post([step = std::move(step)] { step(); });
}

}  // namespace

void AnalyticsServiceMgr::StartServices() {
    // This build's services have no dependencies to resolve.
    OnMainThread([] { GetInstance().OnDependencyStatus(DependencyStatus::Available); });
}

void AnalyticsServiceMgr::OnDependencyStatus(DependencyStatus status) {
    status_ = status;
    // A failed check returns before the flags behind IsReady are set, so it does not open the gate
    // for events.
    if (status_ != DependencyStatus::Available) {
        GameLog::LogError("AnalyticsServiceMgr: could not resolve all dependencies: UnavailableOther");
        return;
    }
    GameLog::Log("AnalyticsServiceMgr: dependencies are available");
    hasApp_ = true;
    // The defaults are queued ahead of the fetch's answer. Both are still waiting when ready_
    // turns true, so configuration reads may answer empty for a while after IsReady does not.
    LoadRemoteConfigDefaults();
    if (NativeSdkBridge::IsOnPhone()) FetchRemoteConfig();
    ready_ = true;
    // Has to follow ready_ = true, because SetCrashKey drops its key while IsReady is false.
    SetDeviceCrashKeys();
}

// Reads and decrypts the sections at once and leaves the publishing to a queued step. A section
// without an asset gets no entry, so it reads as empty unless a live value is fetched for it.
void AnalyticsServiceMgr::LoadRemoteConfigDefaults() {
    std::map<std::string, std::string, std::less<>> defaults;
    for (RemoteConfigKey key : AllRemoteConfigKeys) {
        const std::string_view name = EnumName(key);
        std::optional<std::string> bytes = LoadPlatformContentAsset(kOnlineParamFolder, name);
        if (!bytes) continue;
        defaults.emplace(name, ConfigCipher::DecryptToText(*bytes, name));
    }
    // The step is mutable so that it can move its captured map into defaults_; a second run would
    // assign a moved-from map, so it is good for one run.
    OnMainThread([defaults = std::move(defaults)]() mutable {
        AnalyticsServiceMgr& self = GetInstance();
        self.defaults_ = std::move(defaults);
        self.remoteConfigReady_ = true;
        GameLog::Log("AnalyticsServiceMgr: remote-configuration defaults are ready");
    });
}

void AnalyticsServiceMgr::FetchRemoteConfig() {
    OnMainThread([] {
        GameLog::Log("AnalyticsServiceMgr: remote-configuration fetch completed");
        // The platform is asked again because this method is public: called directly off the
        // phone, it reports Failure and activates nothing.
        GetInstance().OnFetchStatus(NativeSdkBridge::IsOnPhone() ? FetchStatus::Success : FetchStatus::Failure);
    });
}

// Success alone leads to a change of values. The other answers leave both maps as they are, so
// reads go on with earlier fetched values or the defaults.
void AnalyticsServiceMgr::OnFetchStatus(FetchStatus status) {
    switch (status) {
        case FetchStatus::Pending: GameLog::Log("AnalyticsServiceMgr: remote-configuration fetch still pending"); return;
        case FetchStatus::Throttled:
            GameLog::Log("AnalyticsServiceMgr: remote-configuration fetches are throttled for now");
            return;
        case FetchStatus::Failure: GameLog::Log("AnalyticsServiceMgr: remote-configuration fetch failed"); return;
        case FetchStatus::Success: ActivateFetched(); return;
    }
}

void AnalyticsServiceMgr::ActivateFetched() {
    std::map<std::string, std::string, std::less<>> fetched;
    for (RemoteConfigKey key : AllRemoteConfigKeys) {
        const std::string name(EnumName(key));
        std::string value = NativeSdkBridge::CallWithResult<std::string>("GetOnlineParam", {engine::Value(name)});
        // An empty answer counts as no live value. A section that comes back as "" gets no entry,
        // so GetRemoteConfigString falls through to its default; storing the empty text would hide
        // that default.
        if (!value.empty()) fetched.emplace(name, std::move(value));
    }
    OnMainThread([fetched = std::move(fetched)]() mutable {
        AnalyticsServiceMgr& self = GetInstance();
        // Replaces the whole map instead of merging, so a section fetched earlier but empty this
        // time goes back to its default.
        self.activated_ = std::move(fetched);
        self.remoteConfigReady_ = true;
        GameLog::LogFormat("AnalyticsServiceMgr: remote configuration activated, last fetch {0}",
                           engine::Clock::Current().UtcNow().ToString());
    });
}

void AnalyticsServiceMgr::SetDeviceCrashKeys() {
    // A stored memory figure wins over the native query, and a queried figure is not stored here.
    const int memory = LocalStore::HasKey(PrefKey::SystemMemory) ? LocalStore::GetInt(PrefKey::SystemMemory)
                                                                 : NativeSdkBridge::GetDeviceMemory();
    SetCrashKey("DeviceMemory", std::to_string(memory));
    SetCrashKey("DeviceAllowAds", SDKInterface::GetInstance().DeviceAllowsAds() ? "true" : "false");
    // The native layer is asked while nothing is stored; later starts report the stored text, even
    // if the native answer has changed since.
    if (!LocalStore::HasKey(PrefKey::DeviceInfo)) LocalStore::SetString(PrefKey::DeviceInfo, NativeSdkBridge::GetDeviceInfo());
    SetCrashKey("DeviceMode", LocalStore::GetString(PrefKey::DeviceInfo));
}

void AnalyticsServiceMgr::SendEvent(const std::string& name, const std::string& propertiesJson) {
    NativeSdkBridge::Call("LogEvent", {engine::Value(name), engine::Value(propertiesJson)});
}

void AnalyticsServiceMgr::LogEvent(std::string_view name) {
    if (!IsReady()) {
        GameLog::LogErrorFormat("AnalyticsServiceMgr.LogEvent {0}: the analytics service is not ready", name);
        return;
    }
    // The name "start" goes out as "e_start". LogAdImpression and LogLevelUp send their names
    // without this prefix.
    SendEvent("e_" + std::string(name), "{}");
}

void AnalyticsServiceMgr::LogValueEvent(std::string_view name, double value) {
    if (!IsReady()) {
        GameLog::LogErrorFormat("AnalyticsServiceMgr.LogValueEvent {0}: the analytics service is not ready", name);
        return;
    }
    engine::Json properties = engine::Json::object();
    properties["currency"] = "USD";
    properties["value"] = value;
    SendEvent("e_" + std::string(name), engine::JsonDump(properties));
}

void AnalyticsServiceMgr::LogAdImpression(std::string_view platform, std::string_view source, std::string_view format,
                                          std::string_view unitName, std::string_view currency, double value) {
    if (!IsReady()) return;
    engine::Json properties = engine::Json::object();
    properties["ad_platform"] = std::string(platform);
    properties["ad_source"] = std::string(source);
    properties["ad_format"] = std::string(format);
    properties["ad_unit_name"] = std::string(unitName.empty() ? format : unitName);
    properties["currency"] = std::string(currency);
    properties["value"] = value;
    // Dumped once, so both events carry identical text.
    const std::string text = engine::JsonDump(properties);
    SendEvent("ad_impression", text);
    SendEvent("custom_ad_impression", text);
}

void AnalyticsServiceMgr::LogLevelUp(int level) {
    if (!IsReady()) return;
    engine::Json properties = engine::Json::object();
    properties["character"] = "MainLevel";
    properties["level"] = level;
    SendEvent("level_up", engine::JsonDump(properties));
}

void AnalyticsServiceMgr::SetUserProperty(std::string_view name, std::string_view value) {
    if (!IsReady()) return;
    NativeSdkBridge::Call("SetUserProperty", {engine::Value(std::string(name)), engine::Value(std::string(value))});
}

// Joins key and value into one argument: "DeviceMemory" and "2048" become "DeviceMemory=2048". A
// key set too early is dropped without a log line and is not sent later.
void AnalyticsServiceMgr::SetCrashKey(std::string_view key, std::string_view value) {
    if (!IsReady()) return;
    NativeSdkBridge::Call("CrashLog", {engine::Value(std::string(key) + "=" + std::string(value))});
}

std::string AnalyticsServiceMgr::GetRemoteConfigString(std::string_view key) {
    if (!remoteConfigReady_) {
        GameLog::LogFormat("AnalyticsServiceMgr: remote configuration is not initialised; {0} reads empty", key);
        return {};
    }
    // The transparent std::less<> of both maps lets find take the string_view without building a
    // std::string.
    if (auto it = activated_.find(key); it != activated_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace game
