/*
 * Exercises RemoteConfigMgr from typed reads up to the defaults that ship with the build.
 * SetSection or LoadDefaults gives a section its default object, MergeSection lays live text over
 * it, and GetValue walks a path to a view that is read as a number, text, bool or array. The
 * manager is a singleton, so the fixture resets it before and after each test. Rejected input
 * shows up as an unchanged section, and often as a logged error that the tests count with
 * LogCapture.
 */
#include "game/data/RemoteConfigMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/level/ConfigCipher.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        ResetSingletonsForTests();
        // Enabled because several tests count logged errors; the destructor turns it off again so
        // later tests are not affected.
        GameLog::SetEnabled(true);
    }
    ~RemoteConfigTest() override {
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    RemoteConfigMgr& Mgr() { return RemoteConfigMgr::GetInstance(); }
    // Gives "none" both for a section that does not exist and for one without an object. Otherwise
    // the exact JSON text is compared, so key order and spacing matter.
    std::string Dump(RemoteConfigKey key) {
        const RemoteConfigSection* section = Mgr().GetSection(key);
        return section && section->HasObject() ? engine::JsonDump(*section->Object()) : "none";
    }
};

TEST_F(RemoteConfigTest, TypedReadsFollowTheValueKind) {
    Mgr().SetSection(RemoteConfigKey::gift,
                     R"({"a":12,"b":"12","c":12.5,"d":13.5,"e":-2.5,"f":true,"g":1,"h":1e12,"i":7,"j":"text",
                         "k":1.5,"l":{"x":1},"m":null,"n":"true","o":-7,"p":100000.0,"q":1e20})",
                     false);
    auto at = [&](std::string_view key) { return Mgr().GetValue(RemoteConfigKey::gift, {key}); };
    struct IntCase {
        const char* key;
        int value;
    };
    // Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. 1e12 is
    // clamped to the largest int. Text is not parsed, so "12" reads as 0, as do true, null and an
    // absent key.
    for (const IntCase& c : {IntCase{"a", 12}, IntCase{"b", 0}, IntCase{"c", 12}, IntCase{"d", 14}, IntCase{"e", -2},
                             IntCase{"f", 0}, IntCase{"h", std::numeric_limits<int>::max()}, IntCase{"m", 0},
                             IntCase{"missing", 0}})
        EXPECT_EQ(at(c.key).GetInt(), c.value) << c.key;

    struct TextCase {
        const char* key;
        const char* text;
    };
    // A whole double prints without a fraction, 100000.0 as "100000", and a very large one in
    // exponent form. Bools, objects, null and absent keys give an empty text.
    for (const TextCase& c : {TextCase{"i", "7"}, TextCase{"o", "-7"}, TextCase{"k", "1.5"}, TextCase{"j", "text"},
                              TextCase{"p", "100000"}, TextCase{"q", "1E+20"}, TextCase{"f", ""}, TextCase{"l", ""},
                              TextCase{"m", ""}, TextCase{"missing", ""}})
        EXPECT_EQ(at(c.key).GetString(), c.text) << c.key;

    EXPECT_TRUE(at("f").GetBool());
    EXPECT_FALSE(at("g").GetBool()) << "the number 1 is not true";
    EXPECT_FALSE(at("n").GetBool()) << "neither is the text true";
    EXPECT_EQ(at("c").GetFloat(), 12.5f);
    EXPECT_EQ(at("a").GetFloat(), 12.0f);
    // Text reads as 0 here too, while the integer above converts to 12.
    EXPECT_EQ(at("j").GetFloat(), 0.0f);
}

TEST_F(RemoteConfigTest, PathsWalkObjectsAndArrays) {
    Mgr().SetSection(RemoteConfigKey::team_treasure, R"({"levels":[5,6,7],"lava":{"lv":12},"n":3})", false);
    auto value = [&](std::vector<std::string_view> path) { return Mgr().GetValue(RemoteConfigKey::team_treasure, path); };
    // On an array the path step is an index, so "2" reaches 7. A step that is no number, or is
    // past the end, gives none and not an error.
    EXPECT_EQ(value({"levels", "2"}).GetInt(), 7);
    EXPECT_TRUE(value({"levels", "x"}).IsNone());
    EXPECT_TRUE(value({"levels", "3"}).IsNone());
    EXPECT_TRUE(value({"n", "0"}).IsNone()) << "a scalar has no children";
    EXPECT_TRUE(value({"Lava", "lv"}).IsNone()) << "names are case-sensitive";
    EXPECT_EQ(value({"lava", "lv"}).GetInt(), 12);
    // An empty path gives none, not the whole section.
    EXPECT_TRUE(value({}).IsNone());

    // An ASSERT, because the optional is dereferenced on the next line.
    ASSERT_TRUE(value({"levels"}).GetArray());
    EXPECT_EQ(value({"levels"}).GetArray()->at(1).GetInt(), 6);
    EXPECT_FALSE(value({"missing"}).GetArray().has_value()) << "none, not an empty list";
    EXPECT_FALSE(value({"lava"}).GetArray().has_value());

    EXPECT_TRUE(Mgr().GetValue(RemoteConfigKey::gift, {"lava", "lv"}).IsNone()) << "a section never set";
}

TEST_F(RemoteConfigTest, LiveValuesMergeIntoTheDefaults) {
    Mgr().SetSection(RemoteConfigKey::misc_config, R"({"a":{"b":1,"d":4},"c":[1,2,3],"e":5})", false);
    // Taken before the merge on purpose: it must still read 1 afterwards, so merging may not edit
    // in place the data that a view reads.
    const GlboalConfigData heldBefore = Mgr().GetValue(RemoteConfigKey::misc_config, {"a", "b"});

    // Objects merge key by key, so "d" survives beside the new "b". Arrays are replaced whole:
    // [1,2,3] becomes [9], not [9,2,3].
    Mgr().MergeSection(RemoteConfigKey::misc_config, R"({"a":{"b":2},"c":[9]})");
    EXPECT_EQ(Dump(RemoteConfigKey::misc_config), R"({"a":{"b":2,"d":4},"c":[9],"e":5})");
    EXPECT_EQ(heldBefore.GetInt(), 1) << "a view held across the merge still reads what it saw";

    // A null does not overwrite an existing value, so "e" stays 5, but it is stored under a new
    // key, as "f" shows. A plain value replaces a whole object.
    Mgr().MergeSection(RemoteConfigKey::misc_config, R"({"e":null,"f":null,"a":"flat"})");
    EXPECT_EQ(Dump(RemoteConfigKey::misc_config), R"({"a":"flat","c":[9],"e":5,"f":null})");

    const std::string once = Dump(RemoteConfigKey::misc_config);
    Mgr().MergeSection(RemoteConfigKey::misc_config, R"({"e":null,"f":null,"a":"flat"})");
    EXPECT_EQ(Dump(RemoteConfigKey::misc_config), once) << "merging twice is merging once";

    engine::LogCapture log;
    Mgr().MergeSection(RemoteConfigKey::misc_config, "");
    // Valid JSON, but not an object, so this is the one call of the two that logs an error.
    Mgr().MergeSection(RemoteConfigKey::misc_config, "[1]");
    EXPECT_EQ(Dump(RemoteConfigKey::misc_config), once);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Json 解析失败"), 1) << "the empty text is no change, not an error";
}

TEST_F(RemoteConfigTest, ALiveTeamTreasureWithoutBoxStagesIsRefused) {
    // Written exactly as Dump prints it, because the refused cases compare the two texts directly.
    const std::string shipped = R"({"levels":[{"coins":100,"stages":[20,50,100]}]})";
    struct Case {
        const char* live;
        bool taken;
    };
    // Levels are refused when they are empty, not an array, or hold an entry whose stages are
    // absent, empty or not all numbers. Coins are not required: the second entry of the accepted
    // list has none.
    const std::vector<Case> cases = {
        {R"({"levels":[]})", false},
        {R"({"levels":{"stages":[1]}})", false},
        {R"({"levels":[{"coins":5}]})", false},
        {R"({"levels":[{"stages":[]}]})", false},
        {R"({"levels":[{"stages":[10,"x"]}]})", false},
        {R"({"levels":[{"stages":[30,60,90],"coins":5},{"stages":[40]}]})", true},
        {R"({"other":1})", true},  // merged, the shipped levels stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        // Replacing (true) restores the shipped section for each row; otherwise an accepted merge
        // would stay in place for the rows after it.
        Mgr().SetSection(RemoteConfigKey::team_treasure, shipped, true);
        // Created anew for each row, after the section is set, so the count covers this merge
        // alone.
        engine::LogCapture log;
        Mgr().MergeSection(RemoteConfigKey::team_treasure, c.live);
        const auto stages = Mgr().GetValue(RemoteConfigKey::team_treasure, {"levels"}).GetArray();
        ASSERT_TRUE(stages && !stages->empty());
        if (c.taken) {
            EXPECT_NE(Dump(RemoteConfigKey::team_treasure), shipped);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "without box stages"), 0);
        } else {
            EXPECT_EQ(Dump(RemoteConfigKey::team_treasure), shipped);
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "without box stages"), 1);
        }
    }
}

TEST_F(RemoteConfigTest, SectionsWithoutAGoodDefaultTakeNoLiveValues) {
    engine::LogCapture log;
    // The text is cut off, so parsing fails and leaves no default. The merge below then has
    // nothing to build on, and the version reads 0 instead of 3.
    Mgr().SetSection(RemoteConfigKey::version, "{\"version\":", false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Json 解析失败，msg:"), 1);
    EXPECT_TRUE(log.Contains("raw:\n{\"version\":"));
    Mgr().MergeSection(RemoteConfigKey::version, R"({"version":3})");
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::version, {"version"}).GetInt(), 0);

    // A merge does not create a section that was never set.
    Mgr().MergeSection(RemoteConfigKey::ads_banner, R"({"enable":true})");
    EXPECT_EQ(Mgr().GetSection(RemoteConfigKey::ads_banner), nullptr);

    Mgr().SetSection(RemoteConfigKey::ads_video, R"({"v":1})", false);
    // With false the first text stays, so "v" is still 1; only the call with true replaces it.
    Mgr().SetSection(RemoteConfigKey::ads_video, R"({"v":2})", false);
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::ads_video, {"v"}).GetInt(), 1) << "not replaced";
    Mgr().SetSection(RemoteConfigKey::ads_video, R"({"v":2})", true);
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::ads_video, {"v"}).GetInt(), 2);
}

TEST_F(RemoteConfigTest, DefaultsComeFromThePlatformFolderFirst) {
    // Declared before the app, so the folder is removed only after the app and its asset manager
    // are gone.
    testkit::TempDir root;
    testkit::TestApp app;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path());
    // Binary mode keeps the encrypted bytes unchanged on every platform. The temporary stream
    // closes at the end of its statement, so each file is complete before LoadDefaults reads it.
    auto write = [&](const fs::path& relative, const std::string& bytes) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    };
    // misc_config exists in both folders and the platform copy must win, while gift exists only in
    // the common folder and shows the fallback. The name passed to EncryptText matches the file's
    // stem in each case.
    write("OnlineParam/android/misc_config.bytes", ConfigCipher::EncryptText(R"({"from":"android"})", "misc_config").Bytes);
    write("OnlineParam/misc_config.bytes", ConfigCipher::EncryptText(R"({"from":"folder"})", "misc_config").Bytes);
    write("OnlineParam/gift.bytes", ConfigCipher::EncryptText(R"({"lava":{"lv":9}})", "gift").Bytes);
    write("OnlineParam/version.json", R"({"version":4})");  // unencrypted: read as it stands

    Mgr().LoadDefaults();
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::misc_config, {"from"}).GetString(), "android");
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::gift, {"lava", "lv"}).GetInt(), 9);
    EXPECT_EQ(Mgr().GetValue(RemoteConfigKey::version, {"version"}).GetInt(), 4);
    EXPECT_EQ(Mgr().GetSection(RemoteConfigKey::ads_banner), nullptr) << "no default, no section";
}

// The defaults that the build ships (built from content/online_param by the content tool).
TEST_F(RemoteConfigTest, ShippedDefaultsHoldEverySection) {
    const char* assets = std::getenv("TRAYFALL_ASSETS_DIR");
    // An unset and an empty variable both fall back to the folder fixed at build time.
    if (!assets || !*assets) assets = TRAYFALL_BUILT_ASSETS_DIR;
    testkit::TestApp app;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), fs::path(assets));
    // Starts before LoadDefaults, so errors logged while loading are counted below.
    engine::LogCapture log;
    Mgr().LoadDefaults();
    for (RemoteConfigKey key : AllRemoteConfigKeys) {
        const RemoteConfigSection* section = Mgr().GetSection(key);
        // Stops at the first absent section, since the next line dereferences the pointer.
        ASSERT_NE(section, nullptr) << EnumName(key);
        EXPECT_TRUE(section->HasObject()) << EnumName(key);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // An absent key reads as 0, false or no array, so these checks prove that the keys exist as
    // well as that their values are usable.
    EXPECT_GT(Mgr().GetValue(RemoteConfigKey::gift, {"lava", "lv"}).GetInt(), 0);
    EXPECT_GT(Mgr().GetValue(RemoteConfigKey::ads_video, {"free", "clear_slot", "revive_times"}).GetInt(), 0);
    EXPECT_TRUE(Mgr().GetValue(RemoteConfigKey::misc_config, {"show_hard_level"}).GetBool());
    EXPECT_TRUE(Mgr().GetValue(RemoteConfigKey::campaign_ad_policy, {"campaign_keys"}).GetArray());
}

}  // namespace
}  // namespace game
