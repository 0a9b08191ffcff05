// The stand-in of the phone's native layer and the third-party services behind it. The game
// talks to it only through Bridge(): calls by method name, callbacks by method name (see
// NativeBridge.h and each service's header for payloads). Everything it writes or reads lives in
// the data folder: device.json (behaviour), analytics.jsonl, attribution.jsonl, crash_reports.jsonl,
// remote_config.json, device_id.txt. The rating prompt, the contact mail and web pages open in the
// desktop's browser or mail program (SDL_OpenURL) and are logged; the exit ends the application.
//
// Add it to the application; queued callbacks are delivered in the systems' update step, and
// pausing the application sends OnGamePause / OnGameResume.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/AttributionSink.h"
#include "engine/device/CrashReporter.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/RemoteConfig.h"
#include "engine/device/SimAds.h"
#include "engine/device/SimStore.h"
#include "engine/device/SocialLogin.h"
#include "engine/storage/DataFolder.h"

namespace engine {

class Device : public EngineSystem {
public:
    explicit Device(std::filesystem::path dataDir);

    // The current application's device, or null when it has none.
    static Device* Instance();

    NativeBridge& Bridge() { return bridge_; }
    // Live: the services read it at each call, so a test may change it between calls.
    DeviceSettings& Settings() { return settings_; }
    void ReloadSettings() { settings_ = DeviceSettings::Load(folder_); }

    SimStore& Store() { return store_; }
    SimAds& Ads() { return ads_; }
    AnalyticsSink& Analytics() { return analytics_; }
    CrashReporter& Crashes() { return crashes_; }
    AttributionSink& Attribution() { return attribution_; }
    RemoteConfig& Remote() { return remote_; }
    SocialLogin& Login() { return login_; }
    const std::string& UniqueId() const { return uniqueId_; }
    // Opens a page address or a mailto: link with the desktop's handler, logged either way; only
    // logged when Links.OpenLinks is off. False when it was not opened.
    bool OpenLink(const std::string& url);

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void DefineMethods();
    Value Record(const char* kind, const Json& fields);

    DataFolder folder_;
    DeviceSettings settings_;
    NativeBridge bridge_;
    SimStore store_;
    SimAds ads_;
    AnalyticsSink analytics_;
    CrashReporter crashes_;
    AttributionSink attribution_;
    RemoteConfig remote_;
    SocialLogin login_;
    std::string uniqueId_;
};

}  // namespace engine
