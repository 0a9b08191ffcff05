/*
 * Flies prop icons across the ShowFly window and checks where they are, when they land and what
 * the callbacks and the handle report. The fixture opens the window once per test and keeps its
 * view; Fly turns two points in the window's local units into the screen points a flight takes.
 * Time is simulated: the fixture's own Step advances the app and adds the frame length to the
 * clock that Now returns, so tests must step through it and not through the app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/GameRandom.h"
#include "game/ui/GameWindows.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/ShowFly.h"
#include "game/views/home/ShowFlyWindowView.h"
#include "tests/game/ui/UiTestWindows.h"

using game::ShowFlyHandle;
using game::ShowFlyParam;
using game::ShowFlyStyle;
using game::ShowFlyWindowView;
using game::UIId;

namespace homeviews {
namespace {

class ShowFlyTest : public uitest::UiSystemTest {
protected:
    ShowFlyTest() {
        // A fixed seed makes anything random in a flight repeat from run to run.
        game::GameRandom::Seed(7);
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        ui->Templates().SetSource([](const std::string& name) { return uitest::ReadTemplate(name); });
        MakeRoot();
        EXPECT_TRUE(Mgr().OpenImmediately(UIId::ShowFly, {}));
        view = Mgr().GetView<ShowFlyWindowView>(UIId::ShowFly);
    }
    // Runs after each test, so a path that a view failed to find in its template fails the test
    // even if nothing else noticed.
    void TearDown() override { EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no node at path"), 0); }

    // Screen points of two local points of the window, so the expectations read in local units.
    ShowFlyParam Fly(int count, ShowFlyStyle style, engine::Vector2 from, engine::Vector2 to) {
        auto* rect = engine::RectTransform::Of(view->transform());
        ShowFlyParam p;
        p.Type = game::PropType::Coin;
        p.Count = count;
        p.Style = style;
        p.Interval = 0.2f;
        p.MoveTime = 0.5f;
        const engine::Vector2 screen = rect->LocalToScreenPoint(from);
        p.FromScreenPos = {screen.x, screen.y, 0};
        p.ToScreenPos = rect->LocalToScreenPoint(to);
        p.FromScale = {1, 1, 1};
        p.ToScale = {0.4f, 0.4f, 0.4f};
        return p;
    }
    std::vector<engine::Transform*> Icons() {
        std::vector<engine::Transform*> icons;
        for (engine::Transform* child : view->transform()->Children()) icons.push_back(child);
        return icons;
    }
    double Now() const { return elapsed; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
            elapsed += app.FrameSeconds();
        }
    }

    ShowFlyWindowView* view = nullptr;
    double elapsed = 0;
};

TEST_F(ShowFlyTest, ScaleAndMoveLandsOneIconAfterAnotherAndEndsAfterTheLast) {
    ASSERT_NE(view, nullptr);
    const engine::Vector2 from{-200, -300};
    const engine::Vector2 to{250, 500};
    ShowFlyParam p = Fly(3, ShowFlyStyle::ScaleAndMove, from, to);
    std::vector<double> landings;
    std::vector<int> remainAtLanding;
    std::shared_ptr<ShowFlyHandle> handle;
    int landedBeforeAll = -1;
    p.OnSingleArrive = [&] {
        // The handle is captured by reference and assigned only when StartFly returns. This works
        // because the first landing happens in a later frame; a landing inside StartFly would find
        // it null.
        landings.push_back(Now());
        remainAtLanding.push_back(handle->RemainCount);
    };
    p.OnAllArrive = [&] { landedBeforeAll = static_cast<int>(landings.size()); };
    handle = view->StartFly(p);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->RemainCount, 3);

    // No scatter: every icon waits unseen exactly at the start point.
    const std::vector<engine::Transform*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (engine::Transform* icon : icons) {
        EXPECT_NEAR(icon->LocalPosition().x, from.x, 0.01f);
        EXPECT_NEAR(icon->LocalPosition().y, from.y, 0.01f);
        EXPECT_FLOAT_EQ(icon->LocalScale().x, 0.0f);
    }
    while (Now() < 2 && landedBeforeAll < 0) Step();

    // Landings are 0.2 apart, the Interval set in Fly. The first comes at 0.9, which is the
    // MoveTime of 0.5 after a lead of 0.4. The tolerance allows for landings being noticed only at
    // whole frames.
    const double expected[] = {0.9, 1.1, 1.3};
    ASSERT_EQ(landings.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(landings[i], expected[i], 0.035) << i;
    // The count drops after the callback has run, so the first landing still sees 3 and the last
    // sees 1. It is 0 once the flight is over.
    EXPECT_EQ(remainAtLanding, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(handle->RemainCount, 0);
    EXPECT_EQ(landedBeforeAll, 3);
    EXPECT_EQ(view->ActiveFlyCount(), 0);
    for (engine::Transform* icon : icons) {
        EXPECT_NEAR(icon->LocalPosition().x, to.x, 0.01f);
        EXPECT_NEAR(icon->LocalPosition().y, to.y, 0.01f);
        EXPECT_NEAR(icon->LocalScale().x, 0.4f, 1e-4f);
    }
    Step(3);
    EXPECT_EQ(view->IdleElementCount(), 3) << "landed icons go back to the queue, hidden";
    for (engine::Transform* icon : icons) EXPECT_FALSE(icon->gameObject()->ActiveSelf());
}

TEST_F(ShowFlyTest, NothingFliesForACountOfZeroOrLess) {
    ASSERT_NE(view, nullptr);
    for (int count : {0, -2}) {
        int calls = 0;
        ShowFlyParam p = Fly(count, ShowFlyStyle::Bezier, {0, 0}, {100, 100});
        p.OnSingleArrive = [&] { ++calls; };
        p.OnAllArrive = [&] { ++calls; };
        EXPECT_EQ(view->StartFly(p), nullptr) << count;
        EXPECT_EQ(game::ShowFly(p), nullptr) << count;
        // The frames are run so that a callback fired late would still be counted.
        Step(90);
        EXPECT_EQ(calls, 0) << count;
        EXPECT_TRUE(Icons().empty()) << count;
        EXPECT_EQ(view->ActiveFlyCount(), 0) << count;
    }
}

TEST_F(ShowFlyTest, TwoFliesKeepTheirOwnCountsAndFreedIconsAreReused) {
    ASSERT_NE(view, nullptr);
    int firstAll = 0, secondAll = 0;
    ShowFlyParam first = Fly(2, ShowFlyStyle::ScaleAndMove, {0, 0}, {100, 0});
    first.OnAllArrive = [&] { ++firstAll; };
    ShowFlyParam second = Fly(1, ShowFlyStyle::Bezier, {0, 0}, {-100, 0});
    second.MoveTime = 0.2f;
    second.OnAllArrive = [&] { ++secondAll; };
    std::shared_ptr<ShowFlyHandle> a = game::ShowFly(first);
    std::shared_ptr<ShowFlyHandle> b = game::ShowFly(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(view->ActiveFlyCount(), 2);
    while (Now() < 0.5) Step();
    // By 0.5 the single Bezier icon has landed, with its shorter move of 0.2, while the first
    // flight's two icons are still under way. By the timing of the first test they land at about
    // 0.9 and 1.1, before the next check at 1.5.
    EXPECT_EQ(secondAll, 1);
    EXPECT_EQ(b->RemainCount, 0);
    EXPECT_EQ(a->RemainCount, 2) << "the other flight is not touched";
    while (Now() < 1.5) Step();
    EXPECT_EQ(firstAll, 1);
    EXPECT_EQ(a->RemainCount, 0);

    ShowFlyParam third = Fly(3, ShowFlyStyle::Bezier, {0, 0}, {100, 100});
    std::shared_ptr<ShowFlyHandle> c = game::ShowFly(third);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->RemainCount, 3);
    // Two icons from the first flight and one from the second were freed, exactly what a flight of
    // three needs, so the window has no more children than before and none is left idle.
    EXPECT_EQ(Icons().size(), 3u) << "the three freed icons fly again";
    EXPECT_EQ(view->IdleElementCount(), 0);
}

TEST_F(ShowFlyTest, BezierBulgeShrinksNearTheLeftEdgeAndTheIconLandsOnTheEnd) {
    struct Case {
        engine::Vector2 from, to;
        float m;
    };
    // The expected bulge m is the distance from x = -540 to the leftmost of the two ends, at most
    // 100. Starting at -500 gives 40, ending at -480 gives 60, starting at -540 gives 0, and ends
    // at 0 and 300 would give 540 and are held to 100.
    const Case cases[] = {{{0, 0}, {300, 200}, 100}, {{-500, 0}, {300, 200}, 40}, {{200, 50}, {-480, -100}, 60},
                          {{-540, 0}, {0, 0}, 0}};
    for (const Case& c : cases) {
        const auto p = ShowFlyWindowView::BezierPoints(c.from, c.to);
        EXPECT_FLOAT_EQ(p[1].x, c.from.x - c.m) << c.from.x;
        EXPECT_FLOAT_EQ(p[1].y, c.from.y) << c.from.x;
        EXPECT_FLOAT_EQ(p[2].x, c.to.x - c.m) << c.from.x;
        EXPECT_FLOAT_EQ(p[2].y, c.to.y - c.m) << c.from.x;
    }

    ASSERT_NE(view, nullptr);
    ShowFlyParam p = Fly(1, ShowFlyStyle::Bezier, {-500, 0}, {300, 200});
    p.FromScale = {2, 2, 2};
    engine::Vector3 landed{};
    std::vector<engine::Transform*> icons;
    // The list of icons is filled after StartFly returns, in time for the landing in a later
    // frame. The checked access throws if the callback ever ran earlier.
    p.OnSingleArrive = [&] { landed = icons.at(0)->LocalPosition(); };
    ASSERT_NE(view->StartFly(p), nullptr);
    icons = Icons();
    EXPECT_FLOAT_EQ(icons.at(0)->LocalScale().x, 2.0f) << "a Bezier icon waits visibly at its start";
    float leftmost = 0;
    while (Now() < 0.7) {
        Step();
        leftmost = std::min(leftmost, icons[0]->LocalPosition().x);
    }
    // With a bulge of 40 the first control point lies at -500 - 40 = -540 and the other points lie
    // further right. A Bezier curve stays within its control points, so no frame can show the icon
    // beyond that.
    EXPECT_GE(leftmost, -540.0f) << "the curve stays inside the left edge";
    EXPECT_NEAR(landed.x, 300, 0.01f);
    EXPECT_NEAR(landed.y, 200, 0.01f);
}

}  // namespace
}  // namespace homeviews
