/*
 * Drives banners, interstitials and rewarded videos through a mediation service whose answers come
 * back through the On... methods. Initialize notes that a start is wanted, and StartService runs
 * once consent is there too; loading is possible from then on, while showing waits for
 * OnSdkInitialized. Failed loads, failed displays and closed ads put a delayed reload into a list
 * that Update works off, so Update has to run each frame. A service must be in place, from Awake
 * or SetService, before Initialize is called.
 */
#include "game/platform/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/platform/AnalyticsServiceMgr.h"
#include "game/platform/DeviceAdMediation.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/PlatformSettings.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {
constexpr double kReloadAfterCloseSeconds = 5;
constexpr int kMaxRetryExponent = 6;
}  // namespace

void AdManager::Awake() {
    const PlatformSettings& settings = PlatformSettings::GetInstance();
    InterstitialUnitId = settings.InterstitialUnitId();
    RewardedUnitId = settings.RewardedUnitId();
    BannerUnitId = settings.BannerUnitId();
    // A service set before Awake is kept, so a replacement can be installed early.
    if (!service_) service_ = std::make_unique<DeviceAdMediation>();
}

void AdManager::SetService(std::unique_ptr<AdMediationService> service) { service_ = std::move(service); }

void AdManager::Initialize(const std::optional<std::vector<std::string>>& adUnits) {
    // The first call wins: a later one with other ad units is ignored, even while the start still
    // waits for consent.
    if (!IsSupportedPlatform() || startRequested_) return;
    startRequested_ = true;
    if (LocalStore::HasKey(PrefKey::SDKShowPrivacyWindowValue))
        NativeSdkBridge::PrivacyWindowValue = LocalStore::GetInt(PrefKey::SDKShowPrivacyWindowValue);
    // The order is banner, interstitial, rewarded. A list of any other length leaves the ids from
    // the settings in use, yet it is still handed to the service at its start.
    if (adUnits && adUnits->size() == 3) {
        BannerUnitId = (*adUnits)[0];
        InterstitialUnitId = (*adUnits)[1];
        RewardedUnitId = (*adUnits)[2];
    }
    startUnits_ = adUnits.value_or(std::vector<std::string>{});
    // Nothing is asked of the service before the player has given consent; a consent given at an
    // earlier start is passed on before the service starts.
    if (LocalStore::GetInt(PrefKey::AcceptPrivacyPolocy) == 1) {
        service_->SetHasUserConsent(true);
        StartService();
    } else {
        // The request stays noted in startRequested_, and SetHasUserConsent starts the service
        // when consent comes.
        GameLog::Log("AdManager: the mediation service waits for the player's consent");
    }
}

void AdManager::StartService() {
    if (serviceStarted_) return;
    // Set before the call, so that a service answering from inside Start already finds loading
    // allowed, and a second consent cannot start it again.
    serviceStarted_ = true;
    GameLog::Log("AdManager: starting the mediation service");
    service_->Start(PlatformSettings::GetInstance().MediationSdkKey(), startUnits_);
}

void AdManager::OnSdkInitialized(const MediationConfiguration& configuration) {
    if (!IsSupportedPlatform() || Initialized) return;
    NativeSdkBridge::SetAttributionEea(configuration.ConsentRegionEea);
    NativeSdkBridge::PrivacyWindowValue = 1;
    // A value already stored is left alone, and the next Initialize reads that one back; the 1 set
    // above holds for this run.
    if (!LocalStore::HasKey(PrefKey::SDKShowPrivacyWindowValue)) LocalStore::SetInt(PrefKey::SDKShowPrivacyWindowValue, 1);
    Initialized = true;
    GameLog::Log("AdManager: the mediation service has started");
}

void AdManager::SetHasUserConsent(bool granted) {
    if (!service_) return;
    service_->SetHasUserConsent(granted);
    // Consent given before Initialize is passed on but starts nothing yet. Withdrawing it later
    // tells the service without stopping it.
    if (granted && startRequested_) StartService();
}

void AdManager::ShowMediationDebugger() {
    if (service_) service_->ShowMediationDebugger();
}

void AdManager::Update() {
    if (scheduled_.empty()) return;
    const double now = engine::Time::TimeSinceStart();
    std::vector<AdFormat> due;
    // Taken out before loading: a load may schedule again.
    std::erase_if(scheduled_, [&](const ScheduledLoad& load) {
        // A load runs at the first Update at or after its due time, so a long frame delays it but
        // does not lose it.
        if (load.due > now) return false;
        due.push_back(load.format);
        return true;
    });
    for (AdFormat format : due) {
        if (format == AdFormat::Interstitial) LoadInterstitialAds();
        else if (format == AdFormat::RewardedVideo) LoadRewardedAds();
    }
}

void AdManager::ScheduleLoad(AdFormat format, double delaySeconds) {
    scheduled_.push_back({format, engine::Time::TimeSinceStart() + delaySeconds});
}

int AdManager::PendingLoads(AdFormat format) const {
    return static_cast<int>(std::count_if(scheduled_.begin(), scheduled_.end(),
                                          [&](const ScheduledLoad& load) { return load.format == format; }));
}

// Doubles the wait with each failed attempt up to a ceiling: attempt 1 gives 2 seconds, 3 gives 8,
// 6 and above give 64. Zero or a negative attempt gives 1 second.
double AdManager::RetryDelaySeconds(int attempt) {
    return std::pow(2.0, std::min(kMaxRetryExponent, std::max(0, attempt)));
}

std::string AdManager::RevenueText(double revenue) { return FormatComposite("{0}", revenue); }

void AdManager::SetCrashKeys(std::string_view prefix, int count, const AdInfo& info) {
    AnalyticsServiceMgr& analytics = AnalyticsServiceMgr::GetInstance();
    const std::string name(prefix);
    // With the prefix LoadRv, the third loaded video sets LoadRvCount to 3, beside the network and
    // creative of that same ad.
    analytics.SetCrashKey(name + "Count", std::to_string(count));
    analytics.SetCrashKey(name + "NetworkName", info.NetworkName);
    analytics.SetCrashKey(name + "CreativeIdentifier", info.CreativeIdentifier);
}

// Banner.

void AdManager::CreateBanner() {
    // Creating needs a started service, while showing and hiding below also wait until it has
    // reported itself ready.
    if (IsSupportedPlatform() && serviceStarted_) service_->CreateBanner(BannerUnitId);
}

void AdManager::ShowBanner() {
    if (IsSupportedPlatform() && Initialized) service_->ShowBanner(BannerUnitId);
}

void AdManager::HideBanner() {
    if (IsSupportedPlatform() && Initialized) service_->HideBanner(BannerUnitId);
}

float AdManager::GetBannerHeightPixels() const {
    if (!IsSupportedPlatform()) return 0;
    // The added half makes a cut to whole pixels round to the nearest: a height of 50 at density
    // 2.75 is 137.5, returned as 138.0.
    return service_->AdaptiveBannerHeight() * service_->ScreenDensity() + 0.5f;
}

void AdManager::OnBannerLoaded(const std::string& /*unitId*/) {
    if (Initialized) BannerLoaded = true;
}

void AdManager::OnBannerLoadFailed(const std::string& /*unitId*/) {
    if (Initialized) BannerLoaded = false;
}

// Interstitials.

void AdManager::LoadInterstitialAds() {
    if (IsSupportedPlatform() && serviceStarted_) service_->LoadInterstitial(InterstitialUnitId);
}

void AdManager::ShowInterstitial(std::string_view /*placement*/) {
    if (!IsSupportedPlatform() || !Initialized) return;
    if (service_->IsInterstitialReady(InterstitialUnitId)) {
        service_->ShowInterstitial(InterstitialUnitId);
        return;
    }
    // The load below takes the place of any waiting retry, which would otherwise ask for a second
    // one. This call shows nothing; the ad is for a later request.
    std::erase_if(scheduled_, [](const ScheduledLoad& load) { return load.format == AdFormat::Interstitial; });
    LoadInterstitialAds();
}

void AdManager::OnInterstitialLoaded(const std::string& /*unitId*/, const AdInfo& info) {
    if (!Initialized) return;
    ++InterstitialLoadCount;
    SetCrashKeys("LoadNgs", InterstitialLoadCount, info);
    // The next failure starts again from the shortest retry wait.
    InterstitialRetryAttempt = 0;
}

void AdManager::OnInterstitialLoadFailed(const std::string& /*unitId*/) {
    if (!Initialized) return;
    // Raised before the delay is computed, so the first failure waits 2 seconds and the second 4.
    ++InterstitialRetryAttempt;
    ScheduleLoad(AdFormat::Interstitial, RetryDelaySeconds(InterstitialRetryAttempt));
}

void AdManager::OnInterstitialDisplayed(const std::string& /*unitId*/, const AdInfo& info) {
    if (!Initialized) return;
    ++InterstitialShowCount;
    SetCrashKeys("ShowNgs", InterstitialShowCount, info);
    SDKInterface::GetInstance().OnInterstitialShown();
}

void AdManager::OnInterstitialDisplayFailed(const std::string& /*unitId*/) {
    // The retry attempt is left as it is, because it counts failed loads and not failed displays.
    if (Initialized) ScheduleLoad(AdFormat::Interstitial, kReloadAfterCloseSeconds);
}

void AdManager::OnInterstitialHidden(const std::string& /*unitId*/) {
    if (!Initialized) return;
    SDKInterface::GetInstance().OnInterstitialClosed();
    ScheduleLoad(AdFormat::Interstitial, kReloadAfterCloseSeconds);
}

// Rewarded videos.

void AdManager::LoadRewardedAds() {
    if (!IsSupportedPlatform() || !serviceStarted_) return;
    // Cleared here and again on display, so each video starts without a granted reward.
    RewardGranted = false;
    service_->LoadRewarded(RewardedUnitId);
}

bool AdManager::IsRewardedReady(std::string_view /*placement*/) const {
    return IsSupportedPlatform() && Initialized && service_->IsRewardedReady(RewardedUnitId);
}

void AdManager::ShowRewarded(std::string_view placement) {
    // Unlike an interstitial that is not ready, a missing video triggers no load here; callers can
    // ask IsRewardedReady first.
    if (IsRewardedReady(placement)) service_->ShowRewarded(RewardedUnitId);
}

void AdManager::OnRewardedLoaded(const std::string& /*unitId*/, const AdInfo& info) {
    if (!Initialized) return;
    ++RewardedLoadCount;
    SetCrashKeys("LoadRv", RewardedLoadCount, info);
    RewardedRetryAttempt = 0;
}

void AdManager::OnRewardedLoadFailed(const std::string& /*unitId*/) {
    if (!Initialized) return;
    ++RewardedRetryAttempt;
    ScheduleLoad(AdFormat::RewardedVideo, RetryDelaySeconds(RewardedRetryAttempt));
}

void AdManager::OnRewardedDisplayed(const std::string& /*unitId*/, const AdInfo& info) {
    if (!Initialized) return;
    ++RewardedShowCount;
    SetCrashKeys("ShowRv", RewardedShowCount, info);
    // A flag left from the previous video would make this one's reward look like a repeated report
    // and drop it.
    RewardGranted = false;
    SDKInterface::GetInstance().OnRewardedShown(info.NetworkName);
}

void AdManager::OnRewardedDisplayFailed(const std::string& /*unitId*/) {
    if (Initialized) ScheduleLoad(AdFormat::RewardedVideo, kReloadAfterCloseSeconds);
}

void AdManager::OnRewardedReceivedReward(const std::string& /*unitId*/, const AdInfo& /*info*/) {
    if (!Initialized) return;
    // Some networks report the reward of one show twice; it is granted once.
    if (RewardGranted) {
        GameLog::Log("AdManager: the reward of this video was already granted; the second report is ignored");
        return;
    }
    SDKInterface::GetInstance().OnVideoFinished();
    // OnRewardedHidden reads this flag to tell a finished video from a cancelled one.
    RewardGranted = true;
}

void AdManager::OnRewardedHidden(const std::string& /*unitId*/) {
    if (!Initialized) return;
    // This relies on the reward being reported before the close: a video hidden with no reward so
    // far counts as cancelled.
    if (!RewardGranted) SDKInterface::GetInstance().OnVideoCancelled();
    ScheduleLoad(AdFormat::RewardedVideo, kReloadAfterCloseSeconds);
}

// Paid impressions.

void AdManager::OnAdRevenuePaid(AdFormat format, const std::string& unitId, const AdInfo& info) {
    // One paid impression goes to the native revenue report, the analytics log, the attribution
    // tracker and the game's own interface, so adding another call to any of them elsewhere would
    // count the revenue twice.
    if (!Initialized) return;
    NativeSdkBridge::ReportAdRevenue(info.Revenue, info.NetworkName, unitId, info.Placement);
    // The currency is fixed, so info.Revenue has to be in US dollars. Without a service the
    // platform name is empty and the impression is still logged.
    AnalyticsServiceMgr::GetInstance().LogAdImpression(service_ ? service_->PlatformName() : std::string_view(),
                                                       info.NetworkName, unitId, info.Placement, "USD", info.Revenue);
    NativeSdkBridge::TrackAdRevenueAttribution(unitId, EnumName(format), info.NetworkName, RevenueText(info.Revenue));
    SDKInterface::GetInstance().OnAdRevenue(format, info.Revenue);
}

}  // namespace game
