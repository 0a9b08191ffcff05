// The game's windows in a real window with the shipped text table: a player switches the language
// in the language window over the open pause window, and the pause title shows in Japanese and in
// Russian with real glyphs, none of them the missing-character box. The pictures stay in the
// build folder for a person to look at.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/LanguageId.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/ui/GameWindows.h"
#include "game/ui/LanguageView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/LanguageNode.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/HomeViews.h"
#include "game/views/level/LevelViews.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/SdlMouse.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test; leaks of
// game code are caught by the headless suites, so this GL binary runs without leak checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using e2e::ColorDistance;
using game::LanguageId;
using game::UIId;

class WindowTextsTest : public e2e::GlWindowFixture {
protected:
    void SetUp() override {
        GlWindowFixture::SetUp();
        if (!Ready()) return;
        engine::Application& app = testApp_->App();
        game::ResetSingletonsForTests();
        game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
        app.AddSystem<engine::AssetManager>(app.MainThread(), TRAYFALL_BUILT_ASSETS_DIR);
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(source ? source : ".") / "assets/ui");
        game::LocalStore::Init(engine::DataFolder(testApp_->DataDir()));
        game::RegisterGameWindows();
        game::RegisterLevelViews();
        game::RegisterHomeViews();
        game::LanguageView::SetRowMaker([](engine::Transform* parent) -> game::LanguageRow* {
            return game::WidgetFactory::Make<game::LanguageNode>(game::PrefabName::UI_LANGUAGE_NODE, parent);
        });
        ASSERT_NE(game::UIRoot::Create(), nullptr);
        testApp_->Step();
    }
    void TearDown() override {
        game::LocalStore::Close();
        game::ResetSingletonsForTests();
        GlWindowFixture::TearDown();
    }

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }

    engine::GameObject* Node(UIId id, const char* path) {
        game::UIViewBase* view = Windows().GetCtrl(id) ? Windows().GetCtrl(id)->GetView() : nullptr;
        return view ? engine::FindNode(view->gameObject(), path) : nullptr;
    }

    // A finger on the node's centre: the pointer moves there, presses and lifts.
    void Tap(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        e2e::ClickWindowAt(*window, [this](int frames) { testApp_->Step(frames); },
                           engine::RectTransform::Of(node->transform())->ScreenCenter());
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) testApp_->Step();
        return done();
    }

    // Picks the language in the language window, as a player does, and closes it again.
    void ChooseLanguage(LanguageId language) {
        ASSERT_TRUE(Windows().Open(UIId::Language, {}));
        testApp_->Step(40);
        engine::GameObject* list = Node(UIId::Language, "main_rect/lan_rect");
        ASSERT_NE(list, nullptr);
        Tap(list->transform()->GetChild(static_cast<int>(language))->gameObject());
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::CurrentLanguage), static_cast<int>(language));
        Tap(Node(UIId::Language, "main_rect/close_btn"));
        ASSERT_TRUE(StepUntil([&] { return !Windows().IsUIOpen(UIId::Language); }));
        testApp_->Step(10);
    }
};

TEST_F(WindowTextsTest, ThePauseTitleShowsJapaneseAndRussianGlyphs) {
    auto* renderer = dynamic_cast<engine::GlRenderer*>(&engine::RenderSystem::Get()->Backend());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(Windows().Open(UIId::Pause, {}));
    testApp_->Step(40);
    engine::GameObject* title = Node(UIId::Pause, "main_rect/tittle/tittle_tmpu");
    ASSERT_NE(title, nullptr);
    const engine::Color background = title->transform()->Parent()->gameObject()->GetComponent<engine::Image>()->GetColor();

    const struct {
        LanguageId language;
        const char* text;
        const char* picture;
    } cases[] = {{LanguageId::Japanese, "一時停止", "pause-japanese.png"}, {LanguageId::Russian, "Пауза", "pause-russian.png"}};
    for (const auto& c : cases) {
        ChooseLanguage(c.language);
        EXPECT_EQ(title->GetComponent<engine::RichText>()->GetText(), c.text) << "the open pause window switched";

        engine::Image2D shot = Capture();
        shot.WritePng(std::filesystem::path(TRAYFALL_TEST_PICTURES_DIR) / c.picture);
        EXPECT_EQ(renderer->LastFrame().missingGlyphs, 0) << c.picture << ": a character drawn as the box";
        const engine::Rect rect = engine::RectTransform::Of(title->transform())->ScreenRect();
        int ink = 0;
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x)
                ink += ColorDistance(shot.GetPixel(x, y), background) > 0.35f ? 1 : 0;
        EXPECT_GT(ink, 150) << c.picture << ": no glyphs inside the title's rect";
    }
}

}  // namespace
