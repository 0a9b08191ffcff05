// The lava map as the home entry, the victory window and the level end open it: the portraits on
// the shown stone, the step of a won or lost level (jumps, drops, the sinking stone, the
// counters), the ways out, the completion, the first-visit guide, the hints and the scrolling.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "tests/game/events/windows/LavaMapFixture.h"

namespace lavamaptest {
namespace {

using game::LavaActivityShowData;

// Returns the list by value, so a caller holds a snapshot that later removals from the saved list
// leave unchanged.
std::vector<LavaActivityShowData> ShowList() { return PlayerData::GetLavaShowList(); }

// The position in Portraits() doubles as the number of the stand point a portrait uses, as long as
// it is below 12. A portrait missing from the list gives list.size(), not -1.
int IndexOf(const std::vector<LavaPlayer*>& list, LavaPlayer* p) {
    return static_cast<int>(std::find(list.begin(), list.end(), p) - list.begin());
}

// Stage 0 shown with stage 1 reached gives a pending win step. The placement is checked before any
// frame is stepped by the test, while everyone still stands on stone 0. With 15 portraits and 12
// points, the tally has to be three points used twice and nine used once: 3 * 2 + 9 = 15.
TEST_F(LavaMapTest, AWonFirstStagePlacesFifteenOnTwelvePointsWithTheOwnPortraitInFront) {
    AtStage(0, 1);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Win);
    ASSERT_NE(map, nullptr);
    const std::vector<LavaPlayer*> shown = ShownPortraits();
    ASSERT_EQ(shown.size(), 15u) << "twelve that stay and three that drop";
    EXPECT_EQ(map->Portraits().front(), shown.front());

    std::vector<engine::Vector3> points;
    // PointOf returns a position far off the map when a node is missing, so a renamed stand point
    // shows up below as a portrait that matches no point.
    for (int k = 0; k < 12; ++k) points.push_back(PointOf(0, "stand_pos/stand_" + std::to_string(k)));
    std::vector<int> uses(12, 0);
    for (LavaPlayer* p : shown) {
        int at = -1;
        for (int k = 0; k < 12; ++k)
            if (Near(WorldOf(p), points[static_cast<std::size_t>(k)])) at = k;
        // This has to be an ASSERT: at is the index into uses on the next line, and -1 cast to
        // size_t would write far outside the vector.
        ASSERT_GE(at, 0) << "every portrait stands on a stand point of stone 0";
        ++uses[static_cast<std::size_t>(at)];
    }
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 2), 3) << "the three extra share three distinct points";
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 1), 9);
    LavaPlayer* own = map->Portraits().front();
    EXPECT_TRUE(Near(WorldOf(own), points[0])) << "the own portrait stands on point 0";
    EXPECT_FLOAT_EQ(own->GetRoot()->LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(map->Portraits()[1]->GetRoot()->LocalScale().x, 1.0f);
    // A later sibling is drawn over an earlier one, so the own portrait needs a higher index than
    // each of the others to stay visible where portraits crowd together.
    for (LavaPlayer* p : shown)
        if (p != own) {
            EXPECT_GT(own->transform()->GetSiblingIndex(), p->transform()->GetSiblingIndex()) << "drawn above";
        }

    // A stone that does not exist moves nobody.
    std::vector<engine::Vector3> before;
    // Positions are copied before the invalid call, because the portraits themselves are live
    // objects and could not show afterwards that they had moved.
    for (LavaPlayer* p : shown) before.push_back(WorldOf(p));
    game::GameLog::SetEnabled(true);
    // Stones are numbered 0 to 7, so 8 is the first number past the end. The call has to log one
    // error and return with positions and the number of shown portraits as they were.
    map->PlaceStagePortraits(8, 15);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Invalid stage 8"), 1);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(Near(WorldOf(shown[i]), before[i]));
    EXPECT_EQ(ShownPortraits().size(), 15u);
    logs.Clear();
}

// Follows one won level from opening to the tap that leaves: the split into twelve and three, the
// start time of each jump, the counters on their way, and the final resting state. The order of
// the blocks matters, since each one steps the same clock further.
TEST_F(LavaMapTest, AWonFirstStageDropsThreeOthersWhileTwelveJumpInTurnAndTheCountersMoveOn) {
    AtStage(0, 1);
    PlayerData::FillLavaShowData(15);
    // The list is filled and copied before the map opens, because opening already removes the
    // entries of the portraits that will drop.
    const std::vector<LavaActivityShowData> listBefore = ShowList();
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Win);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Levels(), "0/7");
    EXPECT_EQ(Players(), "100/100");
    // The three groups are copied, so the checks after the step still refer to the portraits
    // chosen when it was built.
    const std::vector<LavaPlayer*> portraits = map->Portraits();
    const std::vector<LavaPlayer*> survivors = map->Survivors();
    const std::vector<LavaPlayer*> eliminated = map->Eliminated();
    ASSERT_EQ(survivors.size(), 12u);
    ASSERT_EQ(eliminated.size(), 3u);
    EXPECT_EQ(survivors.front(), portraits.front()) << "the own portrait never drops after a win";

    // The saved list lost the dropped entries as soon as the step was built.
    std::vector<LavaActivityShowData> expected;
    // Entry j of the saved list belongs to portrait j. Walking the old list in order and skipping
    // the dropped portraits therefore gives the expected list, and the comparison also proves that
    // the remaining entries kept their order.
    for (int j = 0; j < static_cast<int>(listBefore.size()); ++j)
        if (std::find(eliminated.begin(), eliminated.end(), portraits[static_cast<std::size_t>(j)]) == eliminated.end())
            expected.push_back(listBefore[static_cast<std::size_t>(j)]);
    EXPECT_EQ(ShowList(), expected);

    // The own portrait leaves at 0.8 s, the next survivor after a pause, at 1.44 s, and the others
    // follow ever closer (0.05 s shrinking by a twelfth each: 0.27 s from the second to the last).
    // A jump's first 0.12 s only stretch the face.
    std::vector<engine::Vector3> starts;
    for (LavaPlayer* p : survivors) starts.push_back(WorldOf(p));
    // -1 marks a survivor that has not moved yet. One that never leaves keeps it and fails the
    // order or range checks below.
    std::vector<double> left(survivors.size(), -1);
    while (SinceOpen() < 2.5) {
        app.Step();
        // Records only the first frame in which a portrait is more than 0.01 off its start. The
        // tight tolerance matters, as the default of 0.5 would notice the jump later.
        for (std::size_t k = 0; k < survivors.size(); ++k)
            if (left[k] < 0 && !Near(WorldOf(survivors[k]), starts[k], 0.01f)) left[k] = SinceOpen();
    }
    // The expected moment is the start of the jump plus the 0.12 s stretch, so 0.92 s for the own
    // portrait. The extra 0.04 s allows for about two and a half frames of 1/64 s, since movement
    // is only seen on whole frames.
    EXPECT_GT(left[0], 0.8 + 0.12);
    EXPECT_LE(left[0], 0.8 + 0.12 + 0.04);
    EXPECT_GT(left[1], 1.44 + 0.12);
    EXPECT_LE(left[1], 1.44 + 0.12 + 0.04);
    // Equal times are allowed because the last pauses are shorter than a frame: 0.05 * 2/12 is
    // about 0.008 s against 0.0156 s, so two portraits can leave in the same frame.
    for (std::size_t k = 2; k < left.size(); ++k) EXPECT_GE(left[k], left[k - 1]) << k;
    // Ten pauses lie between the second and the twelfth survivor. Shrinking from 0.05 * 11/12 to
    // 0.05 * 2/12, they add up to 0.05 * 65/12, about 0.27 s.
    EXPECT_NEAR(left.back() - left[1], 0.27, 0.04);

    // The players counter counts the survivors, not the portraits.
    std::set<std::string> counts;
    bool levelEffect = false;
    bool playerEffect = false;
    // The 15 s limit keeps a step that never ends from hanging the test; the ASSERT after the loop
    // then reports it.
    while (map->IsStageSequenceRunning() && SinceOpen() < 15) {
        app.Step();
        counts.insert(Players());
        // Each flag latches once its effect has been seen, because a flare is over before the loop
        // ends and would be missed by a single look afterwards.
        levelEffect = levelEffect || map->CounterEffectShown(false);
        playerEffect = playerEffect || map->CounterEffectShown(true);
    }
    EXPECT_TRUE(levelEffect && playerEffect) << "each counter flares as it changes";
    EXPECT_FALSE(map->CounterEffectShown(false) || map->CounterEffectShown(true));
    ASSERT_FALSE(map->IsStageSequenceRunning());
    EXPECT_EQ(Levels(), "1/7");
    EXPECT_EQ(Players(), "60/100");
    // std::stoi stops at the slash, so "83/100" reads as 83. One value strictly between 60 and 100
    // is enough to show that the counter did not leap straight to its target.
    EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](const std::string& c) {
        const int n = std::stoi(c);
        return n > 60 && n < 100;
    })) << "it runs through the numbers between";
    // The counter may not overshoot: a value below 60 in one frame would show fewer players than
    // are left.
    for (const std::string& c : counts) EXPECT_GE(std::stoi(c), 60) << c;

    for (LavaPlayer* p : eliminated) EXPECT_FALSE(p->gameObject()->ActiveInHierarchy());
    for (LavaPlayer* p : survivors) {
        const int j = IndexOf(portraits, p);
        EXPECT_TRUE(p->gameObject()->ActiveInHierarchy());
        // Only portraits 0 to 11 have a stand point of their own number. Survivors numbered 12 to
        // 14 started on a shared point, so their landing place is not checked.
        if (j < 12) {
            EXPECT_TRUE(Near(WorldOf(p), PointOf(1, "stand_pos/stand_" + std::to_string(j)), 1)) << j;
        }
    }
    EXPECT_TRUE(Sunk(0));
    EXPECT_FALSE(Sunk(1));
    EXPECT_EQ(PlayerData::LavaStageBefore, 1) << "the shown stage caught up";
    EXPECT_TRUE(Shown(UIId::LavaActivity, "main_rect/bg_close_go/bg_close_tmpu"));
    EXPECT_TRUE(IsOpen(UIId::LavaActivity)) << "the map waits for the player";
    TapAt({360, 800});
    EXPECT_TRUE(HomeRequested());
}

// The last step goes from 5 survivors to 2, so the map shows exactly these five people instead of
// the usual fifteen. AtStage also closes the run, as the seventh win does, so the map has to work
// with a run that is no longer open.
TEST_F(LavaMapTest, TheSeventhWinEndsInTheCompletionWindowAndThenHome) {
    AtStage(6, 7);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Win);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(ShownPortraits().size(), 5u) << "the two left and three to drop";
    EXPECT_EQ(map->Eliminated().size(), 3u);
    ASSERT_EQ(map->Survivors().size(), 2u);
    ASSERT_TRUE(StepWhile([&] { return map->IsStageSequenceRunning(); }, 15));
    for (LavaPlayer* p : map->Survivors())
        EXPECT_TRUE(Near(WorldOf(p), PointOf(7, "stand_pos/stand_" + std::to_string(IndexOf(map->Portraits(), p))), 1));
    for (LavaPlayer* p : map->Eliminated()) EXPECT_FALSE(p->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(Levels(), "7/7");
    EXPECT_EQ(Players(), "2/100");
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::LavaComplete); }, 1));
    EXPECT_TRUE(IsOpen(UIId::LavaActivity));
    // The completion counts its share up first; then it closes.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::LavaComplete)->IsBusy; }, 5));
    Windows().Close(UIId::LavaComplete);
    // Waits until the switch has at least begun. HomeRequested only steps while a switch is
    // running, so calling it too early would return false at once.
    EXPECT_TRUE(StepWhile([&] { return game::GameFlow::CurrentState() != game::GameState::Main && !game::GameFlow::IsSwitching(); }, 3));
    EXPECT_TRUE(HomeRequested());
}

// Shown and reached stage are equal here because a lost level gains nothing. The step is still
// played, but with twelve portraits instead of fifteen: three drop and nine jump. Each round has
// to end with the map closed, since the next one sets the stage and opens it again.
TEST_F(LavaMapTest, ALostLevelDropsTheOwnPortraitWithTwoOthersAndEveryWayOutClosesTheMap) {
    enum class Exit { Tap, CloseButton, Back };
    for (Exit exit : {Exit::Tap, Exit::CloseButton, Exit::Back}) {
        SCOPED_TRACE(static_cast<int>(exit));
        AtStage(2, 2);
        LavaActivityWindowView* map = OpenMap(LavaMapMode::Fail);
        ASSERT_NE(map, nullptr);
        EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect"));
        EXPECT_TRUE(Shown(UIId::LavaActivity, "main_rect/info_rect/info_fail_rect"));
        EXPECT_EQ(ShownPortraits().size(), 12u);
        ASSERT_EQ(map->Eliminated().size(), 3u);
        EXPECT_NE(std::find(map->Eliminated().begin(), map->Eliminated().end(), map->Portraits().front()),
                  map->Eliminated().end())
            << "the own portrait drops";
        EXPECT_EQ(map->Survivors().size(), 9u) << "the others still jump";
        StepTo(2.5);
        // Twelve portraits have one stand point each, so a survivor's index names the point it
        // started from.
        EXPECT_TRUE(std::none_of(map->Survivors().begin(), map->Survivors().end(), [&](LavaPlayer* p) {
            return Near(WorldOf(p), PointOf(2, "stand_pos/stand_" + std::to_string(IndexOf(map->Portraits(), p))));
        })) << "every survivor has left stone 2";
        ASSERT_TRUE(StepWhile([&] { return map->IsStageSequenceRunning(); }, 15));
        // Neither counter moves after a loss: the level stays at 2, and the players stay at the 40
        // of stage 2.
        EXPECT_EQ(Levels(), "2/7");
        EXPECT_EQ(Players(), "40/100");
        EXPECT_TRUE(IsOpen(UIId::LavaActivity));
        switch (exit) {
            case Exit::Tap: TapAt({360, 800}); break;
            case Exit::CloseButton: Tap(UIId::LavaActivity, "main_rect/info_rect/tittle/close_btn"); break;
            case Exit::Back: PressBack(); break;
        }
        EXPECT_TRUE(StepUntilClosed(UIId::LavaActivity));
        EXPECT_FALSE(game::GameFlow::IsSwitching()) << "a lost level's map only closes";
        EXPECT_NE(game::GameFlow::CurrentState(), game::GameState::Main);
    }
}

// At 1.0 s the step is half done: the own portrait is in the air since about 0.92 s, and the next
// survivor only starts at 1.44 s. Skipping from there still has to leave the finished state, with
// the dropped portraits hidden and the shown stage caught up.
TEST_F(LavaMapTest, ATapBeforeTheLastStageSkipsTheStepAndGoesHome) {
    AtStage(0, 1);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Win);
    ASSERT_NE(map, nullptr);
    const std::vector<LavaPlayer*> eliminated = map->Eliminated();
    StepTo(1.0);
    TapAt({360, 800});
    for (LavaPlayer* p : eliminated) EXPECT_FALSE(p->gameObject()->ActiveInHierarchy()) << "no dropped portrait stays";
    // The fifteen entries lost three when the step was built, and cutting the step short neither
    // restores them nor removes them twice.
    EXPECT_EQ(ShowList().size(), 12u) << "the removed entries stay removed";
    EXPECT_EQ(PlayerData::LavaStageBefore, 1);
    EXPECT_TRUE(HomeRequested());
}

// At the seventh win the same tap must not go home, or the player would miss the completion
// window. It jumps to the end of the step, with the final level count, and leaves the map open
// beneath.
TEST_F(LavaMapTest, ATapAtTheLastStageOnlyEndsTheStepAndTheCompletionFollows) {
    AtStage(6, 7);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Win);
    ASSERT_NE(map, nullptr);
    StepTo(1.0);
    TapAt({360, 800});
    EXPECT_FALSE(map->IsStageSequenceRunning());
    EXPECT_EQ(Levels(), "7/7");
    EXPECT_TRUE(StepWhile([&] { return !IsOpen(UIId::LavaComplete); }, 1));
    EXPECT_TRUE(IsOpen(UIId::LavaActivity));
    EXPECT_FALSE(game::GameFlow::IsSwitching());
}

// Back key (true) or close button (false).
class LavaMapLeaveTest : public LavaMapTest, public ::testing::WithParamInterface<bool> {};

// Unlike a tap, these two exits leave LavaStageBefore at 0 while the reached stage is 1. The next
// normal look at the map thus starts from the old stage.
TEST_P(LavaMapLeaveTest, LeavingAWinGoesHomeWithoutCatchingUpTheShownStage) {
    AtStage(0, 1);
    ASSERT_NE(OpenMap(LavaMapMode::Win), nullptr);
    StepTo(1.0);
    if (GetParam()) PressBack();
    else Tap(UIId::LavaActivity, "main_rect/info_rect/tittle/close_btn");
    EXPECT_TRUE(HomeRequested());
    EXPECT_EQ(PlayerData::LavaStageBefore, 0);
}

INSTANTIATE_TEST_SUITE_P(BackOrClose, LavaMapLeaveTest, ::testing::Bool());

// Walks the guide by taps, one per stop. The fixture marks the guide as seen, so the mark has to
// be cleared before the map opens. Waits after a tap are written as SinceOpen() plus a delay,
// which is evaluated once before stepping and so counts from that tap.
TEST_F(LavaMapTest, TheFirstLookWalksThroughStoneZeroStoneFourAndTheTreasureOnce) {
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, false);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Normal);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::LavaActivityGuideState)) << "marked before it runs";
    EXPECT_EQ(ShownPortraits().size(), 12u);
    EXPECT_TRUE(Shown(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/normal_desc_tmpu"));
    EXPECT_EQ(Label(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/normal_desc_tmpu"), "Win 7 more levels");
    auto* dim = Node(UIId::LavaActivity, "main_rect/guide_show_rect")->GetComponent<engine::Image>();
    ASSERT_TRUE(Shown(UIId::LavaActivity, "main_rect/guide_show_rect"));
    // Samples the dimming halfway, so that a background switched on at full strength fails; by 0.6
    // s it has reached its final alpha.
    StepTo(0.25);
    EXPECT_GT(dim->GetColor().a, 0.1f);
    EXPECT_LT(dim->GetColor().a, 0.8f);
    StepTo(0.6);
    EXPECT_FLOAT_EQ(dim->GetColor().a, 0.8203125f);
    EXPECT_EQ(Bubble(), "Everyone starts here");
    PressBack();
    EXPECT_TRUE(IsOpen(UIId::LavaActivity)) << "the back key is locked";

    // Taken before the tap that starts the scroll, so that the sample 0.25 s later can show the
    // content already on its way.
    const float atStone0 = ContentY();
    TapAt({360, 700});
    StepTo(SinceOpen() + 0.25);
    const float midway = ContentY();
    EXPECT_NE(midway, atStone0) << "the map scrolls to stone 4";
    StepTo(SinceOpen() + 0.4);
    EXPECT_EQ(Bubble(), "Reach this stone");
    TapAt({360, 700});
    StepTo(SinceOpen() + 0.7);
    EXPECT_EQ(Bubble(), "The treasure");
    EXPECT_FLOAT_EQ(ContentY(), 0) << "the top of the map";
    EXPECT_TRUE(map->IsGuideRunning());
    TapAt({360, 700});
    EXPECT_FALSE(map->IsGuideRunning());
    EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/guide_show_rect"));
    EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/guide_click_rect"));
    // These lookups go by the full path, so a part still parented to the guide layer would not be
    // found here.
    EXPECT_EQ(Node(UIId::LavaActivity, StonePath(0)) != nullptr, true) << "every lifted part is back in its place";
    EXPECT_NE(Node(UIId::LavaActivity, StonePath(4)), nullptr);
    EXPECT_NE(Node(UIId::LavaActivity, "ScrollView_sr/Viewport/Content_rect/bg_rect/award_rect/award_content_rect"), nullptr);
    EXPECT_NE(Node(UIId::LavaActivity, "ScrollView_sr/Viewport/Content_rect/bg_rect/player_root_rect/player_rect"), nullptr);
    CloseBubble();
    PressBack();
    EXPECT_TRUE(StepUntilClosed(UIId::LavaActivity));

    OpenMap(LavaMapMode::Normal);
    // 40 frames are 0.625 s, just past the 0.6 s by which the first look had its bubble up.
    app.Step(40);
    EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/guide_show_rect")) << "later looks show no guide";
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
}

TEST_F(LavaMapTest, AGuideLeftHalfWayDoesNotComeBack) {
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, false);
    ASSERT_NE(OpenMap(LavaMapMode::Normal), nullptr);
    StepTo(0.6);
    ASSERT_EQ(Bubble(), "Everyone starts here");
    // Closed through the window manager, since the back key is locked while the guide runs.
    Windows().Close(UIId::LavaActivity);  // the game leaves the map (a state change, a notice)
    ASSERT_TRUE(StepUntilClosed(UIId::LavaActivity));
    // The back lock and the input blocks outlive the map window, so the guide has to release them
    // when it is cut off; otherwise the windows after it could not be operated.
    EXPECT_FALSE(Windows().LockBackKey);
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    CloseBubble();

    LavaActivityWindowView* map = OpenMap(LavaMapMode::Normal);
    app.Step(40);
    EXPECT_FALSE(map->IsGuideRunning());
    EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/guide_show_rect"));
    EXPECT_NE(Node(UIId::LavaActivity, StonePath(0)), nullptr) << "stone 0 is back on its place";
    PressBack();
    EXPECT_TRUE(StepUntilClosed(UIId::LavaActivity));
}

// The text depends on the stone's place relative to the stage: the start, the stone stood on (25
// is the survivor count of stage 3), the stone ahead, and a stone already passed, which gives no
// bubble. Shown and reached stage are equal, so no step or catching up interferes.
TEST_F(LavaMapTest, StonesAndTheTreasureExplainThemselves) {
    struct Case {
        int stage;
        int stone;
        std::string bubble;
    };
    const Case cases[] = {
        {0, 0, "Everyone starts here"},
        {3, 3, "25 players left"},
        {3, 4, "Reach this stone"},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stone);
        AtStage(c.stage, c.stage);
        LavaActivityWindowView* map = OpenMap(LavaMapMode::Normal);
        ASSERT_NE(map, nullptr);
        app.Step(2);
        Tap(UIId::LavaActivity, StonePath(c.stone) + "/stand_pos/stand_11");  // behind the portraits
        EXPECT_EQ(Bubble(), c.bubble);
        CloseBubble();
        PressBack();
        ASSERT_TRUE(StepUntilClosed(UIId::LavaActivity));
    }

    AtStage(6, 6);
    ASSERT_NE(OpenMap(LavaMapMode::Normal), nullptr);
    app.Step(2);
    const std::string treasure = "ScrollView_sr/Viewport/Content_rect/bg_rect/award_rect/award_content_rect/treasure_click_go";
    Tap(UIId::LavaActivity, treasure);
    ASSERT_EQ(Bubble(), "The treasure");
    // World y grows upwards, so a bubble under the treasure has the smaller y. The comparison with
    // upperHalf ties the direction to the same test for the half of the screen.
    const float bubbleY = CentreOf(Node(UIId::ShowBubble, "pos_rect/bubble_tmpu")).y;
    const float treasureY = CentreOf(Node(UIId::LavaActivity, treasure)).y;
    const bool upperHalf = game::GameUtil::IsInUpperHalf(nullptr, Node(UIId::LavaActivity, treasure)->transform());
    EXPECT_TRUE(upperHalf) << "the treasure sits high on the map";
    EXPECT_EQ(bubbleY < treasureY, upperHalf) << "the bubble opens towards the middle of the screen";
}

TEST_F(LavaMapTest, TheMapScrollsWithinItsEndsAndByDragsThatStartOnAStone) {
    AtStage(3, 3);
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Normal);
    ASSERT_NE(map, nullptr);
    app.Step(2);
    const float height = 1440;
    // The content offset runs from 0, the treasure end, to the content height less the view
    // height, the starting end.
    const float top = map->ContentHeight() - height;
    ASSERT_GT(top, 0);
    EXPECT_GT(ContentY(), 0);
    EXPECT_LT(ContentY(), top);
    struct Case {
        int stone;
        float expected;
    };
    // An expected value of -1 means that no exact offset is known and only the range is checked.
    // Stone 0 has to come last, as the drag below needs it in view.
    for (const Case& c : {Case{7, 0}, Case{-1, top}, Case{0, -1}}) {
        // No frame is stepped between this call and the check, so the scroll has to finish within
        // Run.
        game::Pool<game::CoroutineRunner>::Get()->Run(
            map->ScrollToStone(720, height, 720.0f / 1080, map->ContentHeight(), c.stone, -1), false);
        if (c.expected >= 0) {
            EXPECT_FLOAT_EQ(ContentY(), c.expected) << c.stone;
        } else {
            EXPECT_TRUE(ContentY() > 0 && ContentY() <= top) << ContentY();
        }
    }

    // A drag that starts on stone 0 (now near the bottom of the view) moves the map.
    const float before = ContentY();
    const engine::Vector2 from = CentreOf(Node(UIId::LavaActivity, StonePath(0)));
    Input().Drag(from, {from.x, from.y + 300}, 10);
    app.Step(30);
    EXPECT_NE(ContentY(), before);
    EXPECT_FALSE(IsOpen(UIId::ShowBubble)) << "a drag is no tap";
}

// The counters follow the shown stage 1, but the description already follows the reached stage 2:
// 7 - 2 = 5 levels to go. All of this is read before the first step, because one frame later the
// shown stage has caught up.
TEST_F(LavaMapTest, ALookAtTheMapShowsTheShownStageThenCatchesUpAndItsInfoButtonOpensTheRules) {
    AtStage(1, 2);  // the map of a won level was left by the back key
    LavaActivityWindowView* map = OpenMap(LavaMapMode::Normal);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Levels(), "1/7");
    EXPECT_EQ(Players(), "60/100");
    EXPECT_EQ(Label(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/normal_desc_tmpu"), "Win 5 more levels");
    EXPECT_TRUE(Sunk(0));
    EXPECT_FALSE(Sunk(1));
    EXPECT_FALSE(Shown(UIId::LavaActivity, "main_rect/bg_close_go")) << "no tap to continue while looking";
    const std::vector<LavaPlayer*> shown = ShownPortraits();
    ASSERT_EQ(shown.size(), 12u);
    for (int j = 0; j < 12; ++j)
        EXPECT_TRUE(Near(WorldOf(shown[static_cast<std::size_t>(j)]), PointOf(1, "stand_pos/stand_" + std::to_string(j))));
    app.Step();
    EXPECT_EQ(PlayerData::LavaStageBefore, 2) << "the look ends with the shown stage caught up";

    // Feedback is counted as a difference, so earlier presses do not matter and one press has to
    // give exactly one.
    const int clicks = feedbacks;
    Tap(UIId::LavaActivity, "main_rect/info_rect/tittle/info_btn");
    EXPECT_EQ(feedbacks - clicks, 1);
    EXPECT_TRUE(IsOpen(UIId::LavaIntro));
}

TEST_F(LavaMapTest, TheCountdownIsWrittenAtMostOnceASecond) {
    AtStage(0, 0);
    app.Clock().SetUtcNow(engine::DateTime::UtcNow() + engine::TimeSpan::FromHours(2));
    ASSERT_NE(OpenMap(LavaMapMode::Normal), nullptr);
    const std::string path = "main_rect/info_rect/info_normal_rect/time_left/time_left_tmpu";
    // Both sides are worked out at the same clock reading, with no frame between them, so the
    // texts can be compared exactly.
    EXPECT_EQ(Label(UIId::LavaActivity, path),
              game::GameUtil::CountdownText(static_cast<float>(game::LavaMgr::GetInstance().GetRemainingTime().TotalSeconds())));
    // The clock runs ten seconds a frame: a write every frame would change the text every frame.
    int changes = 0;
    std::string last = Label(UIId::LavaActivity, path);
    // 192 frames are 3 s of frame time, while the clock moves on 1920 s. Writes a second apart
    // differ by 640 s, so each one shows up as a change.
    for (int frame = 0; frame < 64 * 3; ++frame) {
        app.Clock().SetUtcNow(engine::DateTime::UtcNow() + engine::TimeSpan::FromSeconds(10));
        app.Step();
        const std::string now = Label(UIId::LavaActivity, path);
        if (now != last) ++changes;
        last = now;
    }
    // About three writes fall into 3 s; one more or less is allowed for where the first and the
    // last second end.
    EXPECT_GE(changes, 2);
    EXPECT_LE(changes, 4);
}

}  // namespace
}  // namespace lavamaptest
