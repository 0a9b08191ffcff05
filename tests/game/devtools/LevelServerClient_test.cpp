// Level files to and from the level server: the client's downloads and uploads against the
// loopback level server, the catalogue's server refresh and uploads, the level sheet and the
// shipped-level check. Each case runs in a fresh working folder ("./Levels", "./Configs").
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "game/core/GameLog.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerLevelProgress.h"
#include "game/devtools/LevelIconChecker.h"
#include "game/devtools/OnlineLevelClient.h"
#include "game/level/ConfigCipher.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"
#include "game/ui/UIRoot.h"
#include "server/levels/LevelServer.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/game/devtools/DevNotices.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TempDir.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
using game::LevelConfigMgr;
using game::LevelPtr;
using game::OnlineLevelClient;

// Runs the online level client, the level manager and the icon checker end to end, with real HTTP
// on loopback where the network matters and an in-process server where timing matters. The fixture
// moves the process into a temporary folder, so relative paths such as "Levels" and "Configs" land
// there, and points the client at a running server. Level texts are built as JSON, encrypted under
// the level id and placed in the assets (built-in), under "server" (online) or under "Levels"
// (local). Coroutines are stepped frame by frame until they end, then files, log lines, notices
// and request counts are compared.
std::string LevelJson(int id, int duration, int itemCount = 3, const std::string& item = "family_cup_blue",
                      const std::string& target = "family_apple_red") {
    return "{\"Ver\":\"1.0.0\",\"Id\":" + std::to_string(id) + ",\"Duration\":" + std::to_string(duration) +
           ",\"Hard\":1,\"Ratio\":2,\"Fail\":3,\"Items\":[{\"Name\":\"" + item + "\",\"Num\":" + std::to_string(itemCount) +
           "}],\"Targets\":[{\"Name\":\"" + target + "\",\"Num\":6}]}";
}
std::string Encrypted(const std::string& json, const std::string& password) {
    return game::ConfigCipher::EncryptText(json, password).Bytes;
}
// The password is the level id in decimal, without the variant: "5.bytes" and "5_1.bytes" are both
// encrypted with "5".
std::string Encrypted(const std::string& json, int id) { return Encrypted(json, std::to_string(id)); }

// A server that answers every request with one status and body.
class FixedReplyServer {
public:
    // Status and body are captured by value, since the handler runs later on the server's thread.
    // The port is bound before that thread starts, so port_ is written once and Url() is ready
    // when the constructor returns.
    FixedReplyServer(int status, std::string body) {
        http_.Get(R"(/(.*))", [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/octet-stream");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        // The constructor then spins until the listen loop runs, so that neither a request nor
        // stop() can come ahead of it.
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::yield();
    }
    ~FixedReplyServer() {
        // stop() makes listen_after_bind return. Without it the join would wait forever, and a
        // std::thread destroyed while still joinable ends the process.
        http_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
};

class LevelServerClientTest : public homeviews::HomePopupsTest {
protected:
    LevelServerClientTest() {
        UseTexts({});
        fs::current_path(work.Path());
        game::GameLog::SetEnabled(true);
        game::PlayerLevelProgress::Install();
        OnlineLevelClient::Install();
        levels.Start();
        OnlineLevelClient::SetServer(levels.Url());
    }
    // This body runs before the members are destroyed, so the static address and pointers are
    // cleared while the server still exists, and the process has left the temporary folder before
    // that folder's owner goes.
    ~LevelServerClientTest() override {
        OnlineLevelClient::SetServer({});
        LevelConfigMgr::SetLevelServer(nullptr);
        LevelConfigMgr::SetProgressSource(nullptr);
        fs::current_path(previousDir);
    }
    void TearDown() override {}  // the cases log errors on purpose and check them themselves

    // Writes to the asset folder, not to "Levels" in the working folder, so a case can ship levels
    // and still expect the local folder to be empty.
    void ShipLevel(int id, int variant, const std::string& json) {
        testkit::WriteFile(assetDir.Path() / "Levels" / LevelConfigMgr::GetLevelFileName(id, variant, true), Encrypted(json, id));
    }
    // Runs a frame task to its end (the server answers on its own thread).
    void Run(engine::Coroutine routine) {
        // The ASSERT returns from this helper only: after a timeout the failure is recorded, but
        // the calling case goes on.
        engine::CoroutineHandle task = app.App().Coroutines().Start(nullptr, std::move(routine));
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return !task.IsRunning(); }));
    }
    // A missing folder sets ec and yields an end iterator, so the answer is an empty list instead
    // of an exception. The order of a directory listing is unspecified, hence the sort.
    std::vector<std::string> LocalLevelFiles() {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator("Levels", ec)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testkit::TempDir work;
    // Member initialisers run before the constructor's body, so this holds the folder from before
    // the change of working folder.
    fs::path previousDir = fs::current_path();
    // Declared after work because its root is built from that path; destruction in reverse order
    // also ends the server before the folder.
    server::LevelServer levels{{.Root = work.Path() / "server"}};
};

// The callback separates "asked and got nothing" from "never asked". A missing file, a 500 and an
// oversized body call back with nullopt, while a refused or empty address does not call back at
// all.
TEST_F(LevelServerClientTest, DownloadsGiveTheFileOrNoneAndLogWhy) {
    testkit::WriteFile(work.Path() / "server" / "12.bytes", "twelve");
    FixedReplyServer failing(500, "broken");
    // One byte over the limit, the smallest body that has to be refused.
    FixedReplyServer huge(200, std::string(OnlineLevelClient::MaxDownloadBytes + 1, 'x'));
    struct Case {
        const char* what;
        std::string base;
        std::string file;
        bool calledBack;
        std::optional<std::string> data;
        // Empty means no particular line is expected; in a row without a callback it means that
        // nothing may be logged.
        std::string log;
    };
    const Case cases[] = {
        {"found", levels.Url(), "12.bytes", true, "twelve", "获取在线关卡12.bytes成功，长度6"},
        {"missing", levels.Url(), "13.bytes", true, std::nullopt, "在线关卡13.bytes不存在"},
        {"server error", failing.Url(), "12.bytes", true, std::nullopt, "获取关卡12.bytes Http错误，code:500"},
        {"over 1 MiB", huge.Url(), "12.bytes", true, std::nullopt, "获取关卡12.bytes Http错误"},
        {"plain http elsewhere", "http://192.0.2.1:8080", "12.bytes", false, std::nullopt, "is refused"},
        {"no address", "", "12.bytes", false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        OnlineLevelClient::SetServer(c.base);
        logs.Clear();
        // Read anew for each row, because the earlier rows have already raised the loopback
        // server's counter.
        const int requests = levels.RequestCount();
        bool called = false;
        std::optional<std::string> data;
        Run(OnlineLevelClient::DownloadLevel(c.file, [&](std::optional<std::string> bytes) {
            called = true;
            data = std::move(bytes);
        }));
        EXPECT_EQ(called, c.calledBack) << c.what;
        EXPECT_EQ(data, c.data) << c.what;
        EXPECT_TRUE(c.log.empty() || logs.Contains(c.log)) << c.what;
        if (!c.calledBack) {
            EXPECT_EQ(levels.RequestCount(), requests) << c.what << ": no request";
            EXPECT_TRUE(!c.log.empty() || logs.Lines().empty()) << c.what;
        }
    }
}

TEST_F(LevelServerClientTest, UploadsReachTheServerThenTheNoticeShows) {
    ShipLevel(4, 0, LevelJson(4, 90));
    LevelPtr level = LevelConfigMgr::LoadLevel(4, 0);
    ASSERT_TRUE(level);
    // The level was loaded as variant 0 and is uploaded as variant 2, so the stored name
    // "4_2.bytes" must come from the argument.
    Run(LevelConfigMgr::UploadLevel(level.get(), 2));
    const std::string stored = testkit::ReadFile(work.Path() / "server" / "4_2.bytes");
    ASSERT_FALSE(stored.empty()) << "the form carried the level folder and the file";
    // Parsing with id 4 succeeds only if the upload was encrypted under that id, and Equals then
    // compares the content rather than the bytes.
    EXPECT_TRUE(LevelConfigMgr::ParseLevel(4, stored)->Equals(level.get()));
    EXPECT_TRUE(logs.Contains("上传成功"));
    EXPECT_TRUE(NoticeShown("当前关卡上传成功!"));

    for (int id : {1, 2, 3}) testkit::WriteFile(work.Path() / "Levels" / (std::to_string(id) + ".bytes"), Encrypted(LevelJson(id, 60), id));
    // Lies beside the levels but has another extension, so it must be neither sent nor counted.
    testkit::WriteFile(work.Path() / "Levels" / "notes.txt", "not a level");
    Run(LevelConfigMgr::UploadAllLevels());
    // Byte equality shows that the files go up as they are on disk, without being decoded and
    // encrypted again.
    for (int id : {1, 2, 3})
        EXPECT_EQ(testkit::ReadFile(work.Path() / "server" / (std::to_string(id) + ".bytes")),
                  testkit::ReadFile(work.Path() / "Levels" / (std::to_string(id) + ".bytes")));
    // One file from the single upload above plus the three from the folder; "notes.txt" would make
    // it five.
    EXPECT_EQ(levels.StoredCount(), 4);
    EXPECT_TRUE(NoticeShown("成功上传3个关卡!"));
}

// A level server that holds each upload for a few frames and counts how many are open at once.
class SlowServer : public game::ILevelServer {
public:
    engine::Coroutine DownloadLevel(std::string, DataCallback) override { co_return; }
    engine::Coroutine UploadLevel(std::string fileName, std::string) override {
        ++open;
        // The peak is taken right after the increment and before the first suspension, so
        // overlapping uploads are counted at their highest.
        most = std::max(most, open);
        // The suspensions keep the upload open while others may start. Without them the increment
        // and decrement would run in one go and the peak would stay at 1.
        for (int i = 0; i < 5; ++i) co_await engine::NextFrame();
        names.push_back(fileName);
        --open;
    }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    int open = 0, most = 0;
    std::vector<std::string> names, notices;
};

TEST_F(LevelServerClientTest, UploadingAllLevelsKeepsFourInFlightAndCountsAMissingFolderAsNone) {
    SlowServer slow;
    LevelConfigMgr::SetLevelServer(&slow);
    Run(LevelConfigMgr::UploadAllLevels());
    EXPECT_EQ(slow.notices, (std::vector<std::string>{"成功上传0个关卡!"})) << "no ./Levels: nothing to upload";

    // Nine files are more than two full batches of four, so places have to be freed and filled
    // again. The content "x" is no level, yet it is uploaded: nothing is parsed on the way.
    for (int id = 1; id <= 9; ++id) testkit::WriteFile(work.Path() / "Levels" / (std::to_string(id) + ".bytes"), "x");
    Run(LevelConfigMgr::UploadAllLevels());
    EXPECT_EQ(slow.names.size(), 9u);
    // Equality guards both sides: a higher peak breaks the cap, a lower one means the uploads are
    // not running side by side as they should.
    EXPECT_EQ(slow.most, LevelConfigMgr::MaxUploadsInFlight);
    EXPECT_EQ(slow.notices.back(), "成功上传9个关卡!");
}

// The durations tell where a level came from: 60 and 70 are the built-in variants 0 and 1, 99 is
// the server's variant 0, and 98 or 97 would be a refused copy getting through.
TEST_F(LevelServerClientTest, TheServerRefreshReplacesAVariantOnlyWithAPlayableCopy) {
    ShipLevel(5, 0, LevelJson(5, 60));
    ShipLevel(5, 1, LevelJson(5, 70));
    testkit::WriteFile(work.Path() / "server" / "5.bytes", Encrypted(LevelJson(5, 99), 5));
    struct Case {
        const char* what;
        std::string variant1;  // the server's copy of variant 1
    };
    // The last two rows are well encrypted and well formed, so only the item count can refuse
    // them. The -3 has the size of the accepted 3, which leaves its sign as the reason.
    const Case cases[] = {
        {"not a level", "garbage"},
        {"a count of 4", Encrypted(LevelJson(5, 98, 4), 5)},
        {"a count below 0", Encrypted(LevelJson(5, 97, -3), 5)},
    };
    // Without a variant the debug key is deleted, not set to 0, so that no forced choice is left
    // over from the previous load.
    auto load = [&](std::optional<int> variant) {
        if (variant) game::LocalStore::SetInt(game::PrefKey::DebugLevelVarient, *variant);
        else game::LocalStore::DeleteKey(game::PrefKey::DebugLevelVarient);
        // The start value 0 stands for a callback that never came, -1 for one with a null level;
        // neither equals a duration used here.
        std::pair<bool, int> got{false, 0};
        Run(LevelConfigMgr::LoadLevelAsync(game::LevelMode::Normal, 5, [&](bool fromServer, int, bool, LevelPtr level) {
            got = {fromServer, level ? level->Duration : -1};
        }));
        return got;
    };
    game::LocalStore::SetBool(game::PrefKey::UseServerLevel, true);
    for (const Case& c : cases) {
        testkit::WriteFile(work.Path() / "server" / "5_1.bytes", c.variant1);
        logs.Clear();
        EXPECT_EQ(load(std::nullopt), std::make_pair(true, 99)) << c.what << ": the server's variant 0 plays";
        EXPECT_EQ(load(1), std::make_pair(false, 70)) << c.what << ": the built-in variant 1 stays";
        // Two loads have run since the log was cleared, and at least two errors are expected from
        // them.
        EXPECT_GE(logs.Count(engine::LogLevel::Error), 2) << c.what << ": the refused copy is logged";
    }
    game::LocalStore::SetBool(game::PrefKey::UseServerLevel, false);
    const int requests = levels.RequestCount();
    // 60 and not 99: the copy used from the server a moment ago must not outlive the switch.
    EXPECT_EQ(load(std::nullopt), std::make_pair(false, 60));
    EXPECT_EQ(levels.RequestCount(), requests) << "switched off, the server is not asked";
}

TEST_F(LevelServerClientTest, TheLevelSheetRoundTripsAndSavesOnlyChangedRows) {
    ShipLevel(1, 0, LevelJson(1, 60));
    ShipLevel(1, 1, LevelJson(1, 65));
    ShipLevel(2, 0, LevelJson(2, 80));
    LevelConfigMgr::ExportLevelsSheet();
    const std::string sheet = testkit::ReadFile("Configs/Levels.csv");
    // Cutting at the carriage return leaves the header row alone.
    EXPECT_EQ(sheet.substr(0, sheet.find('\r')),
              "ID,Versioin,Difficulty,Duration,Assist,Ease,Targets_1_Type,Targets_1_Num,Items_1_Type,Items_1_Num");
    // The id cell joins level and variant, "1_1", while variant 0 has the bare id. From the JSON,
    // Hard 1 becomes the word "Hard", and Ratio 2 and Fail 3 fill Assist and Ease.
    EXPECT_NE(sheet.find("1_1,1.0.0,Hard,65,2,3,family_apple_red,6,family_cup_blue,3"), std::string::npos);

    LevelConfigMgr::ImportLevelsSheet();
    EXPECT_TRUE(LocalLevelFiles().empty()) << "an unchanged sheet saves nothing";

    // Replaces the first match only. If the text is not there, find gives npos and
    // std::string::replace throws, so a changed sheet format fails the case instead of importing
    // an unedited sheet.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    testkit::WriteFile("Configs/Levels.csv", replace(sheet, "1_1,1.0.0,Hard,65", "1_1,1.0.0,Hard,66"));
    LevelConfigMgr::ImportLevelsSheet();
    EXPECT_EQ(LocalLevelFiles(), (std::vector<std::string>{"1_1.bytes"}));
    // The shipped variant still says 65, so the locally saved file takes precedence when loading.
    EXPECT_EQ(LevelConfigMgr::LoadLevel(1, 1)->Duration, 66);
    // Without this, the saved 1_1 file would stay and show up in the next list of files.
    fs::remove_all("Levels");

    // Row 2 (level 1) changes, row 4 (level 2) has a duration that is no number.
    std::string bad = replace(replace(sheet, "1,1.0.0,Hard,60", "1,1.0.0,Hard,61"), "2,1.0.0,Hard,80", "2,1.0.0,Hard,eighty");
    // The edit for level 1 relies on the full "60": the row "1_1,1.0.0,Hard,65" also contains
    // "1,1.0.0,Hard,6" and differs only in the last digit.
    testkit::WriteFile("Configs/Levels.csv", bad);
    logs.Clear();
    EXPECT_THROW(LevelConfigMgr::ImportLevelsSheet(), std::runtime_error);
    // Rows count from 1 with the header included: header, level 1, its variant 1, then level 2 as
    // row 4.
    EXPECT_TRUE(logs.Contains("导出第4行时候出现错误，msg:the duration 'eighty' is not a whole number\n"));
    EXPECT_EQ(LocalLevelFiles(), (std::vector<std::string>{"1.bytes"})) << "the rows before the bad one stay saved";

    fs::remove_all("Levels");
    fs::remove("Configs/Levels.csv");
    // Unlike the bad cell, which throws, an unreadable sheet is logged and the import returns
    // normally.
    fs::create_directories("Configs/Levels.csv");  // there, but no file to read
    logs.Clear();
    LevelConfigMgr::ImportLevelsSheet();
    EXPECT_TRUE(logs.Contains("cannot read the sheet"));
    EXPECT_TRUE(LocalLevelFiles().empty());
}

TEST_F(LevelServerClientTest, TheLevelCheckReadsPrefixedFilesAndTestsEachNameOnce) {
    const fs::path folder = work.Path() / "shipped";
    // The id 12 has to be found between the prefix and the variant, since it is also the password
    // of the file.
    testkit::WriteFile(folder / "mb_12_2.bytes", Encrypted(LevelJson(12, 60, 3, "cup", "cup"), 12));
    testkit::WriteFile(folder / "13.bytes", Encrypted(LevelJson(13, 60, 3, "bowl", "cup"), 13));
    testkit::WriteFile(folder / "14.bytes", "not a level");
    testkit::WriteFile(folder / "15.bytes", Encrypted(LevelJson(15, 60, 3, "?", "!kitchen"), 15));  // random markers
    // Only "bowl" gets an icon, so the icon check has one name that passes and one that fails.
    registry->AllEntitySprites.push_back(game::SpriteInfo{{"bowl"}, "bowl"});
    registry->ListsChanged();
    // Files by name: 13.bytes, then mb_12_2.bytes; items before targets.
    EXPECT_EQ(game::LevelIconChecker::CollectNames(folder), (std::vector<std::string>{"bowl", "cup"}));

    // Only "bowl" has a look in the catalogue; the other has no model, is logged, and the check goes on.
    assets->RegisterBytes("Configs/Entity", Encrypted(R"({"List":[{"id":"bowl","Type":1,"Shape":"sphere","Color":"#80E080","Size":[0.8]}],"Tags":[]})", "Entity"));
    // Makes the counts below belong to this run alone, not to the CollectNames call above.
    logs.Clear();
    Run(game::LevelIconChecker::Run(folder));
    // "cup" stands in three places, as item and target of level 12 and as target of level 13, yet
    // it is reported once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "缺少图标：cup"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "缺少图标：bowl"), 0);
    EXPECT_TRUE(logs.Contains("检查图标完成：2"));
    EXPECT_TRUE(logs.Contains("14.bytes"));
    // Each name is logged with its zero-based position in the collected list, so "bowl" is 0 and
    // "cup" is 1.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "0 bowl"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "1 cup"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "检查模型失败：cup"), 1) << "the model that does not load";
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "检查模型失败：bowl"), 0);
}

}  // namespace
}  // namespace devtools
