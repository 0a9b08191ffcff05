// AdManager: the game's adapter to the ad-mediation service. It starts the service with the SDK
// key and the three ad units once the player has given consent, reports the consent region to the
// native layer, keeps one interstitial and one rewarded video loaded (retrying failed loads after
// 2, 4, 8, 16, 32 and then 64 s), creates and shows the banner, and hands every paid impression to
// the native layer, analytics, attribution and the ads facade. When to show an ad is not its
// decision: the ad policy and the ads facade call it.
//
// A scene component that survives scene loads (one instance). Without a mediation service (an
// unsupported platform) every operation does nothing and every query answers false or 0.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SceneSingleton.h"
#include "game/platform/AdMediationService.h"
#include "game/services/AdFormat.h"

namespace game {

class AdManager : public SceneSingleton<AdManager> {
public:
    static AdManager* Instance() { return GetInstance(); }

    // The ad units of the build's settings; this build's mediation service.
    void Awake() override;
    void Update() override;

    // Replaces the mediation service; null makes the platform unsupported.
    void SetService(std::unique_ptr<AdMediationService> service);
    AdMediationService* Service() const { return service_.get(); }
    bool IsSupportedPlatform() const { return service_ != nullptr; }

    // Starts the service once. A list of exactly three units replaces the banner, interstitial and
    // rewarded units, in this order; any list is handed to the service's start.
    // The service itself starts once the player has given consent: at once when the store holds
    // it, else at the first SetHasUserConsent(true); until then no ad is created or loaded.
    void Initialize(const std::optional<std::vector<std::string>>& adUnits);
    bool IsInitialized() const { return Initialized; }
    // Passes the player's choice to the service; consent starts a service that waits for it.
    void SetHasUserConsent(bool granted);
    bool IsServiceStarted() const { return serviceStarted_; }
    void ShowMediationDebugger();

    void CreateBanner();
    void ShowBanner();
    void HideBanner();
    float GetBannerHeightPixels() const;

    void LoadInterstitialAds();
    // Shows a ready interstitial; otherwise drops the pending retries and loads at once. The
    // placement is not used.
    void ShowInterstitial(std::string_view placement);
    void LoadRewardedAds();
    void ShowRewarded(std::string_view placement);
    bool IsRewardedReady(std::string_view placement) const;

    // Handlers of the mediation service's reports. The ad handlers count only once the service
    // has started.
    void OnSdkInitialized(const MediationConfiguration& configuration);
    void OnInterstitialLoaded(const std::string& unitId, const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unitId);
    void OnInterstitialDisplayed(const std::string& unitId, const AdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& unitId);
    void OnInterstitialClicked(const std::string& /*unitId*/) {}
    void OnInterstitialHidden(const std::string& unitId);
    void OnRewardedLoaded(const std::string& unitId, const AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unitId);
    void OnRewardedDisplayed(const std::string& unitId, const AdInfo& info);
    void OnRewardedDisplayFailed(const std::string& unitId);
    void OnRewardedClicked(const std::string& /*unitId*/) {}
    void OnRewardedReceivedReward(const std::string& unitId, const AdInfo& info);
    void OnRewardedHidden(const std::string& unitId);
    void OnBannerLoaded(const std::string& unitId);
    void OnBannerLoadFailed(const std::string& unitId);
    void OnBannerClicked(const std::string& /*unitId*/) {}
    void OnBannerExpanded(const std::string& /*unitId*/) {}
    void OnBannerCollapsed(const std::string& /*unitId*/) {}
    // Any format's paid impression.
    void OnAdRevenuePaid(AdFormat format, const std::string& unitId, const AdInfo& info);

    // The revenue as the attribution event carries it: shortest text, a point as decimal separator.
    static std::string RevenueText(double revenue);
    // The delay of the next load after `attempt` consecutive failures: 2^min(6, attempt) s.
    static double RetryDelaySeconds(int attempt);
    // How many loads of the format wait for their timer.
    int PendingLoads(AdFormat format) const;

    std::string InterstitialUnitId;
    std::string RewardedUnitId;
    std::string BannerUnitId;
    bool Initialized = false;
    int InterstitialLoadCount = 0;
    int InterstitialShowCount = 0;
    int RewardedLoadCount = 0;
    int RewardedShowCount = 0;
    int InterstitialRetryAttempt = 0;
    int RewardedRetryAttempt = 0;
    bool BannerLoaded = false;
    bool RewardGranted = false;

private:
    struct ScheduledLoad {
        AdFormat format;
        double due;  // scaled game time
    };

    void StartService();
    void ScheduleLoad(AdFormat format, double delaySeconds);
    void SetCrashKeys(std::string_view prefix, int count, const AdInfo& info);

    std::unique_ptr<AdMediationService> service_;
    std::vector<ScheduledLoad> scheduled_;
    bool startRequested_ = false;
    bool serviceStarted_ = false;
    std::vector<std::string> startUnits_;
};

}  // namespace game
