// AdMediationService: the outside ad-mediation service as AdManager uses it. It picks an ad
// network for each request, reports its progress by calling AdManager's handlers on the main
// thread (never inside the request), and reports every paid impression. DeviceAdMediation is
// this build's service; tests put in their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the service tells about one ad.
struct AdInfo {
    std::string NetworkName;
    std::string CreativeIdentifier;
    std::string Placement;  // empty: shown without a placement
    double Revenue = 0;     // USD, for a paid impression
};

// What the service tells once it has started.
struct MediationConfiguration {
    // The user is in the consent region of the European data-protection rules.
    bool ConsentRegionEea = false;
};

class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    // The name sent to analytics as the ad platform.
    virtual std::string_view PlatformName() const = 0;

    // Starts the service; it answers with AdManager::OnSdkInitialized. `adUnits` are the units to
    // prepare (empty for none). The key is a secret of the account: never logged.
    virtual void Start(std::string_view sdkKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetHasUserConsent(bool granted) = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId) = 0;

    // At the bottom centre, adaptive, on an opaque black background.
    virtual void CreateBanner(const std::string& unitId) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    // The adaptive banner height for the full screen width, in density-independent units.
    virtual float AdaptiveBannerHeight() const = 0;
    // Pixels per density-independent unit.
    virtual float ScreenDensity() const = 0;
};

}  // namespace game
