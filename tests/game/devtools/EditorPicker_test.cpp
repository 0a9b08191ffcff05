// The level editor's entity picker, sprite grid and tool buttons as a designer works them: tags
// tapped, the tabs, the entity import; every icon as a goal node; the placement window, the level
// sheet, the mesh table and the uploads; and a level file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/level/EntityCatalog.h"
#include "game/views/level/GameGoalNode.h"
#include "tests/game/devtools/EditorFixture.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// Error lines written while it lives.
class ErrorLines {
public:
    // The sink captures this, so the object has to stay where it was built until the destructor
    // puts the earlier sink back. While it lives, log text goes to this lambda, which keeps the
    // errors and drops every other level.
    ErrorLines() {
        game::GameLog::SetEnabled(true);
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    // Runs before lines is destroyed, so the sink never writes into a dead vector. Nested objects
    // must end in reverse order, or an older sink would be put back too early.
    ~ErrorLines() { engine::Log::SetSink(previous_); }
    // Matches whole lines, so a message with anything added before or after it is not counted. The
    // checks that an error is logged exactly once rest on this.
    int Count(std::string_view text) const { return static_cast<int>(std::count(lines.begin(), lines.end(), text)); }
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test. It suits messages that end in a reason that varies.
    bool Has(std::string_view start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

class EditorPickerTest : public EditorTest {
protected:
    static constexpr const char* Categories = "func_rect/category_sr/viewport/category_rect";

    // Nothing is typed when the editor did not open. The result is a bool, so callers can stop
    // their own test with ASSERT_TRUE.
    bool OpenLevel(int number) {
        if (!OpenEditor()) return false;
        Type(InfoPath("level_input"), std::to_string(number));
        return WaitForLevel();
    }
    // The target list's add node (the last cell of the goal row) opens the picker for targets.
    void OpenPickerForTargets() {
        // The add node's index moves with the number of targets, so it is counted from the end:
        // with no targets it is child 0, with two targets child 2.
        engine::Transform* goals = Node("top_rect/goals_rect")->transform();
        // A failed ASSERT here returns from this helper only; the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too. The same goes for ClosePicker and
        // TapCategory.
        ASSERT_NO_FATAL_FAILURE(Tap(goals->GetChild(goals->ChildCount() - 1)->gameObject()));
        ASSERT_TRUE(Open(UIId::EditorEntitySelect));
    }
    void ClosePicker() {
        ASSERT_NO_FATAL_FAILURE(Tap(UIId::EditorEntitySelect, "top_rect/close_btn"));
        ASSERT_TRUE(Game().StepUntil([] { return !Open(UIId::EditorEntitySelect); }, 3));
    }
    // The shown category rows as "label" or "label*" for a selected one.
    std::vector<std::string> CategoryLabels() {
        // The star comes from the row's highlight object, so the tests compare what the designer
        // sees and not the stored tags.
        std::vector<std::string> out;
        for (game::EditorEntitySelectCategoryNode* row : Picker()->CategoryRows())
            out.push_back(row->GetCategoryNameTxt()->GetText() + (row->GetSelectGo()->ActiveSelf() ? "*" : ""));
        return out;
    }
    // Gives the starred rows in row order, which can differ from the order of tapping. back()
    // needs a label that is not empty, so each row must have a name.
    std::vector<std::string> SelectedCategories() {
        std::vector<std::string> out;
        for (const std::string& label : CategoryLabels())
            if (label.back() == '*') out.push_back(label.substr(0, label.size() - 1));
        return out;
    }
    // Returns at the first match, so the loop does not go on over the rows once a tap may have
    // changed them. FAIL is reached only when no row has the label.
    void TapCategory(const std::string& label) {
        for (game::EditorEntitySelectCategoryNode* row : Picker()->CategoryRows())
            if (row->GetCategoryNameTxt()->GetText() == label) return Tap(row->gameObject());
        FAIL() << "no category " << label;
    }
    std::vector<std::string> CellNames() {
        std::vector<std::string> out;
        for (game::EditorEntitySelectNode* cell : Picker()->EntityCells()) out.push_back(cell->Name);
        return out;
    }
    // "?", the tags' markers, then the catalogue's entities carrying any of them, in its order.
    static std::vector<std::string> Expected(const std::vector<std::string>& tags) {
        // Expected({"toy", "fruit"}) starts with "?", "!toy", "!fruit": the markers follow the
        // order of the argument, while the entities keep catalogue order. An entity with both tags
        // is listed once.
        std::vector<std::string> out{"?"};
        for (const std::string& tag : tags) out.push_back("!" + tag);
        // The empty case needs its own test, because any_of over no tags is false and would leave
        // "?" alone where the whole catalogue is expected.
        for (const game::EntityConfig& e : game::EntityCatalog::GetEntityList()->List)
            if (tags.empty() || std::any_of(tags.begin(), tags.end(), [&](const std::string& t) {
                    return std::find(e.Tags.begin(), e.Tags.end(), t) != e.Tags.end();
                }))
                out.push_back(e.id);
        return out;
    }
};

TEST_F(EditorPickerTest, TagsFilterTheCatalogueAndFallBackToAll) {
    ASSERT_TRUE(OpenLevel(5));
    ASSERT_NO_FATAL_FAILURE(OpenPickerForTargets());
    EXPECT_EQ(SelectedCategories(), (std::vector<std::string>{"All"})) << "nothing stored";
    EXPECT_EQ(CellNames(), Expected({}));

    // selected lists the highlighted rows from top to bottom, tags the chosen tags in the order
    // they were tapped. The step that adds fruit after toy tells the two orders apart.
    struct Step {
        const char* tap;
        std::vector<std::string> selected;
        std::vector<std::string> tags;
    };
    // Each step starts from the selection the one before left, so their order matters. A second
    // tap on a tag takes it out, and taking out the last one, kitchen, brings "All" back.
    for (const Step& s : {Step{"fruit", {"fruit"}, {"fruit"}}, Step{"kitchen", {"fruit", "kitchen"}, {"fruit", "kitchen"}},
                          Step{"fruit", {"kitchen"}, {"kitchen"}}, Step{"kitchen", {"All"}, {}},
                          Step{"toy", {"toy"}, {"toy"}}, Step{"fruit", {"fruit", "toy"}, {"toy", "fruit"}}, Step{"All", {"All"}, {}}}) {
        ASSERT_NO_FATAL_FAILURE(TapCategory(s.tap));
        EXPECT_EQ(SelectedCategories(), s.selected) << s.tap;
        EXPECT_EQ(CellNames(), Expected(s.tags)) << s.tap;
    }
    // The loop ended on "All", so these two taps start from an empty selection and the stored text
    // is just the two tags, joined by a comma in tap order.
    ASSERT_NO_FATAL_FAILURE(TapCategory("fruit"));
    ASSERT_NO_FATAL_FAILURE(TapCategory("kitchen"));
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    EXPECT_EQ(LocalStore::GetString(PrefKey::EditorSelectTag), "fruit,kitchen");

    // A stored tag the catalogue no longer has is dropped on open.
    LocalStore::SetString(PrefKey::EditorSelectTag, "gone,kitchen");
    ASSERT_NO_FATAL_FAILURE(OpenPickerForTargets());
    EXPECT_EQ(SelectedCategories(), (std::vector<std::string>{"kitchen"}));
    EXPECT_EQ(CellNames(), Expected({"kitchen"}));

    // The tabs: the selected list's page replaces the categories.
    engine::GameObject* categories = Node(UIId::EditorEntitySelect, "func_rect/category_sr");
    engine::GameObject* selected = Node(UIId::EditorEntitySelect, "func_rect/selected_entity_sr");
    EXPECT_TRUE(categories->ActiveSelf());
    EXPECT_FALSE(selected->ActiveSelf());
    engine::Transform* tabs = Node(UIId::EditorEntitySelect, "func_rect/func_tab_rect")->transform();
    ASSERT_EQ(tabs->ChildCount(), 2);
    EXPECT_EQ(TextOf(tabs->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>()->gameObject()), "分类");
    ASSERT_NO_FATAL_FAILURE(Tap(tabs->GetChild(1)->gameObject()));
    EXPECT_FALSE(categories->ActiveSelf());
    EXPECT_TRUE(selected->ActiveSelf());
    EXPECT_EQ(Picker()->CurrentTab(), game::EntitySelectTab::SelectedEntity);
}

TEST_F(EditorPickerTest, MarkerCellsNeverShowMarksAndTheImportIsReported) {
    UseLevelRange(400);
    // The level really holds "?" as a target and "!fruit" as an item, so a picker that matched
    // cells by name alone would mark them. Only the apple may carry a mark.
    WriteLevel(360, 0, Level(360, R"([{"Name":"?","Num":3}])", R"([{"Name":"!fruit","Num":3},{"Name":"family_apple_red","Num":3}])"));
    // Stored before the picker opens, since the tags are read then. Without a stored tag the grid
    // would have no "!fruit" cell to check.
    LocalStore::SetString(PrefKey::EditorSelectTag, "fruit");
    ASSERT_TRUE(OpenLevel(360));
    ASSERT_NO_FATAL_FAILURE(OpenPickerForTargets());
    for (game::EditorEntitySelectNode* cell : Picker()->EntityCells()) {
        const bool marked = cell->GetGoalSelectGo()->ActiveSelf() || cell->GetEntitySelectGo()->ActiveSelf();
        EXPECT_EQ(marked, cell->Name == "family_apple_red") << cell->Name;
    }
    ASSERT_NO_FATAL_FAILURE(Tap(UIId::EditorEntitySelect, "top_rect/import_category_btn"));
    EXPECT_TRUE(NoticeShown("导入成功")) << "no sheet: nothing to import";
    // A sheet whose table cannot be written (a folder stands in its place).
    testkit::WriteFile(fs::current_path() / "Configs/Entity.csv", "Name\napple_red\n");
    // A directory under the table's name makes opening it for writing fail, so the import gets as
    // far as reading the sheet and then fails on output.
    fs::create_directories(fs::current_path() / "Configs/Entity.bytes");
    // Lets the first notice go away before the second import. The result is not checked, because
    // this is only a wait.
    Game().StepUntil([] { return !NoticeShown("导入成功"); }, 5);
    ASSERT_NO_FATAL_FAILURE(Tap(UIId::EditorEntitySelect, "top_rect/import_category_btn"));
    EXPECT_TRUE(NoticeShown("导入失败"));
}

TEST_F(EditorPickerTest, TheSpriteGridShowsEveryIconCountingNinetyNine) {
    ErrorLines errors;
    ASSERT_TRUE(OpenLevel(5));
    game::ResRef* registry = game::ResRef::GetInstance();
    ASSERT_NE(registry, nullptr);
    // An entry with an empty Res stands for an entity without a picture. It has to be in the
    // registry before the grid is first opened, because the cells are built once.
    registry->AllEntitySprites.push_back({{"family_ghost"}, ""});
    const std::size_t sprites = registry->AllEntitySprites.size();
    ASSERT_NO_FATAL_FAILURE(Tap("top_rect/top_info_rect/all_entity_sprite_btn"));
    ASSERT_TRUE(Open(UIId::EditorAllEntitySprite));
    engine::Transform* content = Node(UIId::EditorAllEntitySprite, "main_rect/entity_sr/viewport/content_rect")->transform();
    ASSERT_EQ(static_cast<std::size_t>(content->ChildCount()), sprites);
    for (int i = 0; i < content->ChildCount(); ++i) {
        auto* node = content->GetChild(i)->gameObject()->GetComponent<game::GameGoalNode>();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetCountTmpu()->GetText(), "99");
        // Cell i is compared with registry entry i, so the grid must keep the registry's order as
        // well as its size.
        EXPECT_EQ(node->GetEntityImg()->SpriteName(), registry->AllEntitySprites[i].Res);
        EXPECT_EQ(node->GetEntityImg()->gameObject()->ActiveSelf(), !registry->AllEntitySprites[i].Res.empty());
    }
    EXPECT_EQ(errors.Count("Invalid sprite family_ghost"), 1);
    ASSERT_NO_FATAL_FAILURE(Tap(UIId::EditorAllEntitySprite, "top_rect/close_btn"));
    ASSERT_TRUE(Game().StepUntil([] { return !Open(UIId::EditorAllEntitySprite); }, 3));
    // content is still the object found at the first opening, so a grid that added its cells again
    // would show a doubled count here.
    ASSERT_NO_FATAL_FAILURE(Tap("top_rect/top_info_rect/all_entity_sprite_btn"));
    EXPECT_EQ(static_cast<std::size_t>(content->ChildCount()), sprites) << "built once";
    EXPECT_EQ(errors.Count("Invalid sprite family_ghost"), 1) << "logged once";
}

TEST_F(EditorPickerTest, TheToolButtonsReachThePlacementWindowTheSheetsAndTheUploads) {
    ASSERT_TRUE(OpenLevel(9));
    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("difficulty_btn")));  // writes "9.bytes"
    ASSERT_NO_FATAL_FAILURE(Tap("top_rect/top_info_rect/adjust_entity_btn"));
    ASSERT_TRUE(Game().StepUntil([] { return Open(UIId::AdjustEntity); }, 5));
    ASSERT_NO_FATAL_FAILURE(Tap(UIId::AdjustEntity, "func_rect/btns_rect/exit_btn"));
    ASSERT_TRUE(Game().StepUntil([] { return !Open(UIId::AdjustEntity); }, 5));

    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("export_btn")));
    EXPECT_TRUE(NoticeShown("导出关卡成功"));
    EXPECT_TRUE(fs::exists("Configs/Levels.csv"));
    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("import_btn")));
    EXPECT_TRUE(NoticeShown("导入关卡成功"));
    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("export_mode_scale_btn")));
    // The checks below read the table's raw text, so its CRLF line ends and the header's wording
    // are part of what is tested.
    const std::string meshes = testkit::ReadFile(fs::current_path() / "Configs/LevelMeshes.csv");
    EXPECT_EQ(meshes.rfind("关卡,总顶点数,总面数\r\n1,", 0), 0u) << meshes.substr(0, 80);
    // The line break in front ties the match to the start of a row: a row for "19_2" would not
    // pass for level 9, variant 2.
    EXPECT_NE(meshes.find("\r\n9_2,"), std::string::npos);

    // No level server here: the uploads end at once with their notices and give the input back.
    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("upload_level_btn")));
    EXPECT_TRUE(NoticeShown("当前关卡上传成功!"));
    ASSERT_NO_FATAL_FAILURE(Tap(InfoPath("upload_all_btn")));
    EXPECT_TRUE(WaitForInput());
    EXPECT_TRUE(NoticeShown("成功上传1个关卡!")) << "the level file the editor wrote for variant 0";
}

TEST_F(EditorPickerTest, ALevelFileThatCannotBeWrittenIsLoggedAndNoticed) {
    ErrorLines errors;
    UseLevelRange(400);
    fs::create_directories(fs::current_path() / "Levels/370.bytes");  // a folder where the file goes
    // The level must still load when its file cannot be saved; the failure shows only in the
    // notice and the log.
    ASSERT_TRUE(OpenLevel(370));
    EXPECT_TRUE(NoticeShown("保存关卡失败，详细信息看日志"));
    // Only the start is compared, because the reason follows the comma. On failure the last error
    // line is printed, or nothing if none was logged.
    EXPECT_TRUE(errors.Has("保存关卡370.bytes失败，")) << (errors.lines.empty() ? "" : errors.lines.back());
    EXPECT_EQ(Editor()->GetCurrentLevel()->Duration, 60) << "the new level is still edited";
}

}  // namespace
}  // namespace devtools
