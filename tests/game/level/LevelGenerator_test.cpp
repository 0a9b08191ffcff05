/*
 * Tests the level generator against a small hand-made catalogue, so that expected results can be
 * worked out on paper. The plain tests call the static rules directly, while the fixture tests
 * register encrypted config tables with an asset manager, pass a parameter section through the
 * remote config and then generate. Finished levels come back through a level writer that files
 * them by id in a map the test inspects. Tables and parameters have to be in place before a
 * generate call, and the random source is seeded so that runs repeat.
 */
#include "game/data/LevelGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/ConfigCipher.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;

// Twelve entities g0..g11: red/blue alternate, every third one long, g0-g5 fruit and g6-g11 toy;
// theme_a holds g0-g3, theme_b g4-g7 and theme_c only g8-g9. g11 may not be a target.
engine::Json Catalogue() {
    engine::Json list = engine::Json::array();
    // The index alone decides the tags: g7 is blue (7 % 2 = 1), round (7 % 3 = 1), toy, random_2
    // (7 % 5 = 2) and theme_b. g10 and g11 get no theme tag, which leaves theme_c with two
    // entities.
    for (int i = 0; i < 12; ++i) {
        engine::Json tags = {i % 2 ? "blue" : "red", i % 3 ? "round" : "long", i < 6 ? "fruit" : "toy",
                             "random_" + std::to_string(i % 5)};
        if (i < 4) tags.push_back("theme_a");
        else if (i < 8) tags.push_back("theme_b");
        else if (i < 10) tags.push_back("theme_c");
        list.push_back({{"id", "g" + std::to_string(i)}, {"Type", 1}, {"Tags", tags}});
    }
    return {{"List", list}};
}

// Each value list stands beside a weight list of the same length, so a test that shortens one must
// shorten the other. The 0 in element_count_weight leaves the count 10 without any weight.
engine::Json Param() {
    return engine::JsonParse(R"({"color_num_min":-1,"color_num_max":-1,"type_num_min":1,"type_num_max":3,
      "shape_num_min":-1,"shape_num_max":-1,"element_kind":[4,5],"element_kind_weight":[1,1],
      "element_count":[6,10],"element_count_weight":[1,0],"target_kind":[1,2],"target_kind_weight":[1,1],
      "target_count":[1,2],"target_count_weight":[1,1],"time":[2.0,2.5],"time_weight":[1,1],
      "assist":[0,1],"assist_weight":[1,1],"ease":[0,2],"ease_weight":[1,1]})").Value;
}

// The three hardness blocks start out identical. A test that edits NormalParam must therefore
// generate an id of Normal hardness, such as 1 or 2, to see its change.
engine::Json Section() {
    return {{"ColorTags", {"red", "blue"}},
            {"ShapeTags", {"round", "long"}},
            {"CategoryTags", {"fruit", "toy"}},
            {"ThemeTags", {"theme_a", "theme_b", "theme_c"}},
            {"RandomTags", {"random_0", "random_1", "random_2", "random_3", "random_4"}},
            {"SupplementTags", {"fruit", "toy"}},
            {"RandomTagCounts", {2, 3}},
            {"RandomTagCountWeights", {1, 1}},
            {"FreeModeWeight", 1},
            {"RandomModeWeight", 1},
            {"ThemeModeWeight", 1},
            {"ThemeGapMin", 3},
            {"ThemeGapMax", 6},
            {"NormalParam", Param()},
            {"HardParam", Param()},
            {"ExtremeHardParam", Param()}};
}

class LevelGeneratorTest : public ::testing::Test {
protected:
    // The body runs once root_ and app_ are built, so the asset manager can be added here. The
    // singletons are reset first, so that nothing read by an earlier test is reused in place of
    // the tables registered below.
    LevelGeneratorTest() {
        ResetSingletonsForTests();
        assets_ = app_.App().AddSystem<engine::AssetManager>(app_.App().MainThread(), root_.Path());
        GameLog::SetEnabled(true);
        GameRandom::Seed(11);
        Table("Entity", Catalogue());
        engine::Json targets = engine::Json::array();
        // Stops at g10, which is what keeps g11 off the target list.
        for (int i = 0; i < 11; ++i) targets.push_back("g" + std::to_string(i));
        // The key has to be spelled like the field it fills; under "Targets" the list would be
        // read as empty.
        Table("Level_Targets", {{"Targetrs", targets}});
        // A later level with the same id replaces the earlier one, so a test that compares two
        // runs must copy the map in between.
        LevelGenerator::SetLevelWriter([this](const LevelData& level) { written_[level.Id] = level; });
    }
    // Members are destroyed after this body, so the singletons are reset while the app and its
    // asset manager still exist.
    ~LevelGeneratorTest() override {
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    // The table name serves twice, as the asset path under Configs/ and as the cipher key, so both
    // must come from the same string. Registering a name again replaces the table for catalogues
    // that have not read it yet.
    void Table(const std::string& name, const engine::Json& table) {
        assets_->RegisterBytes("Configs/" + name, ConfigCipher::EncryptText(engine::JsonDump(table), name).Bytes);
    }
    // The ASSERT leaves this helper but not the calling test, which goes on to its own checks
    // after a failed load.
    void LoadParams(const engine::Json& section) {
        RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::generate_level_param, engine::JsonDump(section), true);
        LevelGenerator::LoadParams(true);
        ASSERT_TRUE(LevelGenerator::Params().Loaded);
    }
    // Starts from theme index 0 on each call and drops the log text, so tests that need either one
    // call GenerateLevel or a run method themselves. The two 1s end up as the level's Fail and
    // Ratio.
    bool Generate(int id, GenerateMode mode, int kinds, int total, int targets, float time, const Ids* allow = nullptr) {
        int themeIndex = 0;
        std::string log;
        return LevelGenerator::GenerateLevel(id, mode, themeIndex, log, kinds, total, targets, time, 1, 1, allow, {});
    }
    static int Triples(const LevelData& level) {
        int triples = 0;
        for (const auto* entries : {&level.Targets, &level.Items})
            for (const LevelEntityInfo& entry : *entries) triples += entry.Num / 3;
        return triples;
    }

    // Declared before app_ so that it is destroyed after it: the asset manager inside the app was
    // given this directory.
    testkit::TempDir root_;
    testkit::TestApp app_;
    engine::AssetManager* assets_ = nullptr;
    std::map<int, LevelData> written_;
};

TEST(LevelGeneratorRules, HardnessFollowsTheLastDigitOfTheId) {
    // The negative ids pin down the sign rule: in C++ -5 % 10 is -5, not 5, so a remainder test
    // does not take -5 for a Hard level.
    const std::pair<int, LevelHardness> cases[] = {
        {5, LevelHardness::Hard},        {15, LevelHardness::Hard},   {25, LevelHardness::Hard},
        {9, LevelHardness::ExtremeHard}, {19, LevelHardness::ExtremeHard}, {10, LevelHardness::Normal},
        {11, LevelHardness::Normal},     {-5, LevelHardness::Normal}, {-9, LevelHardness::Normal},
    };
    for (const auto& [id, hardness] : cases) EXPECT_EQ(LevelGenerator::HardnessOf(id), hardness) << id;
}

// An item's time counts three times per triple: 1.5 x 3 x 17 = 76.5, the ceiling gives 77, and
// rounding down to a multiple of five gives 75. A value already on a multiple, such as 90, stays
// as it is.
TEST(LevelGeneratorRules, DurationIsRoundedDownToFiveAfterTheCeiling) {
    struct Case {
        float timePerItem;
        int triples;
        int duration;
    };
    // 76.5 s, 90 s, 84 s, 27 s, 36.9 s
    const Case cases[] = {{1.5f, 17, 75}, {2.0f, 15, 90}, {1.75f, 16, 80}, {1.0f, 9, 25}, {4.1f, 3, 35}};
    for (const Case& c : cases) EXPECT_EQ(LevelGenerator::DurationOf(c.timePerItem, c.triples), c.duration) << c.timePerItem;
}

TEST(LevelGeneratorRules, SingleTriplesAreDoubledWhenTheyAreFortyPercent) {
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    // The forty percent bound is inclusive: 2 of 5 is exactly 40% and turns each 3 into a 6, while
    // 1 of 3 is about 33% and changes nothing. Larger stacks keep their size, and an empty list
    // stays empty.
    const Case cases[] = {
        {{3, 3, 6, 9, 12}, {6, 6, 6, 9, 12}},  // 2 of 5
        {{3, 6, 9}, {3, 6, 9}},                // 1 of 3
        {{6, 6}, {6, 6}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<LevelEntityInfo> items;
        for (int num : c.before) items.push_back({"x", num});
        LevelGenerator::RaiseSingleTriples(items);
        std::vector<int> after;
        for (const LevelEntityInfo& item : items) after.push_back(item.Num);
        EXPECT_EQ(after, c.after);
    }
}

// The gap is the second argument of ChooseMode minus the first, held against ThemeGapMin 3 and
// ThemeGapMax 6. At most one mode still in play has a weight in each case, so the outcome does not
// depend on the random draw. A gap of 7 gives Theme even with a theme weight of 0, and None comes
// back when no permitted mode has any weight.
TEST_F(LevelGeneratorTest, ModeRuleForcesThemeOnlyBeyondTheGap) {
    struct Case {
        int free, random, theme;
        int gap;
        GenerateMode mode;
    };
    const Case cases[] = {
        {0, 0, 1, 7, GenerateMode::Theme},  // beyond ThemeGapMax: forced
        {1, 0, 0, 7, GenerateMode::Theme},
        {1, 0, 0, 6, GenerateMode::Free},   // at ThemeGapMax: not forced
        {0, 0, 1, 3, GenerateMode::Theme},  // at ThemeGapMin: all three modes
        {0, 0, 1, 2, GenerateMode::None},   // below: Free and Random only
        {0, 1, 1, 2, GenerateMode::Random},
        {0, 0, 0, 4, GenerateMode::None},
    };
    for (const Case& c : cases) {
        engine::Json section = Section();
        section["FreeModeWeight"] = c.free;
        section["RandomModeWeight"] = c.random;
        section["ThemeModeWeight"] = c.theme;
        LoadParams(section);
        EXPECT_EQ(LevelGenerator::ChooseMode(100, 100 + c.gap), c.mode) << c.gap << " " << c.free << c.random << c.theme;
    }

    int themeIndex = 0;
    std::string log;
    // Mode None is refused inside GenerateLevel too: it returns false, names the failed step and
    // the level in the log text, and never reaches the writer.
    EXPECT_FALSE(LevelGenerator::GenerateLevel(4, GenerateMode::None, themeIndex, log, 0, 0, 0, 0, 0, 0, nullptr, {}));
    EXPECT_NE(log.find("生成允许元素失败"), std::string::npos) << log;
    EXPECT_NE(log.find("生成关卡4失败!"), std::string::npos) << log;
    EXPECT_TRUE(written_.empty());
}

TEST_F(LevelGeneratorTest, ShortTotalsAreRaisedToTheMinimumInWholeTriples) {
    engine::Json section = Section();
    // Pinning the count to a single value gives each target exactly two triples, which makes the
    // minimum total predictable.
    section["NormalParam"]["target_count"] = {2};
    section["NormalParam"]["target_count_weight"] = {1};
    LoadParams(section);
    const Ids allow = {"g0", "g1", "g2", "g3", "g4", "g5"};
    // Five triples are asked for, but two targets of two triples and four other kinds of one
    // triple need 2 x 2 + 4 = 8, so the total rises to 8. All four items are then single triples,
    // well past forty percent, and become 6 pieces each.
    ASSERT_TRUE(Generate(1, GenerateMode::Free, 6, 5, 2, 1.5f, &allow));
    const LevelData& level = written_.at(1);
    ASSERT_EQ(level.Targets.size(), 2u);
    for (const LevelEntityInfo& target : level.Targets) EXPECT_EQ(target.Num, 6);
    ASSERT_EQ(level.Items.size(), 4u);
    for (const LevelEntityInfo& item : level.Items) EXPECT_EQ(item.Num, 6) << "one triple each, then doubled";
    EXPECT_EQ(level.Duration, 35) << "8 triples: 1.5 x 24 = 36; the doubled items add no time";
    EXPECT_EQ(level.Ver, "1.0.0");
    EXPECT_EQ(level.Fail, 1);
    EXPECT_EQ(level.Ratio, 1);

    section["NormalParam"]["target_count"] = {1};
    LoadParams(section);
    // The target takes one triple and the item the other 16. The sum of 17 also shows that the
    // target's single triple is left out of the doubling, and 1.5 x 51 = 76.5 becomes 75 seconds.
    ASSERT_TRUE(Generate(2, GenerateMode::Free, 2, 17, 1, 1.5f, &allow));
    EXPECT_EQ(written_.at(2).Duration, 75);
    EXPECT_EQ(Triples(written_.at(2)), 17) << "every triple left over goes to the one item";
}

TEST_F(LevelGeneratorTest, EveryGeneratedLevelIsWholeTriplesOfDistinctKinds) {
    LoadParams(Section());
    std::map<int, bool> results;
    // Both ends of the range are included, hence 60 results for 1 to 60.
    LevelGenerator::GenerateRange(1, 60, [&](int id, bool ok, const std::string&) { results[id] = ok; });
    ASSERT_EQ(results.size(), 60u);
    for (const auto& [id, ok] : results) {
        ASSERT_TRUE(ok) << id;
        const LevelData& level = written_.at(id);
        EXPECT_EQ(level.Hard, LevelGenerator::HardnessOf(id));
        EXPECT_EQ(level.Duration % 5, 0);
        EXPECT_GT(level.Duration, 0);
        EXPECT_FALSE(level.Targets.empty());
        std::set<std::string> names;
        for (const auto* entries : {&level.Targets, &level.Items}) {
            for (const LevelEntityInfo& entry : *entries) {
                EXPECT_TRUE(entry.Num > 0 && entry.Num % 3 == 0) << id << " " << entry.Name << " " << entry.Num;
                EXPECT_TRUE(EntityCatalog::FindEntity(entry.Name)) << entry.Name;
                names.insert(entry.Name);
            }
        }
        // The set merges equal names, so a kind found twice, even once as target and once as item,
        // makes it smaller than the two lists together.
        EXPECT_EQ(names.size(), level.Targets.size() + level.Items.size()) << id;
        for (const LevelEntityInfo& target : level.Targets) EXPECT_NE(target.Name, "g11") << id << ": not a target entity";
    }
}

TEST_F(LevelGeneratorTest, SeededRunsRepeatThemselves) {
    LoadParams(Section());
    GameRandom::Seed(3);
    LevelGenerator::GenerateRange(1, 30, nullptr);
    const std::map<int, LevelData> first = written_;
    written_.clear();
    // The seed is set again because the first run has advanced the random source; without this the
    // second run would continue the sequence.
    GameRandom::Seed(3);
    LevelGenerator::GenerateRange(1, 30, nullptr);
    ASSERT_EQ(written_.size(), first.size());
    for (const auto& [id, level] : first) EXPECT_TRUE(level.Equals(&written_.at(id))) << id;
}

// Each template takes the next theme. Level 3 lands on theme_c and fails, yet level 4 is built
// from theme_a, so a failed level neither ends the run nor holds the theme index back.
TEST_F(LevelGeneratorTest, TemplateRunWalksTheThemesAndWraps) {
    engine::Json section = Section();
    section["SupplementTags"] = engine::Json::array();  // a short theme must fail, not be topped up
    LoadParams(section);
    Table("Level_Fail", engine::JsonParse(R"({"Cfgs":[{"Fail":1,"Kinds":4,"SumMin":4,"SumMax":5,"AvgMin":2,"AvgMax":3}]})").Value);
    engine::Json templates = engine::Json::array();
    // Fail 1 must match a row of Level_Fail, which supplies the four kinds that theme_c cannot
    // fill.
    for (int id = 1; id <= 5; ++id) templates.push_back({{"Id", id}, {"Fail", 1}, {"Targets", 1}, {"Mode", 2}});
    Table("Level_Generate_Config", {{"Templates", templates}});

    std::map<int, bool> results;
    LevelGenerator::GenerateFromTemplates([&](int id, bool ok, const std::string&) { results[id] = ok; });
    const std::map<int, bool> expected = {{1, true}, {2, true}, {3, false}, {4, true}, {5, true}};
    EXPECT_EQ(results, expected) << "theme_c has two entities for four kinds";
    const std::map<int, std::string> themes = {{1, "theme_a"}, {2, "theme_b"}, {4, "theme_a"}, {5, "theme_b"}};
    for (const auto& [id, theme] : themes) {
        ASSERT_TRUE(written_.count(id)) << id;
        // The ASSERT above guarantees the key exists, so operator[] adds no empty level that would
        // upset later checks on written_.
        for (const auto* entries : {&written_[id].Targets, &written_[id].Items})
            for (const LevelEntityInfo& entry : *entries) {
                const Ids& tags = *EntityCatalog::GetEntityTags(entry.Name);
                EXPECT_NE(std::find(tags.begin(), tags.end(), theme), tags.end()) << id << " " << entry.Name;
            }
    }
    EXPECT_FALSE(written_.count(3));

    ResetSingletonsForTests();  // the catalogue reads the tables again
    LevelGenerator::SetLevelWriter([this](const LevelData& level) { written_[level.Id] = level; });
    // Level_Fail has a row for group 1 but none for 9. Unlike a theme that is too small, this is
    // not reported for one level but thrown out of the whole run.
    Table("Level_Generate_Config", {{"Templates", {{{"Id", 6}, {"Fail", 9}}}}});
    LoadParams(section);
    EXPECT_THROW(LevelGenerator::GenerateFromTemplates(nullptr), EntityCatalogError) << "an unknown fail group ends the run";
}

TEST_F(LevelGeneratorTest, GenerationWithoutParametersFailsClearly) {
    engine::LogCapture log;
    // Calls the generator directly, since the fixture's LoadParams would supply a section first.
    // The log capture has to exist before this call to catch its error.
    LevelGenerator::LoadParams(false);
    EXPECT_FALSE(LevelGenerator::Params().Loaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "section generate_level_param is missing"), 1);
    for (GenerateMode mode : {GenerateMode::Free, GenerateMode::Random}) {
        EXPECT_FALSE(Generate(8, mode, 0, 0, 0, 0));
    }
    // One error for each of the two modes tried.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level 8 was not generated: the generator parameters are not loaded"), 2);
    EXPECT_TRUE(written_.empty()) << "no empty level is written";
}

TEST_F(LevelGeneratorTest, FaultsFailTheLevelAndAreLogged) {
    engine::Json section = Section();
    section["SupplementTags"] = engine::Json::array();
    LoadParams(section);
    engine::LogCapture log;
    const Ids allow = {"g0"};
    // With no supplement tags the single allowed entity cannot be topped up to four kinds. The
    // exception is caught inside the generator and becomes a false result plus a log line.
    EXPECT_FALSE(Generate(7, GenerateMode::Free, 4, 0, 1, 0, &allow));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "生成关卡7异常,msg:1 candidates cannot make 4 kinds"), 1);
    // Here generation itself succeeds and the writer throws, which shows that the same handling
    // covers the saving step.
    LevelGenerator::SetLevelWriter([](const LevelData&) { throw std::runtime_error("disk full"); });
    const Ids four = {"g0", "g1", "g2", "g3"};
    EXPECT_FALSE(Generate(3, GenerateMode::Free, 4, 0, 1, 0, &four));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "生成关卡3异常,msg:disk full"), 1);
    EXPECT_TRUE(written_.empty());
}

TEST_F(LevelGeneratorTest, TheDefaultWriterSavesTheDeveloperLevelFileInDeveloperBuildsOnly) {
    LoadParams(Section());
    testkit::TempDir work;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The default writer saves to a path relative to the working directory, so the process is
    // moved into a temporary one. It is moved back before the first ASSERT, because an early
    // return would leave later tests in the wrong directory.
    std::filesystem::current_path(work.Path());
    LevelGenerator::SetLevelWriter(nullptr);
    const Ids allow = {"g0", "g1", "g2", "g3"};
    // One target of at most two triples and three items need no more than five triples, so the
    // requested six stand: 2.0 x 18 = 36, rounded down to 35.
    const bool ok = Generate(12, GenerateMode::Free, 4, 6, 1, 2.0f, &allow);
    std::ifstream in(work / "Levels/12.bytes", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::current_path(previous);
    ASSERT_TRUE(ok);
    if constexpr (!IsDeveloperBuild) {
        EXPECT_FALSE(std::filesystem::exists(work / "Levels")) << "a release build writes no level file";
        return;
    }
    LevelPtr level = LevelConfigMgr::ParseLevel(12, bytes);
    ASSERT_TRUE(level) << "encrypted with the id, as the catalogue reads it";
    EXPECT_EQ(level->Id, 12);
    EXPECT_EQ(level->Duration, 35) << "six triples of 2 s per item";
}

}  // namespace
}  // namespace game
