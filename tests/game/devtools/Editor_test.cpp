// The level editor as a designer works it: reached from the home tab's editor button, level
// numbers typed, variants added and chosen, counts typed, entities picked and deleted, the
// displays, the difficulty, Try play and the way home. Every change lands in "./Levels/".
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "game/core/LocalizationMgr.h"
#include "game/core/SoundMgr.h"
#include "game/data/GameFlow.h"
#include "game/data/PlayerData.h"
#include "game/level/EntityCatalog.h"
#include "game/match/MatchMgr.h"
#include "tests/game/devtools/EditorFixture.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
using game::LevelConfigMgr;
using game::UIId;

// These ids also stand written out in the expected lists, such as "family_apple_red:9", and in the
// mesh table of the displays test, so a change here has to be made there too.
constexpr const char* Apple = "family_apple_red";
constexpr const char* Lemon = "family_lemon_yellow";
constexpr const char* Donut = "family_donut_pink";

// Builds the JSON list for a level: {{Apple, 3}} gives [{"Name":"family_apple_red","Num":3}].
// Names go in unescaped, so they must not hold quotes or backslashes.
std::string Entries(std::initializer_list<std::pair<const char*, int>> entries) {
    std::string out = "[";
    // out starts as "[", so its size is 1 until the first entry is in, and the comma comes before
    // the second and later entries only. Doubled braces are fmt's way to print one.
    for (const auto& [name, num] : entries) out += fmt::format("{}{{\"Name\":\"{}\",\"Num\":{}}}", out.size() > 1 ? "," : "", name, num);
    return out + "]";
}

// Turns entries into "name:count", so one comparison covers names, counts and order, and a failure
// prints readable text.
std::vector<std::string> Names(const std::vector<game::LevelEntityInfo>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.Name + ":" + std::to_string(e.Num));
    return out;
}

class EditorLevelsTest : public EditorTest {
protected:
    // Lists the buttons that are showing, in order, with "*" on the selected one. The add button
    // "+" comes first, so variant n stands at index n + 1.
    std::vector<std::string> VariantLabels() {
        std::vector<std::string> out;
        for (game::EditorLevelVarient* button : Editor()->VariantButtons())
            if (button->gameObject()->ActiveSelf())
                out.push_back(TextOf(button->GetVarientTxt()->gameObject()) + (button->GetSelectGo()->ActiveSelf() ? "*" : ""));
        return out;
    }
    // Looks for the plain label, without the "*" of VariantLabels, and returns null when no
    // showing button has it.
    engine::GameObject* VariantButton(const std::string& label) {
        for (game::EditorLevelVarient* button : Editor()->VariantButtons())
            if (button->gameObject()->ActiveSelf() && TextOf(button->GetVarientTxt()->gameObject()) == label) return button->gameObject();
        return nullptr;
    }
    // Takes text and not a number, so that a test can type values out of range, such as "-5", the
    // way a designer could.
    void LoadNumber(const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Type(InfoPath("level_input"), text));
        ASSERT_TRUE(WaitForLevel());
    }
};

TEST_F(EditorLevelsTest, NumbersAreClampedMappedAndRemembered) {
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(TextOf("top_rect/top_info_rect/level_txt"), "Level 1") << "nothing stored loads level 1";
    const int levelMax = LevelConfigMgr::GetLevelMax();
    const auto repeat = LevelConfigMgr::GetRepeatEntry(levelMax);
    ASSERT_TRUE(repeat.has_value()) << "the shipped repeat list maps the last number";
    // number is what the input field shows after clamping; id is the level file that this number
    // leads to. They differ when the repeat list maps the number to an earlier level.
    struct Case {
        std::string typed;
        int number;
        int id;
    };
    // "0" and "-5" are raised to 1. levelMax + 50 is lowered to levelMax first and then mapped, so
    // the field shows levelMax while the title shows the repeat entry's level.
    for (const Case& c : {Case{"7", 7, 7}, Case{"0", 1, 1}, Case{"-5", 1, 1}, Case{std::to_string(levelMax + 50), levelMax, repeat->LevelId}}) {
        ASSERT_NO_FATAL_FAILURE(LoadNumber(c.typed));
        EXPECT_EQ(TextOf(InfoPath("level_input")), std::to_string(c.number)) << c.typed;
        EXPECT_EQ(TextOf("top_rect/top_info_rect/level_txt"), "Level " + std::to_string(c.id)) << c.typed;
        EXPECT_EQ(Editor()->GetCurrentLevel()->Id, c.id) << c.typed;
    }
    // Not a decimal int: ignored, the text stays.
    ASSERT_NO_FATAL_FAILURE(Type(InfoPath("level_input"), "12x"));
    EXPECT_EQ(TextOf(InfoPath("level_input")), "12x");
    EXPECT_EQ(Editor()->GetLevelNumber(), levelMax);
    // The field still reads "12x", yet the result is levelMax - 1: the button counts from the
    // number last loaded, not from the text.
    Tap(InfoPath("pre_lv_btn"));
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(TextOf(InfoPath("level_input")), std::to_string(levelMax - 1));
    // Two loads started one after the other (the second before the first has its assets): the
    // last one started is shown.
    Editor()->LoadLevelNumber(40);
    Editor()->LoadLevelNumber(levelMax - 3);
    Settle();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(TextOf(InfoPath("level_input")), std::to_string(levelMax - 3));
    // The entry is used without a check, so the shipped repeat list must cover levelMax - 3 as
    // well as the last number.
    EXPECT_EQ(Editor()->GetCurrentLevel()->Id, LevelConfigMgr::GetRepeatEntry(levelMax - 3)->LevelId);

    Tap("top_rect/top_info_rect/close_btn");
    ASSERT_TRUE(Game().StepUntil([] { return game::GameFlow::CurrentState() == game::GameState::Main; }, 10));
    EXPECT_FALSE(Open(UIId::Editor));
    ASSERT_TRUE(OpenEditor()) << "a restart, then the editor again";
    EXPECT_EQ(TextOf(InfoPath("level_input")), std::to_string(levelMax - 3)) << "the level number survives a restart";
}

TEST_F(EditorLevelsTest, ANumberWithoutFilesIsCreatedAndWritten) {
    UseLevelRange(400);
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("350"));
    ASSERT_TRUE(fs::exists("Levels/350.bytes"));
    // Reads the file back from disk. Variant 0 has no suffix in its file name, while later
    // variants add one, as in "313_2.bytes".
    auto saved = Saved(350, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Id, 350);
    EXPECT_EQ(saved->Duration, 60);
    EXPECT_EQ(saved->Hard, game::LevelHardness::Normal);
    EXPECT_TRUE(saved->Targets.empty() && saved->Items.empty());
    EXPECT_EQ(TextOf("top_rect/top_info_rect/time_txt"), "01:00");
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"+", "0*"}));
}

TEST_F(EditorLevelsTest, VariantsAreShownChosenAddedAndRepaired) {
    UseLevelRange(400);
    WriteLevel(312, 0, Level(312, Entries({{Apple, 3}})));
    WriteLevel(312, 1, Level(312, Entries({{Lemon, 3}})));
    WriteLevel(312, 2, Level(99, Entries({{Donut, 6}})));  // written under the wrong id
    WriteLevel(313, 0, Level(313));
    // Variant 1 differs from variant 0 in targets, items and time, so the Equals check below can
    // tell a copy of the last variant from a copy of the first.
    WriteLevel(313, 1, Level(313, Entries({{Lemon, 9}}), Entries({{Apple, 3}}), 1, 45));
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("312"));
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"+", "0*", "1", "2"}));
    EXPECT_EQ(TextOf("top_rect/top_info_rect/level_txt"), "Level 312");

    // Set before the variant is tapped, because that tap raises the notice whose title and button
    // must stay Chinese under another language.
    game::LocalStore::SetInt(game::PrefKey::CurrentLanguage, static_cast<int>(game::LanguageId::Japanese));
    Tap(VariantButton("2"));
    EXPECT_EQ(TextOf("top_rect/top_info_rect/level_txt"), "Level 312_2");
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"+", "0", "1", "2*"}));
    // The number in the file name wins over the id stored inside: 99 becomes 312, and the file is
    // rewritten without a further step by the designer.
    EXPECT_EQ(Saved(312, 2)->Id, 312) << "the wrong id is repaired and saved";
    ASSERT_TRUE(Open(UIId::EditorNotice));
    EXPECT_EQ(TextOf(UIId::EditorNotice, "main_rect/notice_rect/desc_txt"), "关卡312修复ID完成");
    EXPECT_EQ(TextOf(UIId::EditorNotice, "main_rect/tittle/tittle_txt"), "提示") << "whatever the language";
    EXPECT_EQ(TextOf(UIId::EditorNotice, "main_rect/ok_btn/ok_txt"), "好");
    // Open returns false while a notice is up, and the next check shows that the refused call did
    // not replace the first text.
    EXPECT_FALSE(game::UIMgr::GetInstance().Open(UIId::EditorNotice, {"again"})) << "a second notice is refused";
    EXPECT_EQ(TextOf(UIId::EditorNotice, "main_rect/notice_rect/desc_txt"), "关卡312修复ID完成");
    Tap(UIId::EditorNotice, "main_rect/ok_btn");
    ASSERT_TRUE(Game().StepUntil([&] { return !Open(UIId::EditorNotice); }, 3));

    ASSERT_NO_FATAL_FAILURE(LoadNumber("313"));
    Tap(VariantButton("+"));
    ASSERT_TRUE(fs::exists("Levels/313_2.bytes"));
    EXPECT_TRUE(Saved(313, 2)->Equals(Saved(313, 1).get())) << "the new variant copies the last one";
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"+", "0*", "1", "2"})) << "added, not selected";
    // Counts the level's variants 0, 1 and 2; the "+" button is in the labels but is not a
    // variant.
    EXPECT_EQ(Editor()->GetVariants().size(), 3u);
}

TEST_F(EditorLevelsTest, CountsDeletesAndPicksAreSavedAtOnce) {
    UseLevelRange(400);
    // Lemon is there twice with the same count, so the test can see which of two equal entries a
    // delete takes. Apple is both target and item, which the marks and picks below need.
    WriteLevel(320, 0, Level(320, Entries({{Apple, 3}}), Entries({{Lemon, 3}, {Donut, 3}, {Lemon, 3}, {Apple, 6}})));
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("320"));
    // Fetches the row anew on every call, so no pointer is kept across an edit that might rebuild
    // the rows.
    const auto targetRow = [&] { return Editor()->TargetRows().at(0); };
    struct Case {
        std::string typed;
        std::string shown;
        int saved;
        const char* notice;
    };
    // 4 is refused for not being a multiple of 3; -3 is one, so only its sign is at fault. Both go
    // back to the stored 3, which is why they come before 0 and 9 change it.
    for (const Case& c : {Case{"4", "3", 3, "必须是3的倍数"}, Case{"-3", "3", 3, "不能小于0"}, Case{"0", "0", 0, nullptr},
                          Case{"9", "9", 9, nullptr}}) {
        ASSERT_NO_FATAL_FAILURE(Type(targetRow()->GetCountInput()->gameObject(), c.typed));
        EXPECT_EQ(targetRow()->GetCountInput()->GetText(), c.shown) << c.typed;
        EXPECT_EQ(Saved(320, 0)->Targets.at(0).Num, c.saved) << c.typed;
        if (c.notice) {
            EXPECT_TRUE(NoticeShown(c.notice)) << c.typed;
        }
    }
    // The target's new 9 plus the items' 3 + 3 + 3 + 6 make 24.
    EXPECT_EQ(TextOf(InfoPath("total_txt")), "24");

    // The third row (lemon 3) deletes the first equal entry.
    Tap(Editor()->ItemRows().at(2)->GetDeleteBtn());
    // Donut now leads, so the entry at index 0 went and not the tapped one at index 2; that would
    // have left lemon, donut, apple.
    EXPECT_EQ(Names(Saved(320, 0)->Items), (std::vector<std::string>{"family_donut_pink:3", "family_lemon_yellow:3", "family_apple_red:6"}));

    // Picks: the item add node opens the picker for the items; a pick adds with 3, a second
    // pick of a name takes every entry of it out; the targets are not looked at.
    std::vector<game::EditorEntityNode*> items = Editor()->ItemRows();
    ASSERT_GE(items.size(), 3u);
    engine::Transform* grid = Node("bottom_rect/items_sr/viewroot/items_rect")->transform();
    Tap(grid->GetChild(grid->ChildCount() - 1)->gameObject());  // the add node, the grid's last cell
    ASSERT_TRUE(Open(UIId::EditorEntitySelect));
    const auto cell = [&](const std::string& name) -> engine::GameObject* {
        for (game::EditorEntitySelectNode* c : Picker()->EntityCells())
            if (c->Name == name) return c->gameObject();
        return nullptr;
    };
    // Joins both marks, so "goal" alone also proves that the item mark is off, and a cell showing
    // both would read "goalitem".
    const auto marks = [&](const std::string& name) {
        for (game::EditorEntitySelectNode* c : Picker()->EntityCells())
            if (c->Name == name)
                return std::string(c->GetGoalSelectGo()->ActiveSelf() ? "goal" : "") + (c->GetEntitySelectGo()->ActiveSelf() ? "item" : "");
        return std::string("<none>");
    };
    // Apple is also an item with count 6 at this point, so this checks that the goal mark hides
    // the item mark.
    EXPECT_EQ(marks(Apple), "goal") << "a target shows the goal mark first";
    EXPECT_EQ(marks(Lemon), "item");
    EXPECT_EQ(marks("?"), "");
    Tap(cell(Lemon));
    EXPECT_EQ(Names(Saved(320, 0)->Items), (std::vector<std::string>{"family_donut_pink:3", "family_apple_red:6"}));
    EXPECT_EQ(marks(Lemon), "");
    // The name is no longer in the list, so this tap adds it again: at the end, with the default
    // count 3, not in its old place.
    Tap(cell(Lemon));
    EXPECT_EQ(Names(Saved(320, 0)->Items),
              (std::vector<std::string>{"family_donut_pink:3", "family_apple_red:6", "family_lemon_yellow:3"}));
    EXPECT_EQ(marks(Lemon), "item");
    // Apple is in both lists, but the picker was opened from the items, so only the item entry
    // goes and the target keeps its 9.
    Tap(cell(Apple));
    EXPECT_EQ(Names(Saved(320, 0)->Items), (std::vector<std::string>{"family_donut_pink:3", "family_lemon_yellow:3"}));
    EXPECT_EQ(Names(Saved(320, 0)->Targets), (std::vector<std::string>{"family_apple_red:9"}));
    // The selected list: targets first, then items, with their marks.
    std::vector<std::string> selected;
    for (game::EditorEntitySelectNode* c : Picker()->SelectedCells())
        selected.push_back(c->Name + (c->GetGoalSelectGo()->ActiveSelf() ? "/goal" : "") + (c->GetEntitySelectGo()->ActiveSelf() ? "/item" : ""));
    EXPECT_EQ(selected, (std::vector<std::string>{"family_apple_red/goal", "family_donut_pink/item", "family_lemon_yellow/item"}));
    Tap(UIId::EditorEntitySelect, "top_rect/close_btn");
    ASSERT_TRUE(Game().StepUntil([&] { return !Open(UIId::EditorEntitySelect); }, 3));
    EXPECT_EQ(Editor()->ItemRows().at(1)->GetCountInput()->GetText(), "3");
    // Nine apples, three donuts and three lemons: the picks reached the board without the level
    // being loaded again.
    EXPECT_EQ(Game().Match().BoardEntities().size(), 15u) << "the board shows the edited level";
}

TEST_F(EditorLevelsTest, DisplaysFieldsAndDifficulty) {
    UseLevelRange(400);
    // Written before the editor opens, so that the counts are in place for the level displays. The
    // figures are chosen so that the sums reach the thousands separators.
    testkit::WriteFile(fs::current_path() / "Configs/EntityMeshInfo.json",
                       R"({"List":[{"EntityId":"family_apple_red","VertexCount":1500,"FaceCount":900},)"
                       R"({"EntityId":"family_lemon_yellow","VertexCount":250000,"FaceCount":12}]})");
    WriteLevel(330, 0, Level(330));
    WriteLevel(331, 0, Level(331, Entries({{Apple, 3}}), Entries({{Lemon, 6}}), 3, 90));
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("330"));
    EXPECT_EQ(TextOf(InfoPath("total_txt")), "0");
    // With no entities there is nothing to divide the time by, and the display shows the largest
    // float with two decimals.
    EXPECT_EQ(TextOf(InfoPath("avg_time_txt")), fmt::format("{:.2f}", FLT_MAX));
    // Holds the label before any tap and after each of three, so the last must equal the first:
    // the button goes through three grades and starts over.
    std::vector<std::string> labels{TextOf(InfoPath("difficulty_btn/difficulty_txt"))};
    for (int i = 0; i < 3; ++i) {
        Tap(InfoPath("difficulty_btn"));
        labels.push_back(TextOf(InfoPath("difficulty_btn/difficulty_txt")));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"普通", "困难", "非常困难", "普通"}));
    ASSERT_NO_FATAL_FAILURE(Type(InfoPath("time_input"), "-20"));
    ASSERT_NO_FATAL_FAILURE(Type(InfoPath("ease_input"), "-2"));
    ASSERT_NO_FATAL_FAILURE(Type(InfoPath("assist_input"), "7"));
    ASSERT_NO_FATAL_FAILURE(Type(InfoPath("assist_input"), "seven"));
    EXPECT_EQ(TextOf(InfoPath("assist_input")), "seven") << "not a number: ignored, the text stays";
    auto saved = Saved(330, 0);
    // A negative time is stored as 0, while the -2 typed into ease_input is kept as it is in Fail.
    EXPECT_EQ(saved->Duration, 0);
    EXPECT_EQ(saved->Fail, -2);
    EXPECT_EQ(saved->Ratio, 7);
    EXPECT_EQ(TextOf("top_rect/top_info_rect/time_txt"), "00:00");

    // The previous-level button clicks, the next one is silent.
    const auto clicking = [] { return game::SoundMgr::GetInstance().FindPlaying(game::AudioName::SOUND_COMMON_BTN) != nullptr; };
    // Waits until the click of an earlier tap has ended, or FindPlaying would find that one and
    // the silent button would seem to click.
    ASSERT_TRUE(Game().StepUntil([&] { return !clicking(); }, 3));
    Tap(InfoPath("next_lv_btn"));
    EXPECT_FALSE(clicking());
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(Editor()->GetLevelNumber(), 331);
    EXPECT_EQ(TextOf(InfoPath("total_txt")), "9");
    // The level's 90 seconds over 3 + 6 = 9 entities.
    EXPECT_EQ(TextOf(InfoPath("avg_time_txt")), "10.00");
    // Vertices are summed per copy: 3 × 1500 + 6 × 250000 = 1504500. The faces below work the same
    // way: 3 × 900 + 6 × 12 = 2772.
    EXPECT_EQ(TextOf(InfoPath("mode_scale_pos_rect/mode_scale_desc_rect/mode_scale_vert_txt")), "1,504,500");
    EXPECT_EQ(TextOf(InfoPath("mode_scale_pos_rect/mode_scale_desc_rect/mode_scale_face_txt")), "2,772");
    EXPECT_EQ(TextOf(InfoPath("difficulty_btn/difficulty_txt")), "") << "a stored 3 has no label";
    Tap(InfoPath("difficulty_btn"));
    // Read from the saved file: the grade button leaves a value outside its three labels alone and
    // does not turn it into one of them.
    EXPECT_EQ(static_cast<int>(Saved(331, 0)->Hard), 3) << "and stays 3";
    Game().ClickAt(engine::RectTransform::Of(Node(InfoPath("pre_lv_btn"))->transform())->ScreenCenter());
    EXPECT_TRUE(clicking());
}

TEST_F(EditorLevelsTest, TryPlaysTheVariantAndCloseGoesHome) {
    UseLevelRange(400);
    WriteLevel(340, 0, Level(340, Entries({{Apple, 3}}), Entries({{Lemon, 3}})));
    WriteLevel(340, 1, Level(340, Entries({{Donut, 3}}), Entries({{Lemon, 6}})));
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("340"));
    // Index 2 is the button labelled "1", since "+" and "0" come before it. Its donut target is
    // what tells this variant from variant 0 in the match.
    Tap(Editor()->VariantButtons().at(2)->gameObject());
    Tap(InfoPath("play_btn"));
    ASSERT_TRUE(Game().StepUntil([&] { return Game().Match().GetLevelMode() == game::LevelMode::Try && Open(UIId::Game); }, 10));
    EXPECT_FALSE(Open(UIId::Editor));
    EXPECT_EQ(Game().Match().GetLevelData()->Targets.at(0).Name, Donut);
    EXPECT_EQ(game::PlayerData::GetLevelVariant(game::LevelMode::Try), 1);
}

// ---- Generate ----

TEST_F(EditorLevelsTest, GenerateSwapsEachTargetWithTheFirstItemSharingATag) {
    UseLevelRange(400);
    // apple and carrot share "theme_garden", donut and grape "theme_party"; the carrot comes first.
    WriteLevel(345, 0, Level(345, Entries({{Apple, 3}, {Donut, 6}}), Entries({{"family_carrot_orange", 9}, {"family_grape_purple", 12}})));
    ASSERT_TRUE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(LoadNumber("345"));
    Tap(InfoPath("generate_btn"));
    // The apple takes the carrot. The donut shares no tag with the carrot and goes on to the
    // grape. Only names change places: the targets keep 3 and 6, the items 9 and 12.
    auto saved = Saved(345, 0);
    EXPECT_EQ(Names(saved->Targets), (std::vector<std::string>{"family_carrot_orange:3", "family_grape_purple:6"}));
    EXPECT_EQ(Names(saved->Items), (std::vector<std::string>{"family_apple_red:9", "family_donut_pink:12"}));
    EXPECT_EQ(Editor()->TargetRows().at(0)->Entry().Name, "family_carrot_orange") << "the rows follow";
}

TEST(EditorGenerate, SwapsTargetsWithItemsOfASharedTagOrAtRandom) {
    testkit::TestApp app;
    // In each case swapped is the smaller of the two list sizes, because an item can be used for
    // one swap only; with no items nothing changes.
    struct Case {
        int targets;
        int items;
        int swapped;  // targets that changed entity
    };
    // Entities without tags share none, so each swap takes a random pool item.
    for (const Case& c : {Case{2, 2, 2}, Case{2, 5, 2}, Case{5, 4, 4}, Case{5, 2, 2}, Case{1, 0, 0}}) {
        // Several seeds, because the picks are random: the checks hold for whatever item is taken,
        // and a fixed seed lets a failure be repeated.
        for (unsigned seed = 1; seed <= 6; ++seed) {
            game::LevelData level;
            // Targets count 3, 6, 9 and so on, items from 30 up, so a count that moved along with
            // its name could not go unnoticed.
            for (int i = 0; i < c.targets; ++i) level.Targets.push_back({"t" + std::to_string(i), 3 * (i + 1)});
            for (int i = 0; i < c.items; ++i) level.Items.push_back({"i" + std::to_string(i), 30 + 3 * i});
            std::mt19937 random(seed);
            game::EditorView::SwapTargetsWithItems(level, random);
            int changed = 0;
            std::vector<std::string> names;
            for (int i = 0; i < c.targets; ++i) {
                EXPECT_EQ(level.Targets[i].Num, 3 * (i + 1)) << "counts stay with their entries";
                // Targets start as "t0", "t1" and items as "i0", "i1", so the first letter tells
                // whether a target now holds an item's entity.
                if (level.Targets[i].Name[0] == 'i') ++changed;
                names.push_back(level.Targets[i].Name);
            }
            for (int i = 0; i < c.items; ++i) {
                EXPECT_EQ(level.Items[i].Num, 30 + 3 * i);
                names.push_back(level.Items[i].Name);
            }
            EXPECT_EQ(changed, c.swapped) << c.targets << "/" << c.items;
            // adjacent_find sees only neighbours, so the names are sorted first. A name found
            // twice would mean an entity was copied and not swapped.
            std::sort(names.begin(), names.end());
            EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each item swaps once";
            if (c.targets == 5 && c.items == 2) {
                // More candidates than items: the last candidates keep their entities.
                EXPECT_EQ(level.Targets[4].Name, "t4");
            }
        }
    }
}

}  // namespace
}  // namespace devtools
