/*
 * Checks PrefsStore, a typed key-value store kept in an SQLite file, from plain reads and writes
 * to crashes and damaged files. Setters change the values in memory, Save or a clean close brings
 * them to prefs.db, and prefs.db.backup holds a copy that follows less often. Most tests write
 * through one store and then open another on the same folder to see what really reached the disk.
 * Crashes are played by child processes that exit without destructors or are killed. Damage is
 * written straight into the files, and Recovery, the log and the files set aside show how the
 * store coped.
 */
#include "engine/storage/PrefsStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/FileSizeLimit.h"
#include "tests/testkit/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Copies set aside from the backup are named "prefs.db.backup.corrupt-", so this prefix does not
// count them.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) found.push_back(entry.path());
    return found;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process. The body ends with _exit so no destructor runs, as in a crash;
// returning is reported as a failure.
template <typename Body>
void InDyingChild(Body body) {
    // The child inherits the stores already open in the parent. Leaving by _exit keeps their
    // destructors from running there, which would save the parent's pending values.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A failed ASSERT leaves this helper only. The calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// One key and what each getter must return for it. The values -7, -7.5 and "dflt" are the
// fallbacks passed in, so they stand for a key that is missing or holds another type.
struct TypedValue {
    const char* key;
    int asInt;  // what GetInt(key, -7) must give; likewise below
    float asFloat;
    std::string asString;
    bool present;
};

void ExpectValues(const PrefsStore& store, const std::vector<TypedValue>& table) {
    for (const auto& v : table) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(store.HasKey(v.key), v.present);
        EXPECT_EQ(store.GetInt(v.key, -7), v.asInt);
        const float f = store.GetFloat(v.key, -7.5f);
        // NaN is unequal to itself, so EXPECT_EQ could never pass for it.
        if (std::isnan(v.asFloat)) EXPECT_TRUE(std::isnan(f));
        else EXPECT_EQ(f, v.asFloat);
        EXPECT_EQ(store.GetString(v.key, "dflt"), v.asString);
    }
}

TEST(PrefsStoreTest, TypedValuesReadAsTheirTypeOnlyAndSurviveReopening) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The length of 13 keeps the NUL and the two bytes after it that are not valid UTF-8. The
    // store must return strings byte for byte.
    const std::string binary("nul\0inside \xff\xfe", 13);
    // Reading never converts: "int" holds 42, yet GetFloat falls back to -7.5 instead of giving
    // 42.0. An empty key is a valid key, and a key that looks like SQL is plain data.
    const std::vector<TypedValue> table = {
        {"int", 42, -7.5f, "dflt", true},
        {"int.min", INT_MIN, -7.5f, "dflt", true},
        {"int.max", INT_MAX, -7.5f, "dflt", true},
        {"float", -7, 3.25f, "dflt", true},
        {"float.tiny", -7, 1e-38f, "dflt", true},
        {"float.inf", -7, -inf, "dflt", true},
        {"float.nan", -7, nan, "dflt", true},
        {"string", -7, -7.5f, "héllo wörld", true},
        {"string.empty", -7, -7.5f, "", true},
        {"string.binary", -7, -7.5f, binary, true},
        {"'; DROP TABLE prefs; --", 1, -7.5f, "dflt", true},
        {"", 5, -7.5f, "dflt", true},
        {"retyped", -7, -7.5f, "now a string", true},
        {"deleted", -7, -7.5f, "dflt", false},
        {"missing", -7, -7.5f, "dflt", false},
    };
    {
        PrefsStore store(folder);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("int", 42);
        store.SetInt("int.min", INT_MIN);
        store.SetInt("int.max", INT_MAX);
        store.SetFloat("float", 3.25f);
        store.SetFloat("float.tiny", 1e-38f);
        store.SetFloat("float.inf", -inf);
        store.SetFloat("float.nan", nan);
        store.SetString("string", "héllo wörld");
        store.SetString("string.empty", "");
        store.SetString("string.binary", binary);
        store.SetInt("'; DROP TABLE prefs; --", 1);
        store.SetInt("", 5);
        store.SetInt("retyped", 9);
        store.SetString("retyped", "now a string");
        store.SetInt("deleted", 1);
        // Saving here puts "deleted" on disk, so the later DeleteKey has to remove a stored row
        // and not just a pending value.
        ASSERT_TRUE(store.Save());
        store.DeleteKey("deleted");
        // The same table is checked before the second save and after reopening, so values in
        // memory and on disk must agree.
        ExpectValues(store, table);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PrefsStore reopened(folder);
    ExpectValues(reopened, table);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// An int of the last good copy in `dir`, read as the store would be restored from it; -1 when absent.
int CopiedInt(const fs::path& dir, const char* key) {
    // The copy is opened in a folder of its own, so that reading it cannot change the folder under
    // test.
    testkit::TempDir other;
    fs::copy_file(dir / "prefs.db.backup", other / "prefs.db");
    DataFolder otherFolder(other.Path());
    PrefsStore restored(otherFolder);
    return restored.GetInt(key, -1);
}

TEST(PrefsStoreTest, DeleteAllClearsTheFileOnlyAtSave) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    {
        PrefsStore store(folder);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("c", 3);
        InDyingChild([&] {
            // Unsaved: a crash now must leave the old values on disk.
            PrefsStore other(folder);
            // Exit code 0 means the file still has the old "a" and knows nothing of "c", although
            // the parent's store already shows the opposite.
            _exit(other.GetInt("a") == 1 && !other.HasKey("c") ? 0 : 1);
        });
        ASSERT_TRUE(store.Save());
        // The store is still open and was saved moments ago, yet the copy has changed: a save
        // after DeleteAll does not wait for the backup interval. Otherwise the deleted values
        // could come back in a restore.
        EXPECT_EQ(CopiedInt(dir.Path(), "a"), -1) << "the copy is cleared with the store";
        EXPECT_EQ(CopiedInt(dir.Path(), "c"), 3);
    }
    PrefsStore reopened(folder);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(PrefsStoreTest, UnsavedWritesAreVisibleAtOnceButDieWithTheProcess) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    InDyingChild([&] {
        PrefsStore store(folder);
        store.SetInt("saved", 1);
        if (!store.Save()) _exit(1);
        store.SetInt("saved", 2);
        store.SetInt("unsaved", 3);
        // Deletes a key whose saved value is 1 and whose pending value is 2. Neither the 2 nor the
        // deletion may reach the disk.
        store.DeleteKey("saved");
        _exit(!store.HasKey("saved") && store.GetInt("unsaved") == 3 ? 0 : 1);
    });
    {
        PrefsStore store(folder);
        // The value of the one completed save, untouched by the later changes.
        EXPECT_EQ(store.GetInt("saved"), 1);
        EXPECT_FALSE(store.HasKey("unsaved"));
        store.SetInt("closed", 4);  // a clean close saves
    }
    PrefsStore store(folder);
    EXPECT_EQ(store.GetInt("closed"), 4);
}

TEST(PrefsStoreTest, AWriteOfTheValueAlreadyHeldChangesNothingToSave) {
    testkit::TempDir dir;
    PrefsStore store{DataFolder(dir.Path())};
    store.SetInt("coins", 5);
    store.SetString("name", "ana");
    ASSERT_TRUE(store.Save());
    struct Case {
        const char* what;
        bool (*write)(PrefsStore&);
        bool changed;
    };
    // The rows run in order on one store and build on each other: coins goes from 5 to 6 to the
    // text "5". Moving a row changes what the later ones find, and the final checks below.
    const Case cases[] = {
        {"the same int", [](PrefsStore& s) { return s.SetInt("coins", 5); }, false},
        {"the same text", [](PrefsStore& s) { return s.SetString("name", "ana"); }, false},
        {"a missing key deleted", [](PrefsStore& s) { return s.DeleteKey("none"); }, false},
        {"another int", [](PrefsStore& s) { return s.SetInt("coins", 6); }, true},
        {"the int's text", [](PrefsStore& s) { return s.SetString("coins", "5"); }, true},
        {"a new key", [](PrefsStore& s) { return s.SetFloat("speed", 1.5f); }, true},
        {"a key deleted", [](PrefsStore& s) { return s.DeleteKey("name"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(store), c.changed);
        EXPECT_EQ(store.HasUnsaved(), c.changed);
        // Clears the pending state for the next row. With nothing to save it must still report
        // success.
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsaved());
    }
    // ValueText gives a value of any of the three types as text, and nothing for a key that is
    // gone.
    EXPECT_EQ(store.ValueText("coins"), std::optional<std::string>("5"));
    EXPECT_EQ(store.ValueText("speed"), std::optional<std::string>("1.5"));
    EXPECT_EQ(store.ValueText("name"), std::nullopt);
}

// A child saves rounds in a loop (round r writes r to every key, one Save per round) and
// reports each completed round; it is killed at random moments, including while it opens.
TEST(PrefsStoreTest, SigkillNeverCorruptsAndNeverLosesACompletedSave) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    // Many keys per round make a half-written save visible, as some would then hold the round
    // before.
    constexpr int kKeys = 50;
    constexpr int kKills = 40;
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("k" + std::to_string(i));
    // The fixed seed repeats the delays, though the moment each kill lands still depends on
    // scheduling.
    std::mt19937 random(20261230);
    // The highest round a child has reported through its pipe. Such a save was completed and may
    // never be lost.
    int lastReported = 0;
    int lastSeen = 0;  // k0 as this test last read it, where the next child starts counting

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            PrefsStore store(folder);
            // Going on from the stored round keeps the numbers rising from one child to the next,
            // so they can be compared across kills. The loop ends only by the kill or by an error
            // exit, which the signal check below turns into a failure.
            for (int round = store.GetInt("k0") + 1;; ++round) {
                for (const auto& key : keys) store.SetInt(key, round);
                if (!store.Save()) _exit(3);
                // Sent only after Save has succeeded, so a number in the pipe stands for a
                // completed save.
                if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(4);
            }
        }
        // The parent must give up its own write end. While it stayed open, the reading loop below
        // would never see the end of the pipe and would hang.
        close(pipeFds[1]);
        // Half the kills wait for one completed save so the rounds keep advancing.
        if (kill % 2 == 1) {
            // The read blocks until the child's first report. The other kills skip it and may
            // strike while the store is still being opened.
            int round = 0;
            if (read(pipeFds[0], &round, sizeof round) == sizeof round) lastReported = std::max(lastReported, round);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // Reports written before the kill stay in the pipe after the child's death, so the rest
        // are collected here before judging the file.
        int round = 0;
        while (read(pipeFds[0], &round, sizeof round) == sizeof round) lastReported = std::max(lastReported, round);
        close(pipeFds[0]);

        LogCapture log;
        PrefsStore store(folder);
        ASSERT_TRUE(store.IsOpen());
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
        const int stored = store.GetInt("k0", -1);
        if (stored == -1) {
            // Having no value at all is fine only as long as no child has reported a save.
            ASSERT_EQ(lastReported, 0) << "a reported save is missing";
            continue;
        }
        // The round being saved when the kill came may have committed before it was reported.
        EXPECT_GE(stored, std::max(lastReported, lastSeen));
        // At most one round can be committed without being reported. With 7 reported, the file may
        // hold 7 or 8. If the next child dies before its first report, lastSeen = 8 allows 8 or 9.
        EXPECT_LE(stored, std::max(lastReported, lastSeen) + 1);
        lastSeen = stored;
        // One Save is all or nothing, so the keys must agree on the round.
        for (const auto& key : keys) ASSERT_EQ(store.GetInt(key, -1), stored) << key << " is from another save";
    }
    // Each of the 20 odd kills waits for a completed save with a higher number than before, so the
    // count must reach at least 20. This guards against a run in which nothing was ever saved.
    EXPECT_GE(lastReported, kKills / 2);
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

// The bytes of a valid store file holding 300 values of 200 characters. The inner block closes the
// store first, which saves the values, so the file is complete when it is read.
std::string GoodStoreBytes() {
    testkit::TempDir dir;
    {
        DataFolder folder(dir.Path());
        PrefsStore store(folder);
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    return ReadText(dir / "prefs.db");
}

void MakeSqliteFile(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PrefsStoreTest, UnreadableStoreIsMovedAsideAndAFreshOneStarts) {
    const std::string good = GoodStoreBytes();
    // Large enough that cutting it in half removes content while the start of the file still looks
    // like a database.
    ASSERT_GT(good.size(), 40000u);
    struct Case {
        const char* name;
        std::string bytes;     // written as the store file, unless sql is set
        const char* sql;
        const char* cause;
    };
    // The first 16 bytes of an SQLite file identify it, so overwriting them alone makes it "not a
    // database". The SQL rows are sound databases whose tables do not fit, and setting
    // user_version does not make up for wrong columns.
    const Case cases[] = {
        {"empty", "", nullptr, "the file is empty"},
        {"garbage", std::string(5000, '\x5a'), nullptr, "file is not a database"},
        {"short garbage", "not a database", nullptr, "file is not a database"},
        {"truncated", good.substr(0, good.size() / 2), nullptr, "malformed"},
        {"header damaged", std::string(16, 'X') + good.substr(16), nullptr, "file is not a database"},
        {"other database", "", "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
         "wrong schema"},
        {"wrong columns", "", "CREATE TABLE prefs (name TEXT); PRAGMA user_version = 1;", "wrong schema"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        const fs::path file = dir / "prefs.db";
        if (c.sql) MakeSqliteFile(file, c.sql);
        else std::ofstream(file, std::ios::binary) << c.bytes;
        // Read back from disk because the SQL rows have no bytes of their own to compare with.
        const std::string original = ReadText(file);
        DataFolder folder(dir.Path());
        {
            LogCapture log;
            PrefsStore store(folder);
            ASSERT_TRUE(store.IsOpen());
            // This folder has no backup to restore from, so the store can only start over.
            EXPECT_EQ(store.Recovery(), PrefsRecovery::StartedOver);
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, "moved it aside"), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, c.cause), 1) << log.Lines().front().text;
            const auto copies = CorruptCopies(dir.Path());
            ASSERT_EQ(copies.size(), 1u);
            // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
            EXPECT_TRUE(ReadText(copies[0]) == original) << "the moved file must be left as it was";
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("fresh", 11);
            EXPECT_TRUE(store.Save());
        }
        LogCapture log;
        PrefsStore reopened(folder);
        EXPECT_EQ(reopened.GetInt("fresh"), 11);
        EXPECT_EQ(log.Lines().size(), 0u);
        // Still one: the recovery left a sound file, and opening it again sets nothing aside.
        EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);
    }
}

// A store holding a player's level and coins, closed cleanly, so its last good copy stands beside it.
void SaveAPlayer(const DataFolder& folder) {
    PrefsStore store(folder);
    store.SetInt("CurLevel", 57);
    store.SetInt("Coin", 1234);
    store.SetString("Name", "Robin");
    ASSERT_TRUE(store.Save());
}

TEST(PrefsStoreTest, ADamagedOrMissingStoreIsReplacedByItsLastGoodCopy) {
    const std::string good = GoodStoreBytes();
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: the file is gone
        const char* cause;
    };
    // The bytes replace prefs.db after a clean close, while the backup beside it stays intact. An
    // empty string leaves an empty file, whereas nullopt removes it.
    const Case cases[] = {
        {"empty", std::string(), "the file is empty"},
        {"garbage", std::string(5000, '\x5a'), "file is not a database"},
        {"another store's bytes cut short", good.substr(0, good.size() / 2), "malformed"},
        {"missing", std::nullopt, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        DataFolder folder(dir.Path());
        SaveAPlayer(folder);
        const fs::path file = dir / "prefs.db";
        ASSERT_TRUE(fs::exists(dir / "prefs.db.backup"));
        // Replaces the whole file, so nothing of the player's data is left in it and the values
        // read below must come from the backup.
        if (c.bytes) std::ofstream(file, std::ios::binary | std::ios::trunc) << *c.bytes;
        else fs::remove(file);
        {
            LogCapture log;
            PrefsStore store(folder);
            ASSERT_TRUE(store.IsOpen());
            // For the missing file, the backup is what tells a loss from a first start: a folder
            // with neither file reports None.
            EXPECT_EQ(store.Recovery(), PrefsRecovery::RestoredFromBackup);
            EXPECT_EQ(store.GetInt("CurLevel"), 57);
            EXPECT_EQ(store.GetInt("Coin"), 1234);
            EXPECT_EQ(store.GetString("Name"), "Robin");
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(LogLevel::Error, c.cause), 1) << log.Lines()[0].text;
            EXPECT_EQ(log.Count(LogLevel::Error, "restored the last good copy"), 1);
            const auto copies = CorruptCopies(dir.Path());
            // A missing file leaves nothing to set aside.
            ASSERT_EQ(copies.size(), c.bytes ? 1u : 0u) << "the damaged file is kept";
            if (c.bytes) {
                EXPECT_TRUE(ReadText(copies[0]) == *c.bytes);
            }
            // The restored store must take new values and save them, not just show the old ones.
            store.SetInt("Coin", 1300);
            EXPECT_TRUE(store.Save());
        }
        LogCapture log;
        PrefsStore reopened(folder);
        // The recovery is reported by the opening that made it and not again by the next one.
        EXPECT_EQ(reopened.Recovery(), PrefsRecovery::None);
        EXPECT_EQ(reopened.GetInt("Coin"), 1300);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(PrefsStoreTest, WithNoUsableCopyEitherBothAreKeptAsideAndAFreshStoreStarts) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    SaveAPlayer(folder);
    // Different fill letters tell the two files apart once they have been set aside.
    std::ofstream(dir / "prefs.db", std::ios::binary | std::ios::trunc) << std::string(3000, 'x');
    std::ofstream(dir / "prefs.db.backup", std::ios::binary | std::ios::trunc) << std::string(3000, 'y');
    LogCapture log;
    PrefsStore store(folder);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.Recovery(), PrefsRecovery::StartedOver);
    EXPECT_FALSE(store.HasKey("CurLevel"));
    EXPECT_EQ(log.Count(LogLevel::Error, "the last good copy"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "started a fresh store"), 1);
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 1u);
    int asideCopies = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db.backup.corrupt-", 0) == 0) {
            ++asideCopies;
            EXPECT_EQ(ReadText(entry.path()), std::string(3000, 'y'));
        }
    EXPECT_EQ(asideCopies, 1);
    EXPECT_TRUE(fs::exists(dir / "prefs.db.backup")) << "the fresh store has a copy of its own";
}

TEST(PrefsStoreTest, TheCopyFollowsAtCloseAndAfterASaveOnceTheIntervalHasPassed) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    // A clock that moves only when the test moves it. The lambda captures it by reference, so each
    // change reaches the store without any waiting.
    auto now = std::chrono::steady_clock::time_point{};
    const PrefsStore::Clock clock = [&now] { return now; };
    auto copied = [&](const char* key) { return CopiedInt(dir.Path(), key); };
    {
        PrefsStore store(folder, "prefs.db", clock);
        EXPECT_EQ(store.Recovery(), PrefsRecovery::None) << "a new player";
        ASSERT_TRUE(fs::exists(dir / "prefs.db.backup")) << "a store without a copy makes one when it opens";
        store.SetInt("CurLevel", 2);
        ASSERT_TRUE(store.Save());
        // One second short of the interval, counted from the copy made on opening at time zero.
        now += PrefsStore::BackupInterval - std::chrono::seconds(1);
        store.SetInt("CurLevel", 3);
        ASSERT_TRUE(store.Save());
        // The copy still dates from the opening, before CurLevel was first set, so the key is
        // absent.
        EXPECT_EQ(copied("CurLevel"), -1) << "no copy within the interval";
        // Now exactly one interval has passed, which is already enough for the next save to copy.
        now += std::chrono::seconds(1);
        store.SetInt("CurLevel", 4);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(copied("CurLevel"), 4);
        store.SetInt("CurLevel", 5);
        ASSERT_TRUE(store.Save());
        // The copy just made starts a new interval, so the 5 is saved to the store but not yet
        // copied.
        EXPECT_EQ(copied("CurLevel"), 4);
        // Left unsaved: closing must both save it and copy it, although the interval has not
        // passed.
        store.SetInt("CurLevel", 6);
    }
    EXPECT_EQ(copied("CurLevel"), 6) << "a clean close saves, then copies";
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find("-new"), std::string::npos) << entry.path() << " was left behind";
}

TEST(PrefsStoreTest, StoreThatCannotBeOpenedIsNotMovedAsideAndKeepsValuesInMemory) {
    testkit::TempDir dir;
    // A folder where the file should be makes opening fail without any sign of damaged content, so
    // nothing may be moved aside.
    fs::create_directory(dir / "prefs.db");
    DataFolder folder(dir.Path());
    LogCapture log;
    PrefsStore store(folder);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot open store"), 1);
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // The values can be read back in memory, but a save must not claim to have stored them.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(dir / "prefs.db"));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
}

TEST(PrefsStoreTest, DiskErrorOnSaveIsReportedAndALaterSaveRetries) {
    testkit::TempDir dir;
    DataFolder folder(dir.Path());
    const std::string big(1 << 20, 'b');
    {
        PrefsStore store(folder);
        store.SetInt("before", 1);
        ASSERT_TRUE(store.Save());
        // A new value and a deletion are pending together, so a save that fails halfway could show
        // up as either one on disk.
        store.SetString("big", big);
        store.DeleteKey("before");
        {
            LogCapture log;
            // The 1 MiB value cannot fit under 64 KiB. The limit ends with the block, before the
            // file is opened again and the save is retried.
            testing_support::FileSizeLimit limit(64 * 1024);
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(log.Count(LogLevel::Error, "saving"), 1);
        }
        // The failed save must keep the pending changes, as the retry below does not set them
        // again.
        EXPECT_EQ(store.GetString("big"), big);
        EXPECT_FALSE(store.HasKey("before"));
        {
            PrefsStore other(folder);
            EXPECT_EQ(other.GetInt("before"), 1) << "a failed save must change nothing on disk";
            EXPECT_FALSE(other.HasKey("big"));
        }
        EXPECT_TRUE(store.Save());
    }
    PrefsStore reopened(folder);
    EXPECT_EQ(reopened.GetString("big"), big);
    EXPECT_FALSE(reopened.HasKey("before"));
}

}  // namespace
}  // namespace engine
