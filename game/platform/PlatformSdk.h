// PlatformSdk: the facade behind SDKInterface for purchases, analytics and attribution events.
//
// Purchases: Buy sends "BuyCoins" to the native layer; the native layer's OnPayOver reaches
// PaySuccess, which records the payment (totals, user properties, attribution events, a pending
// order), grants only what the facade itself grants (remove-ads, its 2000 coins, the life-pack and
// newbie-gift records), marks the product's purchase-grant record paid (PurchaseGrants) in the same
// save, dispatches OnPaySuccess with the product last and then lets the boot's listener grant a
// record no seller took; OnOrderFinish reports "order_finish". The newest paid order ids
// (KeptOrderIds of them) are kept in the local store, so an order reported twice, in this run or
// after a restart, is granted and counted once. A cancelled or failed purchase drops its waiting
// grant record.
//
// Analytics: every TrackTA / SetTa / SetTAOnce builds its own property list, so a fill that calls
// the facade again neither waits on nor overwrites another call's properties. On the phone the
// list goes to the native analytics bridge; elsewhere it is only logged.
//
// Device policy: at boot the device's memory and system version pick a tier of the online
// section device_level_policy, which says whether ads show and which ad units may load; a device
// of the shipped list "AdsForbiddenDevice" shows none. Ads: rewarded videos, interstitials and the
// banner go through AdPolicy and AdManager; a finished video is counted, reported and announced
// with OnVideoAdOver (reason), a closed one with OnVideoAdCancel (reason). The device's own ad
// callbacks reach the facade through AdManager, so the listener's table leaves them out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Value.h"
#include "game/data/RemoteConfigData.h"
#include "game/level/LevelRecords.h"
#include "game/services/SDKInterface.h"

namespace game {

class AdListener;

// The device tier that the memory and system version choose.
struct DeviceTierChoice {
    int Index = -1;  // -1: no tier chosen
    bool AllowsAds = true;
    std::optional<std::vector<std::string>> AdUnits;  // none: every unit
};

// A paid order waiting for the store's finish.
struct OrderInfo {
    std::string ProductId;  // the store id
    float Price = 0;
    bool IsFirstPay = false;
    int PayInterval = 0;    // whole days since the previous purchase (or the install)
};

class PlatformSdk : public SDKInterface {
public:
    // Puts a new facade into the SDKInterface slot and returns it.
    static PlatformSdk& InstallInstance();

    // The native layer's purchase answers on the listener: OnPayOver, OnOrderFinish, OnRestoreOver,
    // OnPayError and OnPayCancel (the last two change nothing).
    void RegisterPurchaseCallbacks(AdListener& listener);
    // Every native callback of the listener except the device's ad callbacks (AdManager's).
    void RegisterCallbacks(AdListener& listener);
    void OnPayOver(const std::string& payload);
    void OnOrderFinish(const std::string& payload);

    void TrackTA(std::string_view eventName, const TaFiller& fill) override;
    void SetTa(const TaFiller& fill) override;
    void SetTAOnce(const TaFiller& fill) override;

    // When today is install day 1, 3, 5, 7, 15 or 30: SetTa {format with {0} = the day: value}.
    void ReportDayProperty(std::string_view format, const engine::Value& value);
    void ReportDayPlayCount() override;
    void ReportDayPlayTime() override;
    void ReportDayPayCount() override;
    void ReportDayPayAmount() override;
    void ReportDayInterstitialCount() override;
    void ReportDayInterstitialAmount() override;
    void ReportDayVideoCount() override;
    void ReportDayVideoAmount() override;
    void ReportDayAllAdAmount() override;

    void SendAttributionEvent(std::string_view key, std::string_view token) override;
    void SendAttributionValueEvent(std::string_view key, std::string_view token, float value) override;
    void SendAttributionLevelEvent(std::string_view key, std::string_view token, int level) override;

    void InitProductIds() override;
    void Buy(PayProduct product, AdPlacement placement) override;
    void PaySuccess(PayProduct product, std::string_view orderId) override;
    // A restored remove-ads purchase: sets the record and refreshes the banner; not a sale.
    void RestoreRemoveAds() override;
    void OrderFinish(std::string_view orderId, bool realPay) override;
    void RestorePurchases() override;
    // The total paid reached 4.99, or remove-ads was bought.
    bool IsAdsRemoved() override;

    // Device policy and online configuration.
    bool DeviceAllowsAds() override { return deviceAllowsAds_; }
    const std::optional<std::vector<std::string>>& AdUnits() const { return adUnits_; }
    void ApplyDevicePolicy() override;
    // The first tier whose memory range or version range fits (a negative maximum is open).
    static DeviceTierChoice ChooseDeviceTier(const GlboalConfigData& tiers, int memory, int version);
    bool IsAdsForbiddenDevice();
    void RefreshOnlineConfig(std::optional<RemoteConfigKey> section, bool useOverride) override;
    std::string GetOnlineParam(std::string_view section, bool useOverride) override;
    // The remote-configuration service's text of the section.
    virtual std::string GetLiveOnlineParam(std::string_view section);
    void InitVibrationSupport();
    bool HasVibration() override { return vibrationSupported_; }
    void Shake() override;

    // Device and account queries of the native layer.
    std::string GetUniqueId() override;
    std::string GetThirdPartyUserId();
    int GetSystemVersion();
    int GetDeviceMemory() override;
    std::string GetDeviceInfo() override;
    int GetAppVersionCode() override;
    std::string GetAppVersionName() override;
    float GetStatusBarHeight();
    int GetScreenHeight();
    bool IsMultiWindow();
    void RateApp() override;
    void SendMail() override;
    void OpenUrl(std::string_view url) override;
    std::string PrivacyPolicyAddress() override;
    std::string TermsOfUseAddress() override;
    // "app_exit", then the native exit.
    void ExitGame() override;
    void SetUserConsent(bool granted);
    void SetConsent(bool granted) override;
    void ShowMediationDebugger() override;
    bool IsFbLogined() override;
    std::string GetFbId();
    std::string GetFbName();
    std::string GetFbPlayerId() override { return {}; }
    bool IsAppleLogined() override { return false; }
    bool IsAppleLoginAvailable() override { return false; }
    // The social login of the native layer: the request time is noted first, then "FbLogin"; the
    // answer comes back as OnFbLogin.
    void FbLogin() override;
    void FbLogout() override;
    void AppleLogin() override {}
    void AppleLogout() override {}
    float SocialLoginTime() override { return LoginRequestTime; }

    // Ads facade.
    bool IsVideoReady(AdRewardReason reason) override;
    void PlayVideo(AdRewardReason reason) override;
    void PlayInterstitial(LevelResult result) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool CanShowBanner() override;
    // The ad loads, each unless the ad policy blocks its kind (the ad manager must exist).
    static void CreateBannerIfAllowed();
    static void LoadInterstitialIfAllowed();
    static void LoadRewardedIfAllowed();
    void OnRewardedShown(std::string_view networkName) override;
    void OnVideoFinished() override;
    void OnVideoCancelled() override;
    void OnVideoTapped() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnAdRevenue(AdFormat format, double revenue) override;
    // The value events for every cent, 5, 10, 50 cents and dollar the summed revenue crossed, both
    // sums in micro-units (millionths).
    static void ReportAdValueMilestones(int64_t beforeMicros, int64_t afterMicros);
    static constexpr int64_t MicrosPerUnit = 1'000'000;
    // The amount in whole micro-units, rounded to the nearest.
    static int64_t ToMicros(double amount);
    AdRewardReason CurrentVideoReason() const { return currentVideoReason_; }
    LevelResult CurrentInterstitialResult() const { return currentInterstitialResult_; }

    // Social-login answers, accepted only within 15 s of the last login request: "true" or other
    // text, or the social service's JSON object {"success": bool, ...}; each dispatches OnFbLogin
    // with the success. Any other text of OnFbLogin is ignored.
    void OnFbResult(const std::string& text);
    void OnFbLogin(const std::string& text);
    float LoginRequestTime = 0;

    // How the "NoAds" notice is shown (the UI root registers its notice); until then it is logged.
    static void SetNoticeHandler(std::function<void(std::string_view key)> show);

    // The match manager's current level mode, which "order_finish" reports the win streaks of;
    // until one is set, Normal.
    static void SetLevelModeSource(std::function<LevelMode()> source);

    // How many processed order ids the store keeps: a repeat of any of them is refused.
    static constexpr std::size_t KeptOrderIds = 200;

    AdPlacement PayPlacement() const { return payPlacement_; }
    const std::map<std::string, OrderInfo, std::less<>>& PendingOrders() const { return pendingOrders_; }
    // "k,v\n" per property.
    static std::string FormatProperties(const TaProperties& properties);

protected:
    virtual void RefreshBannerState();
    virtual void ShowNotice(std::string_view key);

private:
    bool IsOrderProcessed(std::string_view orderId) const;
    void MarkOrderProcessed(std::string_view orderId);
    void ApplyAdsRemoved();

    void TrackAdEnd(bool complete);
    void ReportWatchMilestones(bool video);
    void ReportMaxAdRevenue(AdFormat format, float revenue);

    AdPlacement payPlacement_ = AdPlacement::UnKnown;
    bool deviceAllowsAds_ = true;
    std::optional<std::vector<std::string>> adUnits_;
    bool vibrationSupported_ = true;
    AdRewardReason currentVideoReason_ = AdRewardReason::None;
    LevelResult currentInterstitialResult_{};
    engine::DateTime videoStartTime_;
    std::map<std::string, OrderInfo, std::less<>> pendingOrders_;
};

}  // namespace game
