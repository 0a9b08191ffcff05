// The banner ad's room in a real window (Xvfb, skipped without it). From the banner level on, the
// device stand-in draws its banner as a strip at the foot of the screen, over the home screen and
// the level's screen, which leave room for it. Every home tab stands whole right above it:
// the tab bar on the strip's top edge, the selected tab's highlight seen only within the bar, each
// page (and the shop's list) ending at the bar. In a level the prop bar stands on the strip and
// the tray right above the prop bar, as it stands without a banner; on a tall phone, where the
// board's width decides its size, the tray keeps the width it has without a banner. Below the
// banner level, or while no banner has loaded, there is no strip and the bars stand at the foot of
// the screen. The pictures are kept under the build folder ("shots/banner").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/GameFlow.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchMgr.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/level/GameScreenView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::UIId;

constexpr int BannerLevel = 10;  // content/online_param/ads_banner.json
constexpr float Pixel = 1.5f;    // how far two edges that meet may lie apart on the screen
const engine::Color StripColour{0.13f, 0.14f, 0.18f, 1};

float Top(const engine::Rect& r) { return r.y + r.height; }

engine::Transform* FindByName(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->Name() == name) return root;
    for (engine::Transform* child : root->Children())
        if (engine::Transform* found = FindByName(child, name)) return found;
    return nullptr;
}

// The strip on the screen; an empty rect when the stand-in draws none.
engine::Rect StripRect() {
    game::UIRoot* root = game::UIRoot::GetInstance();
    engine::RectTransform* strip = root ? root->BannerStrip.Get() : nullptr;
    if (!strip || !strip->gameObject()->ActiveInHierarchy()) return {};
    return strip->ScreenRect();
}

engine::Image2D Picture(WindowedGame& game, const std::string& name) {
    game.App().Step();
    engine::Image2D shot = engine::ScreenCapture::CaptureScreenshotAsImage();
    const std::filesystem::path folder = std::filesystem::path(TRAYFALL_SHOTS_DIR) / "banner";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(shot.WritePng(folder / (name + ".png")));
    return shot;
}

class BannerLayoutTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
    void TearDown() override { game.reset(); }

    void Boot(int level, int width = 540, int height = 960) {
        HeadlessGame::StoreLevel(data.Path(), level);
        game = std::make_unique<WindowedGame>(data.Path(), width, height);
        ASSERT_NE(game->Window(), nullptr) << game->Error();
        ASSERT_TRUE(game->Boot());
        ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 10.0));
        game->App().Step(3);
    }

    testkit::TempDir data;
    std::unique_ptr<WindowedGame> game;
};

// The tray's outline on the screen: its shadow plate, which spans all seven slots.
engine::Rect TrayRect(game::MatchMgr& match) {
    const auto tiles = match.Board().GetSlotTiles();
    engine::Transform* plate = tiles.empty() ? nullptr : tiles.front()->Parent()->Find("shadow");
    engine::Camera* camera = engine::Camera::Main();
    if (!plate || !camera) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {-3.49f, 3.49f})
        for (float z : {-0.595f, 0.595f}) {
            const engine::Vector3 p = camera->WorldToScreenPoint(plate->TransformPoint({x, 0, z}));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct LevelLayout {
    engine::Rect Strip, Props, Tray;
    float BarTop = 0;  // the top of the in-level bottom bar
};

LevelLayout MeasureLevel(WindowedGame& game, int level, const std::string& picture) {
    LevelLayout out;
    game.StartStoredLevel();
    EXPECT_TRUE(game.WaitForPlay()) << "level " << level << " did not start";
    game.App().StepSeconds(1.5);
    auto* view = game::UIMgr::GetInstance().GetView<game::GameScreenView>(UIId::Game);
    EXPECT_NE(view, nullptr);
    if (!view) return out;
    Picture(game, picture);
    out.Strip = StripRect();
    out.Props = view->GetGamePropRect()->ScreenRect();
    out.BarTop = Top(view->GetBottomRect()->ScreenRect());
    out.Tray = TrayRect(game.Match());
    return out;
}

TEST_F(BannerLayoutTest, EveryHomeTabStandsWholeAboveTheBanner) {
    ASSERT_NO_FATAL_FAILURE(Boot(BannerLevel + 2));
    game::MainWindowView* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    const engine::Rect strip = StripRect();
    ASSERT_GT(strip.height, 0) << "the stand-in draws its banner";
    EXPECT_NEAR(strip.y, 0, Pixel) << "at the foot of the screen";
    EXPECT_NEAR(strip.width, 540, Pixel);
    EXPECT_NEAR(strip.height, static_cast<float>(game::ScreenMetrics::BannerHeightPx), Pixel)
        << "as tall as the device's banner";

    for (int tab : {game::MainView::ShopTab, game::MainView::RankTab, game::MainView::HomeTab, game::MainView::TeamTab,
                    game::MainView::SettingTab}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        game->ClickAt(main->GetTabNodeRect(tab)->ScreenCenter());
        ASSERT_TRUE(game->StepUntil([&] { return !main->IsSwitching() && main->CurrentTab() == tab; }, 3.0));
        game->App().StepSeconds(0.5);
        // The rank tab asks a player without a name for one; this one closes the question.
        if (HeadlessGame::WindowOpen(UIId::ChangeName)) {
            game->App().StepSeconds(0.5);
            ASSERT_TRUE(game->TapWindowNode(UIId::ChangeName, "main_rect/close_btn"));
            ASSERT_TRUE(game->StepUntil([] { return !HeadlessGame::WindowOpen(UIId::ChangeName); }, 3.0));
            game->App().StepSeconds(0.5);
        }
        const engine::Image2D shot = Picture(*game, "home-tab-" + std::to_string(tab));

        const engine::Rect bar = main->GetBottomRect()->ScreenRect();
        EXPECT_NEAR(bar.y, Top(strip), Pixel) << "the tab bar stands on the strip";
        // The selected tab's highlight shows within the bar; under the bar the strip is seen.
        const engine::Rect node = main->GetTabNodeRect(tab)->ScreenRect();
        const int x = static_cast<int>(node.x + node.width / 2);
        EXPECT_GT(ColorDistance(shot.GetPixel(x, static_cast<int>(bar.y + 4)), StripColour), 0.2f) << "the bar";
        EXPECT_LE(ColorDistance(shot.GetPixel(x, static_cast<int>(bar.y - 6)), StripColour), 0.08f)
            << "the strip under the highlight, not the highlight: "
            << Describe(shot.GetPixel(x, static_cast<int>(bar.y - 6)));

        auto* page = dynamic_cast<engine::Component*>(main->GetPage(tab));
        ASSERT_NE(page, nullptr);
        const engine::Rect pageRect = engine::RectTransform::Of(page->transform())->ScreenRect();
        EXPECT_NEAR(pageRect.y, Top(bar), Pixel) << "the page ends at the bar";
        if (tab == game::MainView::ShopTab) {
            engine::Transform* list = FindByName(page->transform(), "shop_sr");
            ASSERT_NE(list, nullptr);
            engine::Transform* viewport = list->Find("viewport");
            ASSERT_NE(viewport, nullptr);
            EXPECT_GE(engine::RectTransform::Of(viewport)->ScreenRect().y, Top(bar) - Pixel)
                << "the shop's list ends at the bar";
        }
    }
}

TEST_F(BannerLayoutTest, TheStripAndTheTabBarFollowAChangeOfTheScreensSize) {
    ASSERT_NO_FATAL_FAILURE(Boot(BannerLevel + 2));
    game::MainWindowView* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    ASSERT_GT(StripRect().height, 0);
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{540, 1170}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(game->Resize(width, height));
        game->App().StepSeconds(0.5);
        Picture(*game, "home-resized-" + std::to_string(width) + "x" + std::to_string(height));
        const engine::Rect strip = StripRect();
        ASSERT_GT(strip.height, 0);
        EXPECT_NEAR(strip.width, static_cast<float>(width), Pixel) << "across the screen";
        EXPECT_NEAR(strip.height, static_cast<float>(game::ScreenMetrics::BannerHeightPx), Pixel)
            << "the device's banner height, in the screen's pixels";
        EXPECT_NEAR(main->GetBottomRect()->ScreenRect().y, Top(strip), Pixel) << "the tab bar stands on the strip";
    }
}

TEST_F(BannerLayoutTest, WithoutABannerTheTabBarStandsAtTheFootOfTheScreen) {
    struct Case {
        const char* name;
        int level;
        const char* device;  // device.json, or none
    };
    for (const Case& c : {Case{"below the banner level", BannerLevel - 4, nullptr},
                          Case{"no banner loaded", BannerLevel + 2, R"({"Ads": {"BannerReady": false}})"}}) {
        SCOPED_TRACE(c.name);
        game.reset();
        testkit::TempDir folder;
        if (c.device) testkit::WriteFile(folder.Path() / "device.json", c.device);
        HeadlessGame::StoreLevel(folder.Path(), c.level);
        game = std::make_unique<WindowedGame>(folder.Path());
        ASSERT_NE(game->Window(), nullptr) << game->Error();
        ASSERT_TRUE(game->Boot());
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 10.0));
        game->App().Step(3);
        game::MainWindowView* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(StripRect().height, 0) << "no banner, no strip";
        EXPECT_NEAR(main->GetBottomRect()->ScreenRect().y, 0, Pixel);
        auto* page = dynamic_cast<engine::Component*>(main->GetPage(game::MainView::HomeTab));
        ASSERT_NE(page, nullptr);
        EXPECT_NEAR(engine::RectTransform::Of(page->transform())->ScreenRect().y,
                    Top(main->GetBottomRect()->ScreenRect()), Pixel);
        game.reset();
    }
}

// A level's bottom bar with and without the banner, at a phone's short and tall shapes.
struct Shape {
    int Width, Height;
    bool WidthDecides;  // the board's width, not its depth, decides the camera's fit
};

class BannerLevelLayoutTest : public GlWindowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_P(BannerLevelLayoutTest, ThePropBarAndTheTrayStandRightAboveTheBanner) {
    const Shape shape = GetParam();
    const std::string size = std::to_string(shape.Width) + "x" + std::to_string(shape.Height);
    LevelLayout without, with;
    {
        testkit::TempDir data;
        HeadlessGame::StoreLevel(data.Path(), BannerLevel - 1);
        WindowedGame game(data.Path(), shape.Width, shape.Height);
        ASSERT_NE(game.Window(), nullptr) << game.Error();
        ASSERT_TRUE(game.Boot());
        without = MeasureLevel(game, BannerLevel - 1, "level-without-banner-" + size);
    }
    {
        testkit::TempDir data;
        HeadlessGame::StoreLevel(data.Path(), BannerLevel + 2);
        WindowedGame game(data.Path(), shape.Width, shape.Height);
        ASSERT_NE(game.Window(), nullptr) << game.Error();
        ASSERT_TRUE(game.Boot());
        with = MeasureLevel(game, BannerLevel + 2, "level-with-banner-" + size);
    }
    ASSERT_GT(without.Tray.width, 0);
    ASSERT_GT(with.Tray.width, 0);

    EXPECT_EQ(without.Strip.height, 0) << "no strip below the banner level";
    EXPECT_NEAR(without.Props.y, 0, Pixel) << "the prop bar at the foot of the screen";
    ASSERT_GT(with.Strip.height, 0) << "the stand-in draws its banner in the level";
    EXPECT_NEAR(with.Props.y, Top(with.Strip), Pixel) << "the prop bar stands on the strip";

    for (const LevelLayout* layout : {&without, &with}) {
        SCOPED_TRACE(layout == &with ? "with the banner" : "without the banner");
        EXPECT_GE(layout->Tray.y, layout->BarTop - Pixel) << "the tray stands above the bottom bar";
        EXPECT_NEAR(layout->Tray.x + layout->Tray.width / 2, shape.Width / 2.0f, Pixel) << "centred";
        EXPECT_LE(layout->Tray.width, static_cast<float>(shape.Width));
    }
    // The tray keeps its place over the bar: the same gap between them with and without a banner,
    // in proportion to its size.
    EXPECT_NEAR((with.Tray.y - with.BarTop) / with.Tray.width, (without.Tray.y - without.BarTop) / without.Tray.width,
                0.01f);
    if (shape.WidthDecides)
        EXPECT_NEAR(with.Tray.width, without.Tray.width, Pixel) << "the tray is as wide as without a banner";
    else
        EXPECT_LT(with.Tray.width, without.Tray.width) << "a taller bottom bar leaves the board less depth";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerLevelLayoutTest,
                         ::testing::Values(Shape{540, 960, false}, Shape{1080, 2340, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace e2e
