// The sky race rows and podium cells as the sky race window uses them: made from the shipped
// templates, sized, filled with what the player saw last, then moved by the window's sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/core/GameUtil.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "tests/game/events/competitive/RaceLaneFixture.h"

namespace racelanes {
namespace {

using engine::Vector2;
using game::BubbleDir;
using game::PrefabName;
using game::SkyRaceRankNode;
using game::SkyRaceVictoryNode;
using game::UIId;
using game::ZEventType;

// Rows of this width leave the plane 600 units to fly (230 info, 100 badge, 100 plane).
constexpr float WideRow = 1030;
// By the same split this leaves 700 - 230 - 100 - 100 = 270 units to fly.
constexpr float RowWidth = 700;
constexpr float RowHeight = 140;

// Makes rows and cells from their templates on top of the shared race fixture. Rows come back
// sized and placed but without a racer, and cells without a place, so a test has to call SetRacer
// or SetPlace before it reads what they show.
class SkyRaceNodesTest : public RaceWidgetTest {
protected:
    SkyRaceNodesTest() { game::RegisterSkyRaceNodes(); }

    // Init gets the root canvas and comes before the size is set. One frame runs once the row is
    // in place, and a failed Make comes back as null for the caller to assert on.
    SkyRaceRankNode* Row(float y, float width = RowWidth) {
        auto* row = Make<SkyRaceRankNode>(PrefabName::UI_SKY_RACE_RANK_NODE);
        if (!row) return nullptr;
        row->Init(game::UIRoot::GetInstance()->GetComponent<engine::Canvas>());
        EXPECT_TRUE(row->MissingBindings().empty());
        row->SetSize(width, RowHeight);
        RectOf(row)->SetAnchoredPosition({0, y});
        app.Step();
        return row;
    }
    // The cell serves as its own root rect. Unlike Row this runs no frame, so a test that needs
    // one steps the app itself after setting the places.
    SkyRaceVictoryNode* Cell(Vector2 at) {
        auto* cell = Make<SkyRaceVictoryNode>(PrefabName::UI_SKY_RACE_RANK_VICTORY_NODE);
        if (!cell) return nullptr;
        cell->InitRoot(RectOf(cell));
        EXPECT_TRUE(cell->MissingBindings().empty());
        RectOf(cell)->SetAnchoredPosition(at);
        return cell;
    }
    // The flight moves this position rect; the idle bob works on the plane's inner rect, so it
    // does not show in this value.
    static float PlaneX(SkyRaceRankNode* row) { return row->GetPlanePosRect()->AnchoredPosition().x; }
};

TEST_F(SkyRaceNodesTest, ThePlaneRestsAtItsShareOfTheTrackAndSizingKeepsTheLastSeenCount) {
    SkyRaceRankNode* row = Row(0, WideRow);
    ASSERT_NE(row, nullptr);
    // The track is the row without info and badge, 1030 - 230 - 100 = 700, and the plane's own 100
    // comes off that to give the 600 it can fly.
    EXPECT_FLOAT_EQ(row->GetPlaneRaceRect()->SizeDelta().x, 700);
    EXPECT_FLOAT_EQ(row->GetPlaneRaceRect()->AnchoredPosition().x, 230) << "the track starts after the info";
    struct Case {
        int count, target;
        float x;
    };
    // The offset is count / target of 600: 9 of 15 gives 360. A target of 0 has no share to
    // compute and leaves the plane at the start.
    for (const Case& c : {Case{9, 15, 360}, Case{15, 15, 600}, Case{0, 15, 0}, Case{5, 0, 0}}) {
        row->SetRacer(1, "Bob", "Owls", false, c.count, c.target, false, false);
        EXPECT_FLOAT_EQ(PlaneX(row), c.x) << c.count << " of " << c.target;
    }
    row->SetRacer(1, "Bob", "Owls", false, 9, 15, false, false);
    // No SetRacer follows the new size, so the row has to remember 9 of 15 by itself and place the
    // plane at 0.6 * 300 = 180.
    row->SetSize(WideRow - 300, RowHeight);  // 300 to fly
    EXPECT_FLOAT_EQ(PlaneX(row), 180);
}

TEST_F(SkyRaceNodesTest, AFlightLastsItsDistanceAndTheBubbleShowsEachWinInTurn) {
    SkyRaceRankNode* row = Row(0, WideRow);
    ASSERT_NE(row, nullptr);
    struct Case {
        int from, to;
        float seconds;
        std::vector<std::string> shown;
    };
    // The times fit 300 units a second with a minimum of one second: 600 units take 2, 400 take
    // 1.33, while 120 units and no distance at all both take 1.
    const Case cases[] = {
        {12, 15, 1, {"12", "13", "14", "15"}},  // 120 units
        {0, 15, 2, {"-", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
        {0, 10, 1.3333334f, {"-", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},  // 400 units
        {7, 7, 1, {"7"}},
    };
    for (const Case& c : cases) {
        // One row serves every case, so it is put back to the case's starting count before the new
        // flight is built.
        row->SetRacer(1, "Bob", "", false, c.from, 15, false, false);
        auto sequence = engine::Tweens::CreateSequence();
        EXPECT_FLOAT_EQ(row->AppendProgressTween(sequence, 0, c.from, c.to, 15, false, 2), c.seconds) << c.from;
        std::vector<std::string> shown;
        // Notes the bubble only when it changes, with "-" for a hidden one, so the list holds each
        // text once however many frames it stays.
        auto note = [&] {
            const std::string now = Drawn(row->GetSkyRaceCntBubbleRect()) ? row->GetSkyRaceCntTmpu()->GetText() : "-";
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        };
        // Taken before playing, so that the starting count is in the list even if the first frame
        // has already moved on.
        note();
        Play(sequence, [&](float) { note(); });
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
        // The flight must end exactly where a row set to the final count would rest.
        EXPECT_FLOAT_EQ(PlaneX(row), row->GetProgressOffset(c.to, 15));
    }
}

TEST_F(SkyRaceNodesTest, APodiumFinisherLosesPlaneAndBadgeAndItsCellPopsIn) {
    SkyRaceRankNode* second = Row(300);
    SkyRaceRankNode* fourth = Row(100);
    SkyRaceVictoryNode* cell = Cell({-100, 500});
    ASSERT_TRUE(second && fourth && cell);
    second->SetRacer(2, "Bob", "", false, 13, 15, false, false);
    fourth->SetRacer(3, "Cy", "", false, 13, 15, false, false);
    second->ShowRankBadge(2);
    // The row still accepts place 4 but hides the badge, because only podium places have a
    // picture.
    fourth->ShowRankBadge(4);
    EXPECT_TRUE(Drawn(second->GetRankRect()));
    EXPECT_EQ(second->GetRankImg()->SpriteName(), "ui_race_rank_2");
    EXPECT_FALSE(Drawn(fourth->GetRankRect())) << "no picture past the podium";
    cell->SetPlace(2, false);
    cell->SetShown(false);
    // Hiding squeezes the width alone; the height stays at 1, so the pop-in is a widening of the
    // cell.
    EXPECT_FLOAT_EQ(RectOf(cell)->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(RectOf(cell)->LocalScale().y, 1);

    auto sequence = engine::Tweens::CreateSequence();
    // The returned length d is where the cell's pop-in begins. Two wins of 15 are 36 of the 270
    // units, short enough for the one second minimum.
    const float d = second->AppendProgressTween(sequence, 0, 13, 15, 15, true, 2);
    // Shares the sequence and the count with the other row but not the podium flag, so this plane
    // must still be there afterwards.
    fourth->AppendProgressTween(sequence, 0, 13, 15, 15, false, 4);
    cell->AppendPopIn(sequence, d);
    std::vector<float> widths;
    Play(sequence, [&](float t) {
        // Samples the width only once the pop-in is under way; the margin leaves out a frame that
        // falls on d itself.
        if (t > d + 1e-4f) widths.push_back(RectOf(cell)->LocalScale().x);
    });
    EXPECT_FALSE(Drawn(second->GetPlanePosRect()));
    EXPECT_FALSE(Drawn(second->GetRankRect()));
    EXPECT_TRUE(Drawn(fourth->GetPlanePosRect()));
    EXPECT_FALSE(Drawn(fourth->GetRankRect()));
    ASSERT_FALSE(widths.empty());
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), 1) << "out-back overshoots";
    EXPECT_FLOAT_EQ(widths.back(), 1);
    // The whole sequence is the flight plus half a second of pop-in.
    EXPECT_NEAR(sequence->Duration(), d + 0.5f, 1e-4);
}

TEST_F(SkyRaceNodesTest, RowsShowNamesInTheirColoursNeverTheTeamAndTheBadgeOpensItsAwardsLeft) {
    SkyRaceRankNode* own = Row(300);
    SkyRaceRankNode* other = Row(100);
    ASSERT_TRUE(own && other);
    // The last flag marks the player's own row and the one before the counts picks the gold name.
    // Both rows are given a team so that the empty team labels below mean something.
    own->SetRacer(1, "Ann", "Owls", false, 3, 15, false, true);
    other->SetRacer(2, "Bartholomew", "Larks", true, 0, 15, false, false);
    EXPECT_EQ(own->GetPlayerInfoBgImg()->SpriteName(), "ui_video_coin_node_cur");
    EXPECT_EQ(other->GetPlayerInfoBgImg()->SpriteName(), "ui_panel_common");
    EXPECT_EQ(own->GetPlaneImg()->SpriteName(), "ui_race_plane_self");
    EXPECT_EQ(other->GetPlaneImg()->SpriteName(), "ui_race_plane_normal");
    EXPECT_EQ(own->GetPlayerNameTxt()->GetColor(), game::GameUtil::ColorFromRgb(0x287505));
    EXPECT_EQ(other->GetPlayerNameTxt()->GetColor(), game::GameUtil::ColorFromRgb(0x7D401D));
    EXPECT_EQ(own->GetTeamNameTmpu()->GetColor(), game::GameUtil::ColorFromRgb(0x90583D));
    EXPECT_EQ(other->GetTeamNameTmpu()->GetColor(), game::GameUtil::ColorFromRgb(0xA7714B));
    EXPECT_EQ(own->GetTeamNameTmpu()->GetText(), "");
    EXPECT_EQ(other->GetTeamNameTmpu()->GetText(), "");
    // Each row has two name labels, a plain and a gold one, and exactly one of them is drawn.
    EXPECT_TRUE(Drawn(own->GetPlayerNameTxt()));
    EXPECT_FALSE(Drawn(own->GetGoldPlayerNameTxt()));
    EXPECT_TRUE(Drawn(other->GetGoldPlayerNameTxt()));
    EXPECT_EQ(other->GetGoldPlayerNameTxt()->GetText(), "Bartholomew");
    EXPECT_FALSE(Drawn(other->GetPlayerNameTxt()));
    EXPECT_TRUE(other->GetPortrait()->GetGoldBorderGo()->ActiveSelf());
    EXPECT_TRUE(Drawn(own->GetSkyRaceCntBubbleRect()));
    EXPECT_FALSE(Drawn(other->GetSkyRaceCntBubbleRect())) << "no bubble at 0";

    // The place given here decides which awards the tap lists.
    other->ShowRankBadge(1);
    Tap(other->GetRankImg()->gameObject());
    const Bubble bubble = OpenBubble();
    ASSERT_TRUE(bubble.open);
    EXPECT_EQ(bubble.dir, BubbleDir::Left);
    EXPECT_EQ(bubble.tiles, 6) << "the first place's six awards";
    EXPECT_EQ(bubble.at, BubbleAt(other->GetRankRect(), BubbleDir::Left, {100, 0}));
    CloseBubble();

    // Rows without a racer keep only their separators.
    other->SetRowVisible(false);
    // Hiding works on the info and the track, not on the row itself, so the separator line stays
    // and showing the row again brings the track back.
    EXPECT_FALSE(Drawn(other->GetPlayerInfoRect()));
    EXPECT_FALSE(Drawn(other->GetPlaneRaceRect()));
    EXPECT_TRUE(Drawn(other->GetLineRect()));
    other->SetRowVisible(true);
    EXPECT_TRUE(Drawn(other->GetPlaneRaceRect()));
}

TEST_F(SkyRaceNodesTest, TheOwnCellClaimsAndAnotherCellsBoxShowsItsPlacesAwardsAbove) {
    SkyRaceVictoryNode* own = Cell({-300, 300});
    SkyRaceVictoryNode* other = Cell({50, 300});
    SkyRaceVictoryNode* beyond = Cell({50, 0});
    ASSERT_TRUE(own && other && beyond);
    own->RefreshTexts();
    own->SetPlace(3, true);
    other->SetPlace(1, false);
    // Place 1 is set first so that leftovers would show. After place 4 the box picture is kept,
    // but the badge is hidden and the awards are gone, so a tap on the box opens nothing.
    beyond->SetPlace(1, false);
    beyond->SetPlace(4, false);
    app.Step();

    EXPECT_FLOAT_EQ(RectOf(own)->SizeDelta().x, 295);
    EXPECT_FLOAT_EQ(RectOf(other)->SizeDelta().x, 185);
    EXPECT_TRUE(Drawn(own->GetClaimTmpu()));
    EXPECT_EQ(own->GetClaimTmpu()->GetText(), "Claim");
    EXPECT_FALSE(Drawn(other->GetClaimTmpu()));
    EXPECT_EQ(own->GetBgImg()->SpriteName(), "ui_video_coin_node_cur");
    EXPECT_EQ(other->GetBgImg()->SpriteName(), "ui_panel_common");
    EXPECT_EQ(own->GetBoxImg()->SpriteName(), "UI_ICON_COMMON_BOX_2");
    EXPECT_EQ(other->GetBoxImg()->SpriteName(), "UI_ICON_COMMON_BOX_6");
    EXPECT_EQ(beyond->GetBoxImg()->SpriteName(), "UI_ICON_COMMON_BOX_6") << "no podium box: the last one stays";
    EXPECT_EQ(own->GetRankImg()->SpriteName(), "ui_race_rank_3");
    // The own badge lets taps through to the cell, which is why tapping it below claims. On
    // another player's cell the badge takes the tap itself.
    EXPECT_FALSE(own->GetRankImg()->RaycastTarget());
    EXPECT_TRUE(other->GetRankImg()->RaycastTarget());
    EXPECT_FALSE(Drawn(beyond->GetRankImg()));

    // The pointer leads to a running count, so the later checks read it again without registering
    // anew.
    int* claims = CountEvents(ZEventType::OnSkyRaceClaimAwards);
    Tap(own->GetRankImg()->gameObject());
    EXPECT_EQ(*claims, 1);
    TapCorner(other->GetBgImg());
    EXPECT_EQ(*claims, 1) << "another player's cell has no tap";
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    Tap(beyond->GetBoxImg()->gameObject());
    EXPECT_FALSE(IsOpen(UIId::ShowBubble)) << "a place without awards";

    Tap(other->GetBoxImg()->gameObject());
    const Bubble bubble = OpenBubble();
    ASSERT_TRUE(bubble.open);
    EXPECT_EQ(bubble.dir, BubbleDir::Up);
    EXPECT_EQ(bubble.tiles, 6);
    EXPECT_EQ(bubble.at, BubbleAt(other->GetBoxRect(), BubbleDir::Up, {0, 50}));
    // Looking at another place's awards must not raise a claim, so the count is still the one from
    // the own cell.
    EXPECT_EQ(*claims, 1);
}

TEST_F(SkyRaceNodesTest, ThePlaneBobsWithinFiveUnitsAndRestartingLeavesOneMove) {
    SkyRaceRankNode* row = Row(0);
    ASSERT_NE(row, nullptr);
    // Start and stop are passed as calls so that the helper can run them repeatedly; starting
    // twice must not stack two moves on the same rect.
    ExpectIdleDrift(row->GetPlaneRect(), true, 2, 5, [&] { row->StartIdleFloat(); }, [&] { row->StopIdleFloat(); });
}

}  // namespace
}  // namespace racelanes
