/*
 * Drives a simulated mobile device through its NativeBridge, the way game code would, and checks
 * the answers, the later callbacks and the files left in the data folder. A Device reads
 * device.json when it is built, so tests write that file first, and they may change Settings
 * afterwards between calls. Callbacks do not arrive inside the call that causes them but when the
 * app steps or DeliverDue is called, which is why so many checks sit on either side of a Step.
 * DeviceRig ties the app, device and recording listener together, and LogCapture shows what was
 * logged while it was alive.
 */
#include "engine/device/Device.h"
#include "engine/device/JsonLines.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "tests/testkit/LocaleEnvironment.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. An existing file is replaced, and binary mode keeps line ends as
// given.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A missing file gives an empty list, so callers check the count before indexing. Each line must
// parse by itself, which also catches a record cut in two. EXPECT is used because ASSERT cannot
// stand in a function that returns a value.
std::vector<Json> ReadJsonLines(const fs::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        JsonParseResult parsed = JsonParse(line);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error << " in: " << line;
        lines.push_back(parsed.Value);
    }
    return lines;
}

// The frame and time are those of the moment the listener ran, not of the call that led to it, so
// tests can measure delays and order.
struct Received {
    std::string method;
    std::string payload;
    int frame;
    double time;  // unscaled
};

// A test app with a device over its data folder (and device.json written first) and a listener
// that records every callback with its frame.
struct DeviceRig {
    // The file has to exist before AddSystem builds the Device, which reads it then. Empty text
    // writes no file. The listener keeps a pointer to this rig, so a rig must stay where it was
    // built.
    explicit DeviceRig(const std::string& deviceJson = {}) {
        if (!deviceJson.empty()) WriteFile(app.DataDir() / DeviceSettings::FileName, deviceJson);
        device = app.App().AddSystem<Device>(app.DataDir());
        device->Bridge().SetListener([this](const std::string& method, const std::string& payload) {
            received.push_back({method, payload, app.App().TimeData().frameCount, app.App().TimeData().unscaledTime});
        });
    }
    NativeBridge& Bridge() { return device->Bridge(); }
    std::vector<std::string> Methods() const {
        std::vector<std::string> methods;
        for (const auto& r : received) methods.push_back(r.method);
        return methods;
    }

    testkit::TestApp app;
    Device* device = nullptr;
    std::vector<Received> received;
};

TEST(DeviceStore, PurchaseIsAnsweredByCallbackOnlyAfterTheScriptedDelay) {
    struct Case {
        std::string outcome;
        std::vector<std::string> callbacks;
    };
    for (const Case& c : {Case{"success", {"OnPayOver", "OnOrderFinish"}}, Case{"fail", {"OnPayError"}},
                          Case{"cancel", {"OnPayCancel"}}}) {
        SCOPED_TRACE(c.outcome);
        // The outcome is spliced into the raw JSON text, so it must need no escaping.
        DeviceRig rig(R"({"Store": {"Outcome": ")" + c.outcome +
                      R"(", "DelaySeconds": 1.0, "FailReason": "card declined",
                      "Products": [{"Id": "coins_1", "Price": "$1.99", "PriceMicros": 1990000}]}})");
        rig.Bridge().Call("BuyCoins", "coins_1");
        EXPECT_TRUE(rig.received.empty()) << "never answered inside the call";
        rig.app.StepSeconds(0.9);
        EXPECT_TRUE(rig.received.empty()) << "answered before the delay";
        // Stepping one frame at a time shows the first frame in which the answer appears. The
        // limit of 20 ends the loop if none comes.
        for (int frame = 0; frame < 20 && rig.received.empty(); ++frame) rig.app.Step();
        ASSERT_EQ(rig.received.size(), 1u);
        // The small tolerance allows for rounding when many frame times are added up.
        EXPECT_GE(rig.received[0].time, 1.0 - 1e-6);
        EXPECT_LT(rig.received[0].time, 1.0 + rig.app.FrameSeconds()) << "answered in the first frame past the delay";
        // One more frame lets a successful purchase send OnOrderFinish, and shows that a failed or
        // cancelled one sends nothing further.
        rig.app.Step();
        ASSERT_EQ(rig.Methods(), c.callbacks);

        const Received& answer = rig.received[0];
        // A cancelled purchase carries the bare product id, while the other two outcomes carry a
        // JSON object, so it must be handled before parsing.
        if (c.outcome == "cancel") {
            EXPECT_EQ(answer.payload, "coins_1");
            continue;
        }
        Json payload = JsonParse(answer.payload).Value;
        EXPECT_EQ(payload["productId"], "coins_1");
        if (c.outcome == "fail") {
            EXPECT_EQ(payload["error"], "card declined");
            continue;
        }
        EXPECT_EQ(payload["price"], "$1.99");
        // The price is given in millionths of the currency unit: 1.99 becomes 1990000.
        EXPECT_EQ(payload["priceMicros"], 1990000);
        const Received& finish = rig.received[1];
        EXPECT_EQ(finish.frame, answer.frame + 1) << "the order finishes after the payment";
        // The shared order id is what ties the finish callback to its payment.
        EXPECT_EQ(JsonParse(finish.payload).Value["orderId"], payload["orderId"]);
    }
}

// A later run of the app on the same data folder is a new device over it: the store's order
// numbers go on from where the last run left them, and a kept number that cannot be read starts
// them again with a warning.
TEST(DeviceStore, OrderIdsGoOnFromRunToRunOverOneDataFolder) {
    testkit::TestApp app;
    std::vector<std::string> orders;
    auto runBuying = [&](int purchases) {
        // Each call builds its own Device and destroys it on return, which stands for one run of
        // the app. Only the data folder carries anything over.
        Device device(app.DataDir());
        device.Bridge().SetListener([&](const std::string& method, const std::string& payload) {
            if (method == "OnPayOver") orders.push_back(JsonParse(payload).Value["orderId"].get<std::string>());
        });
        device.Settings().Store.DelaySeconds = 0;
        for (int i = 0; i < purchases; ++i) device.Bridge().Call("BuyCoins", "coins_1");
        // This Device is not a system of the app, so stepping the app does not deliver its
        // callbacks and DeliverDue is called by hand. Three rounds leave room for the order
        // finish, which comes a frame after the payment.
        for (int frame = 0; frame < 3; ++frame) device.Bridge().DeliverDue(), app.Step();
    };
    // Written before the first run, since a Device reads its settings as it is built.
    WriteFile(app.DataDir() / DeviceSettings::FileName, R"({"Store": {"Products": [{"Id": "coins_1"}]}})");
    runBuying(2);
    runBuying(1);
    EXPECT_EQ(orders, (std::vector<std::string>{"SIM.0001", "SIM.0002", "SIM.0003"}));

    WriteFile(app.DataDir() / SimStore::OrderCounterFile, "garbled");
    LogCapture log;
    runBuying(1);
    // The capture starts just before the run with the garbled counter, so exactly one warning is
    // expected from it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no order number"), 1);
    EXPECT_EQ(orders.back(), "SIM.0001");
}

TEST(DeviceStore, ProductsComeFromSettingsOrInitAndUnknownOnesFail) {
    DeviceRig rig(R"({"Store": {"DelaySeconds": 0, "Products": [{"Id": "gems", "Price": "$4.99"}]}})");
    // Product ids come either as a JSON array or as a comma-separated list. Naming gems again must
    // not replace its configured price, while ids without one get a default price.
    rig.Bridge().Call("InitProductIds", R"(["coins_1", "gems"])");
    rig.Bridge().Call("InitProductIds", "coins_2, coins_3");
    EXPECT_EQ(rig.Bridge().CallReturningString("GetProductPrice", "gems"), "$4.99");
    EXPECT_EQ(rig.Bridge().CallReturningString("GetProductPrice", "coins_3"), "$0.99");
    EXPECT_EQ(rig.Bridge().CallReturningString("GetProductPrice", "nothing"), "");

    rig.device->Settings().Store.Outcome = "cancel";  // scripted from the test between calls
    rig.Bridge().Call("BuyCoins", "coins_2");
    // An unknown product is refused whatever outcome is scripted: the outcome is set to cancel
    // here, yet the second answer is OnPayError.
    rig.Bridge().Call("BuyCoins", "nothing");
    // With no delay, both answers arrive in this one step, in the order of the calls.
    rig.app.Step();
    ASSERT_EQ(rig.Methods(), (std::vector<std::string>{"OnPayCancel", "OnPayError"}));
    EXPECT_EQ(JsonParse(rig.received[1].payload).Value["error"], "unknown product");
}

TEST(DeviceAds, VideoCompletesOrIsCancelledAfterItsLength) {
    struct Case {
        std::string settings;
        std::string ending;
        bool ready;
    };
    for (const Case& c : {Case{R"({"VideoOutcome": "complete"})", "OnPlayVideoOver", true},
                          Case{R"({"VideoOutcome": "cancel"})", "OnVideoAdCancel", true},
                          Case{R"({"VideoReady": false})", "OnVideoAdCancel", false}}) {
        SCOPED_TRACE(c.settings);
        DeviceRig rig(R"({"Ads": )" + c.settings + "}");
        // Set after the device was built, so this also shows that the ad settings are read when a
        // video is shown and not copied at the start.
        rig.device->Settings().Ads.VideoSeconds = 2.0;
        rig.device->Settings().Ads.Revenue = 0.05;
        EXPECT_EQ(rig.Bridge().CallReturningBool("IsVideoReady"), c.ready);
        rig.Bridge().Call("ShowVideo", "revive");
        EXPECT_TRUE(rig.received.empty());
        rig.app.Step();
        if (!c.ready) {
            // A video that was not ready is cancelled in the first step and reports no revenue, as
            // nothing was shown.
            ASSERT_EQ(rig.Methods(), std::vector<std::string>{c.ending});
            EXPECT_EQ(rig.received[0].payload, "revive");
            continue;
        }
        ASSERT_EQ(rig.Methods(), std::vector<std::string>{"OnAdRevenue"});
        Json revenue = JsonParse(rig.received[0].payload).Value;
        EXPECT_EQ(revenue["format"], "rewarded");
        EXPECT_EQ(revenue["placement"], "revive");
        EXPECT_DOUBLE_EQ(revenue["value"].get<double>(), 0.05);
        // One frame plus 1.8 seconds is still short of the 2.0 second video. The further 0.3
        // seconds pass its end, so the ending must fall within that second stretch.
        rig.app.StepSeconds(1.8);
        EXPECT_EQ(rig.received.size(), 1u) << "the video ended early";
        rig.app.StepSeconds(0.3);
        ASSERT_EQ(rig.Methods(), (std::vector<std::string>{"OnAdRevenue", c.ending}));
        EXPECT_EQ(rig.received[1].payload, "revive");
    }
}

TEST(DeviceSinks, EventsUserPropertiesAndCrashReportsAreAppendedAsJsonLines) {
    DeviceRig rig;
    // Read before the calls, with no step in between, so the first record must carry exactly this
    // time.
    const int64_t now = Clock::Current().UtcNow().ToUnixMilliseconds();
    rig.Bridge().Call("LogEvent", "level_start", R"({"level": 3, "mode": "hard"})");
    rig.Bridge().Call("SetUserProperty", "vip", 2);
    {
        LogCapture log;
        // Unreadable properties cost only the properties: the event is still recorded, as the
        // third line, with an empty object in their place.
        rig.Bridge().Call("LogEvent", "broken", "{not json");
        EXPECT_EQ(log.Count(LogLevel::Warning, "analytics event broken"), 1);
    }

    std::vector<Json> lines = ReadJsonLines(rig.app.DataDir() / AnalyticsSink::FileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], now);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["properties"], JsonParse(R"({"level": 3, "mode": "hard"})").Value);
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["name"], "vip");
    EXPECT_EQ(lines[1]["properties"]["value"], 2);
    EXPECT_EQ(lines[2]["properties"], Json::object());

    LogCapture log;
    // CrashLog and ReportException share one file and are told apart by kind. An exception also
    // goes to the engine log as an error.
    rig.Bridge().Call("CrashLog", "entered shop");
    rig.Bridge().Call("ReportException", "null reference", "at Shop.Open");
    EXPECT_EQ(log.Count(LogLevel::Error, "crash reporter: exception: null reference"), 1);
    std::vector<Json> reports = ReadJsonLines(rig.app.DataDir() / CrashReporter::FileName);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["kind"], "log");
    EXPECT_EQ(reports[0]["message"], "entered shop");
    EXPECT_EQ(reports[1]["kind"], "exception");
    EXPECT_EQ(reports[1]["stack"], "at Shop.Open");
}

// Covers the size cap: when the current file would grow too large it becomes the ".1" file, and
// whatever was there before is dropped.
TEST(DeviceSinks, ALogPastItsCapMovesAsideAndKeepsTheNewestRecordsWhole) {
    DeviceRig rig;
    const fs::path current = rig.app.DataDir() / AnalyticsSink::FileName;
    const fs::path aside = rig.app.DataDir() / (std::string(AnalyticsSink::FileName) + ".1");
    const std::string pad(300, 'x');
    // Enough records for the file to be moved aside more than once.
    const int written = static_cast<int>(3 * JsonLinesMaxBytes / pad.size());
    // A record is longer than its 300-byte pad, so the total exceeds three times the cap. Two
    // files within the cap cannot hold that, which forces the oldest records out. The index i
    // makes losses visible.
    for (int i = 0; i < written; ++i) rig.Bridge().Call("LogEvent", "step", JsonDump(Json{{"i", i}, {"pad", pad}}));

    ASSERT_TRUE(fs::exists(aside));
    EXPECT_LE(fs::file_size(current), JsonLinesMaxBytes);
    EXPECT_LE(fs::file_size(aside), JsonLinesMaxBytes);
    // The moved file holds the older records, so it is read first and the current one is appended
    // to it.
    std::vector<Json> lines = ReadJsonLines(aside);
    const std::vector<Json> newest = ReadJsonLines(current);
    lines.insert(lines.end(), newest.begin(), newest.end());
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.front()["properties"]["i"].get<int>(), 0) << "the oldest records are let go";
    // The indices must rise by one without a break. If the first kept record is number 50, the
    // tenth must be 59, so nothing may be lost or doubled where one file ends and the next begins.
    for (std::size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k]["properties"]["i"], lines.front()["properties"]["i"].get<int>() + static_cast<int>(k))
            << "record " << k << " of the kept ones";
    EXPECT_EQ(lines.back()["properties"]["i"], written - 1) << "the newest record is kept";
}

TEST(DeviceSinks, AnalyticsPluginAndAttributionCallsAreRecordedInOrder) {
    DeviceRig rig;
    rig.Bridge().Call("TrackEvent", "level_enter", R"({"level_id": 3, "level_file_id": 3, "activity_day": 1})");
    // An object of user properties is split into one record for each key. Two keys here, one event
    // before and one set-once property after make the four lines expected below.
    rig.Bridge().Call("UserSet", R"({"pay_count": 2, "last_pay_time": 1700000000})");
    rig.Bridge().Call("UserSetOnce", R"({"first_pay_time": 1700000000})");
    {
        LogCapture log;
        // An array is refused as a whole: it logs a warning and adds no line.
        rig.Bridge().Call("UserSet", "[1, 2]");
        EXPECT_EQ(log.Count(LogLevel::Warning, "analytics user properties: not a JSON object"), 1);
    }
    std::vector<Json> lines = ReadJsonLines(rig.app.DataDir() / AnalyticsSink::FileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "level_enter");
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[0]["properties"].items()) keys.push_back(key);
    // The keys are compared as a list, so the Json type must keep insertion order; a sorted object
    // would put activity_day first.
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "level_file_id", "activity_day"})) << "in the sent order";
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["name"], "pay_count");
    EXPECT_EQ(lines[2]["name"], "last_pay_time");
    EXPECT_EQ(lines[3]["kind"], "user_property_once");
    EXPECT_EQ(lines[3]["properties"]["value"], 1700000000);

    // One method name covers three forms, told apart by the arguments: a token alone, a token with
    // a number, and four texts that report ad revenue.
    rig.Bridge().Call("SetAdjustEvent", "tok001");
    rig.Bridge().Call("SetAdjustEvent", "tok002", 0.5f);
    rig.Bridge().Call("SetAdjustEvent", "unit", "Banner", "net", "0.0015");
    // The level is sent as text and must stay so, because reading it as a number would lose the
    // leading zeros.
    rig.Bridge().Call("SetAdjustEventLevelComplete", "tok003", "00012");
    rig.Bridge().Call("SetRevenueForAd", 0.25, "net", "unit", "");
    rig.Bridge().Call("SetAdjustEEA", 0);
    std::vector<Json> sent = ReadJsonLines(rig.app.DataDir() / AttributionSink::FileName);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0]["kind"], "event");
    EXPECT_EQ(sent[0]["token"], "tok001");
    // 0.5 is exact in binary, so passing through a float does not change it.
    EXPECT_DOUBLE_EQ(sent[1]["value"].get<double>(), 0.5);
    EXPECT_EQ(sent[2]["kind"], "ad_revenue");
    EXPECT_EQ(sent[2]["revenue"], "0.0015");
    EXPECT_EQ(sent[3]["level"], "00012");
    EXPECT_EQ(sent[4]["kind"], "ad_revenue_report");
    EXPECT_DOUBLE_EQ(sent[4]["revenue"].get<double>(), 0.25);
    EXPECT_EQ(sent[5]["in_eea"], 0);
}

TEST(DeviceSettingsFile, BadInputIsLoggedAndTheDefaultsRun) {
    struct Case {
        const char* file;
        const char* warning;
    };
    // The first two texts cannot be used at all. The others have one bad entry beside a good one,
    // and only the bad entry may fall back to its default.
    for (const Case& c : {Case{"{not json", "device.json is not a JSON object"},
                          Case{"[1, 2]", "device.json is not a JSON object"},
                          Case{R"({"Ads": {"BannerHeight": "tall", "VideoReady": false}})", "Ads.BannerHeight has the wrong type"},
                          Case{R"({"Ads": {"BannerHieght": 90, "VideoReady": false}})", "unknown key Ads.BannerHieght"},
                          Case{R"({"Store": 5, "Ads": {"VideoReady": false}})", "Store has the wrong type"},
                          Case{R"({"Store": {"Products": [{"Id": "a", "Colour": 1}]}, "Ads": {"VideoReady": false}})",
                               "unknown key Store.Products[0].Colour"}}) {
        SCOPED_TRACE(c.file);
        // The capture must start before the rig, since the warnings are logged while the Device
        // reads its file.
        LogCapture log;
        DeviceRig rig(c.file);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
        const DeviceSettings& settings = rig.device->Settings();
        EXPECT_EQ(settings.Ads.BannerHeight, AdSettings{}.BannerHeight);
        EXPECT_EQ(settings.Store.Outcome, "success");
        // What was well-formed is still read.
        const bool readable = c.file[0] == '{' && c.file[1] == '"';
        // The readable texts set VideoReady to false and the broken ones leave it at true. Seeing
        // false thus proves that reading went on past the bad entry, even when that entry came
        // first.
        EXPECT_EQ(settings.Ads.VideoReady, !readable);
    }
}

TEST(DeviceAds, ABannerHasItsHeightOnceLoadedShownOrNot) {
    DeviceRig rig(R"({"Ads": {"BannerHeight": 168}})");
    NativeBridge& b = rig.Bridge();
    EXPECT_EQ(b.CallReturningInt("GetBannerHeight"), 0) << "no banner yet";
    EXPECT_TRUE(b.CallReturningBool("CreateBanner"));
    // The height depends on CreateBanner having succeeded, not on visibility, so a layout can
    // reserve the space before the banner appears.
    EXPECT_EQ(b.CallReturningInt("GetBannerHeight"), 168) << "loaded, not yet shown";
    b.Call("ShowBanner");
    EXPECT_TRUE(rig.device->Ads().IsBannerShown());
    b.Call("HideBanner");
    EXPECT_EQ(b.CallReturningInt("GetBannerHeight"), 168);

    rig.device->Settings().Ads.BannerReady = false;
    EXPECT_FALSE(b.CallReturningBool("CreateBanner"));
    // A failed CreateBanner also gives up the banner loaded earlier, so the height falls from 168
    // back to 0.
    EXPECT_EQ(b.CallReturningInt("GetBannerHeight"), 0);
    b.Call("ShowBanner");
    EXPECT_FALSE(rig.device->Ads().IsBannerShown()) << "a banner that failed to load never shows";
}

// Covers the rule that bridge trouble stays inside the bridge: the caller gets the default for the
// type it asked for and the cause goes to the log, but nothing is thrown.
TEST(DeviceBridge, UnknownMethodsAndFailingHandlersAnswerDefaults) {
    DeviceRig rig;
    LogCapture log;
    EXPECT_EQ(rig.Bridge().CallReturningString("NoSuchMethod", "x"), "");
    EXPECT_EQ(rig.Bridge().CallReturningInt("NoSuchMethod"), 0);
    EXPECT_FALSE(rig.Bridge().CallReturningBool("NoSuchMethod"));
    rig.Bridge().Call("NoSuchMethod");
    // The three calls that want an answer and the one that does not each log their own warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "native call NoSuchMethod: unknown method"), 4);

    // An answer of another type than asked for is logged and reads as the default: an int is
    // neither a text, a bool nor a double.
    EXPECT_EQ(rig.Bridge().CallReturningString("GetDeviceMemory"), "");
    EXPECT_FALSE(rig.Bridge().CallReturningBool("GetDeviceMemory"));
    EXPECT_EQ(rig.Bridge().CallReturningDouble("GetDeviceMemory"), 0.0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "native call GetDeviceMemory: the answer is not a"), 3);

    // Define adds a handler at run time, which lets a test raise an error from inside a native
    // call.
    rig.Bridge().Define("Throws", [](const Args&) -> Value { throw std::runtime_error("native crash"); });
    EXPECT_EQ(rig.Bridge().CallReturningInt("Throws"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "native call Throws failed: native crash"), 1);

    // A listener that throws costs that callback only.
    rig.Bridge().SetListener([&](const std::string& method, const std::string&) {
        if (method == "First") throw std::runtime_error("listener bug");
        rig.received.push_back({method, {}, 0, 0});
    });
    // Both callbacks wait for the same step, so an exception from the first must not stop delivery
    // of the second.
    rig.Bridge().Send("First", {});
    rig.Bridge().Send("Second", {});
    rig.app.Step();
    EXPECT_EQ(rig.Methods(), std::vector<std::string>{"Second"});
    EXPECT_EQ(log.Count(LogLevel::Error, "native callback First failed: listener bug"), 1);
}

TEST(DeviceQueries, AnswerFromSettingsAndKeepTheUniqueIdPerDataFolder) {
    DeviceRig rig(R"({"Info": {"MemoryMb": 2048, "ScreenHeight": 2400, "VersionName": "2.3.1", "VersionCode": 231,
                      "MultiWindow": 1, "StatusBarHeight": 24.5, "Model": "SimPhone Lite 1"},
                      "Attribution": {"Campaign": "Spring_UA", "AttributionId": "attr-1"}})");
    NativeBridge& b = rig.Bridge();
    EXPECT_EQ(b.CallReturningInt("GetDeviceMemory"), 2048);
    EXPECT_EQ(b.CallReturningInt("getScreenHeight"), 2400);
    EXPECT_EQ(b.CallReturningInt("GetSystemVersion"), 33) << "unset fields keep their defaults";
    EXPECT_EQ(b.CallReturningString("GetAppVersionName"), "2.3.1");
    EXPECT_EQ(b.CallReturningInt("GetAppVersionCode"), 231);
    // The file holds the number 1 but the answer has to be a bool, because an int read through
    // CallReturningBool would give false.
    EXPECT_TRUE(b.CallReturningBool("GetMultiWindowStyle"));
    EXPECT_DOUBLE_EQ(b.CallReturningDouble("GetStatusBarHeight"), 24.5);
    EXPECT_EQ(b.CallReturningString("GetDeviceInfo"), "SimPhone Lite 1");
    EXPECT_FALSE(b.CallReturningBool("IsPad"));
    EXPECT_EQ(b.CallReturningString("getCountry"), "US");
    EXPECT_EQ(b.CallReturningString("GetPlayerCampaignInformation"), "Spring_UA");
    EXPECT_EQ(b.CallReturningString("GetPlayerChannelInfomation"), "") << "an organic install's channel is not known";
    EXPECT_EQ(b.CallReturningString("GetAdjustId"), "attr-1");
    // Settings are read at the time of the query, so a change made now shows in the next answer.
    rig.device->Settings().Info.ScreenHeight = 0;
    EXPECT_EQ(b.CallReturningInt("getScreenHeight"), Screen::Height()) << "0 is the screen's own height";

    const std::string id = b.CallReturningString("getUniqueId");
    EXPECT_EQ(id.size(), 32u);
    // With the configured id cleared, the query falls back to the unique id instead of giving an
    // empty text.
    rig.device->Settings().Attribution.AttributionId.clear();
    EXPECT_EQ(b.CallReturningString("GetAdjustId"), id) << "without its own, the attribution id is the device's";
    // A second Device over the same folder must find the id that the first one left there, so the
    // id outlasts the object that made it.
    Device again(rig.app.DataDir());
    EXPECT_EQ(again.Bridge().CallReturningString("getUniqueId"), id);
    // Another folder stands for another installation and must get an id of its own.
    testkit::TempDir otherInstall;
    Device other(otherInstall.Path());
    EXPECT_NE(other.Bridge().CallReturningString("getUniqueId"), id);
}

TEST(DeviceQueries, TheSystemLanguageComesFromTheLocaleUnlessDeviceJsonNamesOne) {
    testkit::LocaleEnvironment environment;
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* reported;
    };
    // The first value wins over the third. An empty first value counts as unset, which lets the
    // second win. The encoding after the dot and the modifier after "@" are cut off, so
    // "sr_RS.UTF-8@latin" reads as "sr_RS". C, POSIX and no setting at all give "en".
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "fr_FR"},      {nullptr, nullptr, "sr_RS.UTF-8@latin", "sr_RS"},
        {"zh_TW.UTF-8", nullptr, "fr_FR.UTF-8", "zh_TW"}, {"", "ja_JP.UTF-8", "fr_FR", "ja_JP"},
        {nullptr, nullptr, "C.UTF-8", "en"},              {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        // The variables are set before the rig is built, so the result holds whether the locale is
        // read at construction or at the query.
        testkit::LocaleEnvironment::Set(c.all, c.messages, c.lang);
        DeviceRig rig;
        EXPECT_EQ(rig.Bridge().CallReturningString("GetLanguage"), c.reported)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
    // The locale says French while device.json names Korean, so the answer shows which one wins.
    // The configured text is given back as written, hyphen included.
    testkit::LocaleEnvironment::Set(nullptr, nullptr, "fr_FR.UTF-8");
    DeviceRig scripted(R"({"Info": {"Language": "ko-KR"}})");
    EXPECT_EQ(scripted.Bridge().CallReturningString("GetLanguage"), "ko-KR");
}

TEST(DeviceRemoteConfig, SectionsAreReadFromTheDataFolderAndNoneByDefault) {
    // Without a remote config file a section reads as empty text, with no error for the caller to
    // handle.
    DeviceRig none;
    EXPECT_EQ(none.Bridge().CallReturningString("GetOnlineParam", "misc_config"), "");

    testkit::TempDir dir;
    // The two entries differ in kind: an object comes back as JSON text, while a string comes back
    // as its contents, without the outer quotes and escapes.
    WriteFile(dir / RemoteConfig::FileName, R"({"misc_config": {"lives": 5, "ads": [1, 2]}, "raw": "{\"a\":1}"})");
    Device device(dir.Path());
    // Both sides are parsed first, so spacing in the returned text does not matter.
    EXPECT_EQ(JsonParse(device.Bridge().CallReturningString("GetOnlineParam", "misc_config")).Value,
              JsonParse(R"({"lives": 5, "ads": [1, 2]})").Value);
    EXPECT_EQ(device.Bridge().CallReturningString("GetOnlineParam", "raw"), R"({"a":1})");
    EXPECT_EQ(device.Bridge().CallReturningString("GetOnlineParam", "absent"), "");

    WriteFile(dir / RemoteConfig::FileName, "[broken");
    LogCapture log;
    // The new file counts only after Reload. When it cannot be read, the sections loaded before
    // are dropped and not kept, so misc_config then reads as empty.
    device.Remote().Reload();
    EXPECT_EQ(log.Count(LogLevel::Warning, "remote config"), 1);
    EXPECT_EQ(device.Bridge().CallReturningString("GetOnlineParam", "misc_config"), "");
}

TEST(DeviceServices, LoginPauseAndActsThatAreOnlyLogged) {
    DeviceRig rig(R"({"Login": {"Succeed": false, "FailReason": "no network", "DelaySeconds": 0.5}})");
    rig.Bridge().Call("FbLogin");
    // 0.6 seconds pass the 0.5 second login delay. Success and failure use the same callback and
    // are told apart by the success field.
    rig.app.StepSeconds(0.6);
    ASSERT_EQ(rig.Methods(), std::vector<std::string>{"OnFbLogin"});
    Json failed = JsonParse(rig.received[0].payload).Value;
    EXPECT_EQ(failed["success"], false);
    EXPECT_EQ(failed["error"], "no network");
    rig.device->Settings().Login.Succeed = true;
    rig.Bridge().Call("FbLogin");
    rig.app.StepSeconds(0.6);
    ASSERT_EQ(rig.received.size(), 2u);
    EXPECT_EQ(JsonParse(rig.received[1].payload).Value["userId"], "sim-user-1");

    // Cleared so that the next comparison sees only the pause and resume callbacks.
    rig.received.clear();
    rig.app.App().SetPaused(true);
    rig.app.App().SetPaused(false);
    // The pause callbacks are queued like the others. Both changes happen before the step, yet
    // both are reported, in order, and do not cancel each other out.
    EXPECT_TRUE(rig.received.empty());
    rig.app.Step();
    EXPECT_EQ(rig.Methods(), (std::vector<std::string>{"OnGamePause", "OnGameResume"}));

    EXPECT_EQ(rig.Bridge().CallReturningInt("isLogined"), 1) << "the last login succeeded";
    // Logging out needs no step, unlike logging in: the query right after it already answers 0.
    rig.Bridge().Call("FbLogout");
    EXPECT_EQ(rig.Bridge().CallReturningInt("isLogined"), 0) << "logged out at once";

    LogCapture log;
    // With OpenLinks off, an address is logged instead of being handed to the system, so running
    // the test opens no browser or mail program.
    rig.device->Settings().Links.OpenLinks = false;
    rig.Bridge().Call("on_Rate");
    rig.Bridge().Call("onSendMail");
    EXPECT_TRUE(log.Contains("link https://play.google.com/store/apps/details?id=com.trayfall.game (not opened"));
    EXPECT_TRUE(log.Contains("link mailto:support@trayfall.game (not opened"));
    EXPECT_FALSE(rig.app.App().QuitRequested());
    rig.Bridge().Call("on_Exit");
    EXPECT_TRUE(rig.app.App().QuitRequested());
}

TEST(DeviceLinks, RatingMailAndPagesLeadToTheAddressesOfTheSettingsAndAreLogged) {
    DeviceRig rig(R"({"Links": {"RatePage": "https://store.test/rate", "SupportMail": "help@game.test", "OpenLinks": false}})");
    struct Case {
        // Bridge calls give nothing back, so their rows return false to fit the shared check. The
        // OpenLink rows pass on its own answer, which is false when no link was opened.
        std::function<bool()> act;
        std::string logged;
    };
    const Case cases[] = {
        {[&] { rig.Bridge().Call("on_Rate"); return false; }, "device: link https://store.test/rate (not opened"},
        {[&] { rig.Bridge().Call("onSendMail"); return false; }, "device: link mailto:help@game.test (not opened"},
        {[&] { return rig.device->OpenLink("https://pages.test/privacy"); }, "device: link https://pages.test/privacy (not opened"},
        {[&] { return rig.device->OpenLink(""); }, "device: no address to open"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message from one row from satisfying the next.
        LogCapture log;
        EXPECT_FALSE(c.act()) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        // Leaving a link unopened is what the settings ask for, and a missing address is an
        // ordinary case too, so neither may be logged as a warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.logged;
    }
    rig.device->Settings().Links.SupportMail.clear();
    LogCapture log;
    // The emptiness check must look at the address itself: once the mailto prefix is added, the
    // text is no longer empty and would pass for a link.
    rig.Bridge().Call("onSendMail");
    EXPECT_TRUE(log.Contains("device: no address to open")) << "an empty mail address is not a link";
}

}  // namespace
}  // namespace engine
