// The home renovation's tables: their stored form, the cell conversions, the managers' order and
// lookups, and the text lookup with its fallback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/scenebuild/core/EditorTableMode.h"
#include "game/scenebuild/core/SceneTableCells.h"
#include "tests/game/scenebuild/SceneBuildFixture.h"

namespace game::testing {
namespace {

using NodeCheck = std::function<void(const SceneNodeConfig&)>;

// Feeds table rows to the data managers, either straight from memory or through the stored binary
// form, and checks what they make of each cell. Scenes come into being from node rows, scene rows
// fill in their details, and mission rows decide the scene order. The managers are shared single
// instances, so a test loads its own rows before it looks anything up. Bad cells turn into
// defaults or are skipped instead of failing the load, and many cases pin exactly which of the two
// happens.
TEST_F(SceneBuildTest, NodeCellsConvertAsTheTablesMeanThem) {
    struct Case {
        const char* what;
        // Zero-based position in the node row; cells 0 and 1 hold the scene and node names that
        // the lookup below needs.
        std::size_t cell;
        const char* text;
        NodeCheck check;
    };
    const Case cases[] = {
        {"empty hide", 5, "", [](const SceneNodeConfig& n) {
             EXPECT_EQ(n.HideMode, NodeHideMode::none);
             EXPECT_EQ(n.HideTime, 0.0f);
         }},
        {"hide_delay", 5, "hide_delay,0.5", [](const SceneNodeConfig& n) {
             EXPECT_EQ(n.HideMode, NodeHideMode::hide_delay);
             EXPECT_EQ(n.HideTime, 0.5f);
         }},
        {"mode names are case-sensitive", 5, "Hide_Delay,0.5", [](const SceneNodeConfig& n) {
             // Mode and time are read separately, so an unknown mode name gives none while the 0.5
             // beside it is kept.
             EXPECT_EQ(n.HideMode, NodeHideMode::none);
             EXPECT_EQ(n.HideTime, 0.5f);
         }},
        {"show by value", 6, "2,x", [](const SceneNodeConfig& n) {
             // A mode may be written as its number instead of its name.
             EXPECT_EQ(n.ShowMode, NodeShowMode::scale_only);
             EXPECT_EQ(n.ShowTime, 0.0f) << "a time that is no number";
         }},
        {"visibility", 4, "1,0,,1", [](const SceneNodeConfig& n) {
             // The empty item is dropped, so four parts give three levels, 0 to 2. Level 3 and
             // level -1 lie outside the list and count as not visible.
             EXPECT_EQ(n.VisibleByLevel, (std::vector<bool>{true, false, true}));
             EXPECT_TRUE(n.IsVisibleAtLevel(2));
             EXPECT_FALSE(n.IsVisibleAtLevel(3));
             EXPECT_FALSE(n.IsVisibleAtLevel(-1));
         }},
        {"level-up groups", 9, "a,b;;c", [](const SceneNodeConfig& n) {
             // Semicolons split the groups and commas the names within one; the empty group
             // between the two semicolons disappears.
             EXPECT_EQ(n.LevelUpAnims, (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
         }},
        {"sounds in any case, unknown kept in place", 12, "sound_box_open,no_such_sound,SOUND_WIN",
         [](const SceneNodeConfig& n) {
             // Unlike empty visibility items, an unknown sound keeps its place as None, so
             // SOUND_WIN stays third.
             EXPECT_EQ(n.Sounds, (std::vector<AudioName>{AudioName::SOUND_BOX_OPEN, AudioName::None, AudioName::SOUND_WIN}));
         }},
        {"skeletal by name", 3, "skeletal", [](const SceneNodeConfig& n) { EXPECT_EQ(n.Kind, NodeDisplayKind::skeletal); }},
        {"kind by value", 3, "2", [](const SceneNodeConfig& n) { EXPECT_EQ(n.Kind, NodeDisplayKind::skeletal); }},
        {"unknown kind", 3, "spine", [](const SceneNodeConfig& n) { EXPECT_EQ(n.Kind, NodeDisplayKind::none); }},
        {"max level not a number", 7, "two", [](const SceneNodeConfig& n) { EXPECT_EQ(n.MaxLevel, 0); }},
        {"flag only for 1", 16, "true", [](const SceneNodeConfig& n) { EXPECT_FALSE(n.ShowOnComplete); }},
        {"wait", 10, " 1.25 ", [](const SceneNodeConfig& n) { EXPECT_EQ(n.LevelUpWait, 1.25f); }},
        {"wait not finite", 10, "nan", [](const SceneNodeConfig& n) { EXPECT_EQ(n.LevelUpWait, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cells not given stay empty, so each case differs from a bare row in one cell.
        SceneNodeRawRow row = Row<NodeRowCells>({"room", "node"});
        row[c.cell] = c.text;
        // No scene rows are passed: a node row alone is enough for its scene to exist.
        SceneDataManager::GetInstance().LoadRows({row}, {});
        const SceneConfig* scene = SceneDataManager::GetInstance().GetSceneData("room");
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->GetNode("node"), nullptr);
        c.check(*scene->GetNode("node"));
    }
}

TEST_F(SceneBuildTest, SceneRowsFillTheirScenesRewardsAndTalks) {
    SceneTables t;
    // Without these nodes the scene row below would have nothing to attach to and would be
    // dropped, as "nowhere" is.
    t.Node("room", "a").Node("room", "b");
    t.scenes.push_back(Row<SceneRowCells>({"room", "RoomName", "Room", "Coin,100;Life;coin,5;PreProp1,x", "room_1_small_pic_before",
                                           "", "NO_SUCH_PICTURE", "3,x,1"}));
    t.scenes.push_back(Row<SceneRowCells>({"nowhere", "", "Nowhere", "Coin,9"}));
    LoadTables(t);
    const SceneConfig* room = SceneDataManager::GetInstance().GetSceneData("room");
    ASSERT_NE(room, nullptr);
    // "Life" has no amount and is skipped. "coin" is no known name but has one, so it stays as
    // None with 5, and the "x" of PreProp1 reads as 0.
    EXPECT_EQ(room->Rewards, (std::vector<PropConfig>{{PropType::Coin, 100}, {PropType::None, 5}, {PropType::PreProp1, 0}}))
        << "a group of one item is skipped; names are case-sensitive";
    // Picture names match in any letter case, unlike reward names; an empty or unknown one gives
    // None.
    EXPECT_EQ(room->PictureBefore, SpriteName::ROOM_1_SMALL_PIC_BEFORE);
    EXPECT_EQ(room->PictureAfter, SpriteName::None);
    EXPECT_EQ(room->PictureComplete, SpriteName::None);
    // The part that is no number is dropped and the others keep their written order, 3 before 1,
    // because it is the order of the lines.
    EXPECT_EQ(room->TalkIds, (std::vector<int>{3, 1}));
    // No text row has the key "RoomName", so the name falls back to the plain text in the next
    // cell.
    EXPECT_EQ(room->GetName(), "Room");
    EXPECT_EQ(SceneDataManager::GetInstance().GetSceneData("nowhere"), nullptr) << "a scene row without nodes is dropped";
}

TEST_F(SceneBuildTest, TheSceneOrderIsThatOfTheFirstMissionRows) {
    SceneTables t;
    for (const char* scene : {"alpha", "beta", "gamma"}) t.Node(scene, "n").Scene(scene);
    // Nodes and scenes were added as alpha, beta, gamma, so beta coming first can come from the
    // mission rows alone. Its second row, after alpha's, does not move it or list it twice.
    t.Mission("beta", "b1", "n").Mission("alpha", "a1", "n").Mission("beta", "b2", "n");
    Boot(t);
    EXPECT_EQ(MissionDataManager::GetInstance().SceneNames(), (std::vector<std::string>{"beta", "alpha"}));
    // Gamma has nodes and a scene row but no mission, so the lookup gives null; callers have to
    // expect that.
    EXPECT_EQ(MissionDataManager::GetInstance().GetSceneMissions("gamma"), nullptr);
    ASSERT_EQ(Progress().StatusList().size(), 2u) << "a scene without missions is no part of the progress";
    EXPECT_EQ(Progress().StatusList()[0].scene_name, "beta");
    ASSERT_EQ(Nodes().StatusList().size(), 2u);
    EXPECT_EQ(Nodes().StatusList()[1].scene_name, "alpha");
    EXPECT_EQ(Progress().CurSceneName(), "beta");
}

TEST_F(SceneBuildTest, EqualOrdersKeepTableOrder) {
    SceneTables t;
    // The last number is the order value. The two nodes with order 1 must come out in the order
    // they went in, so the sort has to be stable.
    t.Node("room", "late", 1, 2).Node("room", "early1", 1, 1).Node("room", "early2", 1, 1);
    t.Mission("room", "m2", "late", 1, "", 2).Mission("room", "m1a", "early1", 1, "", 1).Mission("room", "m1b", "early2", 1, "", 1);
    LoadTables(t);
    std::vector<std::string> missions;
    for (const MissionConfig& m : MissionDataManager::GetInstance().GetSceneMissions("room")->Missions) missions.push_back(m.Name);
    EXPECT_EQ(missions, (std::vector<std::string>{"m1a", "m1b", "m2"}));
    std::vector<std::string> nodes;
    for (const SceneNodeConfig& n : SceneDataManager::GetInstance().GetSceneData("room")->Nodes) nodes.push_back(n.NodeName);
    EXPECT_EQ(nodes, (std::vector<std::string>{"early1", "early2", "late"}));
}

TEST_F(SceneBuildTest, TalksComeInTheOrderAskedAndSkipUnknownIds) {
    SceneTables t;
    t.talks.push_back(Row<TalkRowCells>({"5", "nora", "", "Nora", "", "", "Hello", "left", "sound_win"}));
    // "up" is not a known side, so this line gets none instead of being dropped.
    t.talks.push_back(Row<TalkRowCells>({"6", "theo", "", "Theo", "", "", "Hi", "up"}));
    t.talks.push_back(Row<TalkRowCells>({"seven", "x"}));
    LoadTables(t);
    EXPECT_EQ(TalkDataManager::GetInstance().Count(), 2u) << "a row without a numeric id is dropped";
    // Of the four ids asked for, 99 is unknown and leaves no gap, while 5 comes back twice, giving
    // three lines.
    const std::vector<const TalkConfig*> lines = TalkDataManager::GetInstance().GetTalks({5, 99, 5, 6});
    ASSERT_EQ(lines.size(), 3u);
    // Both entries point to the same stored line, not to copies of it.
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0]->GetLineText(), "Hello");
    EXPECT_EQ(lines[0]->Side, TalkSide::left);
    EXPECT_EQ(lines[0]->Sound, AudioName::SOUND_WIN);
    EXPECT_EQ(lines[2]->Side, TalkSide::none);
}

TEST_F(SceneBuildTest, TextsFollowTheLanguageAndFallBack) {
    GameLog::SetEnabled(true);
    engine::LogCapture logs;
    SceneTables t;
    // Columns: key, then English, Simplified and Traditional Chinese, French, German, ...
    t.texts.push_back(Row<TextRowCells>({"Hello", "Hello", "你好", "", "Bonjour"}));
    t.texts.push_back(Row<TextRowCells>({"Twice", "first"}));
    t.texts.push_back(Row<TextRowCells>({"Twice", "second"}));
    t.Node("room", "n");
    // The fallback "Room!" differs from each text in the row, so the result shows which source was
    // used.
    t.scenes.push_back(Row<SceneRowCells>({"room", "Hello", "Room!"}));
    LoadTables(t);
    const SceneConfig& room = *SceneDataManager::GetInstance().GetSceneData("room");
    const SceneTextTable& texts = SceneTextTable::GetInstance();

    struct Case {
        LanguageId language;
        const char* shown;
    };
    // The empty cell and language 10, which has no text in this row, both give the fallback
    // "Room!" and not the English text.
    for (const Case& c : {Case{LanguageId::English, "Hello"}, Case{LanguageId::French, "Bonjour"},
                          Case{LanguageId::SimplifiedChinese, "你好"}, Case{LanguageId::TraditionalChinese, "Room!"},
                          Case{static_cast<LanguageId>(10), "Room!"}}) {
        // `room` is loaded once and asked again for each language, so the name has to be looked up
        // at the call and not kept from loading.
        LocalStore::SetInt(PrefKey::CurrentLanguage, static_cast<int>(c.language));
        EXPECT_EQ(room.GetName(), c.shown) << "language " << static_cast<int>(c.language);
    }
    // Language 0 is English, the one column the "Twice" rows fill.
    LocalStore::SetInt(PrefKey::CurrentLanguage, 0);
    EXPECT_EQ(texts.Localize("Twice", ""), "second") << "the later row wins";
    // The later row replaces the earlier one, and the repeated key is reported exactly once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "多语言，键值重复2：Twice"), 1);
    EXPECT_EQ(texts.Localize("Missing", "fallback"), "fallback");
}

TEST_F(SceneBuildTest, TablesAreStoredScrambledAndReadBackAsWritten) {
    // The first rows cover separators inside a cell, a character of more than one byte, an empty
    // cell and one of 35,000 bytes.
    std::vector<std::array<std::string, 2>> rows = {{"a", "ü,1;2"}, {"", std::string(70000 / 2, 'x')}};
    // The extra rows bring the table to 108,909 bytes, past the 102,400 checked below, and the row
    // count to 5002, which no longer fits in one byte.
    for (int i = 0; i < 5000; ++i) rows.push_back({"row" + std::to_string(i), "cell"});
    const std::optional<std::string> stored = SceneTableFile::Write(rows);
    ASSERT_TRUE(stored) << "a table beyond the old 102,400-byte buffer is written whole";
    EXPECT_GT(stored->size(), 102400u);
    const std::string plain = SceneTableFile::Unscramble(*stored);
    // The count is stored low byte first, and 5002 fits in the two low bytes: 138 + 19 * 256 =
    // 5002.
    const std::size_t count = static_cast<uint8_t>(plain[0]) | static_cast<std::size_t>(static_cast<uint8_t>(plain[1])) << 8;
    EXPECT_EQ(count, rows.size()) << "an int32 row count";
    // Scrambling adds a fixed offset to the byte. The sum is cut back to 8 bits before comparing,
    // because it is computed as an int and may pass 255.
    EXPECT_EQ(static_cast<uint8_t>((*stored)[0]), static_cast<uint8_t>(plain[0] + SceneTableFile::ScrambleOffset));
    // The count takes 4 bytes and the first cell's length 2, so the text starts at offset 6.
    EXPECT_EQ(plain.substr(6, 1), "a") << "then each cell as a UInt16 length and its bytes";
    EXPECT_EQ(SceneTableFile::Read<2>(*stored), rows);

    // The largest length a UInt16 holds is 65535, so this cell is one byte too long. Write then
    // gives no table at all rather than a shortened cell.
    rows.push_back({"", std::string(65536, 'y')});
    EXPECT_FALSE(SceneTableFile::Write(rows)) << "a cell beyond a UInt16 length";
}

TEST_F(SceneBuildTest, ATableCutShortStillGivesItsCountedRows) {
    const std::vector<std::array<std::string, 3>> rows = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};
    const std::string stored = *SceneTableFile::Write(rows);
    const std::string plain = SceneTableFile::Unscramble(stored);
    // Each cell here takes 3 bytes after the 4 of the count, so "e" is at offset 18 and the cut
    // keeps its length but not its letter. Scrambling does not move bytes, so the same offset is
    // valid in `stored`.
    const std::size_t cut = plain.find('e');  // in the middle of the second row

    const auto read = SceneTableFile::Read<3>(stored.substr(0, cut));
    // The count at the front still says 3, so three rows come back: the part that was read is kept
    // and the rest is filled with empty cells.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], rows[0]);
    EXPECT_EQ(read[1][0], "d");
    EXPECT_EQ(read[2], (std::array<std::string, 3>{}));

    std::string huge = plain;
    huge.replace(0, 4, std::string("\xff\xff\xff\x7f", 4));  // a count of 2^31 - 1 over three rows of data
    const auto capped = SceneTableFile::Read<3>(SceneTableFile::Scramble(huge));
    // Even three empty cells need 6 bytes of lengths, and 27 bytes follow the count, so there is
    // room for 4 rows at most. Trusting the count instead would ask for memory for about two
    // billion rows.
    EXPECT_LT(capped.size(), 10u) << "no more rows than the bytes could hold";
    EXPECT_EQ(capped[2], rows[2]);
    // Three bytes are fewer than the 4 the count needs, so there is nothing to read.
    EXPECT_TRUE(SceneTableFile::Read<3>(stored.substr(0, 3)).empty()) << "no row count";
}

TEST_F(SceneBuildTest, ManagersLoadTheTableAssetsAndAMissingOneIsEmpty) {
    SceneTables t;
    t.Room("room", {"task"});
    t.talks.push_back(Row<TalkRowCells>({"1", "nora", "", "", "", "", "Hi"}));
    // Just the node, mission and talk tables are written; the scene and text tables are left out
    // on purpose, and loading them must give empty results, not an error.
    WriteTable(NodeTableAddress, t.nodes);
    WriteTable(MissionTableAddress, t.missions);
    WriteTable(TalkTableAddress, t.talks);
    MissionDataManager::GetInstance().Load();
    SceneDataManager::GetInstance().Load();
    TalkDataManager::GetInstance().Load();
    SceneTextTable::GetInstance().Load();
    EXPECT_EQ(MissionDataManager::GetInstance().SceneNames(), std::vector<std::string>{"room"});
    ASSERT_NE(SceneDataManager::GetInstance().GetSceneData("room"), nullptr);
    // The scene exists through its node row, so its name cell is simply empty.
    EXPECT_EQ(SceneDataManager::GetInstance().GetSceneData("room")->NameText, "") << "no scene table: the scene has no row";
    EXPECT_EQ(TalkDataManager::GetInstance().GetTalks({1}).size(), 1u);
    EXPECT_EQ(SceneTextTable::GetInstance().Count(), 0u);
    EXPECT_EQ(SceneTextTable::GetInstance().GetEntry("room"), nullptr);
}

#ifdef TRAYFALL_DEV
// Table-editing mode reads the designers' sheet exports from the working folder and writes the
// binary tables beside them.
TEST_F(SceneBuildTest, TableEditingModeLoadsTheSheetsAndWritesTheirTables) {
    namespace fs = std::filesystem;
    testkit::TempDir work;
    // The sheet paths are relative, so the test moves into a temporary folder and has to go back
    // before `work` removes it at the end.
    const fs::path previous = fs::current_path();
    fs::current_path(work.Path());
    fs::create_directories("SceneBuild/ExcelFile");
    // A title row and one data row, whose quoted cell contains a comma and must stay one cell. The
    // temporary stream closes at the end of the statement, so the sheet is complete on disk before
    // Load reads it.
    std::ofstream("SceneBuild/ExcelFile/建造配置_策划填.csv") << "scene,node,anchor\nroom,\"door,left\",knob\n";
    SceneTables shipped;
    // The shipped node table names a different scene, so a lookup tells which source was loaded.
    shipped.Room("shipped", {"task"});
    shipped.talks.push_back(Row<TalkRowCells>({"1", "nora"}));
    WriteTable(NodeTableAddress, shipped.nodes);
    WriteTable(TalkTableAddress, shipped.talks);

    // The switch is shared by the whole program, so it is on for these two loads and off again
    // before the checks and later tests.
    EditorTableMode::IsOn = true;
    SceneDataManager::GetInstance().Load();
    TalkDataManager::GetInstance().Load();
    EditorTableMode::IsOn = false;
    const SceneConfig* room = SceneDataManager::GetInstance().GetSceneData("room");
    ASSERT_NE(room, nullptr) << "the sheet's rows, its title row left out";
    EXPECT_EQ(room->Nodes.at(0).NodeName, "door,left");
    EXPECT_EQ(room->Nodes.at(0).AnchorName, "knob");
    EXPECT_EQ(SceneDataManager::GetInstance().GetSceneData("shipped"), nullptr);
    // Opened as binary, since a newline translation would change the bytes and spoil the lengths
    // stored among them.
    std::ifstream written("SceneBuild/Resources/BinaryData/scene_data.bytes", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    const auto rows = SceneTableFile::Read<NodeRowCells>(bytes);
    // The title row is missing from the written table as well, not just from the loaded scene.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "door,left");
    EXPECT_EQ(TalkDataManager::GetInstance().Count(), 1u) << "without its sheet the talk table stays as shipped";
    // No talk sheet was there to convert, so no talk table may be written.
    EXPECT_FALSE(fs::exists("SceneBuild/Resources/BinaryData/talk_data.bytes"));
    fs::current_path(previous);
}
#endif

}  // namespace
}  // namespace game::testing
