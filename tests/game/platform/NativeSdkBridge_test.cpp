/*
 * Checks the bridge between the game and the device's native layer, by recording the calls that
 * reach it or by scripting its answers. With the switch off, nothing may reach the native side and
 * getters give neutral defaults. With it on, each call must carry exact argument types and texts.
 * Two further tests put a fake mediation service behind AdManager to check the order of consent
 * steps and the banner requests.
 */
#include "game/platform/NativeSdkBridge.h"

#include <gtest/gtest.h>

#include "game/platform/AdManager.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

// Every native method the bridge calls.
const std::initializer_list<std::string> kNativeMethods = {
    "LoadAds", "BuyCoins", "InitProductIds", "SetPolicyResult", "SetAdjustEEA", "SetAdjustEvent",
    "SetAdjustEventLevelComplete", "SetRevenueForAd", "GetAdjustId", "GetPlayerCampaignInformation",
    "GetPlayerChannelInfomation", "GetPlayerAdGroupInformation", "GetPlayerCreativeInformation", "getUniqueId",
    "GetDeviceInfo", "GetDeviceMemory", "GetSystemVersion", "GetAppVersionName", "GetAppVersionCode", "getCountry",
    "getScreenHeight", "GetStatusBarHeight", "GetMultiWindowStyle", "IsPad", "has_Shake", "on_Shake", "isLogined",
    "on_Rate", "onSendMail", "on_Exit"};

class NativeSdkBridgeTest : public testing::PlatformTest {
protected:
    // Every operation that reaches the native layer once.
    void CallEveryOperation() {
        // The order of these calls matters: the test of exact arguments expects its first fourteen
        // entries in this same sequence.
        NativeSdkBridge::LoadAds();
        NativeSdkBridge::Buy("coins_1", "12,0,100,Main,0");
        NativeSdkBridge::InitProductIds("a,b");
        NativeSdkBridge::SetConsent(true);
        NativeSdkBridge::SetAttributionEea(true);
        NativeSdkBridge::TrackAttribution("each_pass", "tok001");
        NativeSdkBridge::TrackAttributionValue("2_firebase_ad_001", "tok002", 0.01f);
        NativeSdkBridge::TrackAttributionLevel("each_pass", "tok003", 12);
        NativeSdkBridge::TrackAdRevenueAttribution("unit", "Banner", "net", "0.1");
        NativeSdkBridge::ReportAdRevenue(0.1, "net", "unit", "");
        NativeSdkBridge::Vibrate();
        NativeSdkBridge::RateApp();
        NativeSdkBridge::SendMail();
        NativeSdkBridge::ExitApp();
    }
};

TEST_F(NativeSdkBridgeTest, SwitchedOffCallsNothingAndAnswersDefaults) {
    // Every listed method would answer with a recognisable text, so a call that slips through
    // shows both in calls and in a getter's result.
    Record(kNativeMethods, engine::Value("answer"));
    NativeSdkBridge::Enabled = false;
    // Set to a value other than 0 to show that the switch also hides values held by the game
    // itself, not just native answers.
    NativeSdkBridge::PrivacyWindowValue = 3;

    CallEveryOperation();
    EXPECT_FALSE(NativeSdkBridge::IsOnPhone());
    for (const std::string& text :
         {NativeSdkBridge::GetAttributionId(), NativeSdkBridge::GetCampaign(), NativeSdkBridge::GetChannel(),
          NativeSdkBridge::GetAdGroup(), NativeSdkBridge::GetCreative(), NativeSdkBridge::GetNativeUniqueId(),
          NativeSdkBridge::GetDeviceInfo(), NativeSdkBridge::GetAppVersionName(), NativeSdkBridge::GetCountry()})
        EXPECT_EQ(text, "");
    for (int number : {NativeSdkBridge::GetDeviceMemory(), NativeSdkBridge::GetSystemVersion(),
                       NativeSdkBridge::GetAppVersionCode(), NativeSdkBridge::GetScreenHeight(),
                       NativeSdkBridge::IsSocialLoggedIn(), NativeSdkBridge::GetPrivacyWindowValue()})
        EXPECT_EQ(number, 0);
    EXPECT_EQ(NativeSdkBridge::GetStatusBarHeight(), 0.0f);
    EXPECT_FALSE(NativeSdkBridge::IsMultiWindow());
    EXPECT_FALSE(NativeSdkBridge::IsPad());
    EXPECT_FALSE(NativeSdkBridge::HasVibrator());
    // Runs three more frames so that a call put off to a later frame would still be recorded
    // before the check.
    app.Step(3);
    // The message after the check is only evaluated when it fails, that is when calls has an
    // entry, so front() is never used on an empty vector.
    EXPECT_TRUE(calls.empty()) << calls.front();
    // GetNativeUniqueId is empty while switched off, but GetUniqueId still has to give an id and
    // falls back to the device's own.
    EXPECT_EQ(NativeSdkBridge::GetUniqueId(), device->UniqueId()) << "the device's own id stands in";
}

TEST_F(NativeSdkBridgeTest, OnThePhoneCallsCarryTheirExactArguments) {
    Record(kNativeMethods);
    CallEveryOperation();
    // The level is padded to at least five digits and never cut: 7 becomes 00007, and 123456 keeps
    // all six.
    NativeSdkBridge::TrackAttributionLevel("each_pass", "tok004", 7);
    NativeSdkBridge::TrackAttributionLevel("each_pass", "tok005", 123456);
    // An empty ad type or an empty revenue text drops the call, so this line and the next add
    // nothing to the expected list.
    NativeSdkBridge::TrackAdRevenueAttribution("unit", "", "net", "0.1");
    NativeSdkBridge::TrackAdRevenueAttribution("unit", "Banner", "net", "");
    // SetAdjustEvent is used in three forms, told apart by their arguments: a token, a token with
    // a value, and four texts for ad revenue. The event name is not among the arguments, only its
    // token is. The letter before each argument is its type, so a number sent as text would fail
    // here.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "LoadAds()",
                         "BuyCoins(s:coins_1,s:12,0,100,Main,0)",
                         "InitProductIds(s:a,b)",
                         "SetPolicyResult(i:1)",
                         "SetAdjustEEA(i:1)",
                         "SetAdjustEvent(s:tok001)",
                         "SetAdjustEvent(s:tok002,f:0.01)",
                         "SetAdjustEventLevelComplete(s:tok003,s:00012)",
                         "SetAdjustEvent(s:unit,s:Banner,s:net,s:0.1)",
                         "SetRevenueForAd(d:0.1,s:net,s:unit,s:)",
                         "on_Shake()",
                         "on_Rate()",
                         "onSendMail()",
                         "on_Exit()",
                         "SetAdjustEventLevelComplete(s:tok004,s:00007)",
                         "SetAdjustEventLevelComplete(s:tok005,s:123456)",
                     }));
}

TEST_F(NativeSdkBridgeTest, GettersReturnTheNativeAnswers) {
    device->Bridge().Define("getCountry", [](const engine::Args&) { return engine::Value("DE"); });
    device->Bridge().Define("GetStatusBarHeight", [](const engine::Args&) { return engine::Value(24.0); });
    device->Bridge().Define("getUniqueId", [](const engine::Args&) { return engine::Value("native-id"); });
    EXPECT_EQ(NativeSdkBridge::GetCountry(), "de");
    EXPECT_EQ(NativeSdkBridge::GetStatusBarHeight(), 24.0f);
    EXPECT_EQ(NativeSdkBridge::GetUniqueId(), "native-id");
    EXPECT_EQ(NativeSdkBridge::GetDeviceMemory(), device->Settings().Info.MemoryMb);

    // Second round with poor answers: no value at all for the country, and an empty text for the
    // id, which makes GetUniqueId fall back to the device's id as it does when switched off.
    device->Bridge().Define("getCountry", [](const engine::Args&) { return engine::Value(); });
    device->Bridge().Define("getUniqueId", [](const engine::Args&) { return engine::Value(""); });
    EXPECT_EQ(NativeSdkBridge::GetCountry(), "") << "no answer reads as an empty text";
    EXPECT_EQ(NativeSdkBridge::GetUniqueId(), device->UniqueId());
    EXPECT_FALSE(device->UniqueId().empty());

    // With the bridge switched on the same setting comes through unchanged, unlike in the
    // switched-off test, where it reads as 0.
    NativeSdkBridge::PrivacyWindowValue = 3;
    EXPECT_EQ(NativeSdkBridge::GetPrivacyWindowValue(), 3);
}

TEST_F(NativeSdkBridgeTest, RefusingConsentClearsTheMediationFlagBeforeTellingTheNativeLayer) {
    std::vector<std::string> order;
    AdManager::Instance()->SetService(std::make_unique<testing::FakeMediation>(order));
    device->Bridge().Define("SetPolicyResult", [&order](const engine::Args& args) {
        order.push_back(testing::CallText("SetPolicyResult", args));
        return engine::Value();
    });
    NativeSdkBridge::SetConsent(false);
    EXPECT_EQ(order, (std::vector<std::string>{"Consent(false)", "SetPolicyResult(i:0)"}));
}

// BannerShown has to follow the latest request, and each request must name the banner unit held by
// AdManager. Both are compared after a show and a hide, in that order.
TEST_F(NativeSdkBridgeTest, BannerRequestsFollowTheLastShowOrHide) {
    std::vector<std::string> requests;
    AdManager* ads = AdManager::Instance();
    ads->SetService(std::make_unique<testing::FakeMediation>(requests));
    ads->OnSdkInitialized({});
    NativeSdkBridge::ShowBanner();
    EXPECT_TRUE(NativeSdkBridge::BannerShown);
    NativeSdkBridge::HideBanner();
    EXPECT_FALSE(NativeSdkBridge::BannerShown);
    EXPECT_EQ(requests, (std::vector<std::string>{"ShowBanner " + ads->BannerUnitId, "HideBanner " + ads->BannerUnitId}));
    EXPECT_EQ(NativeSdkBridge::GetBannerHeightPixels(), 131) << "50 units at density 2.625, plus 0.5, truncated";
}

}  // namespace
}  // namespace game
