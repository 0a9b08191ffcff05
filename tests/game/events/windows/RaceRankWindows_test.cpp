// The race standings windows over a group of test accounts on the local backend: their layout on
// narrow, wide and tall screens, the line that tells how the race stands, the re-queries while
// they are open, and what their close leads to (claims, resets and the window that follows).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "game/core/ResRef.h"
#include "game/data/PlayerData.h"
#include "game/ui/widgets/WidgetServices.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "tests/game/events/windows/RaceWindowFixture.h"
#include "tests/testkit/ShownCountdown.h"

namespace racetest {
namespace {

using game::UIId;

// A member's saved data as JSON with the win count and nothing else: 3 gives {"RacingCnt":3}.
std::string RacingRecord(int count) { return R"({"RacingCnt":)" + std::to_string(count) + "}"; }
// The sky race record also carries a time, written in the game's own date format so that the game
// can read it back.
std::string SkyRecord(int count, DateTime at) {
    return R"({"SkyRaceCnt":)" + std::to_string(count) + R"(,"SkyRaceTime":")" + game::QuillmarkData::Dt2Str(at) + "\"}";
}
std::string SpaceRecord(int count, DateTime at) {
    return R"({"SpaceMissionCnt":)" + std::to_string(count) + R"(,"SpaceMissionTime":")" +
           game::QuillmarkData::Dt2Str(at) + "\"}";
}

class RaceRankWindowsTest : public RaceWindowTest {
protected:
    // A Tuesday of racing: the player joins at the stage with the count, then the other racers
    // (Bob, Cy, Dee in turn) with theirs, and the group is queried.
    void JoinRacing(int stage, int myCount, const std::vector<int>& others) {
        // The order matters: the others join with the start and end times the manager holds, so
        // the race has to be started before they do, and the query comes last so that it finds the
        // whole group.
        SetNow(Utc(2024, 1, 2, 9, 0));
        LocalStore::SetInt(PrefKey::RacingStage, stage);
        Racing().StartIfDue();
        LocalStore::SetInt(PrefKey::RacingCnt, myCount);
        ASSERT_TRUE(Run(Racing().JoinRace(false)));
        ASSERT_TRUE(Racing().HasJoinedGroup());
        // Account numbers start at 1, so others[0] is Bob's count, others[1] Cy's and others[2]
        // Dee's. They join with the player's stage and race times to land in the same race.
        for (std::size_t i = 0; i < others.size(); ++i)
            OtherJoins(static_cast<int>(i) + 1, 6, Racing().GetStartTime(), Racing().GetEndTime(), stage,
                       RacingRecord(others[i]));
        Racing().QueryRank(true);
        ASSERT_TRUE(Settle());
    }

    engine::RectTransform* Rect(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        // Null when the node is missing. Most callers use the result at once, so a path passed
        // here has to exist in the window.
        return node ? engine::RectTransform::Of(node->transform()) : nullptr;
    }
    // The shown children of the node.
    int ShownChildren(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        int n = 0;
        // A missing node counts as 0 children. ActiveSelf looks at the child's own flag, so a
        // child still counts when one of its parents is hidden.
        for (int i = 0; node && i < node->transform()->ChildCount(); ++i)
            n += node->transform()->GetChild(i)->gameObject()->ActiveSelf();
        return n;
    }
    // The node's drawn size (its rect times its scale).
    engine::Vector2 Drawn(engine::RectTransform* r) {
        // Uses the node's own scale and leaves out its parents': a rect 100 wide at scale 1.5
        // counts as 150.
        const engine::Rect rect = r->GetRect();
        return {rect.width * r->LocalScale().x, rect.height * r->LocalScale().y};
    }
    // The player's lane in the open racing standings.
    game::RacingRankNode* MyLane() {
        // A racer's row index is also the index of the lane that shows it. Gives null when the
        // rows hold no entry for the player, so it needs a joined group and the standings open.
        const std::vector<game::RaceRow>& rows = Racing().GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Member.IsMe)
                return ViewOf<game::RacingRankWindowView>(UIId::RacingRank)->Lane(static_cast<int>(i));
        return nullptr;
    }
    bool Close(UIId id) {
        // Goes through the window manager instead of a button, then steps until the window is
        // gone. The result is false when it does not close in time.
        Windows().Close(id);
        return StepUntilClosed(id);
    }
};

TEST_F(RaceRankWindowsTest, RacingShowsALaneAndASeparatorPerRacerOfTheStageOnAStripAtMost720Wide) {
    const struct {
        int stage;
        // One lane fewer for each stage passed: 5 at stage 0, 4 at stage 1 and 3 at stage 2.
        int lanes;
        int width;
    } cases[] = {{0, 5, 720}, {1, 4, 720}, {2, 3, 720}, {0, 5, 1600}, {2, 3, 1600}};
    for (const auto& c : cases) {
        // The size is set and a frame stepped before the window opens, so that its layout is
        // worked out on the new screen.
        engine::Screen::SetSize(c.width, ScreenHeight);
        app.Step();
        LocalStore::SetInt(PrefKey::RacingStage, c.stage);
        ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
        const std::string at = "stage " + std::to_string(c.stage) + ", width " + std::to_string(c.width);
        const std::string content = "main_rect/rank_rect/rank_content_rect";
        EXPECT_EQ(ShownChildren(UIId::RacingRank, content), c.lanes) << at;
        // Separators stand between lanes and not at the strip's edges, hence one fewer than the
        // lanes.
        EXPECT_EQ(ShownChildren(UIId::RacingRank, "main_rect/rank_rect/rank_line_rect"), c.lanes - 1) << at;
        engine::RectTransform* strip = Rect(UIId::RacingRank, content);
        ASSERT_NE(strip, nullptr);
        EXPECT_FLOAT_EQ(strip->GetRect().width, 720) << at;
        // The lanes share the strip from edge to edge.
        auto* view = ViewOf<game::RacingRankWindowView>(UIId::RacingRank);
        // Positions are measured from the strip's centre, 360 from either edge. With five lanes of
        // 144, the first lane's centre is at 72 - 360 = -288 and the last one's at 288.
        const float laneW = 720.0f / static_cast<float>(c.lanes);
        for (int i = 0; i < c.lanes; ++i) {
            engine::RectTransform* lane = engine::RectTransform::Of(view->Lane(i)->transform());
            EXPECT_NEAR(lane->GetRect().width, laneW, 0.01) << at << " lane " << i;
            EXPECT_NEAR(lane->AnchoredPosition().x, (static_cast<float>(i) + 0.5f) * laneW - 360, 0.01) << at;
        }
        // Separator j lies on the border between lanes j and j + 1: with five lanes the first is
        // at 144 - 360 = -216.
        for (int j = 0; j + 1 < c.lanes; ++j)
            EXPECT_NEAR(view->Line(j)->AnchoredPosition().x, static_cast<float>(j + 1) * laneW - 360, 0.01) << at;
        // The background covers the list under the top and above the continue button.
        engine::RectTransform* list = Rect(UIId::RacingRank, "main_rect/rank_rect");
        // The background may be enlarged by its scale, so its drawn size is compared and not its
        // rect. The 0.01 allows for float rounding.
        const engine::Vector2 bg = Drawn(Rect(UIId::RacingRank, "main_rect/rank_rect/rank_bg_rect"));
        EXPECT_GE(bg.x + 0.01f, list->GetRect().width) << at;
        EXPECT_GE(bg.y + 0.01f, list->GetRect().height) << at;
        // The top, the list and the bottom together fill the main rect, with neither a gap nor an
        // overlap between them.
        EXPECT_NEAR(list->GetRect().height + Rect(UIId::RacingRank, "main_rect/top_rect")->GetRect().height +
                        Rect(UIId::RacingRank, "main_rect/bottom_rect")->GetRect().height,
                    ViewOf<game::RacingRankWindowView>(UIId::RacingRank)->GetMainRect()->GetRect().height, 0.5)
            << at;
        ASSERT_TRUE(Close(UIId::RacingRank));
    }
}

TEST_F(RaceRankWindowsTest, TheSpaceMissionShowsFiveLanesAtAnyStageOnAStripAtMost720Wide) {
    for (const int width : {720, 1600}) {
        engine::Screen::SetSize(width, ScreenHeight);
        app.Step();
        // Stage 2 is the one that leaves the racing window with three lanes, so five lanes here
        // show that the space mission does not follow that rule.
        LocalStore::SetInt(PrefKey::SpaceMissionStage, 2);
        const std::string at = "width " + std::to_string(width);
        ASSERT_TRUE(OpenWith(UIId::SpaceMissionRank, {}));
        const std::string content = "main_rect/rank_rect/rank_content_rect";
        EXPECT_EQ(ShownChildren(UIId::SpaceMissionRank, content), 5) << at;
        auto* view = Windows().GetView<game::SpaceMissionRankWindowView>(UIId::SpaceMissionRank);
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 5; ++i) {
            // The lane is dereferenced on the next line, so a missing one has to end the test
            // here.
            ASSERT_NE(view->Lane(i), nullptr);
            EXPECT_EQ(view->Lane(i)->GetClaimTmpu()->GetText(), "Take it") << "the lanes' claim label in the player's language";
        }
        EXPECT_EQ(ShownChildren(UIId::SpaceMissionRank, "main_rect/rank_rect/rank_line_rect"), 4) << at;
        EXPECT_FLOAT_EQ(Rect(UIId::SpaceMissionRank, content)->GetRect().width, 720) << at;
        engine::RectTransform* list = Rect(UIId::SpaceMissionRank, "main_rect/rank_rect");
        const engine::Vector2 bg = Drawn(Rect(UIId::SpaceMissionRank, "main_rect/rank_rect/rank_bg_rect"));
        EXPECT_GE(bg.x + 0.01f, list->GetRect().width) << at;
        EXPECT_GE(bg.y + 0.01f, list->GetRect().height) << at;
        ASSERT_TRUE(Close(UIId::SpaceMissionRank));
    }
}

TEST_F(RaceRankWindowsTest, TheSkyRaceRowsAreAtMost190HighAndTheListEndsAboveTheSpaceLeftOnATallScreen) {
    // The two 1440 high screens leave less than 190 for a row whatever their width; the 2600 high
    // one has room to spare and brings the limit into play.
    const struct {
        int width;
        int height;
        bool capped;  // the rows stop at 190 and the list ends above the space left
    } cases[] = {{720, 1440, false}, {720, 2600, true}, {1600, 1440, false}};
    for (const auto& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        app.Step();
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(OpenWith(UIId::SkyRaceRank, {}));
        auto* sky = ViewOf<game::SkyRaceRankWindowView>(UIId::SkyRaceRank);
        engine::RectTransform* list = Rect(UIId::SkyRaceRank, "main_rect/rank_rect/rank_main_rect");
        const float listH = list->GetRect().height;
        // The first row stands for all five: the list height and the positions checked below are
        // multiples of its height.
        const float rowH = engine::RectTransform::Of(sky->Row(0)->transform())->GetRect().height;
        EXPECT_LE(rowH, 190.01f) << at;
        EXPECT_NEAR(listH, 5 * rowH, 0.01) << at;
        // The height left for the list: the rank area without its own top part.
        const float room = sky->GetRankRect()->GetRect().height - sky->GetRankTopRect()->GetRect().height;
        if (c.capped) {
            EXPECT_FLOAT_EQ(rowH, 190) << at;
            // At the limit the list is 5 * 190 = 950 high, and more than 100 of the room has to
            // stay free under it.
            EXPECT_LT(listH, room - 100) << at << ": the list ends well above the bottom";
        } else {
            EXPECT_LT(rowH, 190) << at;
        }
        // Rows are placed by their top edge and podium cells by their centre, both downwards from
        // the top of the list. At 190 high, row 2 is at -380 and its cell at -475.
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(engine::RectTransform::Of(sky->Row(i)->transform())->AnchoredPosition().y, -i * rowH, 0.01) << at;
            EXPECT_NEAR(sky->Cell(i)->GetRoot()->AnchoredPosition().y, -(i + 0.5f) * rowH, 0.01) << at;
        }
        const engine::Vector2 bg = Drawn(Rect(UIId::SkyRaceRank, "main_rect/rank_rect/rank_main_rect/rank_main_bg_rect"));
        EXPECT_GE(bg.x + 0.01f, list->GetRect().width) << at;
        EXPECT_GE(bg.y + 0.01f, listH) << at;
        EXPECT_NEAR(Drawn(sky->GetTopBgRect()).x, static_cast<float>(sky->GetTopRect()->GetRect().width), 0.5) << at;
        ASSERT_TRUE(Close(UIId::SkyRaceRank));

    }
}

// The end of a race outranks its result: a player who won, or one who lost to Bob, reads that it
// is over once the end has passed. Before that a win or a full podium replaces the line for a race
// under way.
TEST_F(RaceRankWindowsTest, TheDescriptionTellsHowTheRaceStandsFirstTrueColumnFirst) {
    const DateTime now = Utc(2024, 1, 6, 12, 0);
    const DateTime early = Utc(2024, 1, 5, 9, 0);
    struct Case {
        const char* name;
        UIId window;
        std::function<void()> setUp;
        const char* desc;
    };
    const Case cases[] = {
        {"racing under way", UIId::RacingRank,
         [&] { UseMembers(6, {{Md5(1), RacingRecord(3)}, {Me(), "{}"}}); }, "win 5"},
        {"racing: the player won", UIId::RacingRank,
         [&] {
             // The player's count comes from the local store. The player's group record is an
             // empty object here, and the win is still seen.
             LocalStore::SetInt(PrefKey::RacingCnt, 5);
             UseMembers(6, {{Md5(1), RacingRecord(3)}, {Me(), "{}"}});
         },
         "claim"},
        {"racing: Bob won", UIId::RacingRank, [&] { UseMembers(6, {{Md5(1), RacingRecord(5)}, {Me(), "{}"}}); },
         "lost"},
        {"racing over, also when the player won", UIId::RacingRank,
         [&] {
             LocalStore::SetInt(PrefKey::RacingCnt, 5);
             UseMembers(6, {{Md5(1), RacingRecord(3)}, {Me(), "{}"}});
             // The clock moves after the members are set, and so past the end of a race that began
             // on the 6th at 8:00.
             SetNow(Utc(2024, 1, 7, 8, 30));
         },
         "over"},
        {"space under way", UIId::SpaceMissionRank,
         [&] { UseMembers(3, {{Md5(1), SpaceRecord(3, early)}, {Me(), "{}"}}); }, "reach 5"},
        {"space: the player won", UIId::SpaceMissionRank,
         [&] {
             LocalStore::SetInt(PrefKey::SpaceMissionCnt, 5);
             LocalStore::SetDateTime(PrefKey::SpaceMissionTime, early);
             UseMembers(3, {{Md5(1), SpaceRecord(3, early)}, {Me(), "{}"}});
         },
         "space claim"},
        {"space: Bob won", UIId::SpaceMissionRank,
         [&] { UseMembers(3, {{Md5(1), SpaceRecord(5, early)}, {Me(), "{}"}}); }, "space lost"},
        {"space over", UIId::SpaceMissionRank,
         [&] {
             UseMembers(3, {{Md5(1), SpaceRecord(5, early)}, {Me(), "{}"}});
             // The space mission and the sky race began on the 5th at 8:00, so they need a later
             // time than racing to be over.
             SetNow(Utc(2024, 1, 8, 8, 30));
         },
         "space over"},
        {"sky under way", UIId::SkyRaceRank, [&] { UseMembers(2, {{Md5(1), SkyRecord(15, early)}, {Me(), "{}"}}); },
         "fly"},
        {"sky: the player on the podium", UIId::SkyRaceRank,
         [&] {
             // Bob has the full count at the same time, and the player can still claim: the podium
             // has three places, unlike racing, where one winner ends it.
             LocalStore::SetInt(PrefKey::SkyRaceCnt, 15);
             LocalStore::SetDateTime(PrefKey::SkyRaceTime, early);
             UseMembers(2, {{Md5(1), SkyRecord(15, early)}, {Me(), "{}"}});
         },
         "sky claim"},
        {"sky: the podium full without the player", UIId::SkyRaceRank,
         [&] {
             // Three others at 15 fill the podium, so the player, whose count is still 0, can no
             // longer reach it.
             UseMembers(2, {{Md5(1), SkyRecord(15, early)}, {Md5(2), SkyRecord(15, early)},
                            {Md5(3), SkyRecord(15, early)}, {Me(), "{}"}});
         },
         "sky lost"},
        {"sky over", UIId::SkyRaceRank,
         [&] {
             UseMembers(2, {{Me(), "{}"}});
             SetNow(Utc(2024, 1, 8, 8, 30));
         },
         "sky over"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same clock and running events. This comes before setUp, which
        // may move the clock or raise a count.
        SetNow(now);
        RacingOn(Utc(2024, 1, 6, 8, 0));
        SkyOn(Utc(2024, 1, 5, 8, 0));
        SpaceOn(Utc(2024, 1, 5, 8, 0));
        // The counts live in the store and would carry over: a 5 left by a case the player won
        // would make the next one a win too.
        for (PrefKey key : {PrefKey::RacingCnt, PrefKey::SkyRaceCnt, PrefKey::SpaceMissionCnt}) LocalStore::SetInt(key, 0);
        c.setUp();
        // The rows are rebuilt after setUp and before the window opens, so that the description is
        // worked out from this case's members, counts and clock.
        Racing().RefreshRankRows();
        Sky().RefreshRankRows();
        Space().RefreshRankRows();
        ASSERT_TRUE(OpenWith(c.window, {})) << c.name;
        // The sky race keeps its description inside the list area, the other two in the top part.
        const std::string path = c.window == UIId::SkyRaceRank ? "main_rect/rank_rect/rank_top_rect/desc_tmpu"
                                                               : "main_rect/top_rect/rank_top/rank_desc_tmpu";
        EXPECT_EQ(Label(c.window, path), c.desc) << c.name;
        Windows().CloseImmediately(c.window);
        app.Step(2);
        // What the close task did must not reach the next case.
        for (PrefKey key : {PrefKey::RacingClaimed, PrefKey::SkyRaceClaimed, PrefKey::SpaceMissionClaimed})
            LocalStore::SetBool(key, false);
        // The close of a standings window can lead on to another window, which must not stay open
        // over the next case.
        Windows().CloseAllImmediately();
    }
}

// A claim pays 200 coins, moves the player to the next stage and leaves the group. Another racer's
// win, or the end of the race, also leaves the group but keeps the stage. A race still under way
// keeps both.
TEST_F(RaceRankWindowsTest, RacingsCloseClaimsResetsAndLeadsOnAsTheRaceStands) {
    WriteLevel(60);
    enum class Act { Claim, CloseButton, Continue };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // What the window is opened with. UIId::Level marks an opening from the level start, so
        // the close has to lead on to the level.
        engine::Args args;
        Act act;
        const char* coins;  // the awards window's count; null: no awards window
        int stageAfter;
        bool joinedAfter;
        // Racing follows when there is no group left and the race day still runs. Once the clock
        // is past the end nothing follows. None means that neither Racing nor Level may be open.
        UIId next;
    };
    // The inner function runs later, after this call has returned, so it holds copies of the count
    // and the list and not references to them.
    const auto racing = [this](int me, std::vector<int> others) { return [=, this] { JoinRacing(0, me, others); }; };
    const Case cases[] = {
        {"claim tapped", racing(5, {3}), {}, Act::Claim, "200", 1, false, UIId::Racing},
        {"over and claimable, closed", [&] { JoinRacing(0, 5, {3}); SetNow(Utc(2024, 1, 3, 8, 0)); }, {},
         Act::CloseButton, "200", 1, false, UIId::None},
        {"Bob won", racing(2, {5}), {}, Act::Continue, nullptr, 0, false, UIId::Racing},
        {"over without a claim", [&] { JoinRacing(0, 2, {3}); SetNow(Utc(2024, 1, 3, 8, 0)); }, {},
         Act::CloseButton, nullptr, 0, false, UIId::None},
        {"from the level start", racing(2, {3}), {UIId::Level}, Act::CloseButton, nullptr, 0, true, UIId::Level},
        {"under way, from home", racing(2, {3}), {}, Act::Continue, nullptr, 0, true, UIId::None},
        {"not in a group", [&] { SetNow(Utc(2024, 1, 2, 9, 0)); Racing().StartIfDue(); }, {}, Act::CloseButton, nullptr,
         0, false, UIId::Racing},
    };
    for (const Case& c : cases) {
        // An earlier case may have claimed, moved to stage 1 or stayed in its group. All of it is
        // undone so that setUp starts from stage 0 with no group.
        Racing().ClearGroupIds();
        for (PrefKey key : {PrefKey::RacingClaimed}) LocalStore::SetBool(key, false);
        LocalStore::SetInt(PrefKey::RacingStage, 0);
        c.setUp();
        // Read after setUp and before the opening, so that the difference checked later is this
        // window's awards and nothing else.
        const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
        ASSERT_TRUE(OpenWith(UIId::RacingRank, c.args)) << c.name;
        switch (c.act) {
            // The claim is the player's own victory panel. MyLane looks it up by row, so the tap
            // comes while the window is open.
            case Act::Claim: Tap(MyLane()->GetVictoryRect()->gameObject()); break;
            case Act::CloseButton: Tap(UIId::RacingRank, "main_rect/top_rect/top_content_rect/close_btn"); break;
            case Act::Continue: Tap(UIId::RacingRank, "main_rect/bottom_rect/continue_btn"); break;
        }
        ASSERT_TRUE(StepUntilClosed(UIId::RacingRank)) << c.name;
        app.Step(3);
        if (c.coins) {
            // The awards window comes some frames after the standings have gone, so the test waits
            // for it within a limit.
            ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::RacingAwards); }, 2)) << c.name;
            EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/awards/coin_tmpu"), c.coins) << c.name;
            EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin) - coins, std::stoi(c.coins)) << c.name;
            // Half a second gives a window that wrongly came too early the time to show. What
            // follows may open only once the awards are closed by the tap below.
            app.StepSeconds(0.5);
            EXPECT_FALSE(IsOpen(UIId::Racing)) << c.name << ": nothing follows while the awards show";
            TapAt({20, 20});
            ASSERT_TRUE(StepUntilClosed(UIId::RacingAwards)) << c.name;
        } else {
            EXPECT_FALSE(IsOpen(UIId::RacingAwards)) << c.name;
            EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins) << c.name;
        }
        app.Step(3);
        EXPECT_EQ(Racing().GetStage(), c.stageAfter) << c.name;
        EXPECT_EQ(Racing().HasJoinedGroup(), c.joinedAfter) << c.name;
        // Both windows are checked in each case: with next at Racing, Level has to be closed, and
        // with None both do.
        for (UIId next : {UIId::Racing, UIId::Level}) EXPECT_EQ(IsOpen(next), next == c.next) << c.name;
        Windows().CloseAllImmediately();
        app.Step(2);
    }
}

TEST_F(RaceRankWindowsTest, OpenStandingsAskForTheGroupAboutOnceASecondAndTheManagerLetsOneThroughIn30s) {
    JoinRacing(0, 2, {3});
    // Without this wait the throttle would swallow the query at the opening, and the count below
    // would come out lower.
    app.StepLongFrames(31);  // the join's own query is past the throttle
    const int before = local->RequestCount();
    ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
    // 65 s lies between the third query, at 60 s, and a fourth, due at 90 s, so small shifts in
    // timing do not change the count of 3.
    app.StepLongFrames(65);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(local->RequestCount() - before, 3) << "at the opening, after 30 s and after 60 s";
    EXPECT_TRUE(testkit::ShowsCountdown(Label(UIId::RacingRank, "main_rect/top_rect/rank_top/time_left/time_left_tmpu"),
                                        Racing().GetRemainingTime().TotalSeconds()));

    // Claimable: no more queries.
    LocalStore::SetInt(PrefKey::RacingCnt, 5);
    Racing().RefreshRankRows();
    ASSERT_TRUE(Racing().CanClaimAwards());
    const int claimable = local->RequestCount();
    // 35 s is longer than the throttle's 30, so a window that still asked would get at least one
    // query through.
    app.StepLongFrames(35);
    EXPECT_EQ(local->RequestCount(), claimable);
}

TEST_F(RaceRankWindowsTest, TheFirstShowingOfAWinAnimatesItAndCreditsItOnceTheNextShowsItAtOnce) {
    JoinRacing(0, 4, {3, 2});
    // The view is looked up on each use, because the window closes and opens again within the
    // test.
    auto view = [&] { return ViewOf<game::RacingRankWindowView>(UIId::RacingRank); };
    // The lane of the member, by the rows' order (the adapter's, by id).
    const auto laneOf = [&](const std::string& id) -> game::RacingRankNode* {
        // Lanes follow the rows, and a row's index can change when a member joins, so a lane is
        // found by its member's id each time. Null when the member is not in the group.
        const std::vector<game::RaceRow>& rows = Racing().GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Member.EncryptUserId == id) return view()->Lane(static_cast<int>(i));
        return nullptr;
    };
    const auto markerY = [](game::RacingRankNode* lane) { return lane->GetRacingPosRect()->AnchoredPosition().y; };
    const auto victoryScale = [](game::RacingRankNode* lane) { return lane->GetVictoryRect()->LocalScale().y; };

    // The first showing has nothing to animate from: every lane stands at its count.
    ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
    // The move runs from the counts the window last showed to the current ones. With nothing shown
    // before there is no start, so the markers go straight to their places.
    EXPECT_FALSE(view()->Run().IsAnimating());
    EXPECT_EQ(ShownChildren(UIId::RacingRank, "main_rect/rank_rect/rank_content_rect"), 3) << "two lanes stay empty";
    EXPECT_FLOAT_EQ(markerY(laneOf(Me())), laneOf(Me())->GetProgressOffset(4, 5));
    Tap(UIId::RacingRank, "main_rect/bottom_rect/continue_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::RacingRank));

    // The player wins, Bob gains one, and Dee joins after the last showing.
    LocalStore::SetInt(PrefKey::RacingCnt, 5);
    OtherSaves(1, 6, RacingRecord(4));
    OtherJoins(3, 6, Racing().GetStartTime(), Racing().GetEndTime(), 0, RacingRecord(2));
    Racing().QueryRank(true);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Racing().CanClaimAwards());

    // Opened with a single step, so that the checks below see the start of the move: the panel
    // still at scale 0 and Bob's marker near its old place.
    ASSERT_TRUE(Windows().Open(UIId::RacingRank, {}));
    app.Step();
    ASSERT_TRUE(view()->Run().IsAnimating());
    game::RacingRankNode* mine = laneOf(Me());
    game::RacingRankNode* bob = laneOf(Md5(1));
    game::RacingRankNode* dee = laneOf(Md5(3));
    // The lookups give null for a member without a row, and the lanes are dereferenced from here
    // on.
    ASSERT_TRUE(mine && bob && dee);
    // The place for 3 of 5, Bob's count at the last showing, is where his marker has to start
    // from.
    const float bobFrom = bob->GetProgressOffset(3, 5);
    const float deeAt = markerY(dee);
    EXPECT_FLOAT_EQ(victoryScale(mine), 0) << "the victory panel waits to pop in";
    float bobHighest = markerY(bob);
    // One frame of the move may already have run, hence the wide tolerance of 40.
    EXPECT_NEAR(bobHighest, bobFrom, 40);
    EXPECT_TRUE(StepWhile(
        [&] {
            bobHighest = std::max(bobHighest, markerY(bob));
            // Checked on each frame of the move and not just at its end, since a marker that moved
            // and came back would otherwise pass.
            EXPECT_FLOAT_EQ(markerY(dee), deeAt) << "a member the window never showed does not move";
            return view()->Run().IsAnimating();
        },
        4));
    EXPECT_FLOAT_EQ(markerY(bob), bob->GetProgressOffset(4, 5));
    EXPECT_FLOAT_EQ(victoryScale(mine), 1);
    // At the full count the marker is switched off and the victory panel stands in its place.
    EXPECT_FALSE(mine->GetRacingPosRect()->gameObject()->ActiveSelf()) << "the winner's marker ran past the finish";
    // The credit is for the player's win. Bob's step from 3 to 4 adds none.
    EXPECT_EQ(*credits, std::vector<game::MissionTaskKind>{game::MissionTaskKind::WinRacing});
    Tap(UIId::RacingRank, "main_rect/top_rect/top_content_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::RacingRank));

    // The next showing stands at the win at once, without a second credit.
    ASSERT_TRUE(Windows().Open(UIId::RacingRank, {}));
    app.Step();
    // The last showing left the new counts in the cache, so there is no difference to move over
    // and no new win to credit.
    EXPECT_FALSE(view()->Run().IsAnimating());
    EXPECT_FLOAT_EQ(victoryScale(laneOf(Me())), 1);
    EXPECT_EQ(credits->size(), 1u);
    // The window is busy while it comes in, so the claim tap waits until that has ended.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::RacingRank)->IsBusy; }, 2));

    // The claim on the player's own victory panel, through the awards window, to the next stage.
    Tap(laneOf(Me())->GetVictoryRect()->gameObject());
    ASSERT_TRUE(StepUntilClosed(UIId::RacingRank));
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::RacingAwards); }, 2));
    EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/awards/coin_tmpu"), "200");
}

// The first showing stores Bob at 3. His 5 at the second gives the window a move, and the close
// falls in the middle of it.
TEST_F(RaceRankWindowsTest, ClosingInTheMiddleOfTheMoveCompletesItAndTheCacheHoldsTheNewCounts) {
    JoinRacing(0, 1, {3});
    ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
    ASSERT_TRUE(Close(UIId::RacingRank));
    OtherSaves(1, 6, RacingRecord(5));
    Racing().QueryRank(true);
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
    auto* view = ViewOf<game::RacingRankWindowView>(UIId::RacingRank);
    ASSERT_TRUE(view->Run().IsAnimating());
    // Walks the rows until it meets Bob, who joined above and so has one. The row's index is his
    // lane's.
    int bobLane = 0;
    while (Racing().GetRows()[static_cast<std::size_t>(bobLane)].Member.EncryptUserId != Md5(1)) ++bobLane;
    game::RacingRankNode* bob = view->Lane(bobLane);
    // Below 1 shows that the pop-in has not finished, which is what the jump to the end after the
    // close is compared with.
    EXPECT_LT(bob->GetVictoryRect()->LocalScale().y, 1);
    // The cache already holds what the animation moves to.
    const std::optional<std::vector<game::RacingLocalData>> cache = Racing().LoadLocalData();
    ASSERT_TRUE(cache);
    // Stays false both when Bob is missing from the cache and when his count or rank is not the
    // new one.
    bool found = false;
    for (const game::RacingLocalData& row : *cache)
        if (row.UserIDMd5 == Md5(1)) found = row.Count == 5 && row.Rank == 1;
    EXPECT_TRUE(found);
    Tap(UIId::RacingRank, "main_rect/top_rect/top_content_rect/close_btn");
    // The short limit tells a close that cuts the move off from one that waits for it to finish.
    ASSERT_TRUE(StepWhile([&] { return IsOpen(UIId::RacingRank); }, 0.5)) << "closed long before the move's end";
    // The view and Bob's lane are read after the close, so this relies on the window keeping its
    // nodes when it closes.
    EXPECT_FALSE(view->Run().IsUpdating());
    EXPECT_FLOAT_EQ(bob->GetVictoryRect()->LocalScale().y, 1) << "the pop-in jumped to its end";
    EXPECT_FALSE(bob->GetRacingPosRect()->gameObject()->ActiveSelf());
    EXPECT_TRUE(credits->empty()) << "another racer's win credits nothing";
    // The close has also settled the race: somebody else has reached 5, so the player leaves the
    // group without a claim.
    EXPECT_FALSE(Racing().HasJoinedGroup()) << "Bob's win ends the player's race";
}

TEST_F(RaceRankWindowsTest, TheSkyStandingsSayTheyAreEmptyUntilARacerShowsAndKeepTheirRacersWhenAQueryBringsNone) {
    const DateTime early = Utc(2024, 1, 5, 9, 0);
    SetNow(Utc(2024, 1, 6, 12, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    auto view = [&] { return ViewOf<game::SkyRaceRankWindowView>(UIId::SkyRaceRank); };
    // ActiveInHierarchy also needs the parents to be shown, so a label that is on inside a hidden
    // part does not count as visible.
    auto emptyShown = [&] { return view()->GetRankEmptyTmpu()->gameObject()->ActiveInHierarchy(); };
    // The sky race runs but has no members yet, which is the state the empty label is for.
    ASSERT_TRUE(OpenWith(UIId::SkyRaceRank, {}));
    ASSERT_NE(view()->GetRankEmptyTmpu(), nullptr);
    EXPECT_TRUE(emptyShown()) << "no racer yet";
    ASSERT_TRUE(Close(UIId::SkyRaceRank));

    UseMembers(2, {{Md5(1), SkyRecord(4, early)}, {Me(), "{}"}});
    Sky().RefreshRankRows();
    ASSERT_TRUE(OpenWith(UIId::SkyRaceRank, {}));
    EXPECT_FALSE(emptyShown()) << "racers in the lanes";
    // A query that brings no rows leaves the lanes, and the list is still not empty.
    UseMembers(2, {});
    Sky().RefreshRankRows();
    // The members are swapped directly and no real query runs, so the test sends the event that
    // tells the open window a query is over.
    game::ZEventSystem::Dispatch(ZEventType::OnQuerySkyRaceOver, {});
    app.Step(3);
    // The label goes by the racers the lanes still show, not by the rows, which are now empty.
    EXPECT_FALSE(emptyShown());
    ASSERT_TRUE(Close(UIId::SkyRaceRank));
}

TEST_F(RaceRankWindowsTest, TheSkyPodiumPopsInOnceForTheFirstThreeAndThePlayersFinishIsCreditedOnce) {
    const DateTime early = Utc(2024, 1, 5, 9, 0);
    SetNow(Utc(2024, 1, 6, 12, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    // One short of the 15 that finish the race, for the player and for Bob, so that the next
    // showing has two finishes to animate.
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 14);
    UseMembers(2, {{Md5(1), SkyRecord(14, early)}, {Md5(2), SkyRecord(3, early)}, {Me(), "{}"}});
    Sky().RefreshRankRows();
    auto view = [&] { return ViewOf<game::SkyRaceRankWindowView>(UIId::SkyRaceRank); };
    // Podium cells go by row index like the lanes. Null when the member has no row.
    const auto cellOf = [&](const std::string& id) -> game::SkyRaceVictoryNode* {
        const std::vector<game::RaceRow>& rows = Sky().GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Member.EncryptUserId == id) return view()->Cell(static_cast<int>(i));
        return nullptr;
    };
    const auto cellShown = [](game::SkyRaceVictoryNode* cell) { return cell->GetRoot()->LocalScale().x; };

    ASSERT_TRUE(OpenWith(UIId::SkyRaceRank, {}));
    EXPECT_FALSE(view()->Run().IsAnimating());
    // Scale 0 is a cell that is not shown. It turns to 1 once its racer has finished and popped
    // in.
    EXPECT_FLOAT_EQ(cellShown(cellOf(Me())), 0);
    // The group has three members, so index 3 is the first row without a racer.
    EXPECT_FALSE(view()->Row(3)->GetPlayerInfoRect()->gameObject()->ActiveSelf()) << "rows past the group are empty";
    ASSERT_TRUE(Close(UIId::SkyRaceRank));

    // The player and Bob finish; Cy does not.
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 15);
    // Bob's time is five minutes earlier than the player's, so the two finishes differ and both
    // still fit on the podium.
    LocalStore::SetDateTime(PrefKey::SkyRaceTime, early.AddMinutes(5));
    UseMembers(2, {{Md5(1), SkyRecord(15, early)}, {Md5(2), SkyRecord(4, early)}, {Me(), "{}"}});
    Sky().RefreshRankRows();
    ASSERT_TRUE(Sky().CanClaimAwards());
    ASSERT_TRUE(Windows().Open(UIId::SkyRaceRank, {}));
    app.Step();
    ASSERT_TRUE(view()->Run().IsAnimating());
    // Both cells start hidden although both racers have finished, so that the pop-in can be seen.
    // They reach 1 at its end.
    EXPECT_FLOAT_EQ(cellShown(cellOf(Me())), 0);
    EXPECT_FLOAT_EQ(cellShown(cellOf(Md5(1))), 0);
    EXPECT_TRUE(StepWhile([&] { return view()->Run().IsAnimating(); }, 4));
    EXPECT_FLOAT_EQ(cellShown(cellOf(Me())), 1);
    EXPECT_FLOAT_EQ(cellShown(cellOf(Md5(1))), 1);
    // Cy is third in a group of three, yet his cell stays hidden: with 4 of 15 a place among the
    // first three is not enough.
    EXPECT_FLOAT_EQ(cellShown(cellOf(Md5(2))), 0) << "Cy is not on the podium";
    EXPECT_EQ(*credits, std::vector<game::MissionTaskKind>{game::MissionTaskKind::WinSkyRace});
    ASSERT_TRUE(Close(UIId::SkyRaceRank));

    // The finishes were shown last time, so the cells stand at 1 after the first frame and the
    // credit is not given again.
    ASSERT_TRUE(Windows().Open(UIId::SkyRaceRank, {}));
    app.Step();
    EXPECT_FALSE(view()->Run().IsAnimating());
    EXPECT_FLOAT_EQ(cellShown(cellOf(Me())), 1);
    EXPECT_EQ(credits->size(), 1u);
}

// The platform's banner calls, counted.
class BannerSdk : public RaceSdk {
public:
    // The counters are the test's own and are written through these pointers, so that they can be
    // read after the SDK has been handed over to the interface.
    BannerSdk(homeviews::PlatformCalls* calls, std::vector<std::string>* out, int* hides, int* shows)
        : RaceSdk(calls, out), hides_(hides), shows_(shows) {}
    void HideBanner() override { ++*hides_; }
    void ShowBanner() override { ++*shows_; }

private:
    int* hides_;
    int* shows_;
};

TEST_F(RaceRankWindowsTest, TheSpaceAndSkyButtonsAndTheBannerWhileAStandingsWindowShows) {
    int hides = 0;
    int shows = 0;
    // Installed before the first window opens, because the opening itself hides the banner and has
    // to be counted.
    game::SDKInterface::Install(std::make_unique<BannerSdk>(&platform, &analytics, &hides, &shows));
    SetNow(Utc(2024, 1, 6, 12, 0));
    SpaceOn(Utc(2024, 1, 5, 8, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    // Stages count from 0, so stage 1 is the second one, which brings Mars and the second top
    // background.
    LocalStore::SetInt(PrefKey::SpaceMissionStage, 1);

    ASSERT_TRUE(OpenWith(UIId::SpaceMissionRank, {}));
    EXPECT_EQ(hides, 1);
    auto* space = ViewOf<game::SpaceMissionRankWindowView>(UIId::SpaceMissionRank);
    EXPECT_EQ(space->GetTopBgRaw()->Texture(), game::ResRef::GetTexture(game::TextureName::SPACEMISSIONTOPBG2));
    EXPECT_EQ(Label(UIId::SpaceMissionRank, "main_rect/top_rect/rank_top/rank_planet_tmpu"), "Mars");
    // A float with a target is running. The close has to clear the target, which is checked on the
    // same lanes after it.
    for (int i = 0; i < 5; ++i) EXPECT_NE(space->Lane(i)->GetIdleFloat().Target(), nullptr) << "rocket " << i << " floats";
    Tap(UIId::SpaceMissionRank, "main_rect/top_rect/top_bg_raw/box_click_rect");
    EXPECT_TRUE(IsOpen(UIId::ShowBubble)) << "the first place's awards";
    // The bubble is closed before the next tap, so that it cannot be in the way of the info
    // button.
    Windows().CloseImmediately(UIId::ShowBubble);

    // The rules hide the window without closing it; their close shows it again.
    Tap(UIId::SpaceMissionRank, "main_rect/top_rect/top_content_rect/info_btn");
    EXPECT_TRUE(IsOpen(UIId::SpaceMIssionInfo));
    // Open and shown are separate here: the standings stay open under the rules, and just their
    // main panel is switched off.
    EXPECT_TRUE(IsOpen(UIId::SpaceMissionRank));
    EXPECT_FALSE(Shown(UIId::SpaceMissionRank, "main_rect"));
    Windows().CloseImmediately(UIId::SpaceMIssionInfo);
    // The event is sent by the test itself, so this checks how the standings answer it. That the
    // rules send it on their close is tested with the rules windows.
    game::ZEventSystem::Dispatch(ZEventType::ShowSpaceMissionRank, {true});
    EXPECT_TRUE(Shown(UIId::SpaceMissionRank, "main_rect"));
    ASSERT_TRUE(Close(UIId::SpaceMissionRank));
    // The lanes are read after the window has closed, through the view fetched while it was open.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(space->Lane(i)->GetIdleFloat().Target(), nullptr) << "rocket " << i << " rests";
    EXPECT_EQ(shows, 0) << "no banner was on before the window";

    // The sky race: it has no rules, so no info button shows; each podium stand shows its place's awards.
    ASSERT_TRUE(OpenWith(UIId::SkyRaceRank, {}));
    EXPECT_FALSE(Shown(UIId::SkyRaceRank, "main_rect/top_rect/top_content_rect/info_btn"));
    EXPECT_TRUE(Shown(UIId::SkyRaceRank, "main_rect/top_rect/top_content_rect/close_btn"));
    for (const char* stand : {"top_1_pos_rect", "top_2_pos_rect", "top_3_pos_rect"}) {
        Tap(UIId::SkyRaceRank, std::string("main_rect/top_rect/top_stage/") + stand);
        EXPECT_TRUE(IsOpen(UIId::ShowBubble)) << stand;
        Windows().CloseImmediately(UIId::ShowBubble);
        // A frame between the stands lets the closed bubble go before the next tap.
        app.Step();
    }
    ASSERT_TRUE(Close(UIId::SkyRaceRank));
    // One hide for each standings window. Opening the rules and showing the main panel again have
    // added none.
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(shows, 0);
}

TEST_F(RaceRankWindowsTest, AMemberWithoutDataShowsNoPortraitNameGoldOrCountAndNoRowsLeaveTheLanesAsTheyWere) {
    SetNow(Utc(2024, 1, 6, 12, 0));
    RacingOn(Utc(2024, 1, 6, 8, 0));
    // An end of the gold portrait years after the test's clock, so Bob's counts as still running.
    const std::string gold = game::QuillmarkData::Dt2Str(Utc(2030, 1, 1, 0, 0));
    // One member's data cannot be read, one has a full record and the player's is empty, so the
    // lanes cover each of the three.
    UseMembers(6, {{"0000aa", "not json"},
                   {Md5(1), R"({"Name":"Bob","PortraitId":3,"RacingCnt":2,"GoldPortrait":")" + gold + "\"}"},
                   {Me(), "{}"}});
    Racing().RefreshRankRows();
    ASSERT_TRUE(OpenWith(UIId::RacingRank, {}));
    auto* view = ViewOf<game::RacingRankWindowView>(UIId::RacingRank);
    const auto laneOf = [&](const std::string& id) -> game::RacingRankNode* {
        const std::vector<game::RaceRow>& rows = Racing().GetRows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Member.EncryptUserId == id) return view->Lane(static_cast<int>(i));
        return nullptr;
    };
    // Puts what a lane shows into one text: the name, with "gold " before it when the gold label
    // is on, then the count, or "-" when its bubble is hidden. Bob gives "gold Bob 2", and the
    // member without data a space and "-".
    const auto shows = [](game::RacingRankNode* lane) {
        const bool gold = lane->GetGoldNameTxt()->gameObject()->ActiveSelf();
        return std::string(gold ? "gold " : "") + (gold ? lane->GetGoldNameTxt() : lane->GetNameTxt())->GetText() + " " +
               (lane->GetRacingBubbleRect()->gameObject()->ActiveSelf() ? lane->GetRacingCntTmpu()->GetText() : "-");
    };
    game::RacingRankNode* nobody = laneOf("0000aa");
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->gameObject()->ActiveSelf()) << "the member keeps its lane";
    EXPECT_EQ(shows(nobody), " -") << "no name, no gold, no count";
    // Without data the portrait falls back to icon 0, while Bob's record asks for icon 3.
    EXPECT_EQ(nobody->GetPortrait()->GetPortraitImg()->SpriteName(),
              game::WidgetServices::GetInstance().GetHeadIconSprite(0));
    EXPECT_EQ(shows(laneOf(Md5(1))), "gold Bob 2");
    EXPECT_EQ(laneOf(Md5(1))->GetPortrait()->GetPortraitImg()->SpriteName(),
              game::WidgetServices::GetInstance().GetHeadIconSprite(3));

    // A query that leaves no rows changes nothing on the lanes.
    UseMembers(6, {});
    Racing().RefreshRankRows();
    ASSERT_TRUE(Racing().GetRows().empty());
    game::ZEventSystem::Dispatch(ZEventType::OnQueryRacingOver, {});
    app.Step(3);
    EXPECT_EQ(ShownChildren(UIId::RacingRank, "main_rect/rank_rect/rank_content_rect"), 3);
}

}  // namespace
}  // namespace racetest
