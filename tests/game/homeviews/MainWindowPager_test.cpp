#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/CanvasScaler.h"
#include "tests/game/homeviews/MainWindowFixture.h"

namespace homeviews {
namespace {

using game::MainView;
using engine::Vector2;

// The window 1100 wide: the UI root scales to the screen's height (1440 units), and the screen is
// 1100 x 1440 pixels, so a screen pixel is one unit.
class MainWindowPagerTest : public MainWindowTest {
protected:
    void SetUp() override {
        Root()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(1100, 1440);
        app.Step();
        main = OpenMain();
        ASSERT_NE(main, nullptr);
    }

    void ClickTab(int tab) { Input().ClickAt(CentreOf(main->GetTabNodeRect(tab))); }
    void GoTo(int tab) {
        ClickTab(tab);
        ASSERT_TRUE(SettleSwitch());
        ASSERT_EQ(main->CurrentTab(), tab);
    }

    // A finger pressed on the page area (or at `at`), moved past both drag thresholds, then by
    // `dx` pixels in one frame, held so that the release comes `frames` frames after the drag
    // started, and released: the swipe's speed is dx * 64 / frames pixels a second.
    void Swipe(float dx, int frames, std::optional<Vector2> from = std::nullopt, bool release = true) {
        engine::SyntheticInput in = Input();
        const float s = dx < 0 ? -1.0f : 1.0f;
        const Vector2 at = from.value_or(Vector2{dx < 0 ? 1000.0f : 100.0f, 700});
        in.PressAt(at);
        in.MoveTo({at.x + s * 20, at.y});  // the UI's drag begins here
        const float start = at.x + s * 80;  // 60 past the begin: beyond 5% of 1100
        in.MoveTo({start, at.y});
        in.MoveTo({start + dx, at.y});
        in.Step(frames - 2);
        if (release) in.ReleaseAt({start + dx, at.y});
    }

    game::MainWindowView* main = nullptr;
};

TEST_F(MainWindowPagerTest, TabsPagesAndWidgetsStandWhereTheTabBarPutsThem) {
    EXPECT_FLOAT_EQ(main->NormalTabWidth(), 200);
    EXPECT_FLOAT_EQ(main->SelectedTabWidth(), 300);
    EXPECT_FLOAT_EQ(main->PageSize().x, 1100);
    const float centres[] = {-450, -250, 0, 250, 450};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(main->GetTabNodeRect(i)->AnchoredPosition().x, centres[i]) << i;
        EXPECT_FLOAT_EQ(main->GetTabNodeRect(i)->SizeDelta().x, i == 2 ? 300 : 200) << i;
    }
    const float lines[] = {-350, -150, 150, 350};
    for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(main->GetBottomLineRect(j)->AnchoredPosition().x, lines[j]) << j;
    EXPECT_FLOAT_EQ(main->GetBottomSelectRect()->AnchoredPosition().x, 0) << "under the home tab";

    // Held halfway between home and team: those two pages draw, the others do not.
    Swipe(-550, 4, std::nullopt, false);
    ASSERT_FLOAT_EQ(main->PagerPosition(), 2.5f);
    for (int i = 0; i < 5; ++i) {
        auto* page = dynamic_cast<engine::Component*>(main->GetPage(i));
        auto* rect = engine::RectTransform::Of(page->transform());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, (i - 2.5f) * 1100) << i;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0) << i;
        EXPECT_EQ(page->GetComponent<engine::Canvas>()->Enabled(), i == 2 || i == 3) << i;
        const Vector2 pop = engine::RectTransform::Of(main->GetPopWidget(i)->transform())->AnchoredPosition();
        EXPECT_FLOAT_EQ(pop.x, (i - 2.5f) * 1100) << i;
        EXPECT_FLOAT_EQ(pop.y, -200) << i;
    }
    const Vector2 coins = engine::RectTransform::Of(main->GetCoinWidget(0)->transform())->AnchoredPosition();
    EXPECT_FLOAT_EQ(coins.x, -2.5f * 1100);
    EXPECT_FLOAT_EQ(coins.y, -200);
    EXPECT_FLOAT_EQ(main->GetBottomSelectRect()->AnchoredPosition().x, 75) << "half a selected tab per page";
    Input().ReleaseAt({1000 - 20 - 60 - 550, 700});
}

TEST_F(MainWindowPagerTest, ReleasedSwipesSettleByPlaceAndSpeed) {
    struct Case {
        const char* what;
        int from;
        float dx;
        int frames;
        int to;
    };
    for (const Case& c : {
             Case{"slow, released at 2.49", 2, -539, 64, 2},
             Case{"slow, released at 2.5", 2, -550, 64, 3},
             Case{"fast leftwards at 2.09", 2, -93.75f, 4, 3},
             Case{"fast rightwards at 2.91", 3, 93.75f, 4, 2},
             Case{"exactly 1000 px/s is slow", 2, -500, 32, 2},
             Case{"just above 1000 px/s is fast", 2, -500.5f, 32, 3},
             Case{"past the last page", 4, -330, 64, 4},
             Case{"before the first page", 0, 330, 64, 0},
         }) {
        GoTo(c.from);
        Swipe(c.dx, c.frames);
        EXPECT_TRUE(main->IsSwitching()) << c.what;
        EXPECT_TRUE(SettleSwitch()) << c.what;
        EXPECT_EQ(main->CurrentTab(), c.to) << c.what;
        EXPECT_FLOAT_EQ(main->PagerPosition(), static_cast<float>(c.to)) << c.what;
        EXPECT_EQ(Blocks(), 0) << c.what;
    }
}

TEST_F(MainWindowPagerTest, AMoveBelowTheThresholdMovesNothing) {
    engine::SyntheticInput in = Input();
    in.PressAt({550, 700});
    in.MoveTo({530, 700});
    in.MoveTo({480, 700});  // 50 px from where the drag began: under 55
    EXPECT_FLOAT_EQ(main->PagerPosition(), 2);
    in.ReleaseAt({480, 700});
    EXPECT_FALSE(main->IsSwitching()) << "the tab stays as it is";
    EXPECT_EQ(main->CurrentTab(), MainView::HomeTab);
    EXPECT_FLOAT_EQ(main->PagerPosition(), 2);
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(MainWindowPagerTest, ASwipeThatStartsOnAPageButtonMovesThePager) {
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    const Vector2 play = CentreOf(home->GetPlayBtn()->rectTransform());
    Swipe(-600, 64, play);
    EXPECT_TRUE(SettleSwitch());
    EXPECT_EQ(main->CurrentTab(), MainView::TeamTab);
}

TEST_F(MainWindowPagerTest, ASwitchTakesHalfASecondHoldingTheInputAndADragEndsItAtOnce) {
    ClickTab(MainView::ShopTab);
    EXPECT_TRUE(main->IsSwitching());
    EXPECT_EQ(Blocks(), 1);
    int frames = 0;
    while (main->IsSwitching() && frames < 100) {
        app.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 64.0, 0.5, 2.0 / 64) << "from the click's frame";
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FLOAT_EQ(main->PagerPosition(), 0);
    EXPECT_FLOAT_EQ(main->GetTabNodeRect(0)->SizeDelta().x, 300);
    EXPECT_TRUE(main->GetTabSelectGo(0)->ActiveSelf());
    EXPECT_FALSE(main->GetTabNormalGo(0)->ActiveSelf());
    EXPECT_TRUE(main->GetTabDescTmpu(0)->gameObject()->ActiveSelf());
    EXPECT_FALSE(main->GetTabDescTmpu(2)->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(main->GetTabInnerRect(0)->AnchoredPosition().y, 36);
    EXPECT_FLOAT_EQ(main->GetTabInnerRect(2)->AnchoredPosition().y, -7);

    // A drag that begins while a switch runs ends the switch where it was going. The switch's
    // input block keeps a finger from starting one, so the handler is called as the drag area's
    // listener would call it.
    ClickTab(MainView::RankTab);
    app.Step(3);
    ASSERT_TRUE(main->IsSwitching());
    engine::PointerEventData begin;
    begin.Position = {550, 700};
    main->OnSwipeBegin(begin);
    EXPECT_FALSE(main->IsSwitching());
    EXPECT_FLOAT_EQ(main->PagerPosition(), 1);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Rank()->Count("selected"), 1);
    main->OnSwipeEnd(begin);
    EXPECT_FALSE(main->IsSwitching()) << "the drag never passed the threshold";

    // Immediate switches also block once and give it back before they return.
    main->SwitchTab(MainView::SettingTab, true);
    EXPECT_FALSE(main->IsSwitching());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FLOAT_EQ(main->PagerPosition(), 4);
}

TEST_F(MainWindowPagerTest, TheSelectedTabAgainRunsASwitchThatChangesNoLook) {
    GoTo(MainView::ShopTab);
    const int selected = Shop()->Count("selected");
    // Marks that a redraw of the tab's look would undo.
    main->GetTabIconRect(0)->SetLocalScale({0.5f, 0.5f, 0.5f});
    main->GetTabInnerRect(0)->SetAnchoredPosition({0, 20});
    ClickTab(MainView::ShopTab);
    EXPECT_TRUE(main->IsSwitching());
    EXPECT_EQ(Blocks(), 1);
    EXPECT_TRUE(SettleSwitch());
    EXPECT_EQ(Shop()->Count("selected"), selected + 1);
    EXPECT_FLOAT_EQ(main->GetTabIconRect(0)->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(main->GetTabInnerRect(0)->AnchoredPosition().y, 20);
    EXPECT_TRUE(main->GetTabDescTmpu(0)->gameObject()->ActiveSelf());
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(MainWindowPagerTest, EnteringTheShopTabFromAnotherTracksEnterStore) {
    GoTo(MainView::RankTab);
    EXPECT_EQ(sdk->Count("enter_store"), 0);
    GoTo(MainView::ShopTab);
    ASSERT_EQ(sdk->Count("enter_store"), 1);
    const game::TaProperties& p = sdk->Events.back().second;
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].first, "enter");
    EXPECT_EQ(engine::Args({p[0].second}).GetString(0), "Main");
    GoTo(MainView::ShopTab);
    EXPECT_EQ(sdk->Count("enter_store"), 1) << "already on the shop tab";
}

}  // namespace
}  // namespace homeviews
