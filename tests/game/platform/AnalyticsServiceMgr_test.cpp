/*
 * Takes the analytics service through startup, remote configuration and event reporting, and
 * compares the native calls that the test phone records. Encrypted section defaults are written to
 * the test's own assets first; starting the services and stepping the app then makes the manager
 * ready, and live values replace the defaults. An event sent before that point logs an error and
 * makes no native call, so a test either settles the services, reports the dependency status
 * directly or leaves them off on purpose. Record chooses which native calls end up in calls. The
 * attribution and native analytics bridges are tested for the copies they send through the same
 * manager.
 */
#include "game/platform/AnalyticsServiceMgr.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/level/ConfigCipher.h"
#include "game/platform/NativeAnalyticsBridge.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// OwnAssets comes first among the bases so that its folder exists before PlatformTest receives the
// path.
class AnalyticsServiceMgrTest : protected testing::OwnAssets, public testing::PlatformTest {
protected:
    AnalyticsServiceMgrTest() : PlatformTest(ownAssets.Path()) {}

    AnalyticsServiceMgr& Mgr() { return AnalyticsServiceMgr::GetInstance(); }
    // A section default encrypted as the content tool ships it.
    void WriteDefault(const fs::path& relative, const std::string& section, const std::string& text) {
        const fs::path file = ownAssets.Path() / relative;
        // An output stream creates the file but not its folders. The stream below is a temporary,
        // so the file is closed and complete by the end of that statement, before the manager can
        // read it.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << ConfigCipher::EncryptText(text, section).Bytes;
    }
    // StartServices does not finish the work by itself; the app has to run a few steps before the
    // manager is ready.
    void StartAndSettle() {
        Mgr().StartServices();
        app.Step(4);
    }
};

TEST_F(AnalyticsServiceMgrTest, DefaultsPreferThePlatformCopyAndSkipMissingSections) {
    WriteDefault("OnlineParam/android/gift.bytes", "gift", R"({"from":"android"})");
    WriteDefault("OnlineParam/gift.bytes", "gift", R"({"from":"plain"})");
    WriteDefault("OnlineParam/misc_config.bytes", "misc_config", R"({"from":"plain"})");
    engine::LogCapture log;
    EXPECT_EQ(Mgr().GetRemoteConfigString("gift"), "") << "nothing before the defaults are set";
    EXPECT_TRUE(log.Contains("not initialised"));

    NativeSdkBridge::Enabled = false;  // in the editor: no live fetch
    // Recorded so that the empty list at the end proves that no live value was requested.
    Record({"GetOnlineParam"});
    StartAndSettle();
    EXPECT_TRUE(Mgr().IsReady());
    EXPECT_TRUE(Mgr().IsRemoteConfigReady());
    // With a file in both places the android folder wins. The plain folder serves misc_config,
    // which has no platform copy, and ads_video has neither, so it reads as empty and is left out
    // of the two stored defaults.
    EXPECT_EQ(Mgr().GetRemoteConfigString("gift"), R"({"from":"android"})");
    EXPECT_EQ(Mgr().GetRemoteConfigString("misc_config"), R"({"from":"plain"})");
    EXPECT_EQ(Mgr().GetRemoteConfigString("ads_video"), "");
    EXPECT_EQ(Mgr().RemoteConfigDefaults().size(), 2u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnalyticsServiceMgrTest, OnThePhoneLiveValuesReplaceTheDefaults) {
    WriteDefault("OnlineParam/android/gift.bytes", "gift", R"({"v":1})");
    WriteDefault("OnlineParam/android/orders.bytes", "orders", R"({"v":1})");
    // The live value has to be on the device before the services start, because it is fetched
    // during the startup steps.
    device->Remote().SetSection("gift", engine::Json{{"v", 2}});
    StartAndSettle();
    EXPECT_EQ(Mgr().GetRemoteConfigString("gift"), R"({"v":2})");
    EXPECT_EQ(Mgr().GetRemoteConfigString("orders"), R"({"v":1})") << "a section without a live value keeps its default";
    EXPECT_EQ(NativeSdkBridge::GetRemoteConfigString("gift"), R"({"v":2})");
}

TEST_F(AnalyticsServiceMgrTest, EventsBeforeTheServicesAreReadyAreDroppedWithAnError) {
    Record({"LogEvent", "SetUserProperty", "CrashLog"});
    engine::LogCapture log;
    Mgr().LogEvent("2_revive_page_imp");
    Mgr().LogValueEvent("2_firebase_ad_001", 0.01);
    Mgr().LogAdImpression("p", "s", "f", "u", "USD", 1);
    Mgr().SetUserProperty("u_device_model", "x");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "2_revive_page_imp"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "2_firebase_ad_001"), 1);
    EXPECT_TRUE(calls.empty());

    Mgr().OnDependencyStatus(AnalyticsServiceMgr::DependencyStatus::UnavailableOther);
    Mgr().LogEvent("2_revive_page_imp");
    EXPECT_TRUE(calls.empty()) << "a failed dependency check leaves the services off";

    // Becoming available writes crash keys from the device data, so the calls are cleared before
    // the events under test.
    LocalStore::SetInt(PrefKey::SystemMemory, 3072);
    Mgr().OnDependencyStatus(AnalyticsServiceMgr::DependencyStatus::Available);
    calls.clear();
    Mgr().LogEvent("2_revive_page_imp");
    Mgr().LogValueEvent("2_firebase_ad_001", 0.01);
    Mgr().LogLevelUp(12);
    Mgr().SetUserProperty("u_device_model", "x");
    // Events logged by name get the prefix "e_", while level_up keeps its plain name. A value
    // event also carries the currency, USD.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "LogEvent(s:e_2_revive_page_imp,s:{})",
                         R"(LogEvent(s:e_2_firebase_ad_001,s:{"currency":"USD","value":0.01}))",
                         R"(LogEvent(s:level_up,s:{"character":"MainLevel","level":12}))",
                         "SetUserProperty(s:u_device_model,s:x)",
                     }));
}

TEST_F(AnalyticsServiceMgrTest, StartingSetsTheDeviceCrashKeys) {
    Record({"CrashLog", "GetDeviceInfo"}, engine::Value("Pixel Sim"));
    LocalStore::SetInt(PrefKey::SystemMemory, 3072);
    // The cast relies on the fixture having installed a RecordingSdk. The flag is set before the
    // start because the crash key takes its value then.
    auto* sdk = static_cast<testing::RecordingSdk*>(&SDKInterface::GetInstance());
    sdk->AllowAds = false;
    StartAndSettle();
    // No device name is stored yet, so startup asks the phone for it between the second and the
    // third key.
    EXPECT_EQ(calls, (std::vector<std::string>{"CrashLog(s:DeviceMemory=3072)", "CrashLog(s:DeviceAllowAds=false)",
                                               "GetDeviceInfo()", "CrashLog(s:DeviceMode=Pixel Sim)"}));
    EXPECT_EQ(LocalStore::GetString(PrefKey::DeviceInfo), "Pixel Sim") << "fetched once and kept";
}

TEST_F(AnalyticsServiceMgrTest, AnImpressionWithoutUnitNameIsNamedByItsFormat) {
    // Reported before Record, so the calls made on becoming available are not part of the list.
    Mgr().OnDependencyStatus(AnalyticsServiceMgr::DependencyStatus::Available);
    Record({"LogEvent"});
    // The unit name is empty, so the format "f00dfeed" fills both fields. The same parameters go
    // out under two event names.
    Mgr().LogAdImpression("Mediation", "netA", "f00dfeed", "", "USD", 0.5);
    const std::string parameters =
        R"(s:{"ad_platform":"Mediation","ad_source":"netA","ad_format":"f00dfeed","ad_unit_name":"f00dfeed","currency":"USD","value":0.5})";
    EXPECT_EQ(calls, (std::vector<std::string>{"LogEvent(s:ad_impression," + parameters + ")",
                                               "LogEvent(s:custom_ad_impression," + parameters + ")"}));
}

TEST_F(AnalyticsServiceMgrTest, AttributionEventsAreMirroredWithThePrefix) {
    Record({"SetAdjustEvent", "SetAdjustEventLevelComplete", "LogEvent"});
    engine::LogCapture log;
    // The attribution call does not depend on the analytics service: its token is sent, and only
    // the mirrored event is missing.
    NativeSdkBridge::TrackAttribution("2_revive_page_imp", "tok001");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "2_revive_page_imp"), 1) << "the analytics service is not ready yet";
    EXPECT_EQ(calls, std::vector<std::string>{"SetAdjustEvent(s:tok001)"});

    StartAndSettle();
    calls.clear();
    NativeSdkBridge::TrackAttribution("2_revive_page_imp", "tok001");
    NativeSdkBridge::TrackAttributionValue("2_firebase_ad_005", "tok002", 0.05f);
    // Level 12 is padded to five digits for the attribution call, while the mirrored event does
    // not carry the level.
    NativeSdkBridge::TrackAttributionLevel("each_pass", "tok003", 12);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "SetAdjustEvent(s:tok001)",
                         "LogEvent(s:e_2_revive_page_imp,s:{})",
                         "SetAdjustEvent(s:tok002,f:0.05)",
                         R"(LogEvent(s:e_2_firebase_ad_005,s:{"currency":"USD","value":0.05}))",
                         "SetAdjustEventLevelComplete(s:tok003,s:00012)",
                         "LogEvent(s:e_each_pass,s:{})",
                     }));
}

TEST_F(AnalyticsServiceMgrTest, NativeAnalyticsGetsJsonAndMirrorsUserProperties) {
    Mgr().OnDependencyStatus(AnalyticsServiceMgr::DependencyStatus::Available);
    Record({"TrackEvent", "UserSet", "UserSetOnce", "SetUserProperty"});
    // Only user properties are mirrored, one call each and as text, so a true value is "True"
    // there but true in the JSON. The event itself is sent once, with no mirrored copy.
    NativeAnalyticsBridge::TrackEvent("order_finish", {{"enter", engine::Value("Main")}, {"price", engine::Value(4.99)}});
    NativeAnalyticsBridge::UserSet({{"u_coin", engine::Value(120)}, {"u_vip", engine::Value(true)}});
    NativeAnalyticsBridge::UserSetOnce({{"u_first", engine::Value("x")}});
    EXPECT_EQ(calls, (std::vector<std::string>{
                         R"(TrackEvent(s:order_finish,s:{"enter":"Main","price":4.99}))",
                         R"(UserSet(s:{"u_coin":120,"u_vip":true}))",
                         "SetUserProperty(s:u_coin,s:120)",
                         "SetUserProperty(s:u_vip,s:True)",
                         R"(UserSetOnce(s:{"u_first":"x"}))",
                         "SetUserProperty(s:u_first,s:x)",
                     }));
}

}  // namespace
}  // namespace game
