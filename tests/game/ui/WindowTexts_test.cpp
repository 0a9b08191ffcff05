// Every window with the shipped text table, headless: opened as the game opens it, each finds a
// text for every key it looks up, so no label that is bound to a key is left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/LanguageId.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LocalStore.h"
#include "game/shop/GiftOfferViews.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UIConfigTable.h"
#include "game/events/windows/MissionPursuitViews.h"
#include "game/views/home/HomeViews.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {
namespace {

std::string ShippedTable() {
    std::ifstream in(std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR) / "Language.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowTextsTest : public LevelViewTest {
protected:
    WindowTextsTest() {
        RegisterHomeViews();
        RegisterMissionPursuitViews();
        RegisterOfferWindowViews();
        RegisterGiftOfferViews();
        const std::string table = ShippedTable();
        EXPECT_FALSE(table.empty()) << "the build writes the text table into its assets";
        engine::AssetManager::Instance()->RegisterBytes("Language", table);
        app.Step();
    }

    // The text of the label at `path` in the open window.
    std::string Label(UIId id, const char* path) {
        UIViewBase* view = Windows().GetCtrl(id) ? Windows().GetCtrl(id)->GetView() : nullptr;
        engine::GameObject* node = view ? engine::FindNode(view->gameObject(), path) : nullptr;
        auto* label = node ? node->GetComponent<engine::RichText>() : nullptr;
        EXPECT_NE(label, nullptr) << EnumName(id) << " " << path;
        return label ? label->GetText() : std::string();
    }

    // Opens the window and lets its first frames run; the keys it looked up without a text.
    std::vector<std::string> OpenAndCollectMissing(UIId id, const engine::Args& args) {
        LocalizationMgr::ClearMissingKeys();
        EXPECT_TRUE(Windows().Open(id, args)) << EnumName(id);
        app.Step(30);
        return LocalizationMgr::MissingKeys();
    }
};

TEST_F(WindowTextsTest, EveryWindowFindsATextForEveryKeyItLooksUp) {
    for (const auto& [id, row] : UIConfigTable::All()) {
        if (IsDeveloperWindow(id)) continue;  // their labels are fixed, and a release build has none
        const std::vector<std::string> missing = OpenAndCollectMissing(id, {});
        EXPECT_TRUE(missing.empty()) << EnumName(id) << " looks up '" << missing.front() << "' without a text";
        Windows().Close(id);
        app.Step(30);
    }
}

TEST_F(WindowTextsTest, TheLevelStartTitleReadsTheLevelAndTheQuitButtonsDiffer) {
    EXPECT_TRUE(OpenAndCollectMissing(UIId::Level, GameFlowUtil::LevelArgs(LevelMode::Normal, 7)).empty());
    EXPECT_EQ(Label(UIId::Level, "main_rect/normal_tittle_go/normal_tittle_tmpu"), "Level 7");

    EXPECT_TRUE(OpenAndCollectMissing(UIId::Quit, {}).empty());
    const std::string stay = Label(UIId::Quit, "main_rect/stay_btn/stay_tmpu");
    const std::string quit = Label(UIId::Quit, "main_rect/quit_btn/quit_tmpu");
    EXPECT_FALSE(stay.empty());
    EXPECT_FALSE(quit.empty());
    EXPECT_NE(stay, quit);

    // In Japanese: the open quit window switches at once, the level start reads it when it opens.
    LocalStore::SetInt(PrefKey::CurrentLanguage, static_cast<int>(LanguageId::Japanese));
    Windows().RefreshAllTexts();
    EXPECT_EQ(Label(UIId::Quit, "main_rect/quit_btn/quit_tmpu"), "終了");
    Windows().Close(UIId::Level);
    ASSERT_TRUE(StepUntilClosed(UIId::Level));
    EXPECT_TRUE(OpenAndCollectMissing(UIId::Level, GameFlowUtil::LevelArgs(LevelMode::Normal, 7)).empty());
    EXPECT_EQ(Label(UIId::Level, "main_rect/normal_tittle_go/normal_tittle_tmpu"), "レベル7");
}

}  // namespace
}  // namespace game::testing
