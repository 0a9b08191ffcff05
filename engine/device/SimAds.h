// The ad network stand-in. A shown ad reports its impression in the next frame,
// OnAdRevenue {"format": "rewarded"|"interstitial"|"banner", "placement", "value", "currency"},
// and a rewarded video ends after Ads.VideoSeconds with OnPlayVideoOver (completed) or
// OnVideoAdCancel (closed early), the placement as payload; a video asked for while none is
// ready is cancelled in the next frame. An interstitial ends with OnInterstitialOver after
// Ads.InterstitialSeconds; one asked for while none is ready is not shown. A created banner loads
// when Ads.BannerReady is set, and from then on its height is known, shown or not.
#pragma once

#include <string>

#include "engine/device/DeviceSettings.h"

namespace engine {

class NativeBridge;

class SimAds {
public:
    SimAds(const AdSettings& settings, NativeBridge& bridge) : settings_(settings), bridge_(bridge) {}

    void LoadAds();
    bool IsVideoReady() const { return settings_.VideoReady; }
    bool IsInterstitialReady() const { return settings_.InterstitialReady; }
    void ShowVideo(const std::string& placement);
    void ShowInterstitial(const std::string& placement);
    // Creates the banner; true when it loaded.
    bool CreateBanner();
    bool IsBannerLoaded() const { return bannerLoaded_; }
    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const { return bannerShown_; }
    // The loaded banner's height, else 0.
    int BannerHeight() const { return bannerLoaded_ ? settings_.BannerHeight : 0; }

private:
    void SendRevenue(const char* format, const std::string& placement);

    const AdSettings& settings_;
    NativeBridge& bridge_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
};

}  // namespace engine
