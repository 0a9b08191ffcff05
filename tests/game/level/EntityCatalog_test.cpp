/*
 * Checks an entity catalogue by feeding it small encrypted tables and reading back its answers,
 * its logged errors and the files it writes. Each test starts from reset singletons: `Table`
 * registers shipped content with the asset manager, `WriteFile` puts developer files into a
 * temporary working folder, and the static calls of `EntityCatalog` are then made against both.
 * Tables are read on use, so a test registers them before the call that needs them. What the
 * catalogue saves is decrypted again through `DeveloperTable`, which applies to developer builds;
 * release builds are expected to write none of those files.
 */
#include "game/level/EntityCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/level/ConfigCipher.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Ids = std::vector<std::string>;

// A (Type 1) and B (Type 0) share the tag red; C and D are usable.
constexpr const char* kEntities = R"({"List":[
  {"id":"family_a","Type":1,"Tags":["red","random_1"]},
  {"id":"family_b","Type":0,"Tags":["red","random_2"]},
  {"id":"family_c","Type":1,"Tags":["blue"]},
  {"id":"family_d","Type":1,"Tags":["red","blue"]}],
  "Tags":["red","random_1","random_2","blue"]})";

using testkit::ReadFile;
using testkit::WriteFile;

// A fresh catalogue over tables registered from code; the developer files go to a temporary
// working folder.
class EntityCatalogTest : public ::testing::Test {
protected:
    EntityCatalogTest() {
        // Static catalogue state would otherwise carry over from the test before. The reset comes
        // first so that the asset manager, seed and working folder set up below meet a catalogue
        // with nothing loaded.
        ResetSingletonsForTests();
        assets_ = app_.App().AddSystem<engine::AssetManager>(app_.App().MainThread(), root_.Path());
        GameLog::SetEnabled(true);
        GameRandom::Seed(7);
        fs::current_path(work_.Path());
    }
    ~EntityCatalogTest() override {
        // Leaves the temporary folder before the members are destroyed: `work_` goes after this
        // body has run, and some platforms refuse to remove a folder that is still the current
        // one.
        fs::current_path(previousDir_);
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    // The table's name doubles as its password, so text encrypted under one name does not read
    // back under another. Registering a name again replaces the earlier bytes, which the retry
    // tests depend on.
    void Table(const std::string& name, const std::string& text) {
        assets_->RegisterBytes("Configs/" + name, ConfigCipher::EncryptText(text, name).Bytes);
    }
    // Reverses what a save does: reads `Configs/<name>.bytes` in the working folder and decrypts
    // it with the same name as password.
    engine::Json DeveloperTable(const std::string& name) {
        return engine::JsonParse(ConfigCipher::DecryptToText(ReadFile(work_ / "Configs" / (name + ".bytes")), name)).Value;
    }

    testkit::TempDir root_;
    testkit::TempDir work_;
    // Initialised before the constructor body changes the folder, so it holds the one the process
    // started the test in.
    fs::path previousDir_ = fs::current_path();
    testkit::TestApp app_;
    engine::AssetManager* assets_ = nullptr;
};

TEST_F(EntityCatalogTest, TypeZeroEntitiesStayOutOfTheIndexAndThePicks) {
    Table("Entity", kEntities);
    ASSERT_TRUE(EntityCatalog::GetEntityList());
    EXPECT_EQ(*EntityCatalog::GetEntitiesWithTag("red"), (Ids{"family_a", "family_d"}));
    EXPECT_FALSE(EntityCatalog::GetEntitiesWithTag("green"));
    EXPECT_FALSE(EntityCatalog::GetEntityTags("family_b"));
    ASSERT_TRUE(EntityCatalog::FindEntity("family_b")) << "found by id whatever its Type";
    EXPECT_EQ(*EntityCatalog::GetEntityTags("family_d"), (Ids{"red", "blue"}));

    // The old content shows that the output list is replaced, not appended to. Unlike the tag
    // index, this lookup includes Type 0, hence family_b.
    Ids ids = {"stale"};
    EntityCatalog::GetIdsWithTags(&ids, {"red"});
    EXPECT_EQ(ids, (Ids{"family_a", "family_b", "family_d"}));
    EntityCatalog::GetIdsWithTags(&ids, {"nothing", ""});
    EXPECT_EQ(ids.size(), 4u) << "an empty tag selects every entity";
    EntityCatalog::GetIdsWithTags(nullptr, {"red"});
    // The pool consists of the two entities tagged random_1 and random_2; family_b belongs to it
    // although its Type is 0.
    EXPECT_EQ(EntityCatalog::GetRandomPool(), (Ids{"family_a", "family_b"}));

    std::set<std::string> picked;
    // With three candidates, 300 draws make it practically impossible to miss one, so the set
    // shows both who can be picked and that family_b cannot.
    for (int i = 0; i < 300; ++i) picked.insert(EntityCatalog::RandomEntity(nullptr));
    EXPECT_EQ(picked, (std::set<std::string>{"family_a", "family_c", "family_d"}));
}

TEST_F(EntityCatalogTest, RandomPicksAreUniformOverWhatIsNotExcluded) {
    Table("Entity", kEntities);
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[EntityCatalog::RandomEntity(nullptr)];
    ASSERT_EQ(counts.size(), 3u);
    // Each of three entities expects 3000 / 3 = 1000 picks with a standard deviation of about 26,
    // so a tolerance of 120 leaves more than four deviations. A failed pick would return an empty
    // name and show up as a fourth key above.
    for (const auto& [id, count] : counts) EXPECT_NEAR(count, 1000, 120) << id;

    const Ids exclude = {"family_c"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(EntityCatalog::RandomEntityWithTag("blue", &exclude), "family_d");

    engine::LogCapture log;
    // These are the two usable red entities; family_b is red too but has Type 0, so nothing
    // remains to draw from. That gives an empty name silently, while a tag nobody carries is
    // logged.
    const Ids all = {"family_a", "family_d"};
    EXPECT_EQ(EntityCatalog::RandomEntityWithTag("red", &all), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "everything excluded is no error";
    EXPECT_EQ(EntityCatalog::RandomEntityWithTag("green", nullptr), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "获取Tag随机失败!"), 1);
}

TEST_F(EntityCatalogTest, MissingOrUnreadableEntityTableIsLoggedAndReadAgain) {
    engine::LogCapture log;
    EXPECT_EQ(EntityCatalog::RandomEntity(nullptr), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "获取全随机失败!"), 1);

    // Cut off in the middle of the list, so parsing fails. The failure must not be remembered, or
    // the good table registered next would go unread.
    Table("Entity", "{\"List\":[");
    EXPECT_FALSE(EntityCatalog::GetEntityList());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Json转换失败，json:\n{\"List\":["), 1);
    Table("Entity", kEntities);
    EXPECT_TRUE(EntityCatalog::GetEntityList()) << "the next use tries again";
}

TEST_F(EntityCatalogTest, RandomMarkers) {
    struct Case {
        const char* name;
        bool marker;
        const char* tag;
    };
    // The first character decides: `?` asks for any entity and the text after it is dropped, `!`
    // introduces a tag from which further `!` are removed, so `!re!d` gives red. In a!b the mark
    // is not in front, so it is an ordinary name.
    const Case cases[] = {
        {"?", true, ""}, {"?red", true, ""}, {"!red", true, "red"}, {"!re!d", true, "red"},
        {"family_a", false, ""}, {"", false, ""}, {"a!b", false, ""},
    };
    for (const Case& c : cases) {
        // A leftover value proves that the tag is overwritten even when the name is no marker.
        std::string tag = "stale";
        EXPECT_EQ(EntityCatalog::ParseRandomMarker(c.name, tag), c.marker) << c.name;
        EXPECT_EQ(tag, c.tag) << c.name;
        EXPECT_EQ(EntityCatalog::IsRandomEntityName(c.name), c.marker) << c.name;
    }
}

TEST_F(EntityCatalogTest, FailBandsAreChosenByNearestKinds) {
    Table("Level_Fail", R"({"Cfgs":[
      {"Fail":2,"Kinds":4,"SumMin":1},{"Fail":2,"Kinds":6,"SumMin":2},{"Fail":2,"Kinds":8,"SumMin":3},
      {"Fail":3,"Kinds":5,"SumMin":4}]})");
    // Group 2 has bands at 4, 6 and 8 kinds. Ties go to the lower band: 5 is one away from both 4
    // and 6 and gives 4, 7 gives 6. Values outside the range take the end band, so 1 gives 4 and
    // 100 gives 8.
    const std::pair<int, int> cases[] = {{5, 4}, {9, 8}, {6, 6}, {7, 6}, {1, 4}, {100, 8}};
    for (const auto& [kinds, expected] : cases) EXPECT_EQ(EntityCatalog::GetFailConfig(2, kinds).Kinds, expected) << kinds;
    EXPECT_EQ(EntityCatalog::GetFailConfig(3, 99).SumMin, 4);

    std::set<int> random;
    // Zero kinds means no preference: the band is drawn at random from the group, and 200 draws
    // are enough to see each of the three.
    for (int i = 0; i < 200; ++i) random.insert(EntityCatalog::GetFailConfig(2, 0).Kinds);
    EXPECT_EQ(random, (std::set<int>{4, 6, 8}));
    // Caught by hand because the message, which names the missing group, is checked as well as the
    // type.
    try {
        EntityCatalog::GetFailConfig(7, 4);
        ADD_FAILURE() << "an unknown fail group must throw";
    } catch (const EntityCatalogError& error) {
        EXPECT_STREQ(error.what(), "不存在fail:7");
    }
}

TEST_F(EntityCatalogTest, GeneratorTablesMissingOrBroken) {
    EXPECT_FALSE(EntityCatalog::GetGenerateConfig());
    EXPECT_FALSE(EntityCatalog::IsTargetEntity("family_a"));
    EXPECT_THROW(EntityCatalog::GetFailConfig(1, 1), EntityCatalogError) << "no table: no group";

    // Valid JSON, but an array where an object is expected. A missing table gives an empty result,
    // whereas a broken one throws, and the good table registered afterwards is still picked up.
    Table("Level_Generate_Config", "[1]");
    EXPECT_THROW(EntityCatalog::GetGenerateConfig(), EntityCatalogError);
    Table("Level_Generate_Config", R"({"Templates":[{"Id":3,"Mode":2,"AllowList":["family_a"]}]})");
    ASSERT_TRUE(EntityCatalog::GetGenerateConfig());
    EXPECT_EQ(EntityCatalog::GetGenerateConfig()->Templates.at(0).Mode, GenerateMode::Theme);
}

TEST_F(EntityCatalogTest, TargetTableListsTheTargets) {
    Table("Level_Targets", R"({"Targetrs":["family_a","family_c"]})");
    EXPECT_TRUE(EntityCatalog::IsTargetEntity("family_c"));
    EXPECT_FALSE(EntityCatalog::IsTargetEntity("family_b"));
}

TEST_F(EntityCatalogTest, AdjustDataIsCreatedOnceAndSaved) {
    Table("AdjustEntity", R"({"Default":null,"List":[{"Name":"family_a","PosY":0.5}]})");
    // Without the create flag a lookup must leave the list alone; the count of saved records
    // further down would reveal an extra one.
    EXPECT_FALSE(EntityCatalog::GetAdjustData("family_c", false));
    auto record = EntityCatalog::GetAdjustData("family_c", true);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name, "family_c");
    EXPECT_EQ(record->Scale, 1.0f);
    EXPECT_EQ(EntityCatalog::GetAdjustData("family_c", true), record) << "the second call finds the same record";
    // Changes the catalogue's own record, not a copy: the saved table is later expected to hold
    // this 30.
    record->RotX = 30;
    EXPECT_EQ(EntityCatalog::GetAdjustData("family_a", false)->PosY, 0.5f);
    // The table has null for `Default`, so the first request makes the record and the second
    // returns the same one.
    auto fallback = EntityCatalog::GetDefaultAdjustData();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(EntityCatalog::GetDefaultAdjustData(), fallback);

    EntityCatalog::SaveAdjustData();
    if constexpr (!IsDeveloperBuild) {
        EXPECT_FALSE(fs::exists(work_ / "Configs")) << "a release build writes no developer table";
        return;
    }
    AdjustEntityDataList saved;
    ASSERT_TRUE(engine::JsonRead(DeveloperTable("AdjustEntity"), saved));
    ASSERT_TRUE(saved.Default);
    EXPECT_EQ(saved.Default->Scale, 1.0f);
    ASSERT_EQ(saved.List.size(), 2u) << "family_a and the one created; the lookup without create added nothing";
    EXPECT_EQ(saved.List[1].Name, "family_c");
    EXPECT_EQ(saved.List[1].RotX, 30.0f);
}

TEST_F(EntityCatalogTest, UnreadableAdjustTableIsNeverOverwritten) {
    WriteFile(work_ / "Configs/AdjustEntity.bytes", "the designer's copy");
    Table("AdjustEntity", "{\"List\":[{\"Name\":");
    engine::LogCapture log;
    // Even with the create flag no record is made while the table cannot be parsed; a save from
    // such a state would replace the designer's file with a nearly empty list.
    EXPECT_FALSE(EntityCatalog::GetAdjustData("family_a", true));
    EXPECT_FALSE(EntityCatalog::GetDefaultAdjustData());
    EntityCatalog::SaveAdjustData();
    EXPECT_EQ(ReadFile(work_ / "Configs/AdjustEntity.bytes"), "the designer's copy");
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Json转换失败"), 1);

    Table("AdjustEntity", R"({"List":[]})");
    EXPECT_TRUE(EntityCatalog::GetAdjustData("family_a", true)) << "read again once it parses";
}

TEST_F(EntityCatalogTest, DeveloperListsAndMeshStatistics) {
    // Two rows share an id; the first one counts, giving 24 and 12 rather than 1.
    WriteFile(work_ / "Configs/EntityMeshInfo.json",
              R"({"List":[{"EntityId":"family_a","VertexCount":24,"FaceCount":12},{"EntityId":"family_a","VertexCount":1}]})");
    int vertices = -1;
    int faces = -1;
    EntityCatalog::GetMeshInfo("family_a", vertices, faces);
    EXPECT_EQ(vertices, 24);
    EXPECT_EQ(faces, 12);
    engine::LogCapture log;
    // The outputs still hold 24 and 12 here, so a sum of 0 shows that an unknown id resets them.
    EntityCatalog::GetMeshInfo("family_zz", vertices, faces);
    EXPECT_EQ(vertices + faces, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "未找到元素family_zz的Mesh信息"), 1);

    // Marking the same id twice leaves one line in the file, and lines are joined without a
    // newline at the end.
    EntityCatalog::MarkEntityDeleted("family_a");
    EntityCatalog::MarkEntityDeleted("family_a");
    EntityCatalog::MarkEntityDeleted("family_c");
    if constexpr (IsDeveloperBuild) EXPECT_EQ(ReadFile(work_ / "Configs/DeleteEntity.txt"), "family_a\nfamily_c");
    else EXPECT_FALSE(fs::exists(work_ / "Configs/DeleteEntity.txt")) << "a release build keeps no delete list";
    WriteFile(work_ / "Configs/DeleteEntity.txt", "family_d\r\n\r\nfamily_b\r\n");
    EXPECT_EQ(EntityCatalog::GetDeletedEntities(false).size(), 2u) << "kept until a reload";
    // Passing true reads the file again: carriage returns and the blank line drop out, and the
    // order of the file is kept.
    EXPECT_EQ(EntityCatalog::GetDeletedEntities(true), (Ids{"family_d", "family_b"}));

    // This list is plain text registered without the `Configs/` prefix, and its lines may end
    // either way.
    assets_->RegisterBytes("AllEntityRecord", "family_a\r\nfamily_c\n");
    EXPECT_TRUE(EntityCatalog::IsRecordedEntity("family_c"));
    EXPECT_FALSE(EntityCatalog::IsRecordedEntity("family_b"));
}

TEST_F(EntityCatalogTest, UnknownEntitiesOfALevelGetUnusedCatalogueEntities) {
    Table("Entity", kEntities);
    // Replacements are drawn at random, so the rules are checked over 20 fixed seeds, which also
    // makes a failure repeatable.
    for (int seed = 0; seed < 20; ++seed) {
        GameRandom::Seed(static_cast<uint32_t>(seed));
        LevelData level;
        level.Targets = {{"family_d", 3}, {"family_gone", 6}};
        level.Items = {{"?", 3}, {"family_lost", 3}};
        const auto [replaced, left] = EntityCatalog::ReplaceUnknownEntities(level);
        // Rows are counted, not pieces: family_gone and family_lost make 2 although they stand for
        // 6 + 3 items.
        EXPECT_EQ(replaced, 2.0f);
        EXPECT_EQ(left, 1.0f) << "the marker stays";
        EXPECT_EQ(level.Items[0].Name, "?");
        EXPECT_EQ(level.Targets[1].Num, 6) << "counts stay";
        const std::set<std::string> fresh = {level.Targets[1].Name, level.Items[1].Name};
        EXPECT_EQ(fresh.size(), 2u) << "each replacement is an entity the level did not use yet";
        // family_d is ruled out because the level already uses it; family_b qualifies despite its
        // Type 0.
        for (const std::string& name : fresh) EXPECT_TRUE(name == "family_a" || name == "family_b" || name == "family_c") << name;
    }

    LevelData clean;
    clean.Targets = {{"family_a", 3}};
    EXPECT_EQ(EntityCatalog::ReplaceUnknownEntities(clean), std::make_pair(0.0f, 0.0f));
}

TEST_F(EntityCatalogTest, SheetImportersRebuildTheTables) {
    Table("Entity", R"({"List":[{"id":"family_apple","Type":1,"Tags":["old"],"Shape":"sphere","Color":"#FF0000","Size":[1,1,1]}]})");
    assets_->RegisterBytes("AllEntityRecord", "family_apple\nfamily_pear\n");
    WriteFile(work_ / "Configs/Entity.csv", "Name,Tag1,Tag2\napple,red,fruit\napple,green\nghost,blue\n\" pear \",green,\n");
    engine::LogCapture log;
    EntityCatalog::ImportEntitySheet();
    if constexpr (!IsDeveloperBuild) {
        EXPECT_FALSE(fs::exists(work_ / "Configs/Entity.bytes")) << "a release build writes no developer table";
        return;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "第3行，重复ID apple"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "未找到:family_ghost"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "无法找到的元素:\n[ghost]"), 1);
    EntityListConfig entities;
    ASSERT_TRUE(engine::JsonRead(DeveloperTable("Entity"), entities));
    ASSERT_EQ(entities.List.size(), 2u);
    EXPECT_EQ(entities.List[0].Tags, (Ids{"red", "fruit"}));
    EXPECT_EQ(entities.List[0].Shape, "sphere") << "the look of a known id is kept";
    EXPECT_EQ(entities.List[1].id, "family_pear");
    EXPECT_EQ(entities.List[1].Type, 1);
    // Collected anew from the accepted rows in order of appearance: the former tag old is gone,
    // and blue is absent because its row, ghost, was dropped.
    EXPECT_EQ(entities.Tags, (Ids{"red", "fruit", "green"}));

    WriteFile(work_ / "Configs/Level_Generate_Config.csv",
              "Id,Fail,Targets,Mode,Ease,Assist,AllowList\n1,2,1,theme,3,1,\"family_a,family_c\"\n2,2,x,Spiral,0,0,\n");
    EntityCatalog::ImportGenerateSheet();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "导入关卡模板出错，line 3 转换Mode失败，Spiral不是正确的Mode"), 1);
    LevelGenerateConfig templates;
    ASSERT_TRUE(engine::JsonRead(DeveloperTable("Level_Generate_Config"), templates));
    ASSERT_EQ(templates.Templates.size(), 2u);
    EXPECT_EQ(templates.Templates[0].Mode, GenerateMode::Theme);
    EXPECT_EQ(templates.Templates[0].Ease, 3);
    EXPECT_EQ(templates.Templates[0].AllowList, (Ids{"family_a", "family_c"}));
    // The unknown mode is logged with its line number, yet the row stays in the table with `None`.
    EXPECT_EQ(templates.Templates[1].Mode, GenerateMode::None);
    EXPECT_EQ(templates.Templates[1].Targets, 0) << "a cell that is not a number reads as 0";

    WriteFile(work_ / "Configs/Level_Fail.csv", "Fail,Kinds,SumMin,SumMax,AvgMin,AvgMax\n2,4,x,10,1.5,2\n");
    EntityCatalog::ImportFailSheet();
    LevelFailConfig fails;
    ASSERT_TRUE(engine::JsonRead(DeveloperTable("Level_Fail"), fails));
    ASSERT_EQ(fails.Cfgs.size(), 1u);
    EXPECT_EQ(fails.Cfgs[0].SumMin, 0);
    EXPECT_EQ(fails.Cfgs[0].SumMax, 10);
    EXPECT_EQ(fails.Cfgs[0].AvgMin, 1.5f);

    // An earlier file would hide the result. No Level_Targets.csv was written, so the import has
    // no input and must not create an empty table.
    fs::remove(work_ / "Configs/Level_Targets.bytes");
    EntityCatalog::ImportTargetsSheet();
    EXPECT_FALSE(fs::exists(work_ / "Configs/Level_Targets.bytes")) << "no sheet, nothing written";
}

}  // namespace
}  // namespace game
