// The team battle's rank list on a 720 x 1440 screen, over the battle record the adapter reads
// from its cache (the player is Ann, her team "team-a"): the member tab's separators and places,
// the own row pinned to the bottom edge while its place lies below, the show animation, the team
// tab's awards and medals, the tabs and the team bubble, all reached by taps and drags.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/team/TeamBadges.h"
#include "game/team/TeamBattleRankWidget.h"
#include "game/team/TeamViews.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/ShowFuncBubbleNode.h"
#include "tests/game/team/TeamEventsTestKit.h"
#include "tests/testkit/UiNode.h"

namespace teamtest {
namespace {

using game::TeamBattleRankWidget;
using Kind = game::TeamBattleRankRowKind;

// Default inset handed to SetSize. The raised viewport is expected at Inset + 20 = 54, and an
// empty list at a content height of 30 + Inset = 64.
constexpr float Inset = 34;

// Holds one widget at a time. A test that calls Show more than once destroys the host and nulls it
// between the calls; the destructor takes care of the last one.
class TeamBattleRankWidgetTest : public TeamEventsTest {
protected:
    TeamBattleRankWidgetTest() {
        game::RegisterTeamViews();
        game::AddTeamBadges(*registry);
        // Fixed texts let the tests compare rows, separators and the bubble with literal strings
        // such as "No shields yet".
        UseTexts({{"TeamBattleNoContribution", "No shields yet"}, {"TeamBattleNotParticipate", "Not taking part"},
                  {"TeamBattleTeamTab", "Teams"}, {"TeambattleMemberTab", "Members"}, {"ViewTeamBtn", "View"}});
        // Points to a running count, so a test reads it after a tap to see whether the tab really
        // changed.
        tabChanges = CountEvents(game::ZEventType::OnTeamBattleTabChange);
        BattleOn(Utc(2025, 1, 13, 8, 0));
    }
    ~TeamBattleRankWidgetTest() override {
        // A test that has destroyed its host sets it to null, which keeps the host from being
        // destroyed twice.
        if (host) engine::Object::Destroy(host->gameObject());
    }

    // The widget as a window embeds it: under a host rect filling the screen below a 200-unit top
    // block, the list running `inset` units into the bottom safe area.
    TeamBattleRankWidget* Show(const Records& records, float inset = Inset) {
        // The records go in before the widget is created and opened, so the first list it builds
        // already comes from them.
        UseRecords(records);
        host = testkit::CornerNode("host", game::UIRoot::GetInstance()->RootTransform.Get(), {0, 0}, {720, 1240});
        widget = TeamBattleRankWidget::Create(host);
        EXPECT_NE(widget, nullptr);
        // EXPECT_NE records the failure but does not stop the function, so null has to return here
        // before the calls below use it.
        if (!widget) return nullptr;
        widget->SetSize(720, 1240, inset);
        widget->RefreshTexts();
        widget->Open();
        app.Step();
        return widget;
    }

    // Leaves GlobalList empty: with this record the team tab has no rows, which the "no teams"
    // case relies on.
    static Records MembersRecord(const std::vector<Define::TeamBattleMemberData>& members) {
        Records r;
        Define::TeamBattleInfo battle;
        battle.TeamBattleId = "battle-1";
        battle.TeamMemberList = members;
        r.battle = battle;
        return r;
    }
    // Points fall with the place, so the order of the list is the order of the places.
    // TeamsRecord(30, 30) gives place 1 999 points and place 30, with the id "team-a", 970. The
    // own team is still named "Team 30", and the member list stays empty.
    static Records TeamsRecord(int count, int ownPlace) {
        Records r;
        Define::TeamBattleInfo battle;
        battle.TeamBattleId = "battle-1";
        for (int i = 1; i <= count; ++i)
            battle.GlobalList.push_back({i == ownPlace ? "team-a" : "team-" + std::to_string(i), "Team " + std::to_string(i),
                                         "UI_ICON_TEAM_BADGE_1", 1000 - i});
        r.battle = battle;
        return r;
    }
    // Members by points, the player last unless `withAnn` is false.
    static Records ManyMembers(int count, bool withAnn) {
        // With 20 members the points run from 99 down to 80, and the player, when included, is
        // place 20. Everyone has points as long as count is below 100, so there is nobody to list
        // under the separators for members without points or barred from the battle.
        std::vector<Define::TeamBattleMemberData> members;
        for (int i = 1; i <= count; ++i) {
            auto member = BattleMember(i == count && withAnn ? "ann" : "m" + std::to_string(i), 100 - i);
            member.userData->Name = "M" + std::to_string(i);
            members.push_back(member);
        }
        return MembersRecord(members);
    }

    TeamBattleRankWidget::List& List() { return widget->GetList(); }
    engine::ScrollRect* Scroll() { return widget->GetRanksSr(); }
    engine::RectTransform* Viewport() { return Scroll()->Viewport(); }
    engine::RectTransform* Content() { return widget->GetRankContentRect(); }
    float ScrollY() { return Content()->AnchoredPosition().y; }

    // The getters' names are crossed with what the tabs show: GetTeamTabGo is the member tab,
    // GetBattleTabGo the tab that lists teams.
    void TapTab(bool member) { Tap(member ? widget->GetTeamTabGo() : widget->GetBattleTabGo()); }
    // A finger drags the list up by `distance` units, then the list comes to rest.
    void DragUp(float distance) {
        // The stroke is centred on the list and ends at the higher y, so the finger moves up. A
        // distance of 500 runs from 250 below the centre to 250 above it.
        const engine::Vector2 at = engine::RectTransform::Of(Scroll()->transform())->ScreenCenter();
        Input().Drag(at - engine::Vector2{0, distance / 2}, at + engine::Vector2{0, distance / 2}, 20);
        // Positions can only be compared once the velocity is zero; before that the list would
        // still be moving under the expectations.
        StepWhile([&] { return Scroll()->Velocity().y != 0; }, 5);
        app.Step(2);
    }

    // What a row's cell shows: "#n" or the medal, the name, the points and "+coins" for a member or
    // team; the text for a separator; "-" without a cell.
    static std::string Shown(const game::TeamBattleRankRow& row) {
        if (!row.Cell) return "-";
        // A missing text component reads "?", so it turns up as a mismatch in the compared string
        // and not as a null dereference.
        auto label = [](engine::Text* text) { return text ? text->DisplayedText() : std::string("?"); };
        auto rank = [&](engine::Image* medal, engine::RichText* number) {
            // The medal and the number exclude each other here: an active medal gives its sprite
            // name, otherwise the number is read.
            return medal->gameObject()->ActiveSelf() ? medal->SpriteName() : "#" + label(number);
        };
        auto coins = [](game::CommonCoinGroup* group) {
            // A hidden coin group adds nothing, not even the space, so a row without an award ends
            // with its points, as in "#4 dan 0".
            return group->gameObject()->ActiveSelf() ? " +" + group->GetCoinTmpu()->GetText() : std::string();
        };
        // The cell's own kind decides the cast, and the static_casts below do not check it again.
        switch (row.Cell->GetKind()) {
            case Kind::Seperate: return label(static_cast<game::TeamBattleRankSeparateNode*>(row.Cell)->GetNoticeTmpu());
            case Kind::Member: {
                auto* cell = static_cast<game::TeamBattleRankMemberNode*>(row.Cell);
                return rank(cell->GetRankImg(), cell->GetRankTmpu()) + " " + label(cell->GetNameTxt()) + " " +
                       label(cell->GetShieldsTmpu()) + coins(cell->GetCoinGroup());
            }
            case Kind::Team: {
                auto* cell = static_cast<game::TeamBattleRankTeamNode*>(row.Cell);
                return rank(cell->GetRankImg(), cell->GetRankTmpu()) + " " + label(cell->GetNameTmpu()) + " " +
                       label(cell->GetShieldsTmpu()) + coins(cell->GetCoinGroup());
            }
        }
        return "?";
    }
    // Rows out of view come back as "-", so comparing the whole result with texts also demands
    // that each row has a cell.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> rows;
        for (const auto& row : List().Rows()) rows.push_back(Shown(*row));
        return rows;
    }
    // Call this only for a member row that holds a cell: neither the kind nor the pointer is
    // checked.
    static bool Masked(const game::TeamBattleRankRow& row) {
        return static_cast<game::TeamBattleRankMemberNode*>(row.Cell)->GetBgImg()->IsMaskable();
    }
    game::ShowFuncBubbleNode* Bubble() {
        game::UICtrlBase* ctrl = Windows().GetCtrl(game::UIId::ShowFuncBubble);
        // The controller can be found while its window is closed, so both are asked before the
        // view is searched. Null means that no bubble is showing.
        if (!ctrl || !IsOpen(game::UIId::ShowFuncBubble)) return nullptr;
        for (auto* node : ctrl->GetView()->gameObject()->GetComponentsInChildren<game::ShowFuncBubbleNode>()) return node;
        return nullptr;
    }

    // The widget sits below this node, so the widget pointer is of no use once the host is
    // destroyed, until Show sets both again.
    engine::RectTransform* host = nullptr;
    TeamBattleRankWidget* widget = nullptr;
    int* tabChanges = nullptr;
};

// The expected rows are written in the format of Shown, separators included.
struct MemberCase {
    const char* name;
    std::vector<Define::TeamBattleMemberData> members;
    std::vector<std::string> rows;
};

TEST_F(TeamBattleRankWidgetTest, MembersAreSplitBySeparatorsAndKeepTheirPlaces) {
    auto named = [](const char* user, int points, bool ban = false) {
        auto m = BattleMember(user, points, ban);
        m.userData->Name = user;
        return m;
    };
    // The user data is nullopt, so the row has neither a name nor points to read; only the id is
    // left to identify the member.
    Define::TeamBattleMemberData noData{"ghost-md5", std::nullopt, false};
    // Separators take no place: in the first case dan after "No shields yet" is #4, and fay after
    // "Not taking part" is #6. The second case keeps the "No shields yet" line although nobody
    // stands under it. There bob gets the medal of place 2 but no coins, having no points. In the
    // third case the empty name leaves two spaces before the 0.
    const std::vector<MemberCase> cases = {
        {"points, none, barred",
         {named("ann", 9), named("bob", 7), named("cid", 3), named("dan", 0), named("eve", 0), named("fay", 0, true)},
         {"UI_ICON_COMMON_CROWN_LV_1 ann 9 +1000", "UI_ICON_COMMON_CROWN_LV_2 bob 7 +500", "UI_ICON_COMMON_CROWN_LV_3 cid 3 +200",
          "No shields yet", "#4 dan 0", "#5 eve 0", "Not taking part", "#6 fay 0"}},
        {"no unbarred member without points",
         {named("ann", 4), named("bob", 0, true)},
         {"UI_ICON_COMMON_CROWN_LV_1 ann 4 +1000", "No shields yet", "Not taking part", "UI_ICON_COMMON_CROWN_LV_2 bob 0"}},
        {"a member without data",
         {named("ann", 4), noData},
         {"UI_ICON_COMMON_CROWN_LV_1 ann 4 +1000", "No shields yet", "UI_ICON_COMMON_CROWN_LV_2  0"}},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show(MembersRecord(c.members));
        TapTab(true);
        EXPECT_EQ(ShownRows(), c.rows);
        // Logging is on for this Refresh alone, which builds the rows once more so that the member
        // without data gets reported.
        game::GameLog::SetEnabled(true);
        widget->Refresh();
        game::GameLog::SetEnabled(false);
        engine::Object::Destroy(host->gameObject());
        // Without this the destructor would destroy the last case's host a second time.
        host = nullptr;
        app.Step();
    }
    // One search after the loop is enough, since only the last case contains this id.
    bool logged = false;
    for (const auto& line : logs.Lines()) logged = logged || line.text.find("ghost-md5") != std::string::npos;
    EXPECT_TRUE(logged) << "the member without data is logged";
}

TEST_F(TeamBattleRankWidgetTest, TheOwnRowFarBelowIsPinnedToTheBottomEdgeUntilItsPlaceComesIntoSight) {
    Show(ManyMembers(20, true));
    TapTab(true);
    game::TeamBattleRankRow* own = List().OwnRow();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->Cell, nullptr) << "the own row is drawn although its place is far below";
    engine::RectTransform* cell = own->Cell->GetRect();
    // Siblings are drawn in order, so the last child lies on top of the rows it covers.
    EXPECT_EQ(cell->GetSiblingIndex(), Content()->ChildCount() - 1) << "drawn over the other rows";
    EXPECT_FALSE(Masked(*own));
    // While the row is pinned the viewport's lower edge is raised by 34 + 20 = 54.
    EXPECT_FLOAT_EQ(Viewport()->OffsetMin().y, Inset + 20);
    const engine::Rect root = engine::RectTransform::Of(widget->transform())->ScreenRect();
    EXPECT_NEAR(cell->ScreenRect().YMin(), root.YMin(), 0.5) << "standing on the widget's bottom edge, above the inset";
    // The row's own place: 15 units of top padding, then 19 rows above it, each with a gap of 10.
    // Content y falls downwards, hence the minus. A row height of 100 would give -(15 + 19 * 110)
    // = -2105.
    const float ownTop = -(15 + 19 * (widget->MemberRowHeight() + 10));
    // A greater y is higher up in the content, so the row is drawn above its own place for now.
    EXPECT_GT(own->Position.y, ownTop);

    // The player scrolls down until the row's place shows: it stands there, masked like the others.
    for (int i = 0; i < 8 && List().OwnRow()->Position.y != ownTop; ++i) DragUp(500);
    // The loop gives up after eight drags, so a row that never reaches its place fails here and
    // does not hang the test.
    EXPECT_FLOAT_EQ(own->Position.y, ownTop);
    EXPECT_TRUE(Masked(*own));
    // With the row at its place the viewport gives the strip at the bottom back.
    EXPECT_FLOAT_EQ(Viewport()->OffsetMin().y, 0);
    // By now the list has been scrolled down to row 20, so fewer than 20 cells means that cells
    // were reused on the way.
    EXPECT_LT(List().CellsMade(), 20) << "only the rows in view hold cells";
}

TEST_F(TeamBattleRankWidgetTest, WithoutAnOwnRowTheViewportStaysRaised) {
    Show(ManyMembers(20, false));
    TapTab(true);
    EXPECT_EQ(List().OwnRow(), nullptr);
    // Nothing is pinned here, yet the strip stays reserved, and scrolling does not release it.
    EXPECT_FLOAT_EQ(Viewport()->OffsetMin().y, Inset + 20);
    DragUp(900);
    // Proves that the drag moved the list; otherwise the check below would merely repeat the one
    // before it.
    EXPECT_GT(ScrollY(), 0);
    EXPECT_FLOAT_EQ(Viewport()->OffsetMin().y, Inset + 20);
}

TEST_F(TeamBattleRankWidgetTest, VisibleRowsSlideInOneAfterAnotherAndThePinnedRowRisesLast) {
    Show(ManyMembers(20, true));
    TapTab(true);
    // The own row is left out because it moves vertically and at a time of its own.
    std::vector<engine::RectTransform*> sliding;
    for (const auto& row : List().Rows())
        if (row->Cell && row.get() != List().OwnRow()) sliding.push_back(row->Cell->GetRect());
    ASSERT_GE(sliding.size(), 5u);
    engine::RectTransform* pinned = List().OwnRow()->Cell->GetRect();
    // The resting position has to be read before the animation starts, because starting it moves
    // the cell away.
    const engine::Vector2 pinnedAt = pinned->AnchoredPosition();

    // No frame is stepped between this call and the checks below, so the starting poses must
    // already be set when Run returns.
    game::Pool<game::CoroutineRunner>::Get()->Run(widget->PlayShowAnim(), false);
    EXPECT_TRUE(widget->IsAnimating());
    EXPECT_FALSE(Scroll()->Vertical()) << "no scrolling while the rows come in";
    EXPECT_FLOAT_EQ(sliding[0]->AnchoredPosition().x, sliding[0]->Size().x) << "from one cell width to the right";
    EXPECT_FLOAT_EQ(pinned->AnchoredPosition().y, pinnedAt.y - 2 * pinned->Size().y) << "from two heights below";

    // The frame at which each cell first moves.
    std::vector<int> started(sliding.size(), -1);
    int pinnedStarted = -1;
    int frame = 0;
    // At 64 frames a second this allows three seconds, so an animation that never ends cannot hang
    // the test.
    for (; frame < 3 * 64 && widget->IsAnimating(); ++frame) {
        app.Step();
        for (std::size_t i = 0; i < sliding.size(); ++i)
            if (started[i] < 0 && sliding[i]->AnchoredPosition().x < sliding[i]->Size().x) started[i] = frame;
        if (pinnedStarted < 0 && pinned->AnchoredPosition().y > pinnedAt.y - 2 * pinned->Size().y) pinnedStarted = frame;
    }
    // Each row starts 0.05 s after the one before, which is 3.2 frames: the row at index 5 starts
    // about 16 frames after the first. Starts fall on whole frames, hence the tolerance of one and
    // a half.
    for (std::size_t i = 1; i < sliding.size(); ++i)
        EXPECT_NEAR((started[i] - started[0]) / 64.0, 0.05 * static_cast<double>(i), 1.5 / 64) << "row " << i;
    // About 29 frames pass between the start of the last sliding row and that of the pinned one.
    EXPECT_NEAR((pinnedStarted - started.back()) / 64.0, 0.45, 1.5 / 64);
    // The loop ends with the animation, so frame marks its end: 0.4 s, or about 26 frames, after
    // the pinned row set off.
    EXPECT_NEAR((frame - pinnedStarted) / 64.0, 0.4, 2.0 / 64) << "all landed when the pinned row has";
    EXPECT_FALSE(widget->IsAnimating());
    EXPECT_TRUE(Scroll()->Vertical());
    for (engine::RectTransform* cell : sliding) EXPECT_FLOAT_EQ(cell->AnchoredPosition().x, 0);
    EXPECT_EQ(pinned->AnchoredPosition(), pinnedAt);
}

TEST_F(TeamBattleRankWidgetTest, TeamsShowAwardsAndMedalsByPlaceAndTheTabsSwitchOnlyWhenChanged) {
    Records records = TeamsRecord(30, 30);
    // One member gives the member tab exactly one row, which the end of the test counts.
    records.battle->TeamMemberList = {BattleMember("ann", 3)};
    Show(records);
    ASSERT_EQ(List().Rows().size(), 30u);
    for (const auto& row : List().Rows())
        EXPECT_EQ(row->Award.Awrads.empty(), row->Rank > 5) << "place " << row->Rank;
    // Every row as the player scrolls through the list.
    std::vector<std::string> seen(30);
    // Only rows in view hold a cell, so each pass notes what is visible and drags on. A place that
    // never came into view keeps its empty string and fails the comparison below.
    for (int pass = 0; pass < 10; ++pass) {
        for (const auto& row : List().Rows())
            if (row->Cell) seen[static_cast<std::size_t>(row->Rank - 1)] = Shown(*row);
        DragUp(400);
    }
    const char* awards[] = {" +6000", " +3000", " +2000", " +1500", " +1000"};
    for (int place = 1; place <= 30; ++place) {
        // Place 2 reads "UI_ICON_COMMON_CROWN_LV_2 Team 2 998 +3000", place 4 "#4 Team 4 996
        // +1500", and place 7 just "#7 Team 7 993".
        std::string expected = place <= 3 ? "UI_ICON_COMMON_CROWN_LV_" + std::to_string(place) : "#" + std::to_string(place);
        expected += " Team " + std::to_string(place) + " " + std::to_string(1000 - place);
        if (place <= 5) expected += awards[place - 1];
        EXPECT_EQ(seen[static_cast<std::size_t>(place - 1)], expected);
    }

    // The list must be scrolled away from the top, or the two later checks of ScrollY would prove
    // nothing.
    ASSERT_GT(ScrollY(), 0);
    // The row's address serves as its identity, to show that tapping the current tab keeps the row
    // objects.
    const auto* firstRecord = List().Rows().front().get();
    TapTab(false);
    EXPECT_EQ(*tabChanges, 0) << "the shown tab";
    EXPECT_GT(ScrollY(), 0) << "nothing rebuilt";
    EXPECT_EQ(List().Rows().front().get(), firstRecord);
    TapTab(true);
    EXPECT_EQ(*tabChanges, 1);
    EXPECT_TRUE(widget->IsMemberTab());
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    ASSERT_EQ(List().Rows().size(), 1u);
    EXPECT_EQ(List().Rows().front()->Kind, Kind::Member);
    // The highlight follows the crossed names: the "team tab" one is lit while the members show.
    EXPECT_TRUE(widget->GetTeamTabSelectGo()->ActiveInHierarchy());
    EXPECT_FALSE(widget->GetBattleTabSelectGo()->ActiveInHierarchy());
}

TEST_F(TeamBattleRankWidgetTest, ATeamRowOffersItsBubbleOnlyWithATeamId) {
    Records records = TeamsRecord(3, 3);
    // Place 2 loses its id and place 1 gets a name with markup, so one list serves both checks.
    records.battle->GlobalList[1].teamId = "";
    records.battle->GlobalList[0].name = "<color=red>Reds</color>";
    Show(records);
    EXPECT_EQ(static_cast<game::TeamBattleRankTeamNode*>(List().Rows()[0]->Cell)->GetNameTmpu()->DisplayedText(),
              "<color=red>Reds</color>")
        << "another player's markup is shown as written";
    // The row without an id is tapped first, while no bubble has been opened yet that could blur
    // the result.
    Tap(List().Rows()[1]->Cell->GetRect()->gameObject());
    app.Step(10);
    EXPECT_FALSE(IsOpen(game::UIId::ShowFuncBubble)) << "no team id, no bubble";
    Tap(List().Rows()[0]->Cell->GetRect()->gameObject());
    app.Step(10);
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_EQ(Bubble()->GetShowFuncTmpu()->DisplayedText(), "View");
}

TEST_F(TeamBattleRankWidgetTest, WithoutARecordOrAListTheListIsEmpty) {
    struct Case {
        const char* name;
        Records records;
        bool memberTab;
    };
    Records none;
    // The last two cases have a battle but fill only the other tab's list, so an empty tab is also
    // tested beside one with data.
    const std::vector<Case> cases = {{"no record", none, false},
                                     {"no record, members", none, true},
                                     {"no teams", MembersRecord({BattleMember("ann", 3)}), false},
                                     {"no members", TeamsRecord(3, 1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.records);
        if (c.memberTab) TapTab(true);
        EXPECT_TRUE(List().Rows().empty());
        // An empty list still has the height 30 + 34 = 64.
        EXPECT_FLOAT_EQ(List().ContentHeight(), 30 + Inset);
        engine::Object::Destroy(host->gameObject());
        host = nullptr;
        app.Step();
    }
}

}  // namespace
}  // namespace teamtest
