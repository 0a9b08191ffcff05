// The purchase flow and the analytics facade of PlatformSdk, on the headless phone: native calls
// are recorded by method name, user properties by their first key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/platform/AdListener.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/PlatformSdk.h"
#include "game/services/AttributionEventTracker.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game::testing {
namespace {

// Native analytics calls as "UserSet first_key" / "TrackEvent name"; the rest as recorded.
std::string Short(const std::string& call) {
    // Each prefix includes the opening parenthesis, so "UserSet(s:" cannot match a UserSetOnce
    // call and the order of the two does not matter.
    for (const char* method : {"UserSetOnce(s:", "UserSet(s:"}) {
        std::string prefix = method;
        if (!call.starts_with(prefix)) continue;
        // The length leaves out the prefix and the closing parenthesis. For UserSet(s:{"b":2}) the
        // prefix has 10 of the 18 characters, so 7 remain, {"b":2}, and the result is "UserSet b".
        engine::Json json = engine::JsonParse(call.substr(prefix.size(), call.size() - prefix.size() - 1)).Value;
        return prefix.substr(0, prefix.size() - 3) + " " + (json.empty() ? "" : json.begin().key());
    }
    return call;
}

// Writes to the same list as the native calls, so a test can check where the tracking falls among
// the other steps. The list is held by reference and must outlive the tracker.
class RecordingTracker : public AttributionEventTracker {
public:
    explicit RecordingTracker(std::vector<std::string>& log) : log_(log) {}
    void TrackPurchase(PayProduct product, AdPlacement source) override {
        log_.push_back("TrackPurchase " + std::string(EnumName(product)) + " " + std::string(EnumName(source)));
    }

private:
    std::vector<std::string>& log_;
};

// Replaces the two banner steps with log entries, so their place in the purchase flow is visible
// and no real banner is touched.
class TestSdk : public PlatformSdk {
public:
    explicit TestSdk(std::vector<std::string>& log) : log_(log) {}

protected:
    void HideBanner() override { log_.push_back("HideBanner"); }
    void RefreshBannerState() override { log_.push_back("RefreshBannerState"); }

private:
    std::vector<std::string>& log_;
};

class PurchaseFlowTest : public OwnAssets, public PlatformTest {
protected:
    PurchaseFlowTest() : PlatformTest(ownAssets.Path()) {
        // Each line gives product, store id, currency sign and price, separated by '|'. The prices
        // matter to the tests: BuyCoin2 and BuyCoin3 add up to 4.99, the price of RemoveAds, and
        // BuyCoin4 costs nothing.
        CommodityInfoMgr::GetInstance().LoadDefaultInfo(
            "BuyCoin1|coins_1|$|0.99\nRemoveAds|no_ads|$|4.99\nRemoveAdsAward|no_ads_award|$|4.99\n"
            "BuyCoin2|coins_2|$|4.98\nBuyCoin3|coins_3|$|0.01\nBuyCoin4|coins_free|$|0\n"
            "PayLife|life_1|$|1.99\nNewbieGift|newbie|$|1.99");
        auto sdk = std::make_unique<TestSdk>(calls);
        // The raw pointer is taken before ownership moves to SDKInterface, and stays valid until
        // another facade is installed. This one replaces the RecordingSdk from the base class, so
        // these tests look at calls and not at sdkLog.
        facade = sdk.get();
        SDKInterface::Install(std::move(sdk));
        AttributionEventTracker::Install(std::make_unique<RecordingTracker>(calls));
        // Installing now makes this install day 1, which is why the expected properties are named
        // day_1_pay_count and day_1_pay_amount.
        LocalStore::SetDateTime(PrefKey::AppInstallTime, engine::DateTime::Now());
        Record({"BuyCoins", "UserSet", "UserSetOnce", "TrackEvent"});
        // The handler is registered under this, the same key the destructor uses to remove it.
        // Left registered, it would write into a destroyed fixture.
        ZEventSystem::Regist(ZEventType::OnPaySuccess, this, ZeventHandler(this, [this](const engine::Args& a) {
                                 calls.push_back("OnPaySuccess " + std::string(EnumName(a.GetEnum<PayProduct>(0))));
                             }));
    }
    ~PurchaseFlowTest() override {
        ZEventSystem::UnRegist(ZEventType::OnPaySuccess, this);
        // The tracker refers to calls, a member of the base class, so it is removed while that
        // list still exists. The base destructor does the same for the facade.
        AttributionEventTracker::Install(nullptr);
    }
    std::vector<std::string> ShortCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : calls) out.push_back(Short(c));
        return out;
    }
    // The properties of the last "TrackEvent" of that name.
    engine::Json LastEvent(const std::string& name) const {
        // Including the separator after the name keeps a longer event name from matching. The
        // search runs from the newest call back, and a default Json is returned if no such event
        // was sent.
        std::string prefix = "TrackEvent(s:" + name + ",s:";
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->starts_with(prefix))
                return engine::JsonParse(it->substr(prefix.size(), it->size() - prefix.size() - 1)).Value;
        return {};
    }

    PlatformSdk* facade = nullptr;
};

TEST_F(PurchaseFlowTest, BuySendsStoreIdAndPayload) {
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    LocalStore::SetInt(PrefKey::PayCount, 2);
    // Adding the difference to the current count gives exactly 345 coins whatever the player held
    // before.
    PlayerData::AddProp(PropType::Coin, 345 - PlayerData::GetPropCount(PropType::Coin), RewardReason::None, true);
    PlayerData::AddLevelFailTimes(LevelMode::Normal);
    PlayerData::AddLevelFailTimes(LevelMode::Normal);
    facade->Buy(PayProduct::BuyCoin2, AdPlacement::PreProp);
    // The payload fields are level 12, 2 earlier payments, 345 coins, the placement and 2 failed
    // tries.
    EXPECT_EQ(CallsOf("BuyCoins"), (std::vector<std::string>{"BuyCoins(s:coins_2,s:12,2,345,PreProp,2)"}));
    EXPECT_EQ(facade->PayPlacement(), AdPlacement::PreProp);
}

TEST_F(PurchaseFlowTest, PaySuccessRunsItsStepsInOrderAndDispatchesLast) {
    // Buy stores the placement that PaySuccess later reports as "TrackPurchase RemoveAdsAward
    // Main". Its own BuyCoins call is cleared so that only the success steps are compared.
    facade->Buy(PayProduct::RemoveAdsAward, AdPlacement::Main);
    calls.clear();
    int coins = PlayerData::GetPropCount(PropType::Coin);
    facade->PaySuccess(PayProduct::RemoveAdsAward, "order-1");
    // The whole sequence is compared, so an added, missing or moved step fails. With OnPaySuccess
    // at the end, its handlers run after the coins are granted and the banner is hidden.
    EXPECT_EQ(ShortCalls(), (std::vector<std::string>{
                                "UserSetOnce first_pay_time", "UserSetOnce pay_setup_daycount", "UserSet last_pay_time",
                                "UserSet day_1_pay_count", "UserSet pay_count", "UserSet pay_lastpay_daycout",
                                "TrackPurchase RemoveAdsAward Main", "UserSet day_1_pay_amount",
                                "UserSet pay_total_amount",
                                // the 2000 coins, as PlayerData::AddProp reports them
                                "TrackEvent(s:resource_change,s:{\"resource_id\":\"Coin\",\"change_type\":\"get\","
                                "\"change_num\":2000,\"change_before\":0,\"change_after\":2000,"
                                "\"change_reason\":\"RemoveAdsAward\",\"level_id\":0})",
                                "UserSet current_gold", "HideBanner", "RefreshBannerState",
                                "OnPaySuccess RemoveAdsAward"}));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins + 2000);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasRemoveAds));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), 1);

    // The second purchase is no longer the first.
    calls.clear();
    facade->PaySuccess(PayProduct::BuyCoin1, "order-2");
    for (const std::string& call : ShortCalls()) EXPECT_FALSE(call.starts_with("UserSetOnce")) << call;
}

TEST_F(PurchaseFlowTest, APurchaseAtAWinStreakLevelPastTheThresholdPlaysTheEasiestVariant) {
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::misc_config, R"({"game_win_streak_use_lv": 30})", true);
    struct Case {
        int level;
        int variant;  // of Normal mode after the purchase; it was 1
    };
    int order = 0;
    // With the threshold at 30, levels 33 and 39 move the variant from 1 to 2. Level 34 is also
    // past it but keeps 1, so passing the threshold is not enough, and 23 ends like 33 but lies
    // below it.
    for (const Case& c : {Case{33, 2}, Case{39, 2}, Case{34, 1}, Case{23, 1}}) {
        SCOPED_TRACE(c.level);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        // The variant is put back to 1 for each case, since an earlier purchase may have raised
        // it. The order ids differ as well, because a repeated id would be refused and change
        // nothing.
        PlayerData::SetLevelVariant(LevelMode::Normal, 1);
        facade->PaySuccess(PayProduct::BuyCoin1, "v" + std::to_string(++order));
        EXPECT_EQ(PlayerData::GetLevelVariant(LevelMode::Normal), c.variant);
    }
}

TEST_F(PurchaseFlowTest, FreeProductKeepsTheNextPurchaseFirst) {
    facade->PaySuccess(PayProduct::BuyCoin4, "order-1");
    calls.clear();
    facade->PaySuccess(PayProduct::BuyCoin1, "order-2");
    // The two calls are first_pay_time and pay_setup_daycount. They appear on the second order
    // because the one priced 0 did not use up the first purchase.
    EXPECT_EQ(CallsOf("UserSetOnce").size(), 2u);
}

TEST_F(PurchaseFlowTest, AdsRemovedByTotalOrRecord) {
    struct Case { std::vector<PayProduct> bought; bool removed; };
    const Case cases[] = {
        {{PayProduct::BuyCoin2}, false},                      // 4.98
        {{PayProduct::BuyCoin2, PayProduct::BuyCoin3}, true}, // 4.99
        {{PayProduct::BuyCoin1}, false},
        {{PayProduct::RemoveAds}, true},
    };
    int order = 0;
    for (const Case& c : cases) {
        // Both the total and the record are cleared, as either one would carry the removal over
        // into the next case. The order counter keeps running so that no id repeats.
        LocalStore::SetFloat(PrefKey::TotalPay, 0);
        LocalStore::SetBool(PrefKey::HasRemoveAds, false);
        calls.clear();
        for (PayProduct product : c.bought) facade->PaySuccess(product, "o" + std::to_string(++order));
        EXPECT_EQ(facade->IsAdsRemoved(), c.removed) << EnumName(c.bought.back());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "HideBanner") > 0, c.removed);
    }
}

TEST_F(PurchaseFlowTest, ProductRecords) {
    facade->PaySuccess(PayProduct::PayLife, "a");
    facade->PaySuccess(PayProduct::NewbieGift, "b");
    // Comparing exact ticks needs Now() to give the same value at the purchase and here; the test
    // steps no frame in between.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::PayLifeTime).Ticks(), engine::DateTime::Now().Ticks());
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasBuyNewbieGift));
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasRemoveAds));
}

TEST_F(PurchaseFlowTest, DuplicateOrderIsNotGrantedOrCountedAgainEvenAfterRestart) {
    facade->PaySuccess(PayProduct::RemoveAdsAward, "dup");
    int coins = PlayerData::GetPropCount(PropType::Coin);
    // The capture starts after the accepted payment, so it holds only what the two refusals log.
    engine::LogCapture log;
    calls.clear();
    facade->PaySuccess(PayProduct::RemoveAdsAward, "dup");
    // A fresh facade (a new run) still knows the order.
    auto restarted = std::make_unique<TestSdk>(calls);
    // The new object has no memory of its own, so the refusal has to come from the order ids kept
    // in LocalStore.
    restarted->PaySuccess(PayProduct::RemoveAdsAward, "dup");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "订单dup已存在"), 2);
    // A refused order stops before any step: no analytics, no tracking, no banner change and no
    // OnPaySuccess.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), 1);
}

// The kept ids stay few however many orders are paid, and the newest of them are still refused.
TEST_F(PurchaseFlowTest, ProcessedOrderIdsStayBoundedAndTheNewestAreStillRefused) {
    // Five orders beyond the limit push out the five oldest ids, o-1 to o-5. If the limit were 10,
    // 15 orders would leave o-6 to o-15.
    const int orders = static_cast<int>(PlatformSdk::KeptOrderIds) + 5;
    for (int i = 1; i <= orders; ++i) facade->PaySuccess(PayProduct::BuyCoin3, "o-" + std::to_string(i));
    std::vector<std::string> kept;
    LocalStore::GetStringList(kept, PrefKey::OrderIdRecord);
    ASSERT_EQ(kept.size(), PlatformSdk::KeptOrderIds);
    EXPECT_EQ(kept.front(), "o-6");
    EXPECT_EQ(kept.back(), "o-" + std::to_string(orders));
    engine::LogCapture log;
    auto restarted = std::make_unique<TestSdk>(calls);
    restarted->PaySuccess(PayProduct::BuyCoin3, "o-" + std::to_string(orders));
    // This is the oldest id still kept, so both ends of the list are shown to be refused.
    restarted->PaySuccess(PayProduct::BuyCoin3, "o-6");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "已存在"), 2);
    // The payment count includes orders whose ids were dropped, but not the two refused ones.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), orders);
}

TEST_F(PurchaseFlowTest, RestoreOnlySetsRemoveAdsAndRefreshesBanner) {
    facade->RestoreRemoveAds();
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasRemoveAds));
    // Comparing the full list also shows that restoring sends no analytics and dispatches no
    // OnPaySuccess, unlike a purchase.
    EXPECT_EQ(calls, (std::vector<std::string>{"HideBanner", "RefreshBannerState"}));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), 0);
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::TotalPay), 0);
}

TEST_F(PurchaseFlowTest, OrderFinishReportsTheOrder) {
    LocalStore::SetInt(PrefKey::CurLevel, 7);
    LocalStore::SetInt(PrefKey::ActiveDays, 3);
    LocalStore::SetInt(PrefKey::OpenTimes, 9);
    facade->Buy(PayProduct::BuyCoin1, AdPlacement::Main);
    facade->PaySuccess(PayProduct::BuyCoin1, "GPA.1");
    // This Buy is never paid. It only moves the stored placement from Main to AddLife.
    facade->Buy(PayProduct::BuyCoin2, AdPlacement::AddLife);  // the placement at finish time is reported
    facade->OrderFinish("GPA.1", true);
    // The amount is 0.99 held as a float and widened to double, which gives 0.9900000095367432.
    engine::Json expected = engine::JsonParse(R"({"enter":"AddLife","order_id":"GPA.1","pay_amount":0.9900000095367432,
        "pay_reason":"coins_1","activity_id":"","is_first_pay":true,"level_id":7,"activity_day":3,
        "playgame_count":9,"is_true_pay":true,"lastpay_daycout":0,"combo_success_use_props_count":0,
        "combo_success_revive_count":0,"combo_success_count":0,"fail_count":0})").Value;
    EXPECT_EQ(LastEvent("order_finish").dump(), expected.dump());
    // A finished order leaves the pending list that PaySuccess put it on.
    EXPECT_TRUE(facade->PendingOrders().empty());
}

// The win streaks reported are those of the mode the match manager plays.
TEST_F(PurchaseFlowTest, OrderFinishReportsTheWinStreaksOfTheCurrentMode) {
    // The two modes differ in both counts, 2 and 3 against 5 and 0, so reading the wrong mode
    // cannot pass.
    PlayerData::AddWinStreakUseProp(LevelMode::Challenge, 2);
    PlayerData::AddWinStreakRevive(LevelMode::Challenge, 3);
    PlayerData::AddWinStreakUseProp(LevelMode::Normal, 5);
    struct Case {
        LevelMode mode;
        int useProps;
        int revives;
    };
    int order = 0;
    for (const Case& c : {Case{LevelMode::Challenge, 2, 3}, Case{LevelMode::Normal, 5, 0}}) {
        SCOPED_TRACE(EnumName(c.mode));
        // The source refers to the loop's current case, so it is replaced on each round and
        // cleared after the loop, before that case is gone.
        PlatformSdk::SetLevelModeSource([&] { return c.mode; });
        const std::string id = "m-" + std::to_string(++order);
        facade->PaySuccess(PayProduct::BuyCoin1, id);
        facade->OrderFinish(id, true);
        engine::Json event = LastEvent("order_finish");
        // The default of -1 tells a missing property from a reported 0.
        EXPECT_EQ(event.value("combo_success_use_props_count", -1), c.useProps);
        EXPECT_EQ(event.value("combo_success_revive_count", -1), c.revives);
    }
    PlatformSdk::SetLevelModeSource(nullptr);
}

TEST_F(PurchaseFlowTest, OrderFinishOfUnknownOrderOnlyLogs) {
    engine::LogCapture log;
    facade->OrderFinish("nope", true);
    facade->OrderFinish("", true);
    // The expected text says that order nope does not exist.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "订单nope不存在"), 1);
    EXPECT_TRUE(CallsOf("TrackEvent").empty());
}

TEST_F(PurchaseFlowTest, StoreCallbacksThroughTheListener) {
    AdListener* listener = AdListener::Instance();
    facade->RegisterPurchaseCallbacks(*listener);
    engine::LogCapture log;
    // No product has this store id, so the callback logs the id and grants nothing.
    listener->Receive("OnPayOver", R"({"productId":"unknown_id","orderId":"x1"})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown_id"), 1);
    EXPECT_TRUE(calls.empty());

    listener->Receive("OnPayOver", R"({"productId":"coins_1","orderId":"x2","purchaseToken":"t","price":"$0.99"})");
    // The finish message comes after the payment, because OrderFinish reports only an order that
    // PaySuccess has made pending. The id coins_1 leads to BuyCoin1 through the commodity table.
    listener->Receive("OnOrderFinish", R"({"productId":"coins_1","orderId":"x2"})");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnPaySuccess BuyCoin1"), 1);
    EXPECT_EQ(LastEvent("order_finish").value("order_id", ""), "x2");
}

TEST_F(PurchaseFlowTest, InstallDayPropertiesOnListedDaysOnly) {
    for (int day = 1; day <= 31; ++day) {
        // The install day itself counts as day 1, so day 3 means an install two days ago,
        // AddDays(-2). Running to 31 also covers the day after the last listed one.
        LocalStore::SetDateTime(PrefKey::AppInstallTime, engine::DateTime::Now().AddDays(1 - day));
        calls.clear();
        facade->ReportDayPlayCount();
        bool listed = day == 1 || day == 3 || day == 5 || day == 7 || day == 15 || day == 30;
        EXPECT_EQ(ShortCalls(), listed ? std::vector<std::string>{"UserSet day_" + std::to_string(day) + "_play_count"}
                                       : std::vector<std::string>{})
            << day;
    }
}

TEST_F(PurchaseFlowTest, AnalyticsCallsBuildTheirOwnProperties) {
    // A fill that calls the facade again gets its own list and keeps the outer one intact.
    facade->TrackTA("outer", [&](TaProperties& p) {
        p.emplace_back("a", 1);
        // The inner call is sent at once, while the outer event waits for its fill to return, so
        // UserSet is recorded first.
        facade->SetTa([](TaProperties& inner) { inner.emplace_back("b", 2); });
        p.emplace_back("c", 3);
    });
    // A null fill is allowed and sends an empty property object.
    facade->TrackTA("empty", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"UserSet(s:{\"b\":2})", "TrackEvent(s:outer,s:{\"a\":1,\"c\":3})",
                                               "TrackEvent(s:empty,s:{})"}));

    // Off the phone only the log line appears.
    NativeSdkBridge::Enabled = false;
    calls.clear();
    engine::LogCapture log;
    facade->SetTAOnce([](TaProperties& p) { p.emplace_back("k", std::string("v")); });
    EXPECT_TRUE(calls.empty());
    // The log line holds the method's name, then each property as "key,value" on its own line.
    EXPECT_TRUE(log.Contains("SDKInterface.SetTAOnce\nk,v\n"));
}

}  // namespace
}  // namespace game::testing
