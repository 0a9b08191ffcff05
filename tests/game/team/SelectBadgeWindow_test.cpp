// The badge picker as a player uses it: the grid of the registry's badges, the caller's badge
// marked and scrolled to, taps on a badge handing it to the caller once, and the ways out that
// hand nothing.
#include <algorithm>
#include <optional>

#include "game/team/BadgeSelectNode.h"
#include "game/team/SelectBadgeWindowView.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "tests/game/team/TeamFixture.h"

namespace homeviews {
namespace {

using game::BadgeInfo;
using game::UIId;

// Path of the node that holds the cells and is moved by scrolling; its height is the grid's height
// and its y position the scroll offset.
constexpr const char* Content = "main_rect/badge_rect/badget_sr/viewport/badge_content_rect";

class SelectBadgeWindowTest : public TeamWindowTest {
protected:
    SelectBadgeWindowTest() { UseTexts({{"SelectBadgeTittle", "Pick a badge"}}); }

    // Opens the picker as the team form does; nullopt opens it without arguments.
    bool OpenPicker(std::optional<std::string> badge) {
        if (!badge) return OpenWindow(UIId::SelectBadge, {});
        auto param = std::make_shared<game::SelectBadgeParam>();
        param->SelectBadge = *badge;
        // The callback refers to the fixture, so it must not run after the test has ended. It adds
        // to both vectors, which keeps one entry in each per pick.
        param->OnSelectCallback = [this](const BadgeInfo& picked) {
            picks.push_back(picked);
            // Records the window's state at the moment of the call: true means the badge arrived
            // while the window was open and had not begun to close. Asking after the tap would be
            // too late to tell.
            openAtPick.push_back(IsOpen(UIId::SelectBadge) && !Windows().GetCtrl(UIId::SelectBadge)->IsBusy);
        };
        return OpenWindow(UIId::SelectBadge, {engine::Value::Payload<game::SelectBadgeParam>(param)});
    }
    game::SelectBadgeWindowView* View() { return ViewOf<game::SelectBadgeWindowView>(UIId::SelectBadge); }
    engine::RectTransform* ContentRect() { return engine::RectTransform::Of(Node(UIId::SelectBadge, Content)->transform()); }
    engine::RectTransform* CellRect(int i) { return engine::RectTransform::Of(View()->GetCell(i)->transform()); }
    // Returns the index of each marked cell, so a second mark left behind shows up as well as a
    // missing one.
    std::vector<int> Marked() {
        std::vector<int> marked;
        for (int i = 0; i < View()->CellCount(); ++i)
            if (View()->GetCell(i)->GetSelectGo()->ActiveSelf()) marked.push_back(i);
        return marked;
    }
    std::string ShownSprite(int i) {
        engine::Image* picture = View()->GetCell(i)->GetBadge()->GetBadgeImg();
        return picture->Enabled() ? picture->SpriteName() : "<none>";
    }
    // Replaces the whole list first and reports the change afterwards. The tests call it before
    // they open the picker, whose cells are built from that list.
    void SetBadges(std::vector<BadgeInfo> badges) {
        registry->AllBadgets = std::move(badges);
        registry->ListsChanged();
    }
    static BadgeInfo Badge(const std::string& name, const std::string& sprite) {
        BadgeInfo info;
        info.Name = name;
        info.Res = sprite;
        return info;
    }

    std::vector<BadgeInfo> picks;
    std::vector<bool> openAtPick;
};

// Runs the layout test once per number of badges, which is the parameter.
class SelectBadgeGridTest : public SelectBadgeWindowTest, public ::testing::WithParamInterface<int> {};

// The grid's height and cells for a registry of n badges: four columns, 20 between cells, 10
// around the grid, positions from the content's centre.
TEST_P(SelectBadgeGridTest, LaysTheBadgesOutInFourColumnsFromTheCentre) {
    const int n = GetParam();
    std::vector<BadgeInfo> badges;
    for (int i = 0; i < n; ++i) badges.push_back(Badge("b" + std::to_string(i), "UI_ICON_TEAM_BADGE_" + std::to_string(i % 8 + 1)));
    SetBadges(badges);
    // The last badge is chosen, for example "b4" of five. With no badges there is no name to
    // choose, so the picker opens without arguments.
    ASSERT_TRUE(OpenPicker(n > 0 ? std::optional<std::string>("b" + std::to_string(n - 1)) : std::nullopt));
    ASSERT_EQ(View()->CellCount(), n);
    const float h = ContentRect()->Size().y;
    // An empty grid has no cell to measure, so the test must end before CellRect(0) is asked for.
    if (n == 0) {
        EXPECT_FLOAT_EQ(h, 0);
        return;
    }
    const engine::Vector2 cell = CellRect(0)->Size();
    // Rounds up to whole rows: 4 badges give 7 / 4 = 1, 5 give 8 / 4 = 2.
    const int rows = (n + 3) / 4;
    // There is one gap fewer than rows, and the last 20 are the margins of 10 above and below.
    EXPECT_FLOAT_EQ(h, rows * cell.y + (rows - 1) * 20 + 20);
    if (n == 4) {
        EXPECT_FLOAT_EQ(h, cell.y + 20);
    }
    if (n == 5) {
        EXPECT_FLOAT_EQ(h, 2 * cell.y + 40);
    }
    // The full width counts four columns even when the last row is shorter, so a partial row
    // starts at the left instead of being centred.
    const float w = 4 * cell.x + 3 * 20 + 20;
    for (int i = 0; i < n; ++i) {
        const engine::Vector2 at = CellRect(i)->AnchoredPosition();
        // With cells 100 wide, w is 480: the first column lies at 50 + 10 - 240 = -180 and the
        // fourth at 50 + 360 + 10 - 240 = 180.
        EXPECT_FLOAT_EQ(at.x, cell.x / 2 + (i % 4) * (cell.x + 20) + 10 - w / 2) << i;
        // The y axis points up, so later rows have lower values. Two rows of cells 100 high make h
        // = 240, with centres at 120 - 10 - 50 = 60 and 120 - 10 - 120 - 50 = -60.
        EXPECT_FLOAT_EQ(at.y, h / 2 - 10 - (i / 4) * (cell.y + 20) - cell.y / 2) << i;
        EXPECT_EQ(ShownSprite(i), "UI_ICON_TEAM_BADGE_" + std::to_string(i % 8 + 1)) << i;
    }
    EXPECT_EQ(Marked(), std::vector<int>{n - 1});
    // A grid no taller than the view stays at its top whichever badge is chosen.
    EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, 0);
}

// No badges, one row exactly filled, and the first badge that needs a second row.
INSTANTIATE_TEST_SUITE_P(BadgeCounts, SelectBadgeGridTest, ::testing::Values(0, 4, 5));

TEST_F(SelectBadgeWindowTest, OpensAtTheChosenBadgeAndATapHandsItOverOnceBeforeClosing) {
    ASSERT_EQ(registry->AllBadgets.size(), 16u) << "the content's set";
    const BadgeInfo last = registry->AllBadgets.back();
    ASSERT_TRUE(OpenPicker(last.Name));
    EXPECT_EQ(Label(UIId::SelectBadge, "main_rect/tittle/tittle_tmpu"), "Pick a badge");
    EXPECT_EQ(Marked(), std::vector<int>{15});
    const float view = engine::RectTransform::Of(Node(UIId::SelectBadge, "main_rect/badge_rect/badget_sr")->transform())->Size().y;
    const float h = ContentRect()->Size().y;
    ASSERT_GT(h, view) << "the set is taller than the view";
    // The largest useful offset is the part of the grid that does not fit the view; a chosen badge
    // in the last row brings the content exactly there.
    EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, h - view) << "scrolled to the bottom end";

    // The chosen badge is on screen; tapping it again still picks it.
    Tap(View()->GetCell(15)->gameObject());
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Name, last.Name);
    EXPECT_EQ(picks[0].Res, last.Res);
    EXPECT_EQ(picks[0].IsFlag, last.IsFlag);
    EXPECT_EQ(openAtPick, std::vector<bool>{true}) << "handed over before the window starts closing";
    EXPECT_TRUE(StepUntilClosed(UIId::SelectBadge));
    // Counted again after the closing, which must not hand the badge over a second time.
    EXPECT_EQ(picks.size(), 1u);

    // Opened at the first badge, another one is tapped: that one is handed over and marked.
    ASSERT_TRUE(OpenPicker(registry->AllBadgets.front().Name));
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, 0) << "the first row shows whole, not scrolled past";
    Tap(View()->GetCell(6)->gameObject());
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1].Name, registry->AllBadgets[6].Name);
    // The mark moves at the tap, while the window can still be seen.
    EXPECT_EQ(Marked(), std::vector<int>{6});
    EXPECT_TRUE(StepUntilClosed(UIId::SelectBadge));

    // Opened at a badge of the second row: the grid moves only as far as that row needs.
    ASSERT_TRUE(OpenPicker(registry->AllBadgets[5].Name));
    const float cellH = CellRect(5)->Size().y;
    // The second row ends at the top margin, two rows and one gap; the last 10 is the margin
    // below. With cells 100 high that is 240, so a view of 200 moves the grid by 40 and a view of
    // 300 by nothing.
    EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, std::max(0.0f, 10 + 2 * cellH + 20 + 10 - view));
    Windows().CloseImmediately(UIId::SelectBadge);
}

TEST_F(SelectBadgeWindowTest, TheBackgroundTheCloseButtonAndTheBackKeyHandNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int feedback;
    };
    const std::vector<Case> cases = {
        {"close", [&] { Tap(UIId::SelectBadge, "main_rect/close_btn"); }, 1},
        {"background", [&] { TapAt({20, 20}); }, 0},
        {"back key", [&] { PressBack(); }, 0},
    };
    for (const Case& c : cases) {
        // The picker is opened with a callback, so a badge handed over by one of these ways out
        // would appear in picks.
        ASSERT_TRUE(OpenPicker(registry->AllBadgets[2].Name)) << c.name;
        const int taps = feedbacks;
        c.act();
        EXPECT_TRUE(StepUntilClosed(UIId::SelectBadge)) << c.name;
        EXPECT_EQ(feedbacks, taps + c.feedback) << c.name;
    }
    EXPECT_TRUE(picks.empty());
}

TEST_F(SelectBadgeWindowTest, WithoutArgumentsOrAKnownNameNothingIsMarkedAndATapStillCloses) {
    for (const std::optional<std::string>& badge : {std::optional<std::string>(), std::optional<std::string>("no such badge"),
                                                     std::optional<std::string>("")}) {
        ASSERT_TRUE(OpenPicker(badge));
        EXPECT_TRUE(Marked().empty()) << badge.value_or("<none>");
        EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, 0);
        Tap(View()->GetCell(1)->gameObject());
        EXPECT_TRUE(StepUntilClosed(UIId::SelectBadge)) << badge.value_or("<none>");
    }
    // Three openings and three taps give two picks, because the opening without arguments has no
    // callback to call.
    EXPECT_EQ(picks.size(), 2u) << "only the openings with a callback hand the badge over";
}

// The name alone does not tell the two stars apart. Marking and lookup take the first match, while
// a tap hands over the entry of the cell itself, so the third cell gives its own picture and not
// the first star's.
TEST_F(SelectBadgeWindowTest, OfTwoBadgesOfOneNameTheFirstIsMarkedAndLookedUp) {
    SetBadges({Badge("star", "UI_ICON_TEAM_BADGE_1"), Badge("moon", "UI_ICON_TEAM_BADGE_2"),
               Badge("star", "UI_ICON_TEAM_BADGE_3")});
    ASSERT_TRUE(OpenPicker("star"));
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_EQ(game::ResRef::GetBadge("star"), "UI_ICON_TEAM_BADGE_1");
    EXPECT_EQ(ShownSprite(2), "UI_ICON_TEAM_BADGE_3") << "each cell shows its own entry's picture";
    Tap(View()->GetCell(2)->gameObject());
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].Res, "UI_ICON_TEAM_BADGE_3");
}

}  // namespace
}  // namespace homeviews
