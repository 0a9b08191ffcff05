// The adapter's frame: its start-up configuration, identity, server time, the frame tasks around
// operation tasks, the error hook and the cache files.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Coroutine.h"
#include "engine/crypto/Md5.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using engine::DateTime;
using Quillmark::QuillmarkSdk;

class AdapterInitTest : public AdapterFixture {
protected:
    AdapterInitTest() : AdapterFixture(false) {}
};

// Runs Init with no backend address configured and checks what it falls back to.
TEST_F(AdapterInitTest, InitConfiguresTheClientFromTheBackendAddress) {
    RecordingAdapter& a = StartAndInit();
    auto config = QuillmarkSdk::GetSDKConfig();
    ASSERT_TRUE(config);
    // The default port; it is filled in even though the host is empty, which is why the log line
    // below reads "::4523".
    EXPECT_EQ(config->port, 4523);
    EXPECT_EQ(config->projectId, "Marrowfield");
    EXPECT_EQ(config->platformId, 2);
    EXPECT_EQ(config->channelId, 1);
    EXPECT_EQ(config->version, "1.2.3");
    EXPECT_EQ(config->country, "de");
    EXPECT_EQ(config->language, "de");  // the country code, not a language
    EXPECT_EQ(config->userCategory, "A");
    EXPECT_EQ(config->origin, "default");
    EXPECT_EQ(config->campaign, "campaign_1");
    EXPECT_EQ(config->resVersion, "1.0.0");
    EXPECT_TRUE(a.Logged("E:没有配置后端地址"));
    const auto sdkLine = std::find_if(a.logs.begin(), a.logs.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the line open.
        return line.rfind("L:初始化SDK\n是否是测试服:False\n服务器地址::4523\n应用版本号:1.2.3\n", 0) == 0;
    });
    EXPECT_NE(sdkLine, a.logs.end());
    // Init creates the cache folder, so later cache writes find it in place.
    EXPECT_TRUE(std::filesystem::is_directory(app.DataDir() / "QuillmarkCache"));
}

TEST_F(AdapterInitTest, PlainHttpReachesOnlyThisMachine) {
    using Env = Define::InitData;
    struct Case {
        const char* url;
        // When present, this takes the place of the address above; when absent, the address
        // counts.
        std::optional<Env> environment;
        const char* requestUrl;
    };
    const Case cases[] = {
        {"https://backend.example.org", std::nullopt, "https://backend.example.org:4523/quillmarkServer/"},
        {"http://127.0.0.1:8123", std::nullopt, "http://127.0.0.1:8123/quillmarkServer/"},
        {"http://backend.example.org:80/any/path", std::nullopt, "https://backend.example.org:80/quillmarkServer/"},
        {"https://backend.example.org", Env{"test", "127.0.0.1", 8080, true}, "http://127.0.0.1:8080/quillmarkServer/"},
        {"https://backend.example.org", Env{"test", "10.0.0.5", 8080, true}, "https://10.0.0.5:8080/quillmarkServer/"},
        {"http://127.0.0.1:9", Env{"prod", "prod.example.org", 4523, false},
         "https://prod.example.org:4523/quillmarkServer/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Set before Init, which is what turns the address into the request URL.
        QuillmarkBase::SetBackendUrl(c.url);
        RecordingAdapter& a = Start();
        a.initData = c.environment;
        a.Init();
        EXPECT_EQ(QuillmarkSdk::GetSDKConfig()->requestUrl, c.requestUrl);
    }
}

TEST_F(AdapterInitTest, IdentityAndTeamLiveInThePreferencesStore) {
    RecordingAdapter& a = StartAndInit();
    EXPECT_FALSE(a.HasLogin());
    EXPECT_EQ(a.UserIdMD5(), "d41d8cd98f00b204e9800998ecf8427e");  // the digest of the empty text
    // Writes past the adapter, straight into the store, to show that the digest is not worked out
    // again on each call.
    game::LocalStore::SetRawString("Quillmark_UserId", "u-1");
    EXPECT_EQ(a.UserIdMD5(), "d41d8cd98f00b204e9800998ecf8427e");  // cached until the id is written
    // The setter writes the id and renews the digest; changing the id any other way leaves the old
    // digest in use.
    a.SetUserId("u-2");
    EXPECT_TRUE(a.HasLogin());
    EXPECT_EQ(a.UserIdMD5(), engine::Md5Hex("u-2"));
    a.SetTeamId("t1");
    a.SetTeamLogo("logo_3");
    a.SetTeamName("Owls");
    a.SetTeamBattleId("b1");
    a.SetTeamTreasureId("r1");
    // These keys name values already stored on players' devices, so a changed key would lose them.
    // The last one ends in "Key", unlike the others.
    for (auto [key, value] : {std::pair{"Quillmark_UserId", "u-2"}, {"Quillmark_TeamId", "t1"},
                              {"Quillmark_TeamLogo", "logo_3"}, {"Quillmark_TeamName", "Owls"},
                              {"Quillmark_TeamBattleId", "b1"}, {"Quillmark_TeamTreasureIdKey", "r1"}})
        EXPECT_EQ(game::LocalStore::GetRawString(key), value) << key;
    a.Logout();
    EXPECT_FALSE(a.HasLogin());
    // Logging out forgets the user but leaves the team values in the store.
    EXPECT_EQ(a.TeamId(), "t1");
}

TEST(ServerTimeTest, MillisecondsSince1970WithoutTimeZone) {
    EXPECT_EQ(QuillmarkBase::ServerTimeToDateTime(0), DateTime(1970, 1, 1));
    EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(DateTime(1970, 1, 1)), 0);
    // 1736337600 seconds are 20096.5 days, which gives noon on 8 January 2025.
    EXPECT_EQ(QuillmarkBase::ServerTimeToDateTime(1736337600000), DateTime(2025, 1, 8, 12, 0, 0));
    // A tick is 100 nanoseconds, so 10,000 make a millisecond. The result is cut toward zero:
    // -9999 ticks give 0, where rounding down would give -1, and -10001 ticks give -1.
    const std::pair<DateTime, std::int64_t> cases[] = {
        {DateTime(1970, 1, 1).AddTicks(9999), 0},    // below a millisecond
        {DateTime(1970, 1, 1).AddTicks(-9999), 0},   // toward zero before 1970 too
        {DateTime(1970, 1, 1).AddTicks(-10001), -1},
        {DateTime(1969, 12, 31, 23, 59, 59), -1000},
        {DateTime(2025, 1, 8, 12, 0, 0, engine::DateTimeKind::Local), 1736337600000},  // the kind is ignored
    };
    for (const auto& [date, ms] : cases) EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(date), ms) << date.ToString();
}

// Frame tasks around operation tasks, driven as callers drive them: on a pooled runner.
class FrameTaskTest : public AdapterFixture {};

// Covers the two cases with nothing to wait for: a task that finished while it was being started,
// and an empty handle. Both must behave alike.
TEST_F(FrameTaskTest, ACompleteOrAbsentTaskShowsAndHidesInItsFirstStepAndEndsAFrameLater) {
    RecordingAdapter& a = StartAndInit();
    for (bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "absent" : "complete");
        a.calls.clear();
        engine::CoroutineHandle task = absent ? engine::CoroutineHandle() : a._startTask([]() -> engine::Coroutine { co_return; }());
        // Run carries out the first step at once, so the calls are recorded before any frame
        // passes.
        auto runner = game::Pool<game::CoroutineRunner>::Get()->Run(a._coroutineExcuteTask(task, true), false);
        // Read before the app steps, so it is the frame in which both calls must have happened.
        const std::string frame = std::to_string(engine::Time::FrameCount());
        EXPECT_EQ(a.calls, (std::vector<std::string>{"showWaiting(true)@" + frame, "showWaiting(false)@" + frame}));
        // The frame task still yields once after hiding the indicator, so a caller that waits on
        // it goes on in the next frame, not in this one.
        EXPECT_TRUE(runner->IsRunning());
        app.Step();
        EXPECT_FALSE(runner->IsRunning());
    }
}

TEST_F(FrameTaskTest, ALoginWithAStoredIdEndsAtOnceWithoutRequestOrHook) {
    RecordingAdapter& a = StartAndInit();
    a.SetUserId("u-1");
    engine::LogCapture capture;
    // A device login is only needed to get an id; with one stored there is nothing to do. Callers
    // can't rely on onLoginOver in this case.
    auto runner = game::Pool<game::CoroutineRunner>::Get()->Run(a.Login(Define::LoginType::Device, false), false);
    app.Step(3);
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "Serialize"), 0);
    // Looks for the bare name, so a call with either result would count.
    EXPECT_EQ(a.Count("onLoginOver"), 0);
}

TEST_F(FrameTaskTest, AFailingTaskEndsWithoutItsHookAndTheIndicatorIsHidden) {
    RecordingAdapter& a = StartAndInit();
    // Makes the operation raise while it fetches the device id, before a login can be sent.
    a.throwOnDeviceId = true;
    auto runner = game::Pool<game::CoroutineRunner>::Get()->Run(a.Login(Define::LoginType::Device, true), false);
    ASSERT_TRUE(StepUntil([&] { return !runner->IsRunning(); }));
    // A task that raises reports nothing, not even false, unlike a login that is refused.
    EXPECT_EQ(a.Count("onLoginOver"), 0);
    EXPECT_EQ(a.Count("showWaiting(true)"), 1);
    // The indicator was shown for this login; if the failure skipped the hiding, it would stay on
    // the screen.
    EXPECT_EQ(a.Count("showWaiting(false)"), 1);
    // The failed task let go of the login: the next one runs.
    a.throwOnDeviceId = false;
    a.Login(Define::LoginType::Device, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls.back(), "onLoginOver(true)");
    EXPECT_TRUE(a.HasLogin());
}

TEST_F(FrameTaskTest, ADroppedFrameTaskStillSendsAndCallsItsHook) {
    RecordingAdapter& a = StartAndInit();
    // The adapter still hands over its frame task, recorded as excuteCoroutine, but nobody runs
    // it. The operation must not depend on it: the frame task only watches.
    a.runFrameTasks = false;
    a.SaveDataWithCallback({game::IntDataField("CurLevel", 7)});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(a.calls, (std::vector<std::string>{"excuteCoroutine", "onLoginOver(true)", "onSaveDataOver(CurLevel,true)"}));
}

TEST_F(AdapterInitTest, AnErrorCodeIsLoggedWithTheOperation) {
    RecordingAdapter& a = StartAndInit();
    a._onHttpErr("QuillmarkSdk.UserSaveData", 2003);
    EXPECT_EQ(a.logs.back(), "E:执行QuillmarkSdk.UserSaveData返回错误码:2003");
    // With logging off the second error adds no line, so the last one is still that of code 2003.
    a.logging = false;
    a._onHttpErr("QuillmarkSdk.UserSaveData", 2004);
    EXPECT_EQ(a.logs.back(), "E:执行QuillmarkSdk.UserSaveData返回错误码:2003");
}

struct CacheRecord {
    int Level = 0;
    std::string Name;
};
// Has to stand at namespace scope after the type; it names the members that are read from JSON by
// the same names.
TRAYFALL_JSON_RECORD(CacheRecord, Level, Name)

class CacheFileTest : public AdapterInitTest {};

TEST_F(CacheFileTest, CacheFilesAreNamedWrittenWholeAndReadBack) {
    RecordingAdapter& a = StartAndInit();
    // The two parts are joined by an underscore. The kind can be an enum's name or its number, as
    // the caller chooses.
    EXPECT_EQ(a._cacheName("RankCache", game::EnumName(Define::RankType::Global)), "RankCache_Global");
    EXPECT_EQ(a._cacheName("EmailCache", std::to_string(static_cast<int>(Define::EmailType::TeamGiveLife))),
              "EmailCache_6");
    EXPECT_EQ(a._fileName2Path("RankCache_Global"), (app.DataDir() / "QuillmarkCache" / "RankCache_Global").string());
    // An empty name gives an empty path and not the folder itself, so it can't be taken for a
    // file.
    EXPECT_EQ(a._fileName2Path(""), "");
    EXPECT_EQ(a._readFile("EmailCache_6"), "");  // never written
    a._writeFile("EmailCache_6", R"({"Level":3,"Name":"Ann"})");
    a._writeFile("EmailCache_6", R"({"Level":4,"Name":"Bob"})");
    // The second write replaces the first entirely; nothing is appended.
    EXPECT_EQ(a._readFile("EmailCache_6"), R"({"Level":4,"Name":"Bob"})");
    std::string error;
    auto record = a._readCacheRecord<CacheRecord>("EmailCache_6", error);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Level, 4);
    EXPECT_EQ(record->Name, "Bob");
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(app.DataDir() / "QuillmarkCache"))
        ++files;
    // The same file was written twice, so one entry means that both writes cleaned up after
    // themselves.
    EXPECT_EQ(files, 1);
}

TEST_F(CacheFileTest, BadCacheFilesReadAsAbsent) {
    RecordingAdapter& a = StartAndInit();
    const std::string good = R"({"Level":4,"Name":"Bob"})";
    // Cutting five characters ends the text inside the name's value. The binary case gives its
    // length because it begins with a zero byte, at which a plain literal would end. The last case
    // is valid JSON of the wrong shape.
    const std::pair<const char*, std::string> cases[] = {
        {"broken JSON", "{\"Level\":4,"},
        {"cut off", good.substr(0, good.size() - 5)},
        {"binary", std::string("\x00\x9f\xff{\x01", 5)},
        {"not an object", "[1,2]"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(app.DataDir() / "QuillmarkCache" / "FameInfoCache", std::ios::binary) << text;
        std::string error;
        EXPECT_FALSE(a._readCacheRecord<CacheRecord>("FameInfoCache", error));
        EXPECT_FALSE(error.empty());
    }
    // Opens the file and writes nothing, which empties it. Unlike the damaged files above, this
    // one counts as no record yet.
    std::ofstream(app.DataDir() / "QuillmarkCache" / "FameInfoCache", std::ios::binary | std::ios::trunc);
    // Filled in beforehand to show that the reader clears the text and doesn't just leave it
    // alone.
    std::string error = "stale";
    EXPECT_FALSE(a._readCacheRecord<CacheRecord>("FameInfoCache", error));
    EXPECT_EQ(error, "");  // an empty file is no error
}

TEST_F(CacheFileTest, AFolderThatCannotBeWrittenIsLoggedAndNothingRaises) {
    RecordingAdapter& a = StartAndInit();
    // A file where the cache folder should be: nothing can be written into it.
    std::filesystem::remove_all(app.DataDir() / "QuillmarkCache");
    std::ofstream(app.DataDir() / "QuillmarkCache") << "x";
    // A cache is only a convenience, so a failed write must end in a log line and not in an
    // exception that reaches the caller.
    a._writeFile("TeamMsgCache", "{}");
    ASSERT_FALSE(a.logs.empty());
    EXPECT_EQ(a.logs.back().rfind("E:写文件发生错误，", 0), 0u) << a.logs.back();
    EXPECT_EQ(a._readFile("TeamMsgCache"), "");

    // A name that cannot be read as a file is logged and reads as empty.
    std::filesystem::remove(app.DataDir() / "QuillmarkCache");
    // A folder under the file's name: the path exists, so this is not the case of a file that was
    // not written yet, but it can't be read as text.
    std::filesystem::create_directories(app.DataDir() / "QuillmarkCache" / "TeamBattleCache");
    EXPECT_EQ(a._readFile("TeamBattleCache"), "");
    EXPECT_EQ(a.logs.back().rfind("E:读文件发生错误，", 0), 0u) << a.logs.back();
}

}  // namespace
}  // namespace adaptertest
