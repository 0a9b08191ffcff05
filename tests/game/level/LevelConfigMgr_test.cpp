/*
 * Checks how level files are found, decrypted, limited, cached and chosen by failure count. The
 * fixture writes levels and settings into a temporary asset root and supplies an in-memory
 * progress store, since the choice of a variant both reads and updates stored counters. Control
 * usually runs from `LoadVariants`, which turns a level number into a file id and its parsed
 * variants, to `ChooseVariant`, which picks one of them. Results are cached, so a test that
 * rewrites files has to clear the cache or reset the singletons before loading again.
 */
#include "game/level/LevelConfigMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/level/ConfigCipher.h"
#include "game/level/InMemoryLevelProgress.h"
#include "game/level/LevelLimits.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Builds a level with one item row of 3 and one target row of 6. `fail` is the number of failures
// the variant tolerates before the next one takes over, with 0 meaning no end; `hard` is the
// number stored for the hardness.
std::string LevelText(int id, int fail = 0, int hard = 0, const std::string& target = "family_apple_red") {
    return "{\"Ver\":\"1.0.0\",\"Id\":" + std::to_string(id) + ",\"Duration\":120,\"Hard\":" + std::to_string(hard) +
           ",\"Fail\":" + std::to_string(fail) + ",\"Items\":[{\"Name\":\"family_cup_blue\",\"Num\":3}],\"Targets\":[{\"Name\":\"" +
           target + "\",\"Num\":6}]}";
}

class LevelCatalogTest : public ::testing::Test {
protected:
    LevelCatalogTest() {
        ResetSingletonsForTests();
        app_.App().AddSystem<engine::AssetManager>(app_.App().MainThread(), root_.Path());
        GameLog::SetEnabled(true);
        // Must follow the reset. The manager is handed the address of a member, so the destructor
        // withdraws it before `progress_` ceases to exist.
        LevelConfigMgr::SetProgressSource(&progress_);
    }
    ~LevelCatalogTest() override {
        LevelConfigMgr::SetProgressSource(nullptr);
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    void WriteFile(const fs::path& relative, const std::string& bytes) {
        const fs::path path = root_ / relative;
        // Lets callers name files in subfolders such as `Levels/` without preparing them. Binary
        // mode below keeps encrypted bytes free of newline translation.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Encrypted with `password` (the id's text unless given), as the content tool ships it.
    void WriteLevel(int id, int variant, const std::string& text, std::string password = "") {
        // An empty password stands for the default here, so a level cannot be written with a truly
        // empty one.
        if (password.empty()) password = std::to_string(id);
        WriteFile("Levels/" + LevelConfigMgr::GetLevelFileName(id, variant, true),
                  ConfigCipher::EncryptText(text, password).Bytes);
    }
    // Numbers above `repeat` are looked up in the repeat list, one line per number; `max` is the
    // highest level. Both files are written together because the list has no effect without the
    // settings.
    void WriteSettings(int repeat, int max, const std::string& repeatList) {
        WriteFile("level_config.json",
                  "{\"level_repeat\":" + std::to_string(repeat) + ",\"level_max\":" + std::to_string(max) + "}");
        WriteFile("repeat_level.txt", repeatList);
    }

    testkit::TempDir root_;
    testkit::TestApp app_;
    InMemoryLevelProgress progress_;
};

// Needs no fixture, since the name is computed from the arguments alone. Variant 0 and negative
// variants get no suffix, so the first file of level 12 is 12.bytes and the second 12_1.bytes.
TEST(LevelFileName, NamesVariantsAndExtension) {
    EXPECT_EQ(LevelConfigMgr::GetLevelFileName(12, 0, true), "12.bytes");
    EXPECT_EQ(LevelConfigMgr::GetLevelFileName(12, 2, false), "12_2");
    EXPECT_EQ(LevelConfigMgr::GetLevelFileName(12, 1, true), "12_1.bytes");
    EXPECT_EQ(LevelConfigMgr::GetLevelFileName(12, -1, false), "12");
}

TEST_F(LevelCatalogTest, LoadsEncryptedAndPlainLevelFiles) {
    WriteLevel(12, 0, LevelText(12, 2, 1));
    WriteFile("Levels/13.json", LevelText(13));  // shipped unencrypted: read as it stands
    LevelPtr level = LevelConfigMgr::LoadLevel(12, 0);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Id, 12);
    EXPECT_EQ(level->Fail, 2);
    EXPECT_EQ(level->Hard, LevelHardness::Hard);
    ASSERT_EQ(level->Targets.size(), 1u);
    EXPECT_EQ(level->Targets[0].Num, 6);
    ASSERT_TRUE(LevelConfigMgr::LoadLevel(13, 0));
    EXPECT_FALSE(LevelConfigMgr::LoadLevel(14, 0)) << "a missing file is no level";
}

TEST_F(LevelCatalogTest, UnreadableLevelFilesAreLoggedByIdAndGiveNoLevel) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Four ways to fail, one outcome: no level and a single error naming the id. The password is
    // the id's plain text, 7, so a file encrypted with 007 does not open. The last case gives its
    // length, 4 + 7 = 11 bytes, explicitly.
    const Case cases[] = {
        {"not JSON", ConfigCipher::EncryptText("{\"Id\":7,", "7").Bytes},
        {"not an object", ConfigCipher::EncryptText("[1,2,3]", "7").Bytes},
        {"encrypted with 007", ConfigCipher::EncryptText(LevelText(7), "007").Bytes},
        {"garbage bytes", std::string("\x01\x02\xFF\x80garbage", 11)},
    };
    for (const Case& c : cases) {
        LevelConfigMgr::ClearCache();
        WriteFile("Levels/7.bytes", c.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(LevelConfigMgr::LoadLevel(7, 0)) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "读取关卡7失败"), 1) << c.what;
    }
    // A level with missing or mistyped fields still loads: those fields keep their initial values.
    LevelConfigMgr::ClearCache();
    // A duration of the wrong type falls back to 0 and the absent item list to an empty one; the
    // negative count does not stop the load either.
    WriteLevel(7, 0, R"({"Id":7,"Duration":"long","Targets":[{"Name":"family_apple_red","Num":-3}]})");
    LevelPtr level = LevelConfigMgr::LoadLevel(7, 0);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Duration, 0);
    EXPECT_TRUE(level->Items.empty());
}

// A level built from rows of (name, count); targets first.
std::string LevelWithRows(int id, const std::vector<std::pair<std::string, long long>>& targets, int itemRows = 0) {
    // Counts come in as `long long` so that a case can hold values at the int limit. Each item row
    // adds 3 pieces, which matters for the total, and a comma precedes every row but the first to
    // keep the JSON valid.
    std::string text = "{\"Id\":" + std::to_string(id) + ",\"Duration\":60,\"Targets\":[";
    for (std::size_t i = 0; i < targets.size(); ++i)
        text += (i ? "," : "") + std::string("{\"Name\":\"") + targets[i].first + "\",\"Num\":" + std::to_string(targets[i].second) + "}";
    text += "],\"Items\":[";
    for (int i = 0; i < itemRows; ++i) text += (i ? "," : "") + std::string("{\"Name\":\"family_cup_blue\",\"Num\":3}");
    return text + "]}";
}

TEST_F(LevelCatalogTest, LevelsOutsideThePlayableLimitsAreRefusedByName) {
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        std::string text;
        const char* cause;  // empty: the level loads
    };
    // Rows and pieces are limited separately. 150 + 153 = 303 exceeds 300 although each row is
    // allowed. `MaxRows` items plus one target make 41 rows, one too many. The case at every limit
    // has 1 + 39 = 40 rows and 183 + 39 * 3 = 300 pieces. Two counts at the int limit are refused
    // at the first row, before a total could matter. Trailing spaces enlarge a file without making
    // it invalid JSON.
    const Case cases[] = {
        {"3,000 of one target", LevelWithRows(7, {{"family_apple_red", 3000}}), "Targets[0] has 3000 items"},
        {"two counts at the int limit", LevelWithRows(7, {{"family_apple_red", kIntMax}, {"family_cup_blue", kIntMax}}),
         "Targets[0] has 2147483647 items"},
        {"rows that add up past the limit", LevelWithRows(7, {{"family_apple_red", 150}, {"family_cup_blue", 153}}),
         "303 items in all (the limit is 300)"},
        {"too many rows", LevelWithRows(7, {{"family_apple_red", 3}}, LevelLimits::MaxRows), "41 rows"},
        {"a file too large", LevelWithRows(7, {{"family_apple_red", 3}}) + std::string(LevelLimits::MaxFileBytes, ' '),
         "bytes (the limit is 65536)"},
        {"at every limit", LevelWithRows(7, {{"family_apple_red", 183}}, LevelLimits::MaxRows - 1), ""},
        {"a negative count adds nothing", LevelWithRows(7, {{"family_apple_red", -3}, {"family_cup_blue", 300}}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelConfigMgr::ClearCache();
        WriteLevel(7, 0, c.text);
        engine::LogCapture log;
        const LevelPtr level = LevelConfigMgr::LoadLevel(7, 0);
        // An empty cause marks a case that must load, and then without a single log line.
        if (!*c.cause) {
            EXPECT_TRUE(level);
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        EXPECT_FALSE(level);
        // One line has to carry both the level's id and the cause, so the two counts below look at
        // the same message.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "读取关卡7失败"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.cause), 1) << log.Lines()[0].text;
    }
}

TEST_F(LevelCatalogTest, VariantsPastTheLimitAreNotPlayed) {
    // The bound is inclusive: 17 files are written, numbered 0 to 16, one more than the limit of
    // 16. Each tolerates one failure.
    for (int v = 0; v <= LevelLimits::MaxVariants; ++v) WriteLevel(8, v, LevelText(8, 1));
    int fileId = 0;
    engine::LogCapture log;
    const std::vector<LevelVariant> variants = LevelConfigMgr::LoadVariants(LevelMode::Normal, 8, fileId);
    EXPECT_EQ(variants.size(), static_cast<std::size_t>(LevelLimits::MaxVariants));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level 8 has more than 16 variants"), 1);

    // Failing on and on walks to the last variant played and stays there.
    progress_.SetLevelFailTimes(LevelMode::Normal, 1000);
    int index = -1;
    bool last = false;
    LevelConfigMgr::ChooseVariant(LevelMode::Normal, fileId, index, last, variants);
    EXPECT_EQ(index, LevelLimits::MaxVariants - 1);
    EXPECT_TRUE(last);
}

TEST_F(LevelCatalogTest, ParsedLevelsAreCachedUntilCleared) {
    WriteLevel(3, 0, LevelText(3));
    LevelPtr first = LevelConfigMgr::LoadLevel(3, 0);
    // With the file gone, a second load can succeed through the cache alone, and it returns the
    // very same object.
    fs::remove(root_ / "Levels/3.bytes");
    EXPECT_EQ(LevelConfigMgr::LoadLevel(3, 0), first) << "read from the cache, not decrypted again";
    LevelConfigMgr::ClearCache();
    EXPECT_FALSE(LevelConfigMgr::LoadLevel(3, 0));
}

TEST_F(LevelCatalogTest, RepeatListMapsNumbersBeyondLevelRepeat) {
    // The unreadable line abc and the blank line take no index, leaving 37,2 then 37,5 then 12.
    // The index is number - 1000 - 1: 1001 gives the first entry, 1003 the third, and 1004 lies
    // past the end. The second value of a line is the hardness.
    WriteSettings(1000, 5000, "abc\r\n37,2\r\n37,5\n\n12\n");
    WriteLevel(37, 0, LevelText(37, 0, 0, "family_ball_green"));
    WriteLevel(37, 1, LevelText(37, 0, 0, "family_ball_green"));
    WriteLevel(12, 0, LevelText(12));
    // 1001 gets a file of its own as well, so the results tell whether the repeat list was
    // followed (37) or ignored (1001).
    for (int n : {1000, 1001, 1004}) WriteLevel(n, 0, LevelText(n, 0, 1));

    ASSERT_TRUE(LevelConfigMgr::LookupRepeatEntry(1001));
    EXPECT_EQ(LevelConfigMgr::LookupRepeatEntry(1001)->LevelId, 37);
    EXPECT_EQ(LevelConfigMgr::GetLevelHardness(1001), LevelHardness::ExtremeHard);
    EXPECT_EQ(LevelConfigMgr::GetLevelHardness(1002), LevelHardness::Normal) << "hardness 5 reads as Normal";
    EXPECT_EQ(LevelConfigMgr::LookupRepeatEntry(1003)->LevelId, 12) << "the blank line takes no index";
    EXPECT_FALSE(LevelConfigMgr::LookupRepeatEntry(1000));
    EXPECT_FALSE(LevelConfigMgr::LookupRepeatEntry(1004)) << "past the list's end a number plays itself";
    EXPECT_EQ(LevelConfigMgr::GetLevelHardness(1000), LevelHardness::Hard) << "from the number's own file";
    EXPECT_EQ(LevelConfigMgr::GetLevelData(1001)->Id, 37);
    EXPECT_EQ(LevelConfigMgr::GetLevelMax(), 5000);

    int fileId = 0;
    // Two variants because level 37 has two files; the file id reported back is that of the level
    // actually read.
    EXPECT_EQ(LevelConfigMgr::LoadVariants(LevelMode::Normal, 1001, fileId).size(), 2u);
    EXPECT_EQ(fileId, 37);
    EXPECT_EQ(LevelConfigMgr::LoadVariants(LevelMode::Challenge, 1001, fileId).size(), 1u);
    EXPECT_EQ(fileId, 1001) << "challenge mode ignores the repeat list";
    EXPECT_EQ(LevelConfigMgr::GetLevelFileId(LevelMode::Challenge, 1001), 1001);
    EXPECT_EQ(LevelConfigMgr::GetLevelData(1001)->Id, 37) << "while GetLevelData follows it in every mode";
    EXPECT_EQ(LevelConfigMgr::LoadVariants(LevelMode::Normal, 1000, fileId).size(), 1u);
    EXPECT_EQ(fileId, 1000);
}

TEST_F(LevelCatalogTest, WithoutSettingsNothingIsRepeatedOrCapped) {
    WriteFile("repeat_level.txt", "5\n");
    WriteLevel(2, 0, LevelText(2));
    engine::LogCapture log;
    EXPECT_FALSE(LevelConfigMgr::LookupRepeatEntry(2));
    // The int maximum stands for no cap. Both calls need the settings, yet the missing file is
    // reported a single time.
    EXPECT_EQ(LevelConfigMgr::GetLevelMax(), std::numeric_limits<int>::max());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level_config"), 1) << "logged once";

    // The failed read is remembered as well, so the file written next is noticed after the cache
    // is cleared.
    LevelConfigMgr::ClearCache();
    WriteFile("level_config.json", "{\"level_repeat\":1,");
    EXPECT_FALSE(LevelConfigMgr::LookupRepeatEntry(2));
    EXPECT_GE(log.Count(engine::LogLevel::Error, "level_config unreadable"), 1);
}

struct VariantCase {
    const char* what;
    std::vector<int> fails;  // the `Fail` of each variant, in order
    // `variant` and `sum` are the stored progress before the choice: the variant reached and the
    // failures already used up by the variants before it. `failTimes` is the running total of
    // failures.
    int variant, failTimes, sum;
    int index;
    bool last;
    int storedVariant, storedSum;
};

TEST_F(LevelCatalogTest, ChooseVariantFollowsTheFailures) {
    // A variant is left once failTimes - sum exceeds its `Fail`, which is then added to the sum.
    // For {1, 1, 4} with 5 failures: 5 > 1 moves to variant 1 with sum 1, 4 > 1 moves to variant 2
    // with sum 2, and 3 does not exceed 4, so it stays. `last` turns true when the final variant
    // is exceeded too, as with 6 - 2 = 4 > 3. Stored variants that are too high are lowered to the
    // last one and written back; a negative one plays index 0 but stays stored.
    const VariantCase cases[] = {
        {"within the first threshold", {2, 3}, 0, 2, 0, 0, false, 0, 0},
        {"past it: the next variant", {2, 3}, 0, 3, 0, 1, false, 1, 2},
        {"within the second threshold", {2, 3}, 1, 5, 2, 1, false, 1, 2},
        {"past the last variant", {2, 3}, 1, 6, 2, 1, true, 1, 2},
        {"several at once", {1, 1, 4}, 0, 5, 0, 2, false, 2, 2},
        {"Fail 0 is never left", {0, 3}, 0, 100, 0, 0, false, 0, 0},
        {"stored variant beyond the level", {2, 3}, 4, 0, 2, 1, false, 1, 2},
        {"negative stored variant", {2, 3}, -2, 0, 0, 0, false, -2, 0},
        {"stored variant at the int limit", {2, 3}, std::numeric_limits<int>::max(), 0, 2, 1, false, 1, 2},
    };
    for (const VariantCase& c : cases) {
        // Drops the levels and settings kept from the previous case. The progress source is set
        // again afterwards, as in the fixture, and the old files go so that a shorter variant list
        // does not pick up leftovers.
        ResetSingletonsForTests();
        LevelConfigMgr::SetProgressSource(&progress_);
        fs::remove_all(root_ / "Levels");
        for (std::size_t v = 0; v < c.fails.size(); ++v) WriteLevel(9, static_cast<int>(v), LevelText(9, c.fails[v]));
        progress_.SetLevelVariant(LevelMode::Normal, c.variant);
        progress_.SetLevelVariantSum(LevelMode::Normal, c.sum);
        progress_.SetLevelFailTimes(LevelMode::Normal, c.failTimes);

        int fileId = 0;
        const std::vector<LevelVariant> variants = LevelConfigMgr::LoadVariants(LevelMode::Normal, 9, fileId);
        int index = -1;
        bool last = false;
        LevelVariant chosen = LevelConfigMgr::ChooseVariant(LevelMode::Normal, fileId, index, last, variants);
        ASSERT_TRUE(chosen.Level) << c.what;
        EXPECT_EQ(chosen.Level, variants[index].Level) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(progress_.GetLevelVariant(LevelMode::Normal), c.storedVariant) << c.what;
        EXPECT_EQ(progress_.GetLevelVariantSum(LevelMode::Normal), c.storedSum) << c.what;
    }
}

TEST_F(LevelCatalogTest, ChoosingWithoutLevelsGivesNone) {
    int fileId = 0;
    const std::vector<LevelVariant> variants = LevelConfigMgr::LoadVariants(LevelMode::Normal, 50, fileId);
    EXPECT_TRUE(variants.empty());
    // A stored variant of 2 has nothing to point at; the outputs must still be set, to index 0 and
    // not last.
    progress_.SetLevelVariant(LevelMode::Normal, 2);
    int index = -1;
    bool last = true;
    EXPECT_FALSE(LevelConfigMgr::ChooseVariant(LevelMode::Normal, fileId, index, last, variants).Level);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(last);
}

TEST_F(LevelCatalogTest, DebugVariantPicksTheHighestExistingAtOrBelowAndKeepsTheCounters) {
    WriteLevel(4, 0, LevelText(4, 1));
    WriteLevel(4, 1, LevelText(4, 1));
    int fileId = 0;
    const std::vector<LevelVariant> variants = LevelConfigMgr::LoadVariants(LevelMode::Normal, 4, fileId);
    struct Case {
        int stored, index;
        bool found;
    };
    // The search goes down from the stored number until a variant exists: 5 ends at 1, the int
    // maximum too. A negative start finds nothing and is returned unchanged.
    for (const Case& c : {Case{5, 1, true}, Case{0, 0, true}, Case{-3, -3, false},
                          Case{std::numeric_limits<int>::max(), 1, true}}) {
        int index = 99;
        EXPECT_EQ(LevelConfigMgr::ChooseDebugVariant(c.stored, index, variants).Level != nullptr, c.found) << c.stored;
        EXPECT_EQ(index, c.index) << c.stored;
    }
    int index = 99;
    // With an empty list the search runs down from 2 to -1, which is the index reported.
    EXPECT_FALSE(LevelConfigMgr::ChooseDebugVariant(2, index, {}).Level);
    EXPECT_EQ(index, -1);

    // With the developer's key stored, the variant is fixed whatever the failures say.
    progress_.SetDebugLevelVariant(0);
    // Ten failures would normally leave variant 0, which tolerates one, so getting it back shows
    // that the stored debug choice wins. The pointer comparison works because both loads share the
    // cached level.
    progress_.SetLevelFailTimes(LevelMode::Normal, 10);
    bool fromServer = true;
    bool last = true;
    LevelPtr level = LevelConfigMgr::LoadLevelVariant(LevelMode::Normal, 4, fromServer, index, last);
    EXPECT_EQ(level, variants[0].Level);
    EXPECT_FALSE(fromServer);
    EXPECT_EQ(progress_.GetLevelVariant(LevelMode::Normal), 0);
}

TEST_F(LevelCatalogTest, LoadLevelAsyncHandsTheChosenVariantToDone) {
    WriteLevel(6, 0, LevelText(6, 1));
    WriteLevel(6, 1, LevelText(6, 1, 2));
    // Failures are kept per mode, so they are set for the mode loaded below. With thresholds 1 and
    // 1, three failures use up variant 0 and exceed variant 1 as well (3 - 1 = 2 > 1), hence index
    // 1 and last.
    progress_.SetLevelFailTimes(LevelMode::Challenge, 3);
    int calls = 0;
    LevelPtr received;
    int receivedIndex = -1;
    bool receivedLast = false;
    app_.App().Coroutines().Start(nullptr, LevelConfigMgr::LoadLevelAsync(LevelMode::Challenge, 6,
        [&](bool fromServer, int index, bool last, LevelPtr level) {
            ++calls;
            EXPECT_FALSE(fromServer);
            receivedIndex = index;
            receivedLast = last;
            received = std::move(level);
        }));
    // The coroutine progresses with the application's steps. The callback writes to locals by
    // reference, so it has to finish before this test returns.
    app_.Step(2);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Hard, LevelHardness::ExtremeHard);
    EXPECT_EQ(receivedIndex, 1);
    EXPECT_TRUE(receivedLast);
}

TEST_F(LevelCatalogTest, ForEachLevelStopsAtTheFirstGapAndCollectsNames) {
    WriteLevel(1, 0, LevelText(1, 0, 0, "family_apple_red"));
    WriteLevel(1, 1, LevelText(1, 0, 0, "family_ball_green"));
    WriteLevel(2, 0, LevelText(2, 0, 0, "family_donut_pink"));
    // Level 3 is missing, so the walk ends after level 2 and this file is not visited.
    WriteLevel(4, 0, LevelText(4, 0, 0, "family_duck"));
    std::vector<std::pair<int, int>> visited;
    LevelConfigMgr::ForEachLevel([&](int id, int variant, const LevelData& level) {
        EXPECT_EQ(level.Id, id);
        visited.emplace_back(id, variant);
    });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}}));
    // family_ball_green occurs only in the second variant of level 1 and is left out with this
    // argument, family_duck lies behind the gap, and family_cup_blue is listed once although
    // several levels use it.
    EXPECT_EQ(LevelConfigMgr::CollectEntityNames(1),
              (std::vector<std::string>{"family_apple_red", "family_cup_blue", "family_donut_pink"}));
}

// Files in the working folder replace shipped content only in developer builds.
TEST_F(LevelCatalogTest, WorkingFolderOverridesOnlyInDeveloperBuilds) {
    WriteSettings(10, 20, "");
    WriteLevel(1, 0, LevelText(1, 0, 0));
    testkit::TempDir work;
    fs::create_directories(work / "Levels");
    // Each temporary stream is closed at the end of its statement, so the file is complete before
    // anything reads it. With `level_repeat` 1 here, number 2 falls into the repeat list; with the
    // shipped value of 10 it does not.
    std::ofstream(work / "level_config.json") << "{\"level_repeat\":1,\"level_max\":30}";
    std::ofstream(work / "repeat_level.txt") << "1,1\n";
    std::ofstream(work / "Levels/1.bytes", std::ios::binary) << ConfigCipher::EncryptText(LevelText(1, 0, 2), "1").Bytes;
    const fs::path previous = fs::current_path();
    fs::current_path(work.Path());
    // Files are looked up during these calls, so they must run while the working folder is
    // switched. The checks wait until it is restored, because a failing ASSERT returns at once and
    // would leave the process in a folder about to be deleted.
    const int levelMax = LevelConfigMgr::GetLevelMax();
    const LevelHardness hardness = LevelConfigMgr::GetLevelHardness(1);
    const std::optional<RepeatLevelEntry> entry = LevelConfigMgr::LookupRepeatEntry(2);
    fs::current_path(previous);
#ifdef TRAYFALL_DEV
    EXPECT_EQ(levelMax, 30);
    EXPECT_EQ(hardness, LevelHardness::ExtremeHard);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Hardness, LevelHardness::Hard);
#else
    EXPECT_EQ(levelMax, 20);
    EXPECT_EQ(hardness, LevelHardness::Normal);
    EXPECT_FALSE(entry);
#endif
}

}  // namespace
}  // namespace game
