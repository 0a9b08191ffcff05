/*
 * Turns ad requests into callbacks queued on the bridge, with readiness, outcome and timing read
 * from the live settings at each call. A shown ad queues its revenue first and, for full-screen
 * formats, its ending after that. The banner has no ending; two flags track whether it loaded and
 * whether it shows.
 */
#include "engine/device/SimAds.h"

#include "engine/core/Log.h"
#include "engine/device/NativeBridge.h"

namespace engine {

void SimAds::LoadAds() {
    Log::Info(std::string("ads: load (video ") + (settings_.VideoReady ? "ready" : "not ready") + ", interstitial " +
              (settings_.InterstitialReady ? "ready" : "not ready") + ")");
}

void SimAds::ShowVideo(const std::string& placement) {
    if (!IsVideoReady()) {
        Log::Warning("ads: video for " + placement + " asked for while none is ready");
        bridge_.Send(native_callback::VideoAdCancel, placement);
        return;
    }
    // Queued before the ending, so revenue arrives first even when VideoSeconds is 0 and both fall
    // due together. A video that ends in a cancel reports revenue too.
    SendRevenue("rewarded", placement);
    const std::string& outcome = settings_.VideoOutcome;
    if (outcome != "complete" && outcome != "cancel")
        Log::Warning("ads: unknown video outcome '" + outcome + "'; the video completes");
    bridge_.Send(outcome == "cancel" ? native_callback::VideoAdCancel : native_callback::PlayVideoOver, placement,
                 settings_.VideoSeconds);
}

void SimAds::ShowInterstitial(const std::string& placement) {
    if (!IsInterstitialReady()) {
        Log::Warning("ads: interstitial for " + placement + " asked for while none is ready; not shown");
        return;
    }
    SendRevenue("interstitial", placement);
    bridge_.Send(native_callback::InterstitialOver, placement, settings_.InterstitialSeconds);
}

bool SimAds::CreateBanner() {
    // Readiness is taken here once; a later change of BannerReady has no effect until the banner
    // is created again.
    bannerLoaded_ = settings_.BannerReady;
    Log::Info(std::string("ads: banner ") + (bannerLoaded_ ? "loaded" : "failed to load"));
    return bannerLoaded_;
}

void SimAds::ShowBanner() {
    // Showing a banner already on screen reports no second impression; hiding it and showing it
    // again does.
    if (bannerShown_) return;
    if (!bannerLoaded_) {
        Log::Warning("ads: banner shown before it loaded; nothing shows");
        return;
    }
    bannerShown_ = true;
    SendRevenue("banner", "banner");
}

void SimAds::HideBanner() { bannerShown_ = false; }

void SimAds::SendRevenue(const char* format, const std::string& placement) {
    Json payload = Json::object();
    payload["format"] = format;
    payload["placement"] = placement;
    payload["value"] = settings_.Revenue;
    payload["currency"] = settings_.RevenueCurrency;
    bridge_.Send(native_callback::AdRevenue, JsonDump(payload));
}

}  // namespace engine
