// PlatformSdk: the facade behind SDKInterface for purchases, analytics and attribution events.
//
// Purchases: Buy sends "BuyCoins" to the native layer; the native layer's OnPayOver reaches
// PaySuccess, which records the payment (totals, user properties, attribution events, a pending
// order), grants only what the facade itself grants (remove-ads, its 2000 coins, the life-pack and
// newbie-gift records) and dispatches OnPaySuccess with the product last; OnOrderFinish reports
// "order_finish". Order ids already paid are kept in the local store, so an order reported twice,
// in this run or after a restart, is granted and counted once.
//
// Analytics: every TrackTA / SetTa / SetTAOnce builds its own property list, so a fill that calls
// the facade again neither waits on nor overwrites another call's properties. On the phone the
// list goes to the native analytics bridge; elsewhere it is only logged.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "game/platform/SDKInterface.h"

namespace game {

class AdListener;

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

    AdPlacement PayPlacement() const { return payPlacement_; }
    const std::map<std::string, OrderInfo, std::less<>>& PendingOrders() const { return pendingOrders_; }
    // "k,v\n" per property.
    static std::string FormatProperties(const TaProperties& properties);

protected:
    // The ads facade's banner operations.
    virtual void HideBanner();
    virtual void RefreshBannerState();

private:
    bool IsOrderProcessed(std::string_view orderId) const;
    void MarkOrderProcessed(std::string_view orderId);
    void ApplyAdsRemoved();

    AdPlacement payPlacement_ = AdPlacement::UnKnown;
    std::map<std::string, OrderInfo, std::less<>> pendingOrders_;
};

}  // namespace game
