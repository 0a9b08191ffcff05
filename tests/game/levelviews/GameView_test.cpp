/*
 * Tests the in-level screen piece by piece: time bars, warning, clock, prop buttons, boosters
 * flying in, the slot sweep, goals and collect nodes. A test sets the scripted match answers,
 * steps frames or calls a view method, then reads the nodes and the recorded calls. Prop stock,
 * free grants, pause holds and input blocks are real shared state, so checks on them compare with
 * a baseline or set the value first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/SyntheticInput.h"
#include "game/core/GameUtil.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/GameViewMetrics.h"
#include "game/views/level/GameCollectNode.h"
#include "game/views/level/GameGoalNode.h"
#include "game/views/level/GamePropNode.h"
#include "tests/game/levelviews/GameScreenFixture.h"

namespace levelviews {
namespace {

using game::PropType;

TEST_F(GameScreenTest, TimeBarsFadeByRemainingTime) {
    game::GameScreenView* view = OpenScreen();
    ASSERT_NE(view, nullptr);
    struct Case {
        float remaining;
        float red;
        float green;
    };
    // Above 15 s both show; 15-10 the green fades; 10-5 the red alone; 5-0 the red fades.
    const Case cases[] = {{30, 1, 1}, {15, 1, 1}, {12, 1, 0.4f}, {10, 1, 0}, {8, 1, 0}, {5, 1, 0}, {3, 0.6f, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        view->RefreshTimeBars(c.remaining, 60);
        SCOPED_TRACE(c.remaining);
        EXPECT_NEAR(view->GetTimeRedPro()->Alpha(), c.red, 1e-4);
        EXPECT_NEAR(view->GetTimeGreenPro()->Alpha(), c.green, 1e-4);
        // A faded bar is only transparent; its object stays active, so it can come back when time
        // is added.
        EXPECT_TRUE(Shown(view->GetTimeRedPro()->gameObject()) && Shown(view->GetTimeGreenPro()->gameObject()));
        // The fill is the share of the whole duration, for example 30 of 60 s gives 0.5, and it is
        // independent of the fade.
        EXPECT_NEAR(view->GetTimeRedPro()->FillAmount(), c.remaining / 60, 1e-4);
    }
    // A duration of zero must not lead to a division by zero; the bar counts as full.
    view->RefreshTimeBars(0, 0);
    EXPECT_FLOAT_EQ(view->GetTimeGreenPro()->FillAmount(), 1);
}

TEST_F(GameScreenTest, WarningStartsOnlyWhenCrossingTenSecondsDownward) {
    // Set before the screen opens, so the first frame already sees less than ten seconds and there
    // is no crossing to react to.
    match.timeLeft = 9;
    game::GameScreenView* view = OpenScreen();
    app.Step(3);
    EXPECT_FALSE(view->IsWarningPlaying()) << "opened with 10 s or less: no warning";

    const struct {
        float remaining;
        bool playing;
    } steps[] = {{12, false}, {10.5f, false}, {10, true}, {6, true}, {11, false}, {9.5f, true}};
    // The steps build on each other, since the warning depends on the previous frame's time.
    // Reaching exactly 10 starts it, 11 stops it, and 9.5 can start it again because the time had
    // gone back above ten.
    for (const auto& step : steps) {
        match.timeLeft = step.remaining;
        app.Step();
        EXPECT_EQ(view->IsWarningPlaying(), step.playing) << step.remaining;
        if (!step.playing) {
            // A stopped warning must leave the hint image fully clear, not frozen in the middle of
            // a blink.
            EXPECT_FLOAT_EQ(view->GetTimeHintImg()->Alpha(), 0);
        }
    }
}

TEST_F(GameScreenTest, TimeTextRefreshesAtMostOnceASecondButAddedTimeShowsNextFrame) {
    match.timeLeft = 90;
    game::GameScreenView* view = OpenScreen();
    app.Step(2);
    EXPECT_EQ(view->GetTimeTmpu()->GetText(), "01:30");
    // Half a second after the last refresh is too early for a new text. The next 0.6 s brings the
    // total to 1.1 s, and then the text jumps to 01:28.
    match.timeLeft = 89.5f;
    app.StepSeconds(0.5);
    EXPECT_EQ(view->GetTimeTmpu()->GetText(), "01:30");
    match.timeLeft = 88;
    app.StepSeconds(0.6);
    EXPECT_EQ(view->GetTimeTmpu()->GetText(), "01:28");

    // Added time alone waits for the next regular refresh. RefreshDuration lifts that wait, and
    // the new text appears in the frame after the call.
    match.timeLeft = 118;
    app.Step();
    EXPECT_EQ(view->GetTimeTmpu()->GetText(), "01:28");
    view->RefreshDuration();
    app.Step();
    EXPECT_EQ(view->GetTimeTmpu()->GetText(), "01:58");
}

TEST_F(GameScreenTest, ClockHandTurnsWhileTheTimerRunsAndStopsWhileItIsHalted) {
    game::GameScreenView* view = OpenScreen();
    engine::RectTransform* hand = view->GetClockRotRect();
    ASSERT_NE(hand, nullptr);
    app.StepSeconds(0.5);
    const float turned = hand->RotationZ();
    // The hand may turn either way, so the smaller of the two arcs is used: a reading of 330
    // degrees counts as 30 degrees turned.
    EXPECT_GT(std::min(turned, 360 - turned), 10) << "the template gives the hand its speed";
    match.halted = true;
    // One frame lets the screen notice the halt before the resting angle is read.
    app.Step();
    const float halted = hand->RotationZ();
    app.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(hand->RotationZ(), halted);
}

TEST_F(GameScreenTest, PropButtonShowsExactlyOneOfFreeCountAndBuy) {
    game::GameScreenView* view = OpenScreen();
    game::GamePropNode* button = view->GetPropButton(PropType::Prop3);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(view->GetPropButton(PropType::PreProp1), nullptr);
    struct Case {
        int level;
        int stock;
        bool free;
        bool locked, showsFree, showsCount, showsBuy;
    };
    // The columns are level, stock and free grant, then the expected lock, free mark, count and
    // buy flag. Prop3 unlocks at level 7. There a stock of 2 shows the count, 0 shows the buy
    // flag, and a grant wins over a stock of 5. At level 6 the lock hides count and buy flag, but
    // a grant still shows its mark.
    const Case cases[] = {
        {7, 2, false, false, false, true, false}, {7, 0, false, false, false, false, true},
        {7, 5, true, false, true, false, false},  {6, 5, false, true, false, false, false},
        {6, 0, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        game::LocalStore::SetInt(game::PrefKey::CurLevel, c.level);
        // Adds the difference to reach the wanted stock from the one left by the previous case:
        // going from 2 to 0 adds -2.
        game::PlayerData::AddProp(PropType::Prop3, c.stock - game::PlayerData::GetPropCount(PropType::Prop3),
                                  game::RewardReason::None, true, true);
        // Grants persist between cases, so each case sets or removes its own.
        if (c.free) Match().AddFreeProp(PropType::Prop3);
        else Match().RemoveFreeProp(PropType::Prop3);
        button->Refresh(false);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stock " << c.stock << " free " << c.free);
        EXPECT_EQ(Shown(button->GetLockGo()), c.locked);
        EXPECT_EQ(Shown(button->GetPropImg()->gameObject()), !c.locked);
        // A locked button must not catch taps, so its image stops being a raycast target.
        EXPECT_EQ(button->GetOwnImage()->RaycastTarget(), !c.locked);
        EXPECT_EQ(Shown(button->GetFreeGo()), c.showsFree);
        EXPECT_EQ(Shown(button->GetPropCountGo()), c.showsCount);
        EXPECT_EQ(Shown(button->GetBuyFlagGo()), c.showsBuy);
    }
    // Level 20 is far above the unlock level, so the lock can only come from the true argument.
    game::LocalStore::SetInt(game::PrefKey::CurLevel, 20);
    button->Refresh(true);
    EXPECT_TRUE(Shown(button->GetLockGo())) << "forced locked";
    EXPECT_FALSE(button->GetOwnImage()->RaycastTarget());
}

TEST_F(GameScreenTest, PropClicksUseStockFreeGrantOrOpenTheShop) {
    game::GameScreenView* view = OpenScreen();
    game::LocalStore::SetInt(game::PrefKey::CurLevel, 4);
    game::GamePropNode* locked = view->GetPropButton(PropType::Prop2);
    // The grant makes the free label visible on the locked button, so both labels can be tapped.
    Match().AddFreeProp(PropType::Prop2);
    locked->Refresh(false);
    // The callback runs a frame whenever the input needs one, so presses and releases pass through
    // the real event handling.
    engine::SyntheticInput input([&] { app.Step(); });
    for (engine::RichText* label : {locked->GetUnlockLvTmpu(), locked->GetFreeTmpu()}) {
        // A tap on a hidden label would be ignored anyway and prove nothing.
        ASSERT_TRUE(label->gameObject()->ActiveInHierarchy());
        input.ClickAt(engine::RectTransform::Of(label->transform())->ScreenCenter());
    }
    EXPECT_EQ(match.clicks, 0) << "a locked button takes no tap through its labels";
    Match().RemoveFreeProp(PropType::Prop2);
    // Called directly, past the raycast check: the handlers themselves must refuse a locked prop.
    // They still play the click feedback, hence two clicks and no uses.
    view->OnProp2Click();  // Prop2 unlocks at 5
    view->OnProp4Click();  // Prop4 at 9
    EXPECT_EQ(match.clicks, 2);
    EXPECT_TRUE(match.uses.empty());
    EXPECT_FALSE(Windows().IsUIOpen(game::UIId::BuyProp));

    game::LocalStore::SetInt(game::PrefKey::CurLevel, 20);
    // Two separate refusals: first an empty tray, then three used slots with a move still running.
    // Neither may open the shop, although the stock is zero.
    match.usedSlots = 0;
    view->OnProp2Click();
    match.usedSlots = 3;
    match.movesDone = false;
    view->OnProp2Click();
    EXPECT_TRUE(match.uses.empty()) << "Prop2 needs a still, non-empty tray";

    match.movesDone = true;
    view->OnProp2Click();  // no stock, not free
    ASSERT_TRUE(Windows().IsUIOpen(game::UIId::BuyProp));
    // Refers into the recorder's list of opens, so it is read before the window is closed below.
    const engine::Args& args = Recorder(game::UIId::BuyProp)->Opens.back();
    EXPECT_EQ(args.GetEnum<PropType>(0), PropType::Prop2);
    EXPECT_EQ(args.GetInt(1), 3);
    EXPECT_EQ(args.GetInt(2), game::GameUtil::GetPropBuyPrice(PropType::Prop2));
    EXPECT_TRUE(match.uses.empty());
    Windows().CloseImmediately(game::UIId::BuyProp);

    game::PlayerData::AddProp(PropType::Prop1, 2, game::RewardReason::None, true, true);
    Match().AddFreeProp(PropType::Prop1);
    view->OnProp1Click();
    EXPECT_FALSE(Match().IsPropFree(PropType::Prop1)) << "the free grant goes first";
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), 2);
    view->OnProp1Click();
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), 1);
    match.propWorks = false;
    view->OnProp1Click();
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), 1) << "a refused prop costs nothing";
    EXPECT_EQ(match.uses, (std::vector<std::string>{"hint", "hint", "hint"}));

    match.propWorks = true;
    // Prop2 still has neither stock nor grant here, so outside the guide this click would open the
    // shop.
    Match().GuideRunning = true;
    view->OnProp2Click();
    view->OnPauseClick();
    EXPECT_EQ(match.uses.back(), "return");
    EXPECT_FALSE(Windows().IsUIOpen(game::UIId::Pause)) << "no pause during the guide";
    EXPECT_FALSE(Windows().IsUIOpen(game::UIId::BuyProp)) << "the guide's use costs nothing";
    Match().GuideRunning = false;
    view->OnPauseClick();
    EXPECT_TRUE(Windows().IsUIOpen(game::UIId::Pause));
}

TEST_F(GameScreenTest, ArrivalReleasesExactlyItsHoldsAndAddsReviveTimeOnArrival) {
    game::GameScreenView* view = OpenScreen();
    // Blocks and pauses are counted holds shared with other code, so the checks compare with these
    // starting values and not with zero.
    const int blocks = root->GetBlockCount();
    const int pauses = Match().PauseCount();

    view->PlayPrePropsArrival({{PropType::PreProp2, 15}});
    app.Step(2);
    EXPECT_EQ(root->GetBlockCount(), blocks + 1);
    EXPECT_EQ(Match().PauseCount(), pauses + 1);
    // The icon is still flying at this point, so its 15 seconds must not have been granted yet.
    app.StepSeconds(0.6);
    EXPECT_TRUE(match.preProps.empty()) << "the seconds come when the icon arrives";
    app.StepSeconds(2);
    ASSERT_EQ(match.preProps.size(), 1u);
    EXPECT_EQ(match.preProps[0].first, PropType::PreProp2);
    EXPECT_EQ(match.preProps[0].second, 15);
    EXPECT_EQ(root->GetBlockCount(), blocks);
    EXPECT_EQ(Match().PauseCount(), pauses);

    // Someone else pauses in the middle and the window closes before the end: only the
    // arrival's own holds go.
    view->ShowExecutePreProps({PropType::PreProp2, PropType::PreProp1});
    app.Step(5);
    // Adds a second pause hold on top of the arrival's own, two above the baseline. After the
    // close exactly one must remain, so the arrival may neither clear the pause outright nor leave
    // its hold behind.
    Match().SetPaused(true);
    Windows().CloseAllImmediatelyAndDestroy();
    // Longer than the animation would have needed, so a late second release would show in the
    // counts.
    app.StepSeconds(3);
    EXPECT_EQ(root->GetBlockCount(), blocks);
    EXPECT_EQ(Match().PauseCount(), pauses + 1);
}

TEST_F(GameScreenTest, SweepReturnsEachSlotOnceAndReleasesItsHolds) {
    for (int i = 0; i < 7; ++i) match.slotPoints.push_back({200.0f + 50.0f * i, 300});
    game::GameScreenView* view = OpenScreen();
    const int blocks = root->GetBlockCount();
    view->PlaySweepSlots();
    app.Step(3);
    // The sweep holds two input blocks, one pause and the picker's pause flag at once; the checks
    // below require all of them to be released.
    EXPECT_EQ(root->GetBlockCount(), blocks + 2);
    EXPECT_EQ(Match().PauseCount(), 1);
    EXPECT_TRUE(game::EntityPicker::GetInstance().Paused);
    app.StepSeconds(1.2);
    EXPECT_EQ(match.returnedSlots, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(root->GetBlockCount(), blocks);
    EXPECT_EQ(Match().PauseCount(), 0);
    EXPECT_FALSE(game::EntityPicker::GetInstance().Paused);
}

TEST_F(GameScreenTest, GoalsKeepListSlotsAndWaitForARemoveBeforeSliding) {
    game::GameScreenView* view = OpenScreen();
    // Four entries give three nodes, since the empty name gets none. While appearing, a node
    // stands at its list index: the cup is node 1 but stands at position 2.
    view->BuildGoals({{"family_apple_red", 3}, {"", 0}, {"family_cup_blue", 0}, {"family_donut_pink", 6}});
    ASSERT_EQ(view->GoalNodes().size(), 3u);
    EXPECT_TRUE(view->IsGoalsAppearing);
    auto x = [](game::GameGoalNode* n) { return n->GetRoot()->AnchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(view->GoalNodes()[1]), view->GetGoalPos(2).x) << "an empty entry keeps its slot";
    // An entry that starts with nothing left to collect shows its complete mark in place of a
    // count.
    EXPECT_TRUE(Shown(view->GoalNodes()[1]->GetCompleteGo()));
    EXPECT_FALSE(Shown(view->GoalNodes()[1]->GetCountTmpu()->gameObject()));
    app.StepSeconds(1.5);
    EXPECT_FALSE(view->IsGoalsAppearing);
    EXPECT_TRUE(view->AreGoalNodesIdle());
    game::GameGoalNode* pink = view->GoalNodes()[2];
    // With the gap of the empty entry closed, the donut moves from position 3 to 2.
    EXPECT_NEAR(x(pink), view->GetGoalPos(2).x, 0.1) << "the row closes up in play";

    view->RemoveGoal("family_apple_red");
    app.StepSeconds(0.3);
    // The cup starts leaving while the apple's removal is still under way, and the unknown name
    // must be ignored. The donut comes after a node that is being removed, so it has to wait.
    view->RemoveGoal("family_cup_blue");
    view->RemoveGoal("no_such_goal");
    app.StepSeconds(0.5);
    EXPECT_NEAR(x(pink), view->GetGoalPos(2).x, 0.1) << "nothing after a removing node moves";
    EXPECT_FALSE(view->AreGoalNodesIdle());
    app.StepSeconds(2);
    ASSERT_EQ(view->GoalNodes().size(), 1u);
    // With both removals over, the donut slides from position 2 to 0 in one go.
    EXPECT_NEAR(x(pink), view->GetGoalPos(0).x, 0.1);
    EXPECT_TRUE(view->AreGoalNodesIdle());

    view->RefreshGoal("family_donut_pink", 0, true);
    EXPECT_EQ(pink->Count(), 0);
    EXPECT_TRUE(Shown(pink->GetCompleteGo()));
}

TEST_F(GameScreenTest, GoalCardShowsFrontOrBackByFlipAngle) {
    game::GameScreenView* view = OpenScreen();
    view->BuildGoals({{"family_apple_red", 3}});
    game::GameGoalNode* node = view->GetFirstGoalNode();
    ASSERT_NE(node, nullptr);
    const struct {
        float angle;
        bool front;
    } cases[] = {{0, true}, {89, true}, {90, false}, {180, false}, {269, false}, {270, true}, {450, false}, {-10, false}};
    for (const auto& c : cases) {
        node->SetFlipAngle(c.angle);
        EXPECT_EQ(Shown(node->GetFrontGo()), c.front) << c.angle;
        EXPECT_EQ(Shown(node->GetBackGo()), !c.front) << c.angle;
    }
}

TEST_F(GameScreenTest, MetricsReadTheOpenScreensBars) {
    // No screen is open yet, and the height is then reported as 0.
    EXPECT_FLOAT_EQ(game::GameViewMetrics::GetInstance().GetTopBarHeight(), 0);
    game::GameScreenView* view = OpenScreen();
    const float top = view->GetTopRect()->Size().y;
    // The top bar is more than the goals row, so reading the goals rect by mistake would fail the
    // next check.
    EXPECT_GT(top, view->GetGoalsRect()->Size().y);
    EXPECT_FLOAT_EQ(game::GameViewMetrics::GetInstance().GetTopBarHeight(), top);
    EXPECT_FLOAT_EQ(game::GameViewMetrics::GetInstance().GetBottomBarHeight(), view->GetBottomRect()->Size().y);
}

TEST_F(GameScreenTest, CollectNodesFollowTheCollectList) {
    game::GameScreenView* view = OpenScreen();
    match.collected = {{"family_apple_red", 2}, {"family_cup_blue", 5}};
    view->RefreshCollectNodes();
    ASSERT_EQ(view->CollectNodes().size(), 2u);
    EXPECT_EQ(view->CollectNodes()[1]->GetCountTmpu()->GetText(), "x5");
    match.collected.resize(1);
    view->RefreshCollectNodes();
    // The surplus node is hidden and kept for reuse, so the node count does not tell how many
    // entries are shown.
    EXPECT_EQ(view->CollectNodes().size(), 2u);
    EXPECT_TRUE(Shown(view->CollectNodes()[0]->gameObject()));
    EXPECT_FALSE(Shown(view->CollectNodes()[1]->gameObject()));
}

}  // namespace
}  // namespace levelviews
