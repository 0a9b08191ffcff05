// DeviceAdMediation: this build's ad-mediation service, played by the ad network of the device
// stand-in through the native bridge. Loads succeed while the device has an ad of that kind
// ready and fail otherwise; a shown video ends with the device's "OnPlayVideoOver" (the reward,
// then hidden) or "OnVideoAdCancel" (hidden), an interstitial with "OnInterstitialOver", and the
// device's "OnAdRevenue" is the paid impression of its format. The banner loads when the device's
// banner does, and its height is known from then on, before it is shown. Those four callbacks arrive on
// AdListener; the mediation's own answers (started, loaded, shown) come in the next frame. Off
// the phone nothing loads or shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/platform/AdMediationService.h"

namespace game {

class DeviceAdMediation : public AdMediationService {
public:
    static constexpr std::string_view NetworkName = "DeviceSim";

    std::string_view PlatformName() const override { return "DeviceMediation"; }

    void Start(std::string_view sdkKey, const std::vector<std::string>& adUnits) override;
    void SetHasUserConsent(bool granted) override { consent_ = granted; }
    bool HasUserConsent() const { return consent_; }
    void ShowMediationDebugger() override;

    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId) override;

    void LoadRewarded(const std::string& unitId) override;
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId) override;

    void CreateBanner(const std::string& unitId) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    float AdaptiveBannerHeight() const override;
    float ScreenDensity() const override { return 1; }

private:
    void ListenToDevice();
    void OnVideoOver();
    void OnVideoCancel();
    void OnInterstitialOver();
    void OnRevenue(const std::string& payload);

    bool consent_ = false;
    std::string interstitialLoaded_;  // the unit whose ad is ready, empty for none
    std::string rewardedLoaded_;
    std::string interstitialShowing_;
    std::string rewardedShowing_;
    std::string bannerUnit_;
};

}  // namespace game
