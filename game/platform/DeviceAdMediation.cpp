/*
 * Plays an ad service by turning AdManager's requests into native bridge calls and the device's
 * callbacks into AdManager events. A load or show asks the device at once, notes the unit id in a
 * field and posts the outcome for the next frame. The end of an ad comes later through AdListener
 * without a unit id being read from it, so the noted "showing" unit says whose ad ended. Each ad
 * kind has a single slot, and a newer load replaces the older one. Start has to run first, because
 * it registers the device callbacks.
 */
#include "game/platform/DeviceAdMediation.h"

#include <functional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/platform/AdListener.h"
#include "game/platform/AdManager.h"
#include "game/platform/NativeSdkBridge.h"

namespace game {

namespace {

// Runs the report on AdManager at the next frame's start, like an outside service's callback.
void Report(std::function<void(AdManager&)> report) {
    // Without a running application the report is dropped. The manager is looked up when the
    // posted task runs, not when it is posted, so one that is gone by then is not called.
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    app->MainThread()->Post([report = std::move(report)] {
        if (AdManager* manager = AdManager::ExistingInstance()) report(*manager);
    });
}

// The service AdManager runs, when it is this one: device callbacks find it anew each time, so a
// replaced service is never reached.
DeviceAdMediation* Current() {
    AdManager* manager = AdManager::ExistingInstance();
    // The cast gives null when another kind of service is active, and the device callback then
    // does nothing.
    return manager ? dynamic_cast<DeviceAdMediation*>(manager->Service()) : nullptr;
}

// Loads and displays are reported with the defaults; only OnRevenue fills in a placement and an
// amount.
AdInfo DeviceAd(std::string placement = {}, double revenue = 0) {
    return AdInfo{std::string(DeviceAdMediation::NetworkName), {}, std::move(placement), revenue};
}

}  // namespace

void DeviceAdMediation::Start(std::string_view /*sdkKey*/, const std::vector<std::string>& /*adUnits*/) {
    // The listeners are registered before the start is reported, so they are in place when
    // AdManager reacts by asking for ads.
    ListenToDevice();
    // The simulated account places nobody in the consent region.
    Report([](AdManager& manager) { manager.OnSdkInitialized(MediationConfiguration{false}); });
}

void DeviceAdMediation::ListenToDevice() {
    AdListener* listener = AdListener::GetInstance();
    listener->SetCallback("OnPlayVideoOver", [](const std::string&) {
        if (DeviceAdMediation* service = Current()) service->OnVideoOver();
    });
    listener->SetCallback("OnVideoAdCancel", [](const std::string&) {
        if (DeviceAdMediation* service = Current()) service->OnVideoCancel();
    });
    listener->SetCallback("OnInterstitialOver", [](const std::string&) {
        if (DeviceAdMediation* service = Current()) service->OnInterstitialOver();
    });
    listener->SetCallback("OnAdRevenue", [](const std::string& payload) {
        if (DeviceAdMediation* service = Current()) service->OnRevenue(payload);
    });
}

void DeviceAdMediation::ShowMediationDebugger() { GameLog::Log("DeviceAdMediation: no debugger in this build"); }

void DeviceAdMediation::LoadInterstitial(const std::string& unitId) {
    const bool ready = NativeSdkBridge::CallWithResult<bool>("IsInterstitialReady");
    // The slot is written before the report is posted, so IsInterstitialReady already agrees when
    // OnInterstitialLoaded runs. A failed load empties the slot even if it held another unit.
    interstitialLoaded_ = ready ? unitId : std::string();
    Report([unitId, ready](AdManager& manager) {
        if (ready) manager.OnInterstitialLoaded(unitId, DeviceAd());
        else manager.OnInterstitialLoadFailed(unitId);
    });
}

bool DeviceAdMediation::IsInterstitialReady(const std::string& unitId) const {
    // An empty slot means no ad, so without the first test an empty unit id would match it and
    // count as ready.
    return !unitId.empty() && interstitialLoaded_ == unitId;
}

void DeviceAdMediation::ShowInterstitial(const std::string& unitId) {
    // The device is asked again because its ad may have gone since the load.
    const bool shown = IsInterstitialReady(unitId) && NativeSdkBridge::CallWithResult<bool>("IsInterstitialReady");
    // A load serves one attempt to show, successful or not; LoadInterstitial has to run again
    // before the next one.
    interstitialLoaded_.clear();
    if (shown) {
        // Noted before the native call, so that an end callback would find the unit however soon
        // it came.
        interstitialShowing_ = unitId;
        NativeSdkBridge::Call("ShowInterstitial", {engine::Value(std::string())});
    }
    Report([unitId, shown](AdManager& manager) {
        if (shown) manager.OnInterstitialDisplayed(unitId, DeviceAd());
        else manager.OnInterstitialDisplayFailed(unitId);
    });
}

void DeviceAdMediation::LoadRewarded(const std::string& unitId) {
    const bool ready = NativeSdkBridge::CallWithResult<bool>("IsVideoReady");
    // Same single-slot rule as for interstitials, in a field of its own, so loading one kind
    // leaves the other ready.
    rewardedLoaded_ = ready ? unitId : std::string();
    Report([unitId, ready](AdManager& manager) {
        if (ready) manager.OnRewardedLoaded(unitId, DeviceAd());
        else manager.OnRewardedLoadFailed(unitId);
    });
}

bool DeviceAdMediation::IsRewardedReady(const std::string& unitId) const {
    return !unitId.empty() && rewardedLoaded_ == unitId;
}

void DeviceAdMediation::ShowRewarded(const std::string& unitId) {
    // A video the device no longer has would be cancelled by it; it counts as a failed display.
    const bool shown = IsRewardedReady(unitId) && NativeSdkBridge::CallWithResult<bool>("IsVideoReady");
    // Spent on failure too: after a failed display IsRewardedReady stays false until the next
    // successful load.
    rewardedLoaded_.clear();
    if (shown) {
        rewardedShowing_ = unitId;
        NativeSdkBridge::Call("ShowVideo", {engine::Value(std::string())});
    }
    Report([unitId, shown](AdManager& manager) {
        if (shown) manager.OnRewardedDisplayed(unitId, DeviceAd());
        else manager.OnRewardedDisplayFailed(unitId);
    });
}

void DeviceAdMediation::OnVideoOver() {
    AdManager* manager = AdManager::ExistingInstance();
    // Taking the unit out of the field makes the reward single: a second end callback for the same
    // video finds it empty and returns.
    const std::string unitId = std::exchange(rewardedShowing_, {});
    if (!manager || unitId.empty()) return;
    // The reward is reported before the hiding, so code that reacts to the closed ad can already
    // know that it was earned.
    manager->OnRewardedReceivedReward(unitId, DeviceAd());
    manager->OnRewardedHidden(unitId);
}

void DeviceAdMediation::OnVideoCancel() {
    AdManager* manager = AdManager::ExistingInstance();
    // Clears the same field as OnVideoOver, so a video ends either as rewarded or as cancelled,
    // whichever callback comes first.
    const std::string unitId = std::exchange(rewardedShowing_, {});
    if (manager && !unitId.empty()) manager->OnRewardedHidden(unitId);
}

void DeviceAdMediation::OnInterstitialOver() {
    AdManager* manager = AdManager::ExistingInstance();
    const std::string unitId = std::exchange(interstitialShowing_, {});
    if (manager && !unitId.empty()) manager->OnInterstitialHidden(unitId);
}

void DeviceAdMediation::OnRevenue(const std::string& payload) {
    AdManager* manager = AdManager::ExistingInstance();
    if (!manager) return;
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogError("DeviceAdMediation: an ad revenue report is not a JSON object; ignored");
        return;
    }
    const engine::Json& report = parsed.Value;
    const std::string format = report.value("format", std::string());
    // A missing or non-numeric value becomes 0, and the impression is still reported.
    const double revenue = report.contains("value") && report["value"].is_number() ? report["value"].get<double>() : 0;
    const std::string placement = report.value("placement", std::string());
    // The unit id is the one AdManager currently holds for the format; the report supplies only
    // format, value and placement. For example,
    // {"format":"rewarded","value":0.02,"placement":"shop"} becomes a RewardedVideo payment of
    // 0.02 for RewardedUnitId.
    if (format == "rewarded") manager->OnAdRevenuePaid(AdFormat::RewardedVideo, manager->RewardedUnitId, DeviceAd(placement, revenue));
    else if (format == "interstitial")
        manager->OnAdRevenuePaid(AdFormat::Interstitial, manager->InterstitialUnitId, DeviceAd(placement, revenue));
    else if (format == "banner") manager->OnAdRevenuePaid(AdFormat::Banner, manager->BannerUnitId, DeviceAd(placement, revenue));
    else GameLog::LogWarningFormat("DeviceAdMediation: ad revenue of an unknown format {0}; ignored", format);
}

void DeviceAdMediation::CreateBanner(const std::string& unitId) {
    // Kept even when the load fails. ShowBanner and HideBanner act only on the unit created last
    // and ignore other ids without a message.
    bannerUnit_ = unitId;
    const bool loaded = NativeSdkBridge::CallWithResult<bool>("CreateBanner");
    Report([unitId, loaded](AdManager& manager) {
        if (loaded) manager.OnBannerLoaded(unitId);
        else manager.OnBannerLoadFailed(unitId);
    });
}

void DeviceAdMediation::ShowBanner(const std::string& unitId) {
    if (unitId == bannerUnit_) NativeSdkBridge::Call("ShowBanner");
}

void DeviceAdMediation::HideBanner(const std::string& unitId) {
    if (unitId == bannerUnit_) NativeSdkBridge::Call("HideBanner");
}

float DeviceAdMediation::AdaptiveBannerHeight() const {
    // 0 when there is no phone bridge to ask.
    return static_cast<float>(NativeSdkBridge::CallWithResult<int>("GetBannerHeight"));
}

}  // namespace game
