// AnalyticsServiceMgr: starts the analytics, crash-report and remote-configuration services,
// gives the remote configuration the defaults shipped with the game, fetches live values on the
// phone, and logs the events that go to the analytics service itself (attribution mirrors, ad
// impressions, level-up). In this build the services are the device stand-in's, reached through
// the native bridge: events and user properties go to its analytics sink ("LogEvent",
// "SetUserProperty"), crash-report keys to its crash reporter as "<key>=<value>" lines
// ("CrashLog"), live configuration sections come from its remote configuration ("GetOnlineParam").
// The services answer asynchronously: each answer continues at the next frame's start.
//
// Before the services are ready events and properties are dropped (LogEvent and LogValueEvent
// log an error); remote-configuration reads before its defaults are set answer empty.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

class AnalyticsServiceMgr : public Singleton<AnalyticsServiceMgr> {
public:
    enum class DependencyStatus { Available, UnavailableOther };
    enum class FetchStatus { Success, Pending, Throttled, Failure };

    // Asks the services to check their dependencies; OnDependencyStatus continues.
    void StartServices();
    // The dependency check's answer: on Available the defaults are loaded, live values fetched
    // (on the phone only) and the services become ready.
    void OnDependencyStatus(DependencyStatus status);
    // Fetches the live remote configuration with a cache age of zero.
    void FetchRemoteConfig();
    // The fetch's answer: on Success the fetched values are activated.
    void OnFetchStatus(FetchStatus status);

    bool IsReady() const { return hasApp_ && ready_; }
    bool IsRemoteConfigReady() const { return remoteConfigReady_; }

    // "e_" + name without parameters.
    void LogEvent(std::string_view name);
    // "e_" + name with the currency "USD" and the value.
    void LogValueEvent(std::string_view name, double value);
    // "ad_impression" and "custom_ad_impression" with the same six parameters; an empty unit
    // name is replaced by the format.
    void LogAdImpression(std::string_view platform, std::string_view source, std::string_view format,
                         std::string_view unitName, std::string_view currency, double value);
    // The standard level-up event of the character "MainLevel".
    void LogLevelUp(int level);
    void SetUserProperty(std::string_view name, std::string_view value);
    // A crash-report key; only while ready.
    void SetCrashKey(std::string_view key, std::string_view value);
    // The live value of a section when fetched, else its shipped default; empty (and a log line)
    // before the defaults are set.
    std::string GetRemoteConfigString(std::string_view key);

    // The shipped defaults by section name.
    const std::map<std::string, std::string, std::less<>>& RemoteConfigDefaults() const { return defaults_; }

private:
    void LoadRemoteConfigDefaults();
    void ActivateFetched();
    void SetDeviceCrashKeys();
    void SendEvent(const std::string& name, const std::string& propertiesJson);

    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    bool hasApp_ = false;
    bool ready_ = false;
    bool remoteConfigReady_ = false;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> activated_;
};

}  // namespace game
