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

}  // namespace
}  // namespace ranktest
