/*
 * Tests the typed key-value store and its save folder: how values are encoded, when they reach the
 * disk, and what a launch writes. Most checks go through LocalStore's static functions, while
 * those about the disk open a second PrefsStore on the same folder to see what is really in the
 * file. When a write happens depends on StoreWriteSchedule: with it in the application, changes
 * wait for the end of the frame or the periodic write; without it, Save writes at once unless a
 * batch is open. Launch tests call OnLaunch repeatedly, since the first call fills in starting
 * values and later ones must preserve progress.
 */
#include "game/data/LocalStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefsStore.h"
#include "game/core/GameUtil.h"
#include "game/core/GameRandom.h"
#include "game/data/PlayerData.h"
#include "game/data/StoreWriteSchedule.h"
#include "tests/engine/storage/FileSizeLimit.h"
#include "tests/game/data/PlayerStateFixture.h"
#include "tests/testkit/LocaleEnvironment.h"
#include "tests/testkit/TempDir.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

class LocalStoreTest : public PlayerStateTest {};

TEST_F(LocalStoreTest, MissingValuesReadAsTheirDefaults) {
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::Coin));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Coin), 0);
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::InfinityLife), 0.0f);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasSigned));
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "");
    // A missing date is zero ticks, which is the first day of year 1, so callers can recognise
    // "not set" without asking HasKey.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SignTime).Ticks(), 0);
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SignTime).Year(), 1);
}

TEST_F(LocalStoreTest, EncodingsOfBoolsAndDates) {
    LocalStore::SetBool(PrefKey::HasSigned, true);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::HasSigned), 1);
    LocalStore::SetInt(PrefKey::HasRate, 5);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasRate)) << "any nonzero int is true";

    // A date is stored as its tick count in decimal text. The kind is not part of that text, so
    // only the ticks are compared after reading.
    for (DateTimeKind kind : {DateTimeKind::Local, DateTimeKind::Utc, DateTimeKind::Unspecified}) {
        DateTime written(2025, 3, 9, 23, 59, 58, 123, kind);
        LocalStore::SetDateTime(PrefKey::SignTime, written);
        EXPECT_EQ(LocalStore::GetString(PrefKey::SignTime), std::to_string(written.Ticks()));
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SignTime).Ticks(), written.Ticks());
    }
    // The whole text must be a valid count: "12abc" is not read as 12, and a negative number is
    // refused as well. Each of them falls back to zero ticks, like a missing date.
    for (const char* unreadable : {"yesterday", "12abc", "-5", ""}) {
        LocalStore::SetString(PrefKey::SignTime, unreadable);
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SignTime).Ticks(), 0) << unreadable;
    }
}

TEST_F(LocalStoreTest, ListsSplitAtTheSeparatorAndKeepEmptyTexts) {
    struct Case {
        const char* stored;
        std::vector<int> ints;
        std::vector<std::string> texts;
    };
    // An empty text is an empty list, not a list with one blank element, while a gap between
    // separators does count: "1,,3" has three elements. As ints, the gap and "x" become 0 and the
    // space before 4 is ignored; as texts, they are kept exactly.
    for (const Case& c : {Case{"1,,3", {1, 0, 3}, {"1", "", "3"}}, Case{"", {}, {}}, Case{"7", {7}, {"7"}},
                          Case{"x,-2, 4", {0, -2, 4}, {"x", "-2", " 4"}}}) {
        LocalStore::SetString(PrefKey::ChallengeRecords, c.stored);
        // The lists start with old content to show that reading replaces it instead of appending.
        std::vector<int> ints = {99};
        LocalStore::GetIntList(ints, PrefKey::ChallengeRecords);
        EXPECT_EQ(ints, c.ints) << c.stored;
        std::vector<std::string> texts = {"old"};
        LocalStore::GetStringList(texts, PrefKey::ChallengeRecords);
        EXPECT_EQ(texts, c.texts) << c.stored;
    }

    // Storing an empty list leaves the key present with an empty text; it does not delete the key.
    LocalStore::SetIntList({}, PrefKey::ChallengeRecords);
    EXPECT_TRUE(LocalStore::HasKey(PrefKey::ChallengeRecords));
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeRecords), "");
    LocalStore::SetIntList({2024, 5, -4}, PrefKey::ChallengeRecords);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeRecords), "2024,5,-4");

    // Floats use the short form, so 0.1 is not written with its binary rounding digits and 2.0
    // loses its fraction, yet reading gives back the same floats.
    LocalStore::SetFloatList({0.1f, 2.0f, -1.5f}, PrefKey::VideoAdAmountRecord);
    EXPECT_EQ(LocalStore::GetString(PrefKey::VideoAdAmountRecord), "0.1,2,-1.5");
    std::vector<float> floats;
    LocalStore::GetFloatList(floats, PrefKey::VideoAdAmountRecord);
    EXPECT_EQ(floats, (std::vector<float>{0.1f, 2.0f, -1.5f}));

    // Five billion does not fit in 32 bits, so narrowing on the way in or out would show here.
    LocalStore::SetLongList({5'000'000'000LL, -1}, PrefKey::TeamHelpRecords);
    std::vector<int64_t> longs;
    LocalStore::GetLongList(longs, PrefKey::TeamHelpRecords);
    EXPECT_EQ(longs, (std::vector<int64_t>{5'000'000'000LL, -1}));
}

TEST_F(LocalStoreTest, TextListElementsHoldingTheSeparatorSurviveAndPlainListsStayPlain) {
    std::vector<std::string> plain = {"17", "Player_ab12", ""};
    // The empty last element becomes a trailing separator, which reads back as an empty text.
    LocalStore::SetStringList(plain, PrefKey::RankFakeName);
    EXPECT_EQ(LocalStore::GetString(PrefKey::RankFakeName), "17,Player_ab12,") << "stored as before";

    // Plain joining would lose each of these. The comma in "Smith, Jo" would split the name, a
    // single empty text would look like an empty list, and "," followed by "" would be stored as
    // ",," and come back as three blanks. Texts that themselves contain brackets and quotes must
    // not be mistaken for an encoded list.
    for (const std::vector<std::string>& list : {std::vector<std::string>{"17", "Smith, Jo", "18", "\"[x]\""},
                                                 std::vector<std::string>{"[\"a\"]"}, std::vector<std::string>{""},
                                                 std::vector<std::string>{",", ""}}) {
        LocalStore::SetStringList(list, PrefKey::RankFakeName);
        std::vector<std::string> read;
        LocalStore::GetStringList(read, PrefKey::RankFakeName);
        EXPECT_EQ(read, list) << LocalStore::GetString(PrefKey::RankFakeName);
    }
}

TEST_F(LocalStoreTest, ValuesAreStoredUnderTheKeysExactSpellingAndReachTheDiskAtSave) {
    // The total and one late key pin the numbering: a key inserted or removed further up shifts
    // both.
    EXPECT_EQ(PrefKeyCount, 325);
    EXPECT_EQ(EnumName(static_cast<PrefKey>(322)), "FestvalDealHasPoped");
    struct Case {
        PrefKey key;
        const char* name;
    };
    // The enum names are the names in the save file, odd spellings included. Correcting one would
    // make existing players' values unreadable under the new name.
    const Case cases[] = {{PrefKey::LevelFailTImesNormal, "LevelFailTImesNormal"},
                          {PrefKey::LevelVarientNormal, "LevelVarientNormal"},
                          {PrefKey::ChannelInfomation, "ChannelInfomation"},
                          {PrefKey::AcceptPrivacyPolocy, "AcceptPrivacyPolocy"},
                          {PrefKey::GoldProtraitPrivilegeState, "GoldProtraitPrivilegeState"},
                          {PrefKey::MissionPersuitState, "MissionPersuitState"},
                          {PrefKey::EndLessTreasureState, "EndLessTreasureState"},
                          {PrefKey::BuildTicket, "BuildTicket"},
                          {PrefKey::OwedStartPopups, "OwedStartPopups"}};
    // Keys that the player data derives from a base key plus a level mode rely on these numbers.
    EXPECT_EQ(static_cast<int>(PrefKey::LevelVarientNormal), 67);
    EXPECT_EQ(static_cast<int>(PrefKey::LevelVarientSumNormal), 71);
    EXPECT_EQ(static_cast<int>(PrefKey::BuildTicket), 290);
    // Rising values from 1 to 9 give each key its own number, so two keys sharing a name would be
    // noticed.
    int value = 1;
    for (const Case& c : cases) LocalStore::SetInt(c.key, value++);
    LocalStore::Save();
    LocalStore::Close();

    // A separate store asked by literal name reads the file itself, so neither a cached value nor
    // the enum's own name conversion can hide a mismatch.
    engine::PrefsStore raw{engine::DataFolder(app.DataDir())};
    value = 1;
    for (const Case& c : cases) EXPECT_EQ(raw.GetInt(c.name), value++) << c.name;
}

// What another reader of the file finds there now.
int OnDisk(const std::filesystem::path& dir, PrefKey key) {
    engine::PrefsStore raw{engine::DataFolder(dir)};
    // A missing key answers -1, a value these tests do not store, so "absent" stays distinct from
    // a written 0. The store is opened anew on each call, so it sees the file as it is at that
    // moment.
    return raw.GetInt(EnumName(key), -1);
}

TEST_F(LocalStoreTest, InTheFrameLoopEachChangeOfProgressReachesTheDiskWithItsFrameInOneWrite) {
    // Adding this system switches the store from writing at once to writing with the frame.
    app.App().AddSystem<StoreWriteSchedule>();
    // Puts a 1 on disk first, so that the spend down to 0 below is a visible change there.
    LocalStore::SetInt(PrefKey::Coin, 1);
    app.Step();
    ASSERT_EQ(OnDisk(app.DataDir(), PrefKey::Coin), 1);

    struct Case {
        const char* what;
        void (*change)();
        PrefKey key;
        int value;
    };
    const Case cases[] = {
        {"a spend", [] { LocalStore::SetInt(PrefKey::Coin, 0); }, PrefKey::Coin, 0},
        {"a save asked for with a batch around it",
         [] {
             // The batch closes before the function returns, and Save was called inside it, but
             // with the schedule running neither may write before the frame ends.
             LocalStore::SaveBatch batch;
             LocalStore::SetInt(PrefKey::Life, 3);
             LocalStore::Save();
         },
         PrefKey::Life, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(OnDisk(app.DataDir(), c.key), c.value) << "not before the frame ends";
        // The request flag is what the schedule acts on at the end of the frame. Once the step is
        // over, nothing may be left unsaved.
        EXPECT_TRUE(LocalStore::WriteRequested());
        app.Step();
        EXPECT_EQ(OnDisk(app.DataDir(), c.key), c.value);
        EXPECT_FALSE(LocalStore::HasUnsaved());
    }

    // A play-time tick waits for the periodic write.
    LocalStore::SetFloat(PrefKey::GameTime, 12.0f);
    // Play time changes all the time, so it marks the store as unsaved without asking for a write.
    // Otherwise there would be a disk write in each frame.
    EXPECT_FALSE(LocalStore::WriteRequested());
    app.Step();
    EXPECT_TRUE(LocalStore::HasUnsaved());
    // The extra tenth of a second carries the steps safely past the period, whatever the rounding
    // of the frame times.
    app.StepSeconds(StoreWriteSchedule::PeriodicSeconds + 0.1);
    EXPECT_FALSE(LocalStore::HasUnsaved());
    engine::PrefsStore raw{engine::DataFolder(app.DataDir())};
    EXPECT_EQ(raw.GetFloat("GameTime"), 12.0f);
}

TEST_F(LocalStoreTest, LosingTheFocusOrGoingToTheBackgroundWritesAtOnce) {
    app.App().AddSystem<StoreWriteSchedule>();
    struct Case {
        const char* what;
        void (*leave)(engine::Application&);
    };
    const Case cases[] = {{"focus lost", [](engine::Application& a) { a.SetFocused(false); }},
                          {"paused", [](engine::Application& a) { a.SetPaused(true); }}};
    int coins = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A play-time change alone would wait for the periodic write. It is set here to show that
        // leaving the app flushes such values too.
        LocalStore::SetFloat(PrefKey::GameTime, static_cast<float>(coins));
        LocalStore::SetInt(PrefKey::Coin, ++coins);
        // No Step follows: a system may end an app in the background without giving it another
        // frame, so the write has to happen inside this call. The first round expects 11 coins on
        // disk, the second 12.
        c.leave(app.App());
        EXPECT_EQ(OnDisk(app.DataDir(), PrefKey::Coin), coins);
        EXPECT_FALSE(LocalStore::HasUnsaved()) << "the periodic values too";
    }
}

TEST_F(LocalStoreTest, WithoutTheFrameLoopASaveWritesAtOnceAndABatchWritesOnceAtItsEnd) {
    LocalStore::SetInt(PrefKey::Coin, 7);
    LocalStore::Save();
    EXPECT_EQ(OnDisk(app.DataDir(), PrefKey::Coin), 7);
    {
        // Only the end of the outermost batch writes. The end of the inner one and both Save calls
        // leave the 7 on disk.
        LocalStore::SaveBatch outer;
        LocalStore::SetInt(PrefKey::Coin, 8);
        {
            LocalStore::SaveBatch inner;
            LocalStore::Save();
        }
        LocalStore::Save();
        EXPECT_EQ(OnDisk(app.DataDir(), PrefKey::Coin), 7) << "held for the outer batch";
        // Changed after the last Save but still inside the batch, so the write at its end must
        // take the values as they are then, not as they were when Save was called.
        LocalStore::SetInt(PrefKey::Life, 2);
    }
    EXPECT_EQ(OnDisk(app.DataDir(), PrefKey::Coin), 8);
    EXPECT_EQ(OnDisk(app.DataDir(), PrefKey::Life), 2);
}

TEST_F(LocalStoreTest, SaveFolderFilesAndClearAll) {
    EXPECT_EQ(LocalStore::ReadFileText("pick_time_record.save"), "");
    // The bytes form can tell a missing file from an empty one; the text form gives an empty
    // string for a missing file.
    EXPECT_FALSE(LocalStore::ReadFileBytes("pick_time_record.save").has_value());
    EXPECT_TRUE(LocalStore::WriteFileText("pick_time_record.save", R"({"Records":[]})"));
    std::string path = LocalStore::GetSaveFilePath("pick_time_record.save");
    EXPECT_EQ(std::filesystem::path(path), app.DataDir() / "save" / "pick_time_record.save");
    EXPECT_EQ(LocalStore::ReadFileText("pick_time_record.save"), R"({"Records":[]})");

    // The nested folder makes sure that clearing removes the cache with its contents, not just an
    // empty directory.
    std::filesystem::create_directories(app.DataDir() / "QuillmarkCache" / "rank");
    LocalStore::OnLaunch();
    LocalStore::SetInt(PrefKey::Coin, 7);
    LocalStore::ClearAll();
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "QuillmarkCache"));
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "save"));
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::Coin));
    // With HasInit gone, the next OnLaunch counts as a first launch. That is why the coins below
    // are 1000 and not the 7 set before clearing.
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::HasInit));

    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Coin), 1000);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 1);
    // ClearAll removed the save folder itself, so the write has to create it before the file.
    EXPECT_TRUE(LocalStore::WriteFileText("pick_time_record.save", "again"));
    EXPECT_EQ(LocalStore::ReadFileText("pick_time_record.save"), "again") << "the save folder is made again";
}

TEST_F(LocalStoreTest, AFailedFileWriteKeepsTheOldFileShowsTheNoticeOnceAndTellsTheCaller) {
    std::vector<std::string> notices;
    // The handler refers to the local list, so it must be taken off again before this test
    // returns, which the last line does.
    GameUtil::SetNoticeHandler([&notices](std::string_view key, bool localize) {
        notices.push_back(std::string(key) + (localize ? ":localized" : ":plain"));
    });
    ASSERT_TRUE(LocalStore::WriteFileText("pick_time_record.save", "old"));
    const std::filesystem::path save = app.DataDir() / "save";
    {
        // The save folder made read-only, and (since the super-user writes there all the same) a
        // file-size limit that no write can pass: the store cannot write.
        std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // Limits files to 16 bytes against the 4096 written below. The inner scope ends the limit
        // before the later write that is expected to succeed.
        engine::testing_support::FileSizeLimit limit(16);
        EXPECT_FALSE(LocalStore::WriteFileText("pick_time_record.save", std::string(4096, 'n')));
    }
    // Write permission has to come back for the second write below, and for the folder's contents
    // to be deletable afterwards.
    std::filesystem::permissions(save, std::filesystem::perms::owner_all);
    EXPECT_EQ(LocalStore::ReadFileText("pick_time_record.save"), "old") << "the old file is intact";
    EXPECT_EQ(notices, std::vector<std::string>{"DeviceNoSpaceNotice:localized"});
    // A single entry means that just the old file is there: a failed write cleans up whatever it
    // had begun.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(save), {}), 1) << "no temporary is left";

    EXPECT_TRUE(LocalStore::WriteFileText("pick_time_record.save", "new")) << "writable again";
    EXPECT_EQ(LocalStore::ReadFileText("pick_time_record.save"), "new");
    // The successful write adds no notice, so the count is still the one from the failure.
    EXPECT_EQ(notices.size(), 1u);
    GameUtil::SetNoticeHandler({});
}

TEST_F(LocalStoreTest, FileNamesThatLeaveTheSaveFolderAreRefused) {
    testkit::TempDir outside;
    std::filesystem::create_directories(app.DataDir() / "save");
    // The link's name looks harmless and lies inside the save folder, but it leads outside. A
    // check of the text alone would accept it, so the path has to be resolved first.
    std::filesystem::create_directory_symlink(outside.Path(), app.DataDir() / "save" / "link");
    // Three ways out: a step to the parent, an absolute path and a link. Each is refused by the
    // path lookup, the write and the read alike.
    for (const std::string& name : {std::string("../escaped.save"), (outside / "abs.save").string(), std::string("link/x.save")}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(LocalStore::GetSaveFilePath(name), "");
        EXPECT_FALSE(LocalStore::WriteFileText(name, "x"));
        EXPECT_FALSE(LocalStore::ReadFileBytes(name).has_value());
        EXPECT_GE(log.Count(engine::LogLevel::Error, "leaves the save folder; refused"), 1);
    }
    // The parent step would have landed in the data folder; the other two names point into the
    // outside folder. Both places must stay untouched.
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "escaped.save"));
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

TEST_F(LocalStoreTest, FirstLaunchWritesTheStartingValues) {
    // Taken before the launch and compared for equality below, which works because the test clock
    // does not move by itself.
    DateTime now = DateTime::Now();
    LocalStore::OnLaunch();
    struct Case {
        PrefKey key;
        int value;
    };
    // Rounds completed start at -1, not 0, so code reading this counter cannot take a new player's
    // value for a count of zero.
    for (const Case& c : {Case{PrefKey::HasInit, 1}, Case{PrefKey::Coin, 1000}, Case{PrefKey::CurLevel, 1},
                          Case{PrefKey::BuildTicket, 1}, Case{PrefKey::Life, 5}, Case{PrefKey::Prop1, 3},
                          Case{PrefKey::Prop2, 3}, Case{PrefKey::Prop3, 3}, Case{PrefKey::Prop4, 3},
                          Case{PrefKey::PreProp1, 3}, Case{PrefKey::PreProp2, 3}, Case{PrefKey::RoundCompCnt, -1},
                          Case{PrefKey::OpenTimes, 1}, Case{PrefKey::ActiveDays, 1}, Case{PrefKey::SystemMemory, 4096}})
        EXPECT_EQ(LocalStore::GetInt(c.key), c.value) << EnumName(c.key);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::SystemMemoryUpload));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::AppInstallTime), now);
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LoginTime), now);
    // No timed life is given at the start. The key stays absent instead of being written as 0.
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::InfinityLife));
    EXPECT_EQ(ToText(calls.UserProperty("current_gold")), "1000");
    EXPECT_EQ(ToText(calls.UserProperty("memory")), "4096");
    EXPECT_EQ(ToText(calls.UserProperty("play_count")), "1");
    ASSERT_EQ(calls.onceProperties.size(), 1u);
    EXPECT_EQ(Texts(calls.onceProperties[0]),
              (std::vector<std::string>{"first_login_time=" + std::to_string(now.ToUnixSeconds()), "u_device_model="}));
    ASSERT_EQ(calls.EventCount("launch_custom"), 1);
    // The whole list is compared, order included. Level 1 and 5 lives appear in it, so the event
    // goes out after the starting values are written; the other "last" numbers are 0 because there
    // was no earlier run.
    EXPECT_EQ(Texts(calls.events[0].properties),
              (std::vector<std::string>{"level_id=1", "activity_day=1", "playgame_count=1", "distance_last_launch=0",
                                        "last_play_time=0", "last_play_level_count=0", "last_win_count=0",
                                        "last_failed_count=0", "last_life_count=5", "last_is_play_video=False",
                                        "last_is_play_interstial=False", "last_play_video_count=0",
                                        "last_play_interstial_count=0", "launch_mode=cold"}));
}

TEST_F(LocalStoreTest, LaterLaunchesOnlyCountTheLaunchAndNewDays) {
    app.Clock().SetLocalNow(DateTime(2026, 4, 2, 9, 0, 0));
    LocalStore::OnLaunch();
    LocalStore::SetInt(PrefKey::Coin, 40);
    LocalStore::SetInt(PrefKey::WinCountLogin, 3);
    // Play time is kept in seconds: 150 are 2.5 minutes, reported below as 2 whole minutes.
    LocalStore::SetFloat(PrefKey::GameTimeLogin, 150);

    app.Clock().SetLocalNow(DateTime(2026, 4, 2, 21, 30, 0));
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Coin), 40);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::OpenTimes), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ActiveDays), 1) << "same calendar day";
    // From 9:00 to 21:30 is 12.5 hours, and only the full hours count.
    EXPECT_EQ(LocalStore::HoursSinceLastLaunch, 12.0f);
    EXPECT_EQ(LocalStore::LastSessionPlayMinutes, 2.0f);
    // Index 6 is last_win_count in the launch event. The event has to be built before the per-run
    // counters are cleared, or it would report 0 instead of 3.
    EXPECT_EQ(ToText(calls.events.back().properties[6].second), "3") << "the previous run's wins, then reset";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinCountLogin), 0);
    EXPECT_EQ(calls.onceProperties.size(), 1u) << "first-run properties are set once";

    // Less than three hours after the previous launch, but past midnight: active days follow the
    // calendar date, not 24-hour spans.
    app.Clock().SetLocalNow(DateTime(2026, 4, 3, 0, 10, 0));
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ActiveDays), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::OpenTimes), 3);

    // Reports a launch without the counting that OnLaunch does. The flag decides the last
    // property, "hot" here and "cold" in the events OnLaunch sends.
    LocalStore::TrackLaunch(false);
    EXPECT_EQ(ToText(calls.events.back().properties.back().second), "hot");
}

TEST_F(LocalStoreTest, TheFirstLaunchTakesTheDeviceLanguageAndLaterLaunchesKeepIt) {
    testkit::LocaleEnvironment locale;
    locale.SetLang("ru_RU.UTF-8");
    // The device must exist before Init, because Init is where the language is picked from it.
    auto* device = app.App().AddSystem<engine::Device>(app.DataDir());
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurrentLanguage), static_cast<int>(LanguageId::Russian));
    LocalStore::OnLaunch();
    EXPECT_EQ(ToText(calls.UserProperty("language")), "Russian");

    // The next start, on a device switched to Japanese: the stored choice stays.
    locale.SetLang("ja_JP.UTF-8");
    device->ReloadSettings();
    // Confirms that the device really reports Japanese now, so the Russian found below can only
    // come from the store.
    ASSERT_EQ(GameUtil::GetSystemLanguageId(), LanguageId::Japanese);
    // Forgets what the first launch sent, so that a null property below means it was not sent
    // again.
    calls.userProperties.clear();
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurrentLanguage), static_cast<int>(LanguageId::Russian));
    EXPECT_TRUE(calls.UserProperty("language").IsNull()) << "sent at the first launch only";
}

// A source that answers every float draw with one value.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(float value) : value_(value) {}
    // The lower bound keeps integer draws inside their range and repeatable.
    int Range(int min, int) override { return min; }
    // The bounds are ignored, so a test has to choose a value that suits the caller's range.
    float Range(float, float) override { return value_; }

private:
    float value_;
};

TEST_F(LocalStoreTest, TotalStarsBelowTheLevelAreRaisedAtLaunch) {
    // The first launch sets the level to 1. It has to be over before level 50 is stored, or it
    // would overwrite it.
    LocalStore::OnLaunch();
    struct Case {
        float draw;
        int stars;
    };
    // The total becomes the level times the drawn factor: 50 * 1.8 = 90 and 50 * 2.3 = 115.
    for (const Case& c : {Case{1.8f, 90}, Case{2.3f, 115}}) {
        ScopedRandomSource random(std::make_shared<FixedRandom>(c.draw));
        LocalStore::SetInt(PrefKey::CurLevel, 50);
        // Back to 40 in each round, below the level of 50, since only then does a launch raise the
        // total.
        LocalStore::SetInt(PrefKey::TotalStar, 40);
        LocalStore::OnLaunch();
        EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalStar), c.stars) << c.draw;
        LocalStore::OnLaunch();
        EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalStar), c.stars) << "not below the level any more";
    }
}

TEST_F(LocalStoreTest, LaunchSetsDeviceDependentValuesOnce) {
    // The SDK values are set before the launch because OnLaunch copies them into the store.
    sdk->VersionCode = 12;
    sdk->Vibration = false;
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, 4);
    LocalStore::SetInt(PrefKey::CrownLv, 3);
    // A season is under way but has no end time stored; the launch has to supply one.
    LocalStore::SetInt(PrefKey::SeasonState, 1);
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurVersionCode), 12);
    // The version code was not stored before, so this launch counts as a new version and resets
    // the cycle from 4 to 0.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 0);
    // The stored flag is the reverse of the device's answer: no vibration means DisableShake is 1,
    // while the reported is_shake is False.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShake), 1);
    EXPECT_EQ(ToText(calls.UserProperty("is_shake")), "False");
    EXPECT_EQ(PlayerData::ShownCrownLv, 3);
    EXPECT_TRUE(LocalStore::HasKey(PrefKey::SeasonEndTime));
    EXPECT_TRUE(LocalStore::HasKey(PrefKey::Name));
    EXPECT_TRUE(LocalStore::HasKey(PrefKey::PortraitId));

    // The version code is now stored and unchanged, so the same value of 4 survives this launch.
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, 4);
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 4) << "same version";
}

}  // namespace
}  // namespace game::testing
