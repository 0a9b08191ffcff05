// The rank tab's list as a player sees it: the week's players from the local backend in their
// places with the own row pinned to the list's bottom edge while it lies below, the list's height,
// the drags that scroll it or swipe the pages, and the hints that jump to either end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/ui/UIRoot.h"
#include "tests/game/events/windows/MainRankFixture.h"

namespace ranktest {
namespace {

class MainRankListTest : public MainRankTest {
protected:
    // The bound player rows in view, top first.
    std::vector<game::MainCycleRankNode*> ShownRows() {
        std::vector<game::MainCycleRankNode*> rows;
        for (const auto& entry : Page()->PlayerRows())
            if (auto* node = entry->node.Get(); node && node->gameObject()->ActiveSelf()) rows.push_back(node);
        return rows;
    }
    const game::PlayerRowEntry* OwnEntry() {
        for (const auto& entry : Page()->PlayerRows())
            if (entry->isSelf) return entry.get();
        return nullptr;
    }
    engine::Rect ViewRect() { return engine::RectTransform::Of(Page()->GetRankingSr()->transform())->ScreenRect(); }
    static engine::Rect RectOf(const engine::Component* node) {
        return engine::RectTransform::Of(node->transform())->ScreenRect();
    }
};

TEST_F(MainRankListTest, ThePlayersOfTheWeekStandInPlaceWithTheOwnRowPinnedWhileItLiesBelow) {
    AddPlayers(11, 1000);
    SaveScore(me, 979);  // place 12, below the first screen
    AddPlayers(18, 500, "Q");
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->PlayerRows().size(), 30u);
    const float rowH = page->RowHeight();
    ASSERT_GT(rowH, 0);
    EXPECT_FLOAT_EQ(page->GetRankingContentRect()->Size().y, 30 + 30 * rowH + 29 * 10);

    // The first rows show their places, names and scores.
    std::vector<game::MainCycleRankNode*> rows = ShownRows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(Shown(rows[0]->GetNameTxt()), "P0");
    EXPECT_EQ(Shown(rows[0]->GetScoreTmpu()), "1000");
    EXPECT_EQ(Shown(rows[0]->GetScoreDescTmpu()), "Score");
    EXPECT_EQ(Shown(rows[4]->GetNameTxt()), "P4");
    EXPECT_EQ(Shown(rows[4]->GetRankTmpu()), "5");
    const game::PlayerRowEntry* own = OwnEntry();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->rank, 12);
    const engine::Rect view = ViewRect();

    // Below the view, the own row sits on the view's bottom edge, drawn above the other rows.
    struct Step {
        const char* name;
        float drag;
        bool pinned;
    };
    for (const Step& step : {Step{"at the top", 0, true}, Step{"scrolled a little", 400, true}}) {
        if (step.drag > 0) DragList(0, step.drag, 16);
        game::MainCycleRankNode* node = OwnEntry()->node.Get();
        ASSERT_NE(node, nullptr) << step.name;
        EXPECT_NEAR(RectOf(node).YMin(), view.YMin(), 0.5) << step.name;
        EXPECT_EQ(Shown(node->GetNameTxt()), "Me") << step.name;
        EXPECT_EQ(node->transform()->GetSiblingIndex(), node->transform()->Parent()->ChildCount() - 1) << step.name;
        EXPECT_EQ(node->GetBgImg()->SpriteName(), node->SelfBg) << step.name;
    }
    // Scrolled into the view, it stands at its place.
    DragList(0, 600, 16);
    ASSERT_NE(OwnEntry()->node.Get(), nullptr);
    EXPECT_NEAR(RectOf(OwnEntry()->node.Get()).YMax(), view.YMax() + ScrollY() - 15 - 11 * (rowH + 10), 0.5);
    EXPECT_GT(RectOf(OwnEntry()->node.Get()).YMin(), view.YMin() + 1);
    // Scrolled on, it leaves the view at the top like any other row.
    DragList(0, 600, 16);
    DragList(0, 600, 16);
    app.Step(64);
    EXPECT_GT(ScrollY(), 15 + 12 * (rowH + 10));
    EXPECT_EQ(OwnEntry()->node.Get(), nullptr) << "above the view it owns no node";
    // Only rows in view own nodes.
    for (const auto& entry : page->PlayerRows())
        if (auto* node = entry->node.Get()) {
            EXPECT_LT(RectOf(node).YMin(), view.YMax());
            EXPECT_GT(RectOf(node).YMax(), view.YMin());
        }
}

TEST_F(MainRankListTest, ADragScrollsTheListOrSwipesThePagesByItsFirstDirection) {
    AddPlayers(30, 1000);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    const engine::Vector2 middle = CentreOf(engine::RectTransform::Of(page->GetRankingSr()->transform()));
    const float threshold = 0.05f * ScreenWidth;

    // Upwards first: the list follows for the whole gesture, also when the finger then goes sideways.
    Input().PressAt(middle);
    for (int i = 1; i <= 8; ++i) Input().MoveTo(middle + engine::Vector2{0, 25.0f * i});
    for (int i = 1; i <= 12; ++i) Input().MoveTo(middle + engine::Vector2{-40.0f * i, 200});
    Input().ReleaseAt(middle + engine::Vector2{-480, 200});
    app.Step(3);
    EXPECT_GT(ScrollY(), 200 - threshold - 10) << "the list moved with the finger";
    EXPECT_TRUE(SettleSwitch());
    app.StepSeconds(3);  // the list's glide ends
    EXPECT_EQ(Main()->CurrentTab(), MainView::RankTab);

    // Sideways first, starting on a row: the pages swipe and the list stays.
    const float before = ScrollY();
    const game::MainCycleRankNode* row = page->PlayerRows()[3]->node.Get();
    ASSERT_NE(row, nullptr);
    const engine::Vector2 onRow = CentreOf(engine::RectTransform::Of(row->transform()));
    Input().PressAt(onRow);
    for (int i = 1; i <= 12; ++i) Input().MoveTo(onRow + engine::Vector2{-40.0f * i, i < 3 ? 0.0f : 60.0f});
    Input().ReleaseAt(onRow + engine::Vector2{-480, 60});
    EXPECT_TRUE(SettleSwitch());
    EXPECT_EQ(Main()->CurrentTab(), MainView::HomeTab);
    EXPECT_FLOAT_EQ(ScrollY(), before);
}

TEST_F(MainRankListTest, TheJumpHintsShowWhileScrollingAndJumpToTheirEnd) {
    AddPlayers(30, 1000);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    engine::GameObject* top = page->GetRankTopControlGo();
    engine::GameObject* bottom = page->GetRankBottomControlGo();
    EXPECT_FALSE(Active(top));
    EXPECT_FALSE(Active(bottom));
    EXPECT_EQ(Shown(page->GetRankTopControlTmpu()), "Top");

    // A short drag away from the top shows both; three quiet seconds hide them.
    DragList(0, 0.05f * ScreenWidth + 12, 8);
    EXPECT_GE(ScrollY(), 10);
    EXPECT_TRUE(Active(top));
    EXPECT_TRUE(Active(bottom));
    app.StepSeconds(2.9);
    EXPECT_TRUE(Active(top));
    app.StepSeconds(0.2);
    EXPECT_FALSE(Active(top));
    EXPECT_FALSE(Active(bottom));

    // At the end of the list a drag shows the top hint only.
    const float end = page->GetRankingContentRect()->Size().y - page->ViewportHeight();
    for (int i = 0; i < 10 && ScrollY() < end - 1; ++i) DragList(0, 550, 10);
    app.StepSeconds(3.2);
    ASSERT_NEAR(ScrollY(), end, 1);
    DragList(0, 120, 8);
    app.Step(64);
    EXPECT_TRUE(Active(top));
    EXPECT_FALSE(Active(bottom)) << "within 10 of the end";

    // The top hint brings the list back to the top in 0.4 s, the input held meanwhile.
    Tap(top);
    EXPECT_FALSE(Active(top));
    EXPECT_GT(Blocks(), 0);
    EXPECT_GT(ScrollY(), 0);
    app.StepSeconds(0.45);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    EXPECT_NE(page->PlayerRows()[0]->node.Get(), nullptr) << "the first rows are bound again";
}

TEST_F(MainRankListTest, TeamRowsUseThePlayerRowPitchAndAnEmptyListIsTwentyHighAndSaysItIsEmpty) {
    const std::vector<std::string> leaders = AddPlayers(3, 100);
    MakeTeam(leaders[0], "Ants", "UI_ICON_TEAM_BADGE_2");
    MakeTeam(leaders[1], "<b>Bees</b>", "UI_ICON_TEAM_BADGE_3");
    SaveScore(leaders[0], 50);
    SaveScore(leaders[1], 20);
    game::MainRankPage* page = OpenRankTab();
    ASSERT_NE(page, nullptr);
    // No past week yet: the hall of fame is an empty list.
    Tap(page->ScopeNodes()[2]);
    EXPECT_EQ(page->GetScope(), game::RankScope::Master);
    EXPECT_TRUE(page->PlayerPodiums().empty());
    EXPECT_TRUE(page->PlayerRows().empty()) << "only the shown list holds entries";
    EXPECT_FLOAT_EQ(page->GetRankingContentRect()->Size().y, 20);
    engine::RichText* empty = page->GetRankingEmptyTmpu();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->gameObject()->ActiveInHierarchy()) << "the empty hall of fame says so";
    EXPECT_EQ(Shown(empty), "No players here yet.");

    Tap(page->ScopeNodes()[0]);
    Tap(page->GetTeamRankTabBtn());
    ASSERT_TRUE(SettleBackend());
    ASSERT_EQ(page->TeamRows().size(), 2u);
    EXPECT_FALSE(empty->gameObject()->ActiveInHierarchy()) << "a list with rows has no empty text";
    EXPECT_TRUE(page->PlayerRows().empty()) << "only the shown kind holds entries";
    EXPECT_FLOAT_EQ(page->GetRankingContentRect()->Size().y, 30 + 2 * page->RowHeight() + 10);
    game::MainCycleTeamRankNode* second = page->TeamRows()[1]->node.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shown(second->GetNameTmpu()), "<b>Bees</b>") << "a team's name shows as written";
    EXPECT_EQ(Shown(second->GetCapacityTmpu()), "1/30");
    EXPECT_EQ(Shown(second->GetScoreTmpu()), "20");
    EXPECT_EQ(second->GetBadge()->GetBadgeImg()->SpriteName(), "UI_ICON_TEAM_BADGE_3");
    EXPECT_EQ(Shown(second->GetCapacityDescTmpu()), "Members");
    EXPECT_NEAR(engine::RectTransform::Of(second->transform())->AnchoredPosition().y,
                -(15 + page->RowHeight() + 10), 1e-3);
}

}  // namespace
}  // namespace ranktest
