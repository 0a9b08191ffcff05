#include "game/platform/PlatformSdk.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/Json.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/PropType.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZEventType.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/level/LevelRecords.h"
#include "game/platform/AdListener.h"
#include "game/platform/AttributionEventTracker.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/NativeAnalyticsBridge.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/RewardReason.h"

namespace game {

namespace {

constexpr std::array<int, 6> InstallDays = {1, 3, 5, 7, 15, 30};
constexpr float RemoveAdsTotal = 4.99f;
constexpr int RemoveAdsAwardCoins = 2000;

// Whole days between the calendar dates of two local times.
int DaysBetween(engine::DateTime from, engine::DateTime to) {
    return (CommonExtensions::StartOfDay(to) - CommonExtensions::StartOfDay(from)).Days();
}

// A text field of a callback payload, under either spelling the native layers use.
std::string Field(const engine::Json& object, const char* name, const char* altName) {
    for (const char* key : {name, altName}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

}  // namespace

PlatformSdk& PlatformSdk::InstallInstance() {
    auto facade = std::make_unique<PlatformSdk>();
    PlatformSdk& installed = *facade;
    SDKInterface::Install(std::move(facade));
    return installed;
}

void PlatformSdk::RegisterPurchaseCallbacks(AdListener& listener) {
    listener.SetCallback("OnPayOver", [this](const std::string& payload) { OnPayOver(payload); });
    listener.SetCallback("OnOrderFinish", [this](const std::string& payload) { OnOrderFinish(payload); });
    listener.SetCallback("OnRestoreOver", [this](const std::string&) { RestoreRemoveAds(); });
    listener.SetCallback("OnPayError", [](const std::string&) {});
    listener.SetCallback("OnPayCancel", [](const std::string&) {});
}

void PlatformSdk::OnPayOver(const std::string& payload) {
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogErrorFormat("OnPayOver: unreadable payload: {0}", parsed.Ok() ? "not an object" : parsed.Error);
        return;
    }
    std::string storeId = Field(parsed.Value, "productId", "ProductId");
    PayProduct product = CommodityInfoMgr::GetInstance().GetProductByStoreId(storeId);
    if (product == PayProduct::None) {
        // Paying out nothing for an unknown product is safer than counting a sale of "None".
        GameLog::LogErrorFormat("OnPayOver: no product has the store id {0}", storeId);
        return;
    }
    PaySuccess(product, Field(parsed.Value, "orderId", "OrderId"));
}

void PlatformSdk::OnOrderFinish(const std::string& payload) {
    engine::JsonParseResult parsed = engine::JsonParse(payload);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        GameLog::LogErrorFormat("OnOrderFinish: unreadable payload: {0}", parsed.Ok() ? "not an object" : parsed.Error);
        return;
    }
    // The device's store reports only finished real orders and leaves the flag out.
    bool realPay = true;
    for (const char* key : {"RealPay", "realPay"}) {
        auto it = parsed.Value.find(key);
        if (it != parsed.Value.end() && it->is_boolean()) realPay = it->get<bool>();
    }
    OrderFinish(Field(parsed.Value, "orderId", "OrderId"), realPay);
}

std::string PlatformSdk::FormatProperties(const TaProperties& properties) {
    std::string text;
    for (const auto& [key, value] : properties) text += FormatComposite("{0},{1}\n", key, ToText(value));
    return text;
}

void PlatformSdk::TrackTA(std::string_view eventName, const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::TrackEvent(eventName, properties);
    else GameLog::LogFormat("SDKInterface.TrackTA, name:{0}\n{1}", eventName, FormatProperties(properties));
}

void PlatformSdk::SetTa(const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::UserSet(properties);
    else GameLog::LogFormat("SDKInterface.SetTa\n{0}", FormatProperties(properties));
}

void PlatformSdk::SetTAOnce(const TaFiller& fill) {
    TaProperties properties;
    if (fill) fill(properties);
    if (NativeSdkBridge::IsOnPhone()) NativeAnalyticsBridge::UserSetOnce(properties);
    else GameLog::LogFormat("SDKInterface.SetTAOnce\n{0}", FormatProperties(properties));
}

void PlatformSdk::ReportDayProperty(std::string_view format, const engine::Value& value) {
    int day = DaysBetween(LocalStore::GetDateTime(PrefKey::AppInstallTime), engine::DateTime::Now()) + 1;
    if (std::find(InstallDays.begin(), InstallDays.end(), day) == InstallDays.end()) return;
    std::string name = FormatComposite(format, day);
    SetTa([&](TaProperties& p) { p.emplace_back(name, value); });
}

void PlatformSdk::ReportDayPlayCount() { ReportDayProperty("day_{0}_play_count", LocalStore::GetInt(PrefKey::OpenTimes)); }
void PlatformSdk::ReportDayPlayTime() { ReportDayProperty("day_{0}_play_time", LocalStore::GetFloat(PrefKey::GameTime)); }
void PlatformSdk::ReportDayPayCount() { ReportDayProperty("day_{0}_pay_count", LocalStore::GetInt(PrefKey::PayCount)); }
void PlatformSdk::ReportDayPayAmount() { ReportDayProperty("day_{0}_pay_amount", LocalStore::GetFloat(PrefKey::TotalPay)); }
void PlatformSdk::ReportDayInterstitialCount() {
    ReportDayProperty("day_{0}_interstitial_count", LocalStore::GetInt(PrefKey::TotalInterstitialTimes));
}
void PlatformSdk::ReportDayInterstitialAmount() {
    ReportDayProperty("day_{0}_interstitial_amount", LocalStore::GetFloat(PrefKey::InterstitialAdAmount));
}
void PlatformSdk::ReportDayVideoCount() {
    ReportDayProperty("day_{0}_video_count", LocalStore::GetInt(PrefKey::TotalVideoTimes));
}
void PlatformSdk::ReportDayVideoAmount() {
    ReportDayProperty("day_{0}_video_amount", LocalStore::GetFloat(PrefKey::VideoAdAmount));
}
void PlatformSdk::ReportDayAllAdAmount() {
    ReportDayProperty("day_{0}_all_ad_amount", LocalStore::GetFloat(PrefKey::TotalAdAmount));
}

void PlatformSdk::SendAttributionEvent(std::string_view key, std::string_view token) {
    NativeSdkBridge::TrackAttribution(key, token);
}
void PlatformSdk::SendAttributionValueEvent(std::string_view key, std::string_view token, float value) {
    NativeSdkBridge::TrackAttributionValue(key, token, value);
}
void PlatformSdk::SendAttributionLevelEvent(std::string_view key, std::string_view token, int level) {
    NativeSdkBridge::TrackAttributionLevel(key, token, level);
}

void PlatformSdk::InitProductIds() { NativeSdkBridge::InitProductIds(CommodityInfoMgr::GetInstance().GetAllStoreIds()); }

void PlatformSdk::Buy(PayProduct product, AdPlacement placement) {
    payPlacement_ = placement;
    std::string storeId = CommodityInfoMgr::GetInstance().GetStoreId(product);
    std::string payload = FormatComposite("{0},{1},{2},{3},{4}", LocalStore::GetInt(PrefKey::CurLevel),
                                          LocalStore::GetInt(PrefKey::PayCount),
                                          PlayerData::GetPropCount(PropType::Coin), EnumName(placement),
                                          PlayerData::GetLevelFailTimes(LevelMode::Normal));
    NativeSdkBridge::Buy(storeId, payload);
}

bool PlatformSdk::IsOrderProcessed(std::string_view orderId) const {
    if (pendingOrders_.contains(orderId)) return true;
    std::vector<std::string> done;
    LocalStore::GetStringList(done, PrefKey::OrderIdRecord);
    return std::find(done.begin(), done.end(), orderId) != done.end();
}

void PlatformSdk::MarkOrderProcessed(std::string_view orderId) {
    std::vector<std::string> done;
    LocalStore::GetStringList(done, PrefKey::OrderIdRecord);
    done.emplace_back(orderId);
    LocalStore::SetStringList(done, PrefKey::OrderIdRecord);
}

void PlatformSdk::PaySuccess(PayProduct product, std::string_view orderId) {
    if (!orderId.empty() && IsOrderProcessed(orderId)) {
        GameLog::LogErrorFormat("订单{0}已存在", orderId);
        return;
    }
    CommodityInfoMgr& catalogue = CommodityInfoMgr::GetInstance();
    std::string storeId = catalogue.GetStoreId(product);
    float price = catalogue.GetPrice(product);
    engine::DateTime now = engine::DateTime::Now();
    int64_t unix = CommonExtensions::ToUnixSeconds(now);

    float before = LocalStore::GetFloat(PrefKey::TotalPay);
    if (before == 0) {
        SetTAOnce([&](TaProperties& p) { p.emplace_back("first_pay_time", unix); });
        int setupDays = DaysBetween(LocalStore::GetDateTime(PrefKey::AppInstallTime), now);
        SetTAOnce([&](TaProperties& p) { p.emplace_back("pay_setup_daycount", setupDays); });
    }
    SetTa([&](TaProperties& p) { p.emplace_back("last_pay_time", unix); });

    int payCount = LocalStore::GetInt(PrefKey::PayCount) + 1;
    LocalStore::SetInt(PrefKey::PayCount, payCount);
    ReportDayPayCount();
    SetTa([&](TaProperties& p) { p.emplace_back("pay_count", payCount); });

    PrefKey since = LocalStore::HasKey(PrefKey::PayTime) ? PrefKey::PayTime : PrefKey::AppInstallTime;
    int interval = DaysBetween(LocalStore::GetDateTime(since), now);
    SetTa([&](TaProperties& p) { p.emplace_back("pay_lastpay_daycout", interval); });
    LocalStore::SetDateTime(PrefKey::PayTime, now);

    AttributionEventTracker::GetInstance().TrackPurchase(product, payPlacement_);

    if (!orderId.empty()) {
        pendingOrders_.emplace(std::string(orderId), OrderInfo{storeId, price, before == 0, interval});
        MarkOrderProcessed(orderId);
    }

    float total = before + price;
    LocalStore::SetFloat(PrefKey::TotalPay, total);
    ReportDayPayAmount();
    SetTa([&](TaProperties& p) { p.emplace_back("pay_total_amount", total); });

    switch (product) {
        case PayProduct::RemoveAds:
        case PayProduct::RemoveAdsAward:
            LocalStore::SetBool(PrefKey::HasRemoveAds, true);
            if (product == PayProduct::RemoveAdsAward)
                PlayerData::AddProp(PropType::Coin, RemoveAdsAwardCoins, RewardReason::RemoveAdsAward);
            break;
        case PayProduct::PayLife:
        case PayProduct::PayLife2: LocalStore::SetDateTime(PrefKey::PayLifeTime, now); break;
        case PayProduct::NewbieGift: LocalStore::SetBool(PrefKey::HasBuyNewbieGift, true); break;
        default: break;
    }
    LocalStore::Save();
    ApplyAdsRemoved();
    ZEventSystem::Dispatch(ZEventType::OnPaySuccess, engine::Args{engine::Value(product)});
}

void PlatformSdk::RestoreRemoveAds() {
    LocalStore::SetBool(PrefKey::HasRemoveAds, true);
    LocalStore::Save();
    ApplyAdsRemoved();
}

void PlatformSdk::ApplyAdsRemoved() {
    if (!IsAdsRemoved()) return;
    HideBanner();
    RefreshBannerState();
}

void PlatformSdk::OrderFinish(std::string_view orderId, bool realPay) {
    if (orderId.empty()) return;
    auto it = pendingOrders_.find(orderId);
    if (it == pendingOrders_.end()) {
        GameLog::LogErrorFormat("订单{0}不存在", orderId);
        return;
    }
    const OrderInfo order = it->second;
    pendingOrders_.erase(it);
    // The match manager is built after this folder; the win streaks are those of normal levels.
    const LevelMode mode = LevelMode::Normal;
    TrackTA("order_finish", [&](TaProperties& p) {
        p.emplace_back("enter", std::string(EnumName(payPlacement_)));
        p.emplace_back("order_id", std::string(orderId));
        p.emplace_back("pay_amount", order.Price);
        p.emplace_back("pay_reason", order.ProductId);
        p.emplace_back("activity_id", std::string());
        p.emplace_back("is_first_pay", order.IsFirstPay);
        p.emplace_back("level_id", LocalStore::GetInt(PrefKey::CurLevel));
        p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
        p.emplace_back("playgame_count", LocalStore::GetInt(PrefKey::OpenTimes));
        p.emplace_back("is_true_pay", realPay);
        p.emplace_back("lastpay_daycout", order.PayInterval);
        p.emplace_back("combo_success_use_props_count", PlayerData::GetWinStreakUseProp(mode));
        p.emplace_back("combo_success_revive_count", PlayerData::GetWinStreakRevive(mode));
        p.emplace_back("combo_success_count", PlayerData::GetGlobalWinTimes(LevelMode::Normal));
        p.emplace_back("fail_count", PlayerData::GetGlobalFailTimes(LevelMode::Normal));
    });
}

void PlatformSdk::RestorePurchases() { NativeSdkBridge::RestorePurchases(); }

bool PlatformSdk::IsAdsRemoved() {
    return LocalStore::GetFloat(PrefKey::TotalPay) >= RemoveAdsTotal || LocalStore::GetBool(PrefKey::HasRemoveAds);
}

void PlatformSdk::HideBanner() { NativeSdkBridge::HideBanner(); }

void PlatformSdk::RefreshBannerState() { GameFlowHost::GetInstance().RefreshBannerState(); }

}  // namespace game
