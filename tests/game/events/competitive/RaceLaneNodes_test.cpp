// The racing and space mission lanes as the standings windows use them: made from the shipped
// templates, sized, filled with what the player saw last, then moved by the window's sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "tests/game/events/competitive/RaceLaneFixture.h"

namespace racelanes {
namespace {

using engine::Vector2;
using game::BubbleDir;
using game::PrefabName;
using game::RaceLane;
using game::RacingRankNode;
using game::SpaceMissionRankNode;
using game::UIId;
using game::ZEventType;

// Lanes of this height have a track of 620 with the marker holder of 120: 500 units to climb.
constexpr float LaneWidth = 136;
// The track is 300 shorter than the lane and the holder takes another 120, so the climb is the
// height less 420: 920 gives 500, 1420 gives 1000. The positions and times expected below follow
// from this.
constexpr float LaneHeight = 920;

// Makes lanes ready for use: bound, initialised, sized and placed, with one frame run. The tests
// then only fill and move them.
class RaceLaneTest : public RaceWidgetTest {
protected:
    // Registers the lane types before a test makes a template that carries them.
    RaceLaneTest() { game::RegisterRaceLaneNodes(); }

    // The default x differs from the space lane's by 400, so a test can have one of each, 136
    // wide, without overlap.
    RacingRankNode* Racing(float x = -200) {
        auto* lane = Make<RacingRankNode>(PrefabName::UI_RACING_RANK_NODE);
        return Ready(lane, x);
    }
    SpaceMissionRankNode* Space(float x = 200) {
        auto* lane = Make<SpaceMissionRankNode>(PrefabName::UI_SPACE_MISSION_RANK_NODE);
        return Ready(lane, x);
    }
    // Binding comes first, since the check for missing bindings and the later calls work on the
    // bound nodes. A lane that could not be made is passed on as null, so the test's own assertion
    // ends it instead of a crash here.
    template <class Lane>
    Lane* Ready(Lane* lane, float x) {
        if (!lane) return nullptr;
        lane->BindRoot();
        EXPECT_TRUE(lane->MissingBindings().empty());
        lane->Init();
        lane->SetSize(LaneWidth, LaneHeight);
        RectOf(lane)->SetAnchoredPosition({x, -LaneHeight / 2});
        app.Step();
        return lane;
    }
    // Overloads hide that the two lanes name their marker nodes differently; both measure the
    // climb from 0 at the start.
    static float MarkerY(RacingRankNode* lane) { return lane->GetRacingPosRect()->AnchoredPosition().y; }
    static float MarkerY(SpaceMissionRankNode* lane) { return lane->GetRocketPosRect()->AnchoredPosition().y; }
};

TEST_F(RaceLaneTest, TheMarkerRestsAtItsShareOfTheFreeTrackAndSizingKeepsTheLastSeenCount) {
    RacingRankNode* racing = Racing();
    SpaceMissionRankNode* space = Space();
    ASSERT_NE(racing, nullptr);
    ASSERT_NE(space, nullptr);
    EXPECT_FLOAT_EQ(racing->GetRaceRect()->SizeDelta().y, 620);
    EXPECT_FLOAT_EQ(racing->GetRacingStartPosRect()->AnchoredPosition().y, 120) << "the start mark tops the holder";

    struct Case {
        int count, target;
        float y;
    };
    // The marker stands at 500 * count / target: 3 of 5 gives 300. A target of zero or less gives
    // 0 whatever the count, so nothing is divided by it.
    for (const Case& c : {Case{3, 5, 300}, Case{5, 5, 500}, Case{0, 5, 0}, Case{4, 0, 0}, Case{7, -1, 0}}) {
        racing->SetRacer(1, "Bob", false, c.count, c.target, false, 2, false);
        space->SetPlayer(1, "Bob", false, c.count, c.target, false, 2, false);
        EXPECT_FLOAT_EQ(MarkerY(racing), c.y) << c.count << " of " << c.target;
        EXPECT_FLOAT_EQ(MarkerY(space), c.y) << c.count << " of " << c.target;
    }
    // The reverse way rounds down: a win is 100 units here, so 299 is still 2 and 300 is 3. A
    // target of 0 counts nothing.
    EXPECT_EQ(racing->GetCountAtOffset(299, 5), 2);
    EXPECT_EQ(racing->GetCountAtOffset(300, 5), 3);
    EXPECT_EQ(racing->GetCountAtOffset(300, 0), 0);

    // A move shows the new count; sizing again puts the marker back where the player saw it last.
    racing->SetRacer(1, "Bob", false, 1, 5, false, 2, false);
    // The count given to SetRacer, 1, is the one last seen; the move to 4 doesn't replace it.
    auto sequence = engine::Tweens::CreateSequence();
    racing->AppendProgressTween(sequence, 0, 1, 4, 5, false, 2);
    Play(sequence);
    EXPECT_FLOAT_EQ(MarkerY(racing), 400);
    racing->SetSize(LaneWidth, LaneHeight + 500);  // 1000 to climb
    // 1 of 5 on the 1000 unit climb. Had the move's end count been kept, the marker would stand at
    // 800.
    EXPECT_FLOAT_EQ(MarkerY(racing), 200);
    EXPECT_FLOAT_EQ(racing->GetRacingStartPosRect()->AnchoredPosition().y, 120);
}

TEST_F(RaceLaneTest, AMoveLastsItsDistanceAtThreeHundredAUnitBetweenOneAndTwoSeconds) {
    RacingRankNode* lane = Racing();
    ASSERT_NE(lane, nullptr);
    struct Case {
        float height;  // of the lane
        int from, to;
        bool finishing;
        float seconds;
    };
    // The time is the distance over 300 units a second, held between 1 and 2 s: 200 units would
    // take 0.67 s and get 1, 900 would take 3 s and get 2, 450 take 1.5. Without any distance the
    // move still lasts 1 s.
    const Case cases[] = {
        {LaneHeight, 2, 4, false, 1},          // 200 units
        {LaneHeight + 400, 0, 5, false, 2},    // 900 units
        {LaneHeight + 250, 1, 5, false, 2},    // 600 units
        {LaneHeight + 250, 2, 5, false, 1.5f}, // 450 units
        {LaneHeight + 400, 0, 5, true, 1},     // finishing: always 1 s
        {LaneHeight, 4, 4, false, 1},
    };
    for (const Case& c : cases) {
        // The size comes before the move is made, because the height decides how many units a win
        // is worth: 100 at 920, 150 at 1170, 180 at 1320.
        lane->SetSize(LaneWidth, c.height);
        lane->SetRacer(1, "Bob", false, c.from, 5, false, 1, false);
        auto sequence = engine::Tweens::CreateSequence();
        // The result is the length of the move alone; the 0.25 s before it shows only in the
        // sequence's duration.
        EXPECT_FLOAT_EQ(lane->AppendProgressTween(sequence, 0.25f, c.from, c.to, 5, c.finishing, 1), c.seconds)
            << c.from << " to " << c.to;
        EXPECT_NEAR(sequence->Duration(), 0.25f + c.seconds, 1e-4) << "inserted at the time given";
        // The sequence was never played. It is killed so that it can't move the same lane during
        // the next case.
        sequence->Kill();
    }
}

TEST_F(RaceLaneTest, TheBubbleCountsEveryWinPassedAndStopsAtTheMovesEndCount) {
    RacingRankNode* racing = Racing();
    SpaceMissionRankNode* space = Space();
    ASSERT_NE(racing, nullptr);
    ASSERT_NE(space, nullptr);
    struct Case {
        int from, to;
        bool finishing;
        std::vector<std::string> shown;  // the bubble's texts in turn, "-" while it is hidden
    };
    // A count of 0 hides the bubble, hence the "-" at the start of the second case. In the third
    // the marker ends at 800 units, which by position alone would read 8 wins, so the text has to
    // be held at the end count.
    const Case cases[] = {
        {2, 4, false, {"2", "3", "4"}},
        {0, 2, false, {"-", "1", "2"}},
        // The finishing marker runs 300 units past the finish; its bubble still ends at 5.
        {3, 5, true, {"3", "4", "5"}},
    };
    for (const Case& c : cases) {
        racing->SetRacer(1, "Bob", false, c.from, 5, false, 1, false);
        space->SetPlayer(1, "Bob", false, c.from, 5, false, 1, false);
        // Both lanes move in one sequence from time 0, so one playback checks that they count
        // alike.
        auto sequence = engine::Tweens::CreateSequence();
        racing->AppendProgressTween(sequence, 0, c.from, c.to, 5, c.finishing, 1);
        space->AppendProgressTween(sequence, 0, c.from, c.to, 5, c.finishing, 1);
        std::vector<std::string> racingShown, spaceShown;
        // Notes a text only when it differs from the last one, so many frames with the same count
        // leave one entry. A skipped or repeated count would change the list.
        auto note = [](std::vector<std::string>& shown, engine::Component* bubble, engine::RichText* label) {
            const std::string now = Drawn(bubble) ? label->GetText() : "-";
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        };
        // Noted once before the first frame, so the list begins with the count at rest.
        note(racingShown, racing->GetRacingBubbleRect(), racing->GetRacingCntTmpu());
        note(spaceShown, space->GetRocketBubbleRect(), space->GetSpaceMissionCntTmpu());
        Play(sequence, [&](float) {
            // The finished marker is hidden at the end; what it showed last stays.
            if (Drawn(racing->GetRacingPosRect())) note(racingShown, racing->GetRacingBubbleRect(), racing->GetRacingCntTmpu());
            // The same guard as for the racing lane: a hidden marker hides its bubble too and
            // would add a "-" at the end.
            if (Drawn(space->GetRocketPosRect())) note(spaceShown, space->GetRocketBubbleRect(), space->GetSpaceMissionCntTmpu());
        });
        EXPECT_EQ(racingShown, c.shown) << c.from << " to " << c.to;
        EXPECT_EQ(spaceShown, c.shown) << c.from << " to " << c.to;
    }
}

TEST_F(RaceLaneTest, AFinisherRunsPastTheLineLosesItsBadgeInAThirdOfASecondAndThePanelPopsIn) {
    RacingRankNode* lane = Racing();
    ASSERT_NE(lane, nullptr);
    lane->SetRacer(1, "Bob", false, 3, 5, false, 1, false);
    // The badge has to be shown first, or there would be no shrinking to time.
    lane->ShowRankBadge(1);
    // A place of -1 leaves the panel flat, with only its height scaled to 0, so the pop-in
    // stretches it upwards alone.
    lane->ShowVictory(-1);
    EXPECT_FLOAT_EQ(lane->GetVictoryRect()->LocalScale().y, 0) << "folded, ready to pop in";
    EXPECT_FLOAT_EQ(lane->GetVictoryRect()->LocalScale().x, 1);

    auto sequence = engine::Tweens::CreateSequence();
    // From 300 units at 3 wins to 800. The time returned is where the pop-in is inserted, so the
    // panel starts just as the marker stops.
    const float d = lane->AppendProgressTween(sequence, 0, 3, 5, 5, true, 1);
    lane->AppendPopIn(sequence, d);
    float crossed = -1, badgeGone = -1, highest = 0;
    std::vector<float> panel;  // the panel's height scale after the move
    // Keeps the first frame at or past the finish and the first one after it with the badge gone.
    // The panel is sampled only after the move's end, as it is still flat until then.
    Play(sequence, [&](float t) {
        highest = std::max(highest, MarkerY(lane));
        if (crossed < 0 && MarkerY(lane) >= 500) crossed = t;
        if (crossed >= 0 && badgeGone < 0 && lane->GetRankRect()->LocalScale().x <= 0) badgeGone = t;
        if (t > d + 1e-4f) panel.push_back(lane->GetVictoryRect()->LocalScale().y);
    });
    ASSERT_GE(crossed, 0) << "the marker passes the finish";
    ASSERT_GE(badgeGone, 0);
    // Both moments are seen only at whole frames, so the third of a second is checked with two
    // frames of slack on either side.
    EXPECT_LE(badgeGone - crossed, 1.0f / 3 + 2 * Frame);
    EXPECT_GT(badgeGone - crossed, 1.0f / 3 - 2 * Frame) << "it shrinks, it does not vanish at once";
    EXPECT_FLOAT_EQ(highest, 800) << "300 units past the finish";
    EXPECT_FALSE(Drawn(lane->GetRacingPosRect())) << "the marker is hidden at the end";
    ASSERT_FALSE(panel.empty());
    EXPECT_GT(*std::max_element(panel.begin(), panel.end()), 1) << "out-back overshoots";
    EXPECT_FLOAT_EQ(panel.back(), 1);
    // The pop-in adds half a second to the move.
    EXPECT_NEAR(sequence->Duration(), d + 0.5f, 1e-4);
}

TEST_F(RaceLaneTest, AfterAnOrdinaryMoveOnlyTheLeaderKeepsItsBadge) {
    RacingRankNode* first = Racing(-200);
    RacingRankNode* second = Racing(-50);
    SpaceMissionRankNode* spaceSecond = Space(200);
    ASSERT_TRUE(first && second && spaceSecond);
    first->SetRacer(1, "Ann", false, 1, 10, false, 1, true);
    second->SetRacer(2, "Bob", false, 1, 10, false, 2, false);
    spaceSecond->SetPlayer(2, "Bob", false, 1, 10, false, 2, false);
    // All the badges start visible, so a scale of 0 at the end can only come from the move.
    for (RaceLane* lane : std::vector<RaceLane*>{first, second, spaceSecond}) lane->ShowRankBadge(lane == first ? 1 : 2);
    // Racing lanes show the place as a picture, space mission lanes write it as text.
    EXPECT_EQ(second->GetRankImg()->SpriteName(), "ui_race_rank_2");
    EXPECT_EQ(spaceSecond->GetRankTmpu()->GetText(), "2");

    auto sequence = engine::Tweens::CreateSequence();
    // The last argument is the place the lane holds: 1 keeps the badge, 2 shrinks it away by the
    // end. None of these moves is a finishing one, so crossing the line plays no part.
    first->AppendProgressTween(sequence, 0, 1, 3, 10, false, 1);
    second->AppendProgressTween(sequence, 0, 1, 2, 10, false, 2);
    spaceSecond->AppendProgressTween(sequence, 0, 1, 2, 10, false, 2);
    Play(sequence);
    EXPECT_FLOAT_EQ(first->GetRankRect()->LocalScale().x, 1);
    EXPECT_EQ(first->GetRankImg()->SpriteName(), "ui_race_rank_1");
    EXPECT_FLOAT_EQ(second->GetRankRect()->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(spaceSecond->GetRankRect()->LocalScale().x, 0);
}

TEST_F(RaceLaneTest, TheOwnLaneClaimsFromItsPanelAndAnotherLanesBoxShowsThePlacesAwards) {
    // Stored before the lanes are filled, as both the box picture and the award table follow the
    // stage. Stages count from 0, so 1 means the second box.
    game::LocalStore::SetInt(game::PrefKey::RacingStage, 1);
    RacingRankNode* own = Racing(-250);
    RacingRankNode* other = Racing(-100);
    RacingRankNode* second = Racing(50);
    ASSERT_TRUE(own && other && second);
    // Fills the claim label's text, which is checked below; the other lanes don't show theirs.
    own->RefreshTexts();
    // The last argument marks the player's own lane. The first two lanes have finished at place 1,
    // so what differs between them comes from that flag; the third is at 4 of 10 on place 2.
    own->SetRacer(1, "Ann", false, 10, 10, true, 1, true);
    other->SetRacer(2, "Bob", false, 10, 10, true, 1, false);
    second->SetRacer(3, "Cy", false, 4, 10, false, 2, false);
    for (RacingRankNode* lane : {own, other, second}) lane->ShowVictory(1);
    app.Step();

    EXPECT_EQ(own->GetInfoBgImg()->SpriteName(), "ui_video_coin_node_cur");
    EXPECT_EQ(other->GetInfoBgImg()->SpriteName(), "ui_panel_common");
    EXPECT_EQ(own->GetVictoryBgImg()->SpriteName(), "ui_tab_common_on");
    EXPECT_EQ(other->GetVictoryBgImg()->SpriteName(), "ui_panel_common");
    EXPECT_EQ(own->GetRacingImg()->SpriteName(), "ui_race_car_self");
    EXPECT_EQ(other->GetRacingImg()->SpriteName(), "ui_race_car_normal");
    EXPECT_NE(own->GetNameTxt()->GetColor(), other->GetNameTxt()->GetColor());
    EXPECT_TRUE(Drawn(own->GetClaimTmpu()));
    EXPECT_EQ(own->GetClaimTmpu()->GetText(), "Claim");
    EXPECT_FALSE(Drawn(other->GetClaimTmpu()));
    // The own panel, the one with the claim label, is 35 taller than another racer's.
    EXPECT_FLOAT_EQ(own->GetVictoryRect()->SizeDelta().y, 235);
    EXPECT_FLOAT_EQ(other->GetVictoryRect()->SizeDelta().y, 200);
    EXPECT_EQ(own->GetBox()->GetBoxImg()->SpriteName(), "UI_ICON_RACING_BOX_2") << "the stored stage's box";

    // Points to a running count, so each check below reads the total so far.
    int* claims = CountEvents(ZEventType::OnRacingClaimAwards);
    Tap(own->GetBox()->GetBoxImg()->gameObject());  // the box takes no taps: the panel claims
    EXPECT_EQ(*claims, 1);
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    // The corner is clear of the box, so this tap meets the panel directly. It counts as a second
    // claim: the lane itself doesn't stop at the first.
    TapCorner(own->GetVictoryBgImg());
    EXPECT_EQ(*claims, 2);

    TapCorner(other->GetVictoryBgImg());
    EXPECT_EQ(*claims, 2) << "another lane's panel has no tap";
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    // On another racer's lane the box does take the tap, and opens the bubble of awards instead of
    // claiming.
    Tap(other->GetBox()->GetBoxImg()->gameObject());
    Bubble bubble = OpenBubble();
    ASSERT_TRUE(bubble.open);
    EXPECT_EQ(bubble.tiles, 1) << "place 1 of stage 1: 500 coins";
    EXPECT_EQ(bubble.dir, BubbleDir::Down);
    // The expected place is worked out by the window's own anchor calculation, so the test fixes
    // the anchor, the direction and the offset of 50, not a screen position.
    EXPECT_EQ(bubble.at, BubbleAt(other->GetBoxPosRect(), BubbleDir::Down, {0, 50}));
    // Closed before the next tap, or the old bubble would pass for the new one.
    CloseBubble();

    // The badge shows its place's awards 70 below; places without awards open nothing.
    other->ShowRankBadge(1);
    Tap(other->GetRankImg()->gameObject());
    bubble = OpenBubble();
    ASSERT_TRUE(bubble.open);
    EXPECT_EQ(bubble.at, BubbleAt(other->GetRankRect(), BubbleDir::Down, {0, 70}));
    CloseBubble();
    second->ShowRankBadge(2);
    // Makes sure no bubble is left over, so the checks after the taps speak for place 2 alone.
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    Tap(second->GetRankImg()->gameObject());
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    Tap(second->GetBox()->GetBoxImg()->gameObject());
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    // None of the taps on badges and boxes since then has claimed anything.
    EXPECT_EQ(*claims, 2);
}

TEST_F(RaceLaneTest, TheSpaceLaneWritesItsPlacesAndClaimsWithItsOwnEvent) {
    // The space mission keeps its stage under its own key, apart from the racing one.
    game::LocalStore::SetInt(game::PrefKey::SpaceMissionStage, 2);
    SpaceMissionRankNode* own = Space(-100);
    SpaceMissionRankNode* other = Space(100);
    ASSERT_TRUE(own && other);
    // The own lane takes place 3 and the other place 1, so a panel that wrote a fixed place or the
    // order of the lanes would fail.
    own->SetPlayer(1, "Ann", false, 15, 15, true, 3, true);
    other->SetPlayer(2, "Bob", false, 15, 15, true, 1, false);
    own->ShowVictory(3);
    other->ShowVictory(1);
    app.Step();
    EXPECT_EQ(own->GetVictoryRankTmpu()->GetText(), "3");
    EXPECT_EQ(other->GetVictoryRankTmpu()->GetText(), "1");
    // Unlike the racing lane, whose own panel and info background use different pictures.
    EXPECT_EQ(own->GetVictoryBgImg()->SpriteName(), own->GetInfoBgImg()->SpriteName()) << "one background for both";
    EXPECT_EQ(own->GetRocketImg()->SpriteName(), "ui_race_rocket_self");
    EXPECT_EQ(own->GetBox()->GetBoxImg()->SpriteName(), "UI_ICON_COMMON_BOX_6");
    EXPECT_FLOAT_EQ(own->GetVictoryRect()->SizeDelta().y, 235);
    EXPECT_TRUE(Drawn(own->GetClaimTmpu()));

    // The claim goes out as the space mission's event, not the racing one, so a listener can tell
    // the two apart.
    int* claims = CountEvents(ZEventType::OnSpaceMissionClaimAwards);
    TapCorner(own->GetVictoryBgImg());
    EXPECT_EQ(*claims, 1);
    // The bubble hangs from the box at the same offset of 50 as on a racing lane.
    Tap(other->GetBox()->GetBoxImg()->gameObject());
    const Bubble bubble = OpenBubble();
    ASSERT_TRUE(bubble.open);
    EXPECT_EQ(bubble.at, BubbleAt(other->GetBoxPosRect(), BubbleDir::Down, {0, 50}));
}

TEST_F(RaceLaneTest, AGoldNameIsFittedIntoNinetyUnitsOnRacingLanesOnly) {
    RacingRankNode* racing = Racing();
    SpaceMissionRankNode* space = Space();
    ASSERT_TRUE(racing && space);
    const std::string longName = "Bartholomew Longfellow";
    // The third argument asks for the gold name, which has a label of its own in place of the
    // plain one.
    racing->SetRacer(1, longName, true, 0, 5, false, 2, false);
    space->SetPlayer(1, longName, true, 0, 5, false, 2, false);
    EXPECT_TRUE(Drawn(racing->GetGoldNameTxt()));
    EXPECT_FALSE(Drawn(racing->GetNameTxt()));
    EXPECT_EQ(racing->GetGoldNameTxt()->GetText(), longName);
    EXPECT_TRUE(racing->GetPortrait()->GetGoldBorderGo()->ActiveSelf());

    engine::RectTransform* gold = racing->GetGoldNameTxt()->rectTransform();
    const float w = gold->SizeDelta().x;
    // Without a name wider than 90 the scale checks below would prove nothing.
    ASSERT_GT(w, 90) << "the label takes the name's width";
    EXPECT_NEAR(gold->LocalScale().x, 90 / w, 1e-4);
    EXPECT_NEAR(gold->LocalScale().y, 90 / w, 1e-4);
    // The position is that of the label's left edge: scaled to 90 units, it starts 45 left of the
    // middle.
    EXPECT_NEAR(gold->AnchoredPosition().x, -45, 1e-3) << "centred on the lane";
    // The space mission lane leaves even a long gold name at full size.
    EXPECT_FLOAT_EQ(space->GetGoldNameTxt()->rectTransform()->LocalScale().x, 1);

    // A short gold name keeps its size, centred; a plain name shows the plain label.
    racing->SetRacer(1, "Al", true, 0, 5, false, 2, false);
    // Read again, since the same label has taken the width of the new name.
    const float shortW = gold->SizeDelta().x;
    ASSERT_LT(shortW, 90);
    // Names are only ever scaled down: a short one is not stretched to 90, and starts at minus
    // half its own width.
    EXPECT_FLOAT_EQ(gold->LocalScale().x, 1);
    EXPECT_NEAR(gold->AnchoredPosition().x, -shortW / 2, 1e-3);
    // The lane is reused, so going back to a plain name has to undo both the gold label and the
    // portrait's border.
    racing->SetRacer(1, "Al", false, 0, 5, false, 2, false);
    EXPECT_TRUE(Drawn(racing->GetNameTxt()));
    EXPECT_FALSE(Drawn(racing->GetGoldNameTxt()));
    EXPECT_FALSE(racing->GetPortrait()->GetGoldBorderGo()->ActiveSelf());
}

TEST_F(RaceLaneTest, ThePlaceImagesEndWithTheListAndAPlaceOfNoneHidesThem) {
    RacingRankNode* lane = Racing();
    ASSERT_NE(lane, nullptr);
    // The place pictures end at five. Beyond them only the image is hidden while its holder keeps
    // scale 1; a place of 0 scales the holder itself to 0.
    lane->ShowRankBadge(6);
    EXPECT_FALSE(Drawn(lane->GetRankImg())) << "no sixth picture";
    EXPECT_FLOAT_EQ(lane->GetRankRect()->LocalScale().x, 1);
    lane->ShowVictory(9);
    EXPECT_FALSE(Drawn(lane->GetVictoryRankImg()));
    // Shown after the 9 on the same lane, so the image has to come back once a place has a picture
    // again.
    lane->ShowVictory(5);
    EXPECT_TRUE(Drawn(lane->GetVictoryRankImg()));
    EXPECT_EQ(lane->GetVictoryRankImg()->SpriteName(), "ui_race_rank_5");
    lane->ShowRankBadge(0);
    EXPECT_FLOAT_EQ(lane->GetRankRect()->LocalScale().x, 0);
}

TEST_F(RaceLaneTest, TheRocketDriftsSidewaysWithinTenUnitsAndRestartingLeavesOneMove) {
    SpaceMissionRankNode* lane = Space();
    ASSERT_NE(lane, nullptr);
    // False picks the sideways axis; in 20 s the rocket must get at least 3 and at most 10 units
    // from the middle. The helper also starts the drift twice in a row and expects a single tween
    // left to kill, so a start has to replace the running move rather than add to it.
    ExpectIdleDrift(lane->GetRocketRect(), false, 3, 10, [&] { lane->StartIdleFloat(); }, [&] { lane->StopIdleFloat(); });
}

}  // namespace
}  // namespace racelanes
