// The level editor in a real window (Xvfb, software GL), reached by SDL clicks from the home tab:
// its bars stand over the fitted board, and the board between them shows the level's items as
// they dropped. The pictures stay in the build folder (screenshots/editor_*.png) for a person to
// look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/ui/InputField.h"
#include "game/devtools/EditorView.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

// Mesa's software driver keeps allocations to the process end; the leak check would report them.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace devtools {
namespace {

using game::UIId;

class EditorWindowTest : public e2e::GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_F(EditorWindowTest, TheEditorStandsOverTheDroppedLevel) {
    testkit::TempDir data;
    testkit::TempDir work;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    e2e::HeadlessGame::StoreLevel(data.Path(), 5);
    {
        e2e::WindowedGame game(data.Path(), 540, 960);
        ASSERT_NE(game.Window(), nullptr) << game.Error();
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 30));
        ASSERT_TRUE(game.TapWindowNode(UIId::Main, "main_rect/middle_rect/ui_main_home_rect/home_main_rect/home_play_rect/editor_btn"));
        const auto editor = [] { return game::UIMgr::GetInstance().GetView<game::EditorView>(UIId::Editor); };
        const auto ready = [&] {
            return game::UIMgr::GetInstance().IsUIOpen(UIId::Editor) && editor()->GetCurrentLevel() && !editor()->IsLoading() &&
                   game::UIRoot::GetInstance()->GetBlockCount() == 0;
        };
        ASSERT_TRUE(game.StepUntil(ready, 30));
        // Level 12 typed into the level field, then the items settle on the board.
        ASSERT_TRUE(game.TapWindowNode(UIId::Editor, "bottom_rect/bottom_info_rect/level_input"));
        for (int i = 0; i < 4; ++i) game.PressKey(engine::Key::Backspace);
        game.TypeText("12");
        game.PressKey(engine::Key::Return);
        ASSERT_TRUE(game.StepUntil([&] { return ready() && editor()->GetLevelId() == 12; }, 30));
        game.StepUntil([] { return false; }, 3, 0);
        ASSERT_FALSE(game.Match().BoardEntities().empty());
        const engine::Image2D dropped = game.CaptureWindow();

        const std::filesystem::path folder = std::filesystem::path(TRAYFALL_TEST_PICTURES_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        dropped.WritePng(folder / "editor_level_12.png");

        // The bars' panels stand at the top and the bottom; the board shows between them.
        const engine::Rect top = engine::RectTransform::Of(e2e::HeadlessGame::WindowNode(UIId::Editor, "top_rect")->transform())->ScreenRect();
        const engine::Rect bottom =
            engine::RectTransform::Of(e2e::HeadlessGame::WindowNode(UIId::Editor, "bottom_rect")->transform())->ScreenRect();
        const engine::Color panel{0.1f, 0.12f, 0.17f, 1};
        EXPECT_GT(e2e::PixelsNear(dropped, {top.x + 250, top.y + 1, 200, 5}, panel, 0.1f), 600) << "the top bar's panel";
        EXPECT_GT(e2e::PixelsNear(dropped, {bottom.x + 10, bottom.y + 2, 100, 4}, panel, 0.1f), 200) << "the bottom bar's panel";
        EXPECT_GT(e2e::LightInk(dropped, game::UIMgr::GetInstance().GetView<game::EditorView>(UIId::Editor)->GetLevelTxt()->rectTransform()->ScreenRect()),
                  20)
            << "the title";
        const engine::Rect board{0, bottom.YMax() + 4, static_cast<float>(dropped.Width()), top.YMin() - bottom.YMax() - 8};
        ASSERT_GT(board.height, 100) << "room for the board between the bars";

        // The same board with every item deleted: the items were what showed between the bars.
        game::LevelData* level = editor()->GetCurrentLevel();
        level->Targets.clear();
        level->Items.clear();
        editor()->DropLevel();
        game.StepUntil([] { return false; }, 1, 0);
        ASSERT_TRUE(game.Match().BoardEntities().empty());
        const engine::Image2D empty = game.CaptureWindow();
        empty.WritePng(folder / "editor_empty_board.png");
        int changed = 0;
        for (int y = static_cast<int>(board.YMin()); y < static_cast<int>(board.YMax()); y += 2)
            for (int x = 0; x < dropped.Width(); x += 2)
                changed += e2e::ColorDistance(dropped.GetPixel(x, y), empty.GetPixel(x, y)) > 0.1f ? 1 : 0;
        EXPECT_GT(changed, 2000) << "the dropped items show on the board";

        // The picker over the editor, then the sprite grid: pictures for a person to look at, and
        // their grids drawn (light cells on the dark window).
        engine::Transform* goals = e2e::HeadlessGame::WindowNode(UIId::Editor, "top_rect/goals_rect")->transform();
        game.ClickAt(engine::RectTransform::Of(goals->GetChild(goals->ChildCount() - 1))->ScreenCenter());
        ASSERT_TRUE(game.StepUntil([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::EditorEntitySelect); }, 5));
        game.StepUntil([] { return false; }, 1, 0);
        const engine::Image2D picker = game.CaptureWindow();
        picker.WritePng(folder / "editor_picker.png");
        const engine::Rect cells =
            engine::RectTransform::Of(e2e::HeadlessGame::WindowNode(UIId::EditorEntitySelect, "items_sr")->transform())->ScreenRect();
        EXPECT_GT(e2e::PixelsNear(picker, cells, {0.92f, 0.93f, 0.96f, 1}, 0.05f), 5000) << "the entity cells";
        ASSERT_TRUE(game.TapWindowNode(UIId::EditorEntitySelect, "top_rect/close_btn"));
        ASSERT_TRUE(game.StepUntil([&] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::EditorEntitySelect) && ready(); }, 5));
        ASSERT_TRUE(game.TapWindowNode(UIId::Editor, "top_rect/top_info_rect/all_entity_sprite_btn"));
        ASSERT_TRUE(game.StepUntil([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::EditorAllEntitySprite); }, 5));
        game.StepUntil([] { return false; }, 1, 0);
        game.CaptureWindow().WritePng(folder / "editor_sprites.png");
    }
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace devtools
