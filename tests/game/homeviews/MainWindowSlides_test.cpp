/*
 * Checks how the main window gives way to others: it hides behind a still picture of itself, hides
 * with no picture, or stays drawn when the UI root has no camera, and its widgets slide out and
 * back. The tests act through the window manager and ZEventSystem, then read canvases, the freeze
 * texture, positions and input blocks. A hide is followed by a show or a close, after which things
 * must stand as before. A blink component is tested last, without the window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/BlinkToggle.h"
#include "game/core/ZEventSystem.h"
#include "game/views/home/MainHomePage.h"
#include "tests/game/homeviews/MainWindowFixture.h"

namespace homeviews {
namespace {

using game::MainView;
using game::UIId;
using game::ZEventType;

class MainWindowFreezeTest : public MainWindowTest {
protected:
    void SetUp() override {
        engine::GameObject* go = engine::GameObject::Create("ui_camera");
        camera = go->AddComponent<engine::Camera>();
        // The clear colour is the marker: a red pixel in the freeze texture shows that the camera
        // has drawn into it.
        camera->SetBackgroundColor({1, 0, 0, 1});
        Root()->UICamera = camera;
        main = OpenMain();
        ASSERT_NE(main, nullptr);
    }
    // Reads the page's own canvas, which is switched apart from the window's canvases. The cast
    // needs the home tab to hold a MainHomePage.
    bool HomeShown() {
        return dynamic_cast<game::MainHomePage*>(main->GetPage(MainView::HomeTab))->GetPageCanvas()->Enabled();
    }
    engine::Camera* camera = nullptr;
    game::MainWindowView* main = nullptr;
};

TEST_F(MainWindowFreezeTest, AFullScreenWindowSeesOneStillPictureTakenWhenItOpened) {
    ASSERT_TRUE(Windows().OpenImmediately(UIId::TeamInfo, {}));  // hides the home screen behind a picture
    // Holding a shared pointer keeps the first texture alive past the reset below, so the last
    // comparison cannot be misled by a new texture at a reused address.
    const std::shared_ptr<engine::RenderTexture> texture = main->FreezeTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), engine::Screen::Width());
    EXPECT_EQ(texture->Height(), engine::Screen::Height());
    EXPECT_EQ(texture->DepthBits(), 0);
    EXPECT_EQ(texture->Format(), engine::PixelFormat::RGB565);
    EXPECT_EQ(texture->Image().Pixels().size(), 2u * texture->Width() * texture->Height()) << "16 bits a pixel";
    EXPECT_EQ(main->GetCaptureRaw()->Texture(), texture->Name());
    EXPECT_EQ(texture->Image().GetPixel(3, 3).r, 1) << "the camera drew into it";
    EXPECT_TRUE(main->CaptureCanvas()->Enabled());
    EXPECT_FALSE(main->MainCanvas()->Enabled());
    EXPECT_FALSE(main->DragCanvas()->Enabled());
    EXPECT_FALSE(HomeShown()) << "the current page is told it is hidden";
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    // Blue covers the red picture; if the camera drew again during the next three frames, b would
    // fall back to 0.
    texture->Image().Fill({0, 0, 1, 1});
    app.Step(3);
    EXPECT_EQ(texture->Image().GetPixel(3, 3).b, 1) << "drawn once, not every frame";

    ASSERT_TRUE(Windows().CloseImmediately(UIId::TeamInfo));
    EXPECT_FALSE(main->CaptureCanvas()->Enabled());
    EXPECT_TRUE(main->MainCanvas()->Enabled());
    EXPECT_TRUE(main->DragCanvas()->Enabled());
    EXPECT_TRUE(HomeShown());

    // The texture still holds the blue fill here, so the same object with red in it means the
    // storage was reused and the picture taken anew.
    ASSERT_TRUE(Windows().OpenImmediately(UIId::TeamInfo, {}));
    EXPECT_EQ(main->FreezeTexture(), texture) << "the texture is kept for the next picture";
    EXPECT_EQ(texture->Image().GetPixel(3, 3).r, 1) << "a new picture for the new window";
    ASSERT_TRUE(Windows().CloseImmediately(UIId::TeamInfo));

    game::ZEventSystem::Dispatch(ZEventType::OnResetMainRt, {});
    EXPECT_EQ(main->FreezeTexture(), nullptr);
    ASSERT_TRUE(Windows().OpenImmediately(UIId::TeamInfo, {}));
    ASSERT_NE(main->FreezeTexture(), nullptr);
    EXPECT_NE(main->FreezeTexture(), texture);
}

// Season puts no still in the window's place, so both canvases are off together and no texture is
// made, although this fixture has a camera.
TEST_F(MainWindowFreezeTest, AWindowThatHidesTheHomeScreenWithoutAPictureShowsNothingOfIt) {
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Season, {}));
    EXPECT_FALSE(main->CaptureCanvas()->Enabled());
    EXPECT_FALSE(main->MainCanvas()->Enabled());
    EXPECT_EQ(main->FreezeTexture(), nullptr);
    EXPECT_FALSE(HomeShown());
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Season));
    EXPECT_TRUE(main->MainCanvas()->Enabled());
    EXPECT_TRUE(HomeShown());
}

// Where the windows draw straight to the screen there is no camera to take the still with: the home
// screen stays drawn under the window, rather than a blank picture of it, and no camera is missed.
TEST_F(MainWindowTest, WithoutACameraAFullScreenWindowLeavesTheHomeScreenDrawnUnderIt) {
    game::MainWindowView* main = OpenMain();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Root()->UICamera.Get(), nullptr);
    ASSERT_TRUE(Windows().OpenImmediately(UIId::TeamInfo, {}));
    EXPECT_EQ(main->FreezeTexture(), nullptr);
    EXPECT_FALSE(main->CaptureCanvas()->Enabled());
    EXPECT_TRUE(main->MainCanvas()->Enabled());
    EXPECT_TRUE(dynamic_cast<game::MainHomePage*>(main->GetPage(MainView::HomeTab))->GetPageCanvas()->Enabled());
    app.Step(3);
    EXPECT_FALSE(logs.Contains("camera"));
    EXPECT_FALSE(logs.Contains(game::MainWindowView::FreezeTextureName));
    ASSERT_TRUE(Windows().CloseImmediately(UIId::TeamInfo));
    EXPECT_TRUE(main->MainCanvas()->Enabled());
}

// A root 1920 units high (the screen 1080 x 2880 at the 720-wide reference), with the bottom bar
// lifted so that it stands at y -900 of the root, 160 high.
class MainWindowSlideTest : public MainWindowTest {
protected:
    // The order matters: the screen size is set and a frame passes before the window opens, then
    // the bar is moved, the sizes are refreshed so that the distances fit its new place, and the
    // bases are read last. The scale is 1080 / 720 = 1.5, so the height is 2880 / 1.5 = 1920
    // units; from the lower edge at -960, an offset of 60 puts the bar at -900.
    void SetUp() override {
        engine::Screen::SetSize(1080, 2880);
        app.Step();
        main = OpenMain();
        ASSERT_NE(main, nullptr);
        home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(MainView::HomeTab));
        ASSERT_NE(home, nullptr);
        main->GetBottomRect()->SetAnchoredPosition({0, 60});
        main->GetBottomRect()->SetSizeDelta({0, 160});
        Windows().RefreshAllUISize();
        bar = main->GetBottomRect()->AnchoredPosition();
        top = home->GetHomeTopRect()->AnchoredPosition();
        collect = home->GetCollectActivityRect()->AnchoredPosition();
        lock = home->GetCollectActivityLockRect()->AnchoredPosition();
        play = home->GetHomePlayRect()->AnchoredPosition();
        left = home->GetHomeLeftRect()->AnchoredPosition();
        right = home->GetHomeRightRect()->AnchoredPosition();
    }

    void ExpectAtBases(const char* when) {
        EXPECT_EQ(main->GetBottomRect()->AnchoredPosition(), bar) << when;
        EXPECT_EQ(home->GetHomeTopRect()->AnchoredPosition(), top) << when;
        EXPECT_EQ(home->GetCollectActivityRect()->AnchoredPosition(), collect) << when;
        EXPECT_EQ(home->GetCollectActivityLockRect()->AnchoredPosition(), lock) << when;
        EXPECT_EQ(home->GetHomePlayRect()->AnchoredPosition(), play) << when;
        EXPECT_EQ(home->GetHomeLeftRect()->AnchoredPosition(), left) << when;
        EXPECT_EQ(home->GetHomeRightRect()->AnchoredPosition(), right) << when;
    }
    // Takes the window's distances as given, since the test of the distances checks their values.
    // The bar and play rect share one distance, the top and collect rects another.
    void ExpectSlidOut(const char* when) {
        EXPECT_FLOAT_EQ(main->GetBottomRect()->AnchoredPosition().y, bar.y - main->DownDistance()) << when;
        EXPECT_FLOAT_EQ(home->GetHomePlayRect()->AnchoredPosition().y, play.y - main->DownDistance()) << when;
        EXPECT_FLOAT_EQ(home->GetHomeTopRect()->AnchoredPosition().y, top.y + main->UpDistance()) << when;
        EXPECT_FLOAT_EQ(home->GetCollectActivityRect()->AnchoredPosition().y, collect.y + main->UpDistance()) << when;
        EXPECT_FLOAT_EQ(home->GetCollectActivityLockRect()->AnchoredPosition().y, collect.y + main->UpDistance())
            << when << ": the lock rect goes with the collect rect's base";
        EXPECT_FLOAT_EQ(home->GetHomeLeftRect()->AnchoredPosition().x, left.x - main->LeftDistance()) << when;
        EXPECT_FLOAT_EQ(home->GetHomeRightRect()->AnchoredPosition().x, right.x + main->RightDistance()) << when;
        EXPECT_EQ(home->GetHomeLeftRect()->AnchoredPosition().y, left.y) << when << ": columns move sideways only";
    }

    game::MainWindowView* main = nullptr;
    game::MainHomeRectViewRefs* home = nullptr;
    engine::Vector2 bar, top, collect, lock, play, left, right;
};

TEST_F(MainWindowSlideTest, DistancesAreMeasuredFromWhereTheWidgetsStand) {
    EXPECT_NEAR(main->ToRootLocal(main->GetBottomRect()).y, -900, 0.01);
    // For the bar, -900 + 960 + 160 = 220; the limit of 270 is 50 beyond that, the same extra the
    // collect rect gets below.
    EXPECT_GE(main->DownDistance(), 270 - 0.01);
    const float h = 1920, w = 720;
    const float playY = main->ToRootLocal(home->GetHomePlayRect()).y;
    // A widget travels its height above the root's lower edge plus its own size. A play rect at
    // -700, 100 high, would need -700 + 960 + 100 = 360, which beats 270.
    EXPECT_NEAR(main->DownDistance(), std::max(270.0f, std::fabs(playY + h / 2 + home->GetHomePlayRect()->Size().y)), 0.01);
    const float topY = main->ToRootLocal(home->GetHomeTopRect()).y;
    const float collectY = main->ToRootLocal(home->GetCollectActivityRect()).y;
    // The farther of two rects decides. One at 860, 100 high, needs |860 - 960 - 100| = 200; as
    // the collect rect it would need 250.
    EXPECT_NEAR(main->UpDistance(),
                std::max(std::fabs(topY - h / 2 - home->GetHomeTopRect()->Size().y),
                         std::fabs(collectY - h / 2 - home->GetCollectActivityRect()->Size().y - 50)),
                0.01);
    // The columns are measured by anchored position: a left one at -300, 100 wide, gives |360 -
    // 300| + 100 = 160.
    EXPECT_NEAR(main->LeftDistance(), std::fabs(w / 2 + left.x) + home->GetHomeLeftRect()->Size().x, 0.01);
    EXPECT_NEAR(main->RightDistance(), std::fabs(w / 2 - right.x) + home->GetHomeRightRect()->Size().x, 0.01);
}

// One block is held for the whole of a movement and must be given back by the time the widgets
// arrive: within 0.5 s for the hide, 0.55 s for the show.
TEST_F(MainWindowSlideTest, WidgetsSlideOutAndBackHoldingTheInputWhileTheyMove) {
    game::ZEventSystem::Dispatch(ZEventType::HomeWidget_Hide, {});
    EXPECT_EQ(Blocks(), 1);
    app.StepSeconds(0.2);
    EXPECT_GT(main->GetBottomRect()->AnchoredPosition().y, bar.y) << "the bump against the way out comes first";
    app.StepSeconds(0.3);
    ExpectSlidOut("after the hide");
    EXPECT_EQ(Blocks(), 0);

    game::ZEventSystem::Dispatch(ZEventType::HomeWidget_Show, {});
    EXPECT_EQ(Blocks(), 1);
    app.StepSeconds(0.55);
    ExpectAtBases("after the show");
    EXPECT_EQ(Blocks(), 0);

    game::ZEventSystem::Dispatch(ZEventType::HomeWidget_Hide, {true});
    ExpectSlidOut("an immediate hide");
    EXPECT_EQ(Blocks(), 0);
    // The window closes while its widgets are out, so the close itself must restore them, or the
    // next opening would start from the slid-out places.
    ASSERT_TRUE(Windows().CloseImmediately(UIId::Main));
    ExpectAtBases("closing puts them back at once");
    EXPECT_EQ(Blocks(), 0);
}

// Both events come with no frame between them, yet the show starts from the full offset: with a
// distance of 270 the bar must still be more than 135 below its base one frame later.
TEST_F(MainWindowSlideTest, AShowRightAfterAHideStartsWhereTheWidgetsAre) {
    game::ZEventSystem::Dispatch(ZEventType::HomeWidget_Hide, {});
    game::ZEventSystem::Dispatch(ZEventType::HomeWidget_Show, {});
    app.Step();
    EXPECT_LT(main->GetBottomRect()->AnchoredPosition().y, bar.y - main->DownDistance() / 2)
        << "the show moves from the slid-out place";
    app.StepSeconds(0.5);
    ExpectAtBases("after both");
    EXPECT_EQ(Blocks(), 0) << "each sequence gave back its block";
}

TEST(BlinkToggleTest, FlipsItsObjectEveryHalfSecondWhileEnabledAndStopsWhereItIs) {
    testkit::TestApp app(1.0f / 64);
    engine::GameObject* host = engine::GameObject::Create("host");
    // The host stays inactive until mObj is set, so the first enable already has an object to
    // hide.
    host->SetActive(false);
    engine::GameObject* mark = engine::GameObject::Create("mark", host->transform());
    auto* blink = host->AddComponent<game::BlinkToggle>();
    blink->mObj = mark;
    host->SetActive(true);
    EXPECT_FALSE(mark->ActiveSelf()) << "hidden at once";
    // The checks stand on either side of the flips: hidden at 0.45 s, shown at 0.55, hidden again
    // at 1.05, which puts the flips near 0.5 and 1.0.
    app.StepSeconds(0.45);
    EXPECT_FALSE(mark->ActiveSelf());
    app.StepSeconds(0.1);
    EXPECT_TRUE(mark->ActiveSelf());
    app.StepSeconds(0.5);
    EXPECT_FALSE(mark->ActiveSelf());
    blink->SetEnabled(false);
    app.StepSeconds(2);
    EXPECT_FALSE(mark->ActiveSelf()) << "left as it was";
}

}  // namespace
}  // namespace homeviews
