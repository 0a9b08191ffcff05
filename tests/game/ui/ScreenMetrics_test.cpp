/*
 * Checks how screen size, density, safe area and banner height turn into the values that
 * ScreenMetrics keeps. Apart from the last test, each one sets its inputs on the fake native layer
 * or on engine::Screen, calls the ScreenMetrics method that reads them, and compares the outcome.
 * The results sit in static members, so a changed input shows there after the next call and not by
 * itself.
 */
#include <gtest/gtest.h>

#include "tests/game/ui/UiTestWindows.h"

using game::ScreenMetrics;

namespace {

class ScreenMetricsTest : public uitest::UiSystemTest {
protected:
    // The raw pointer is taken before std::move empties the unique_ptr. ScreenNative holds the
    // fake from then on, so the fixture must not delete it.
    ScreenMetricsTest() {
        auto fake = std::make_unique<uitest::FakeNative>();
        native = fake.get();
        game::ScreenNative::Install(std::move(fake));
    }
    uitest::FakeNative* native;
};

TEST_F(ScreenMetricsTest, TallDisplaysRaiseTheDensityFactor) {
    struct Case {
        int height;
        float dpi;
        float before, after;
    };
    // The limit is exclusive: at 480 dpi a height of 1920 keeps 1.25, while 1921 turns 1 into 1.6.
    // A height of 0 keeps the old factor as well.
    for (const Case& c : {Case{1920, 480, 1.25f, 1.25f}, Case{1921, 240, 1.25f, 1.0f}, Case{1921, 480, 1, 1.6f},
                          Case{0, 480, 1.25f, 1.25f}}) {
        SCOPED_TRACE(c.height);
        native->NativeHeight = c.height;
        engine::Screen::SetDpi(c.dpi);
        ScreenMetrics::DensityFactor = c.before;
        ScreenMetrics::ApplyDpiScaling();
        EXPECT_FLOAT_EQ(ScreenMetrics::DensityFactor, c.after);
    }
}

TEST_F(ScreenMetricsTest, SafeAreaLosesTheStatusBarAndIsTheWholeScreenInMultiWindow) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0, 100, 1080, 1700});
    native->StatusBar = 60;
    native->Multi = true;
    ScreenMetrics::UpdateSafeArea();
    // Multi-window ignores the inset of 100 but still loses the bar: 1920 - 60 = 1860.
    EXPECT_EQ(ScreenMetrics::SafeRect, engine::Rect(0, 0, 1080, 1860));
    native->Multi = false;
    ScreenMetrics::UpdateSafeArea();
    // The bar comes off the height, 1700 - 60 = 1640, and the bottom stays at 100. The top edge is
    // then 100 + 1640 = 1740, which leaves 180 of 1920 pixels above it.
    EXPECT_EQ(ScreenMetrics::SafeRect, engine::Rect(0, 100, 1080, 1640));
    EXPECT_FLOAT_EQ(ScreenMetrics::GetSafeAreaTopRatio(), 1.0f - 1740.0f / 1920.0f);
    EXPECT_FLOAT_EQ(ScreenMetrics::GetSafeAreaBottomRatio(), 100.0f / 1920.0f);
}

TEST_F(ScreenMetricsTest, RefreshLayoutReadsTheScreenAgainAndTellsTheHomeScreen) {
    int resets = 0;
    int owner = 0;
    // The address of owner is the key for removing the handler, which writes to a local by
    // reference and so must be unregistered before the test returns.
    game::ZEventSystem::Regist(game::ZEventType::OnResetMainRt, &owner,
                               game::ZeventHandler(&owner, [&](const engine::Args&) { ++resets; }));
    engine::Screen::SetSize(1200, 2400);
    ScreenMetrics::RefreshLayout();
    game::ZEventSystem::UnRegist(game::ZEventType::OnResetMainRt, &owner);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ScreenMetrics::ScreenWidth, 1200);
    EXPECT_EQ(ScreenMetrics::ScreenHeight, 2400);
    EXPECT_FLOAT_EQ(ScreenMetrics::Aspect, 2.0f);
    EXPECT_TRUE(logs.Contains("ScreenSize 1200x2400 SafeArea (x:0.00, y:0.00, width:1200.00, height:2400.00)"));
}

TEST_F(ScreenMetricsTest, BannerHeightInUiUnits) {
    // A 1440 x 2880 screen gives a root of 720 x 1440 units.
    engine::Screen::SetSize(1440, 2880);
    MakeRoot();
    ASSERT_EQ(game::UIRoot::GetInstance()->GetRootSize(), engine::Vector2(720, 1440));
    struct Case {
        int bannerPx;
        int nativeHeight;
        int units;
    };
    // No height known: an estimate of 80 units; halves round to even; a display of twice the
    // rendered height halves the pixels.
    for (const Case& c : {Case{0, 0, 80}, Case{0, 2880, 80}, Case{5, 0, 2}, Case{7, 0, 4}, Case{160, 5760, 40}}) {
        SCOPED_TRACE(c.bannerPx);
        ScreenMetrics::BannerHeightPx = c.bannerPx;
        native->NativeHeight = c.nativeHeight;
        // The root has half as many units as the screen has pixels: 5 px is 2.5 and rounds to 2, 7
        // px is 3.5 and rounds to 4. 160 px is 80 units, halved again to 40 because 5760 is twice
        // 2880.
        EXPECT_EQ(ScreenMetrics::GetBannerHeight(false), c.units);
        EXPECT_EQ(ScreenMetrics::GetBannerHeight(true), c.units);
        EXPECT_EQ(ScreenMetrics::BannerHeightPx, c.bannerPx) << "the estimate is not stored";
    }
}

TEST_F(ScreenMetricsTest, BannerHeightIsAskedOnceUnlessForced) {
    native->Banner = 150;
    ScreenMetrics::LoadBannerHeight(false);
    native->Banner = 200;
    // The stored 150 wins over the new native value, and the fake is not asked a second time.
    ScreenMetrics::LoadBannerHeight(false);
    EXPECT_EQ(ScreenMetrics::BannerHeightPx, 150);
    EXPECT_EQ(native->BannerAsks, 1);
    ScreenMetrics::LoadBannerHeight(true);
    EXPECT_EQ(ScreenMetrics::BannerHeightPx, 200);
    EXPECT_TRUE(logs.Contains("LoadBannerHeight 200"));
}

TEST_F(ScreenMetricsTest, ThisBuildPlaysThePhone) {
#ifdef TRAYFALL_DEV
    EXPECT_TRUE(ScreenMetrics::IsDesktop());
#else
    EXPECT_FALSE(ScreenMetrics::IsDesktop());
#endif
    EXPECT_NE(ScreenMetrics::IsMobile(), ScreenMetrics::IsDesktop());
}

}  // namespace
