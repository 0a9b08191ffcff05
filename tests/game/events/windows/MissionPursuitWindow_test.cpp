// The mission pursuit's window: the page it opens on, its rows and lights, the claim road by taps
// (lock hint, bubble, claim with its flying icon, the stage's box and awards, the final prize) and
// the close request with the quit question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/ActionWrapper.h"
#include "game/data/PlayerData.h"
#include "game/views/home/CommonShowBoxAwardsWindowView.h"
#include "tests/game/events/windows/MissionPursuitFixture.h"
#include "tests/testkit/ShownCountdown.h"

namespace pursuittest {
namespace {


// Drives the mission pursuit window from the outside: an event is handed to the manager, the
// window is opened, and from there taps and stepped frames move it on. Results are read from two
// sides, the window's nodes and the state behind them (Pursuit(), the stored settings, the coins),
// because a claim is booked at the tap while its pictures follow over the next second or so. The
// event has to be in place before the window opens, since the opening picks the page from it.
// Timed checks depend on the frame clock, so the moments named in them are counted from the tap or
// from the opening.
TEST_F(MissionPursuitTest, OpensOnTheFirstIncompleteStageAndClearsTheHint) {
    struct Case {
        int claimedStages;
        int page;
        bool finalClaim;
    };
    // The page equals the number of claimed stages while one is still open: 0 gives page 0, 1
    // gives page 1. With 4 of 4 claimed there is no page 4, so the last page, 3, is shown together
    // with the final claim.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{4, 3, true}}) {
        SCOPED_TRACE(c.claimedStages);
        UseEvent(Event(c.claimedStages));
        // Set again for each case, because the opening clears it; without this the later cases
        // would find it false already and prove nothing.
        game::LocalStore::SetBool(game::PrefKey::MissionPersuitHint, true);
        const int hintsBefore = *hints;
        auto* window = OpenWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->SelectedPage(), c.page);
        EXPECT_FALSE(game::LocalStore::GetBool(game::PrefKey::MissionPersuitHint));
        EXPECT_EQ(*hints, hintsBefore + 1);
        EXPECT_EQ(Active(window->GetClaimFinalRect()), c.finalClaim);
        EXPECT_EQ(W("main_rect/bg/tittle_tmpu"), "Mission Pursuit");
        EXPECT_EQ(W("top_rect/top_bg/box_final_rect/box_final_desc_bg/box_final_desc_tmpu"), "Complete all stages");
        // Boxes are opened by stage and not by page: with one stage claimed box 0 is open and
        // boxes 1 to 3 are shut.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(window->GetBox(s)->IsOpened(), s < c.claimedStages) << s;
        // The page buttons: one per stage, the selected one in its own material.
        const std::string page = game::MissionPursuitPageNode::SelectedMaterial;
        // The material is named inside the label's own text, so the text is searched for it and
        // not compared whole. Pages count from 0 and labels from 1: page 3 reads "Stage 4".
        EXPECT_NE(window->GetPageNode(c.page)->GetPageTmpu()->GetText().find(page), std::string::npos);
        EXPECT_NE(window->GetPageNode(c.page)->GetPageTmpu()->GetText().find("Stage " + std::to_string(c.page + 1)),
                  std::string::npos);
        // Closes without waiting for an animation, then runs one frame, so that the next case
        // starts from a real opening.
        Windows().CloseImmediately(UIId::MissionPursuit);
        app.Step();
    }
}

TEST_F(MissionPursuitTest, RowsShowTheirProgressAndOnlyALongListScrolls) {
    // One claimed stage gives three kinds of page at once: stage 0 claimed with four rows, stage 1
    // in progress with six, stage 2 locked with one.
    UseEvent(Event(1));
    auto* window = OpenWindow();
    ASSERT_EQ(window->SelectedPage(), 1);
    std::vector<game::MissionPursuitTaskNode*> rows = window->ShownRows();
    ASSERT_EQ(rows.size(), 6u);
    // Win 7 of 5: full bar, "7/5", the claim group.
    EXPECT_EQ(rows[0]->GetTaskProTmpu()->GetText(), "7/5");
    // The bar stops at full although 7 / 5 is 1.4, while the text keeps the uncapped count.
    EXPECT_FLOAT_EQ(rows[0]->GetTaskPro()->FillAmount(), 1.0f);
    EXPECT_TRUE(Active(rows[0]->GetClaimRect()));
    EXPECT_FALSE(Active(rows[0]->GetNormalRect()));
    EXPECT_EQ(rows[0]->GetClaimTmpu()->GetText(), "Claim");
    EXPECT_EQ(rows[0]->GetClaimDescTmpu()->GetText(), "Win 5 levels");
    // Nothing collected towards the cups: the in-progress group.
    EXPECT_EQ(rows[1]->GetTaskProTmpu()->GetText(), "0/20");
    EXPECT_TRUE(Active(rows[1]->GetNormalRect()));
    EXPECT_TRUE(Active(rows[1]->GetAwardImg()));
    // Stage 0's rows are all claimed.
    for (game::MissionPursuitTaskNode* row : rows) EXPECT_FALSE(Active(row->GetLockGo()));

    engine::RectTransform* content = window->GetTasksContentRect();
    // Drags 300 upwards from the middle of the list, then runs 30 frames so that the position is
    // read after the movement has had time to play out.
    auto dragList = [&] {
        const engine::Vector2 middle = engine::RectTransform::Of(window->GetTasksSr()->transform())->ScreenCenter();
        Input().Drag(middle, middle + engine::Vector2{0, 300}, 12);  // the finger moves up
        app.Step(30);
    };
    const float before = content->AnchoredPosition().y;
    dragList();
    // The content's y grows as the list moves up. The margin of 20 keeps a slight shift from
    // passing as scrolling.
    EXPECT_GT(content->AnchoredPosition().y, before + 20) << "six tasks scroll";

    TapPage(0);
    // The rows have to be fetched again after a page change: the page before had six, this one has
    // four.
    rows = window->ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    for (game::MissionPursuitTaskNode* row : rows) {
        EXPECT_TRUE(Active(row->GetClaimedRect()));
        EXPECT_TRUE(Active(row->GetClaimedGo()));
        EXPECT_FALSE(Active(row->GetAwardImg()));
    }
    // Measured after the page change, since the drag on the six-row page had moved the same
    // content rect.
    const float top = content->AnchoredPosition().y;
    dragList();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, top) << "four tasks stand still";

    TapPage(2);  // stage 2 is locked while stage 1 is incomplete
    rows = window->ShownRows();
    ASSERT_EQ(rows.size(), 1u);
    // A locked row shows the lock in place of both the claimed mark and the award, so the three
    // pictures exclude each other here.
    EXPECT_TRUE(Active(rows[0]->GetLockGo()));
    EXPECT_FALSE(Active(rows[0]->GetClaimedGo()));
    EXPECT_FALSE(Active(rows[0]->GetAwardImg()));
}

TEST_F(MissionPursuitTest, OneLightStepsEverySecondWithTheCountdown) {
    UseEvent(Event());
    auto* window = OpenWindow();
    const std::string shown = W("main_rect/time_left/time_left_tmpu");
    EXPECT_FALSE(shown.empty()) << "the time left shows at once";
    // The starting light is read and not assumed; what follows is checked relative to it.
    const int first = window->LitLight();
    std::vector<int> lit;
    for (int second = 0; second < 5; ++second) {
        // Slightly more than a second, so that each step passes one tick. Five of them add up to
        // 5.1 s, too little for a sixth tick to slip in.
        app.StepSeconds(1.02);
        lit.push_back(window->LitLight());
    }
    // The light wraps round after the fourth: starting from 0 the list is 1, 2, 3, 0, 1.
    EXPECT_EQ(lit, (std::vector<int>{(first + 1) % 4, (first + 2) % 4, (first + 3) % 4, first, (first + 1) % 4}));
    const int on = window->LitLight();
    for (int i = 0; i < 4; ++i) {
        const std::string path = "top_rect/top_bg/box_final_rect/light_" + std::to_string(i + 1) + "_img";
        // The sprite pairs are indexed from 0 while the light nodes are named from 1, so pair 0
        // belongs to light_1_img. One light carries its OnSp and the other three their OffSp.
        const game::LightSpPair& pair = window->LightSprites.at(static_cast<std::size_t>(i));
        EXPECT_EQ(Node(UIId::MissionPursuit, path)->GetComponent<engine::Image>()->SpriteName(),
                  i == on ? pair.OnSp : pair.OffSp)
            << i;
    }
    EXPECT_TRUE(testkit::ShowsCountdown(W("main_rect/time_left/time_left_tmpu"), Pursuit().GetRemainingTime().TotalSeconds()));
}

TEST_F(MissionPursuitTest, ALockedStagesTaskOnlyHintsEvenWhenReached) {
    UseEvent(Event());
    auto* window = OpenWindow();
    TapPage(3);  // Win 7 of 7 reached, but stage 3 is locked
    ASSERT_EQ(window->SelectedPage(), 3);
    TapRow(0);
    // The count is asserted before pops[0] is read; an empty list would otherwise be indexed out
    // of range.
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].Content, "MissionPursuitStageLockHint");
    // The hint carries a text key and not the finished sentence, which is why the translate flag
    // has to be set with it.
    EXPECT_TRUE(pops[0].Translate);
    EXPECT_EQ(pops[0].PosTrans.Get(), window->ShownRows()[0]->GetRoot());
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    // The lock is decided before the progress: 7 of 7 would be enough for a claim in an open
    // stage, yet here the task stays unclaimed and no claim starts.
    EXPECT_FALSE(Pursuit().GetStageTasks(3)[0].Claimed);
    EXPECT_FALSE(window->IsClaimRunning());
}

TEST_F(MissionPursuitTest, ATaskBelowItsTargetShowsItsBubble) {
    UseEvent(Event());
    auto* window = OpenWindow();
    // A tap on an unclaimed row has three outcomes: a locked stage gives the hint, a task below
    // its target gives the bubble, and a reached one is claimed. With 1 of 5 this is the second,
    // so neither a hint nor a claim may appear.
    TapRow(2);  // WinStreak 1 of 5
    EXPECT_TRUE(IsOpen(UIId::ShowBubble));
    EXPECT_EQ(Label(UIId::ShowBubble, "pos_rect/bubble_tmpu"), "Win 5 levels in a row without losing!");
    EXPECT_TRUE(pops.empty());
    EXPECT_FALSE(Pursuit().GetStageTasks(0)[2].Claimed);
    EXPECT_FALSE(window->IsClaimRunning());
}

TEST_F(MissionPursuitTest, AReachedTaskIsClaimedAndItsIconFliesIntoTheBoxsBar) {
    UseEvent(Event());
    auto* window = OpenWindow();
    game::MissionPursuitTaskNode* row = window->ShownRows()[0];
    const int feedbackBefore = feedbacks;
    Input().ClickAt(row->GetRoot()->ScreenCenter());  // Win 7 of 3; claimed as the finger lifts
    // Zero is set one frame back, so the frame that handled the click counts as the first of the
    // flight.
    const double start = engine::Time::UnscaledTime() - app.FrameSeconds();
    // Steps to a moment counted from the start and not by a length of time, so the overshoot of
    // one sample, less than a frame, is not added to the next.
    auto stepTo = [&](double at) {
        while (engine::Time::UnscaledTime() - start < at) app.Step();
    };
    EXPECT_EQ(feedbacks, feedbackBefore + 1);
    EXPECT_TRUE(Pursuit().GetStageTasks(0)[0].Claimed) << "claimed before anything flies";
    EXPECT_TRUE(Active(row->GetClaimedRect()));
    EXPECT_TRUE(row->EffectShown());
    ASSERT_TRUE(window->IsClaimRunning());
    engine::RectTransform* layer = window->GetShowRect();
    ASSERT_GT(layer->ChildCount(), 0);
    // The icon just launched is the last child of the layer. The pointer is kept, because the same
    // object is looked at again after it has landed.
    engine::Transform* fly = layer->GetChild(layer->ChildCount() - 1);
    // The scale's turning points: 1.1 at 0.15 s, 0.95 at 0.3 s, 1 from 0.35 s, 1.35 at 0.95 s.
    struct Sample {
        double at;
        float scale;
    };
    // The third sample lies at 0.4 s, where the scale already rests at 1, and the last at 0.93 s,
    // just short of the peak at 0.95 s. The tolerance of 0.03 takes up the part of a frame by
    // which a sample comes late.
    for (const Sample s : {Sample{0.15, 1.1f}, Sample{0.3, 0.95f}, Sample{0.4, 1.0f}, Sample{0.93, 1.35f}}) {
        stepTo(s.at);
        EXPECT_NEAR(fly->LocalScale().x, s.scale, 0.03f) << s.at;
    }
    // Nothing else in stage 0 is claimed yet, so this first claim belongs to segment 0, the left
    // end of the bar.
    engine::RectTransform* segment = window->GetBox(0)->GetSegmentRect(0);
    const std::string emptySprite = window->GetBox(0)->GetSegmentRect(0)->Find("node_img")->gameObject()->GetComponent<engine::Image>()->SpriteName();
    EXPECT_EQ(emptySprite, window->BoxProLeft) << "the segment fills only when the icon arrives";
    stepTo(1.23);
    EXPECT_FALSE(fly->gameObject()->ActiveSelf()) << "back in its pool";
    // Switching an object off leaves its transform as it was, so the landing point can still be
    // read from the hidden icon.
    const engine::Vector2 landed = engine::RectTransform::Of(fly)->ScreenCenter();
    const engine::Vector2 bar = segment->ScreenCenter();
    EXPECT_NEAR(landed.x, bar.x, 1.0f) << "it landed on the box's first segment";
    EXPECT_NEAR(landed.y, bar.y, 1.0f);
    // The same image that held BoxProLeft during the flight now has the filled left end from box
    // 0's own sprite set.
    EXPECT_EQ(segment->Find("node_img")->gameObject()->GetComponent<engine::Image>()->SpriteName(),
              window->BoxSprites[0].ProLeftSp);
    EXPECT_TRUE(SettleClaims());
    EXPECT_EQ(window->SelectedPage(), 0) << "the stage is not complete";
    int total = 0;
    // The return value is the number of claimed tasks; total is filled by the call and not checked
    // here.
    EXPECT_EQ(Pursuit().GetStageProgress(0, total), 1);
}

TEST_F(MissionPursuitTest, TheClaimThatCompletesAStageOpensItsBoxFliesItsAwardsAndMovesOn) {
    auto data = Event();
    // Tasks 1 to 3 are claimed beforehand, which leaves task 0, already reached, as the one whose
    // claim completes the stage.
    for (int i = 1; i < 4; ++i) data.Stages[0].Tasks[static_cast<std::size_t>(i)].Claimed = true;
    UseEvent(data);
    auto* window = OpenWindow();
    // The payment is checked as a difference, so the test does not depend on the coins the player
    // starts with.
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    TapRow(0);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 100) << "the stage paid before the flight";
    EXPECT_FALSE(window->GetBox(0)->IsOpened());
    // By 1.22 s the task's icon has arrived. The box opens with that arrival and not with the tap,
    // which is why it was still shut above although the coins were booked.
    app.StepSeconds(1.22);
    EXPECT_TRUE(window->GetBox(0)->IsOpened());
    // Two award icons: even ones 40 left of the anchor, odd ones 40 right, 0.2 s apart.
    std::vector<engine::Transform*> awards;
    engine::RectTransform* layer = window->GetShowRect();
    // The layer is shared with the flying task icon, so the awards are picked out by their
    // component and not by their position among the children.
    for (int i = 0; i < layer->ChildCount(); ++i)
        if (layer->GetChild(i)->gameObject()->GetComponent<game::MissionPursuitStageAward>()) awards.push_back(layer->GetChild(i));
    ASSERT_EQ(awards.size(), 2u);
    const float dx = engine::RectTransform::Of(awards[1])->AnchoredPosition().x - engine::RectTransform::Of(awards[0])->AnchoredPosition().x;
    // Award 0 stands at -40 and award 1 at +40, which makes 80 between them.
    EXPECT_NEAR(dx, 80, 0.5f);
    const float anchor = window->GetBox(0)->GetPopAwardsPosRect()->ScreenCenter().x;
    EXPECT_NEAR(engine::RectTransform::Of(awards[0])->ScreenCenter().x, anchor - 40, 1.0f) << "out of the box's anchor";
    // Both icons grow from small. The first is past 0.2 by now, while the second, with its later
    // start, is still below it.
    EXPECT_GT(awards[0]->LocalScale().x, 0.2f);
    EXPECT_LT(awards[1]->LocalScale().x, 0.2f) << "the second starts 0.2 s later";
    EXPECT_EQ(window->SelectedPage(), 0);
    // Together with the step above this is 1.57 s after the tap, past the pause of 0.3 s that lies
    // between the box opening and the page change.
    app.StepSeconds(0.35);
    EXPECT_EQ(window->SelectedPage(), 1) << "0.3 s after the box opened, the next incomplete stage";
    EXPECT_TRUE(SettleClaims());
    EXPECT_EQ(window->ShownRows().size(), 6u);
}

TEST_F(MissionPursuitTest, AWindowClosedMidClaimOpensAgainWithNothingLeftFlying) {
    auto data = Event();
    for (int i = 1; i < 4; ++i) data.Stages[0].Tasks[static_cast<std::size_t>(i)].Claimed = true;
    UseEvent(data);
    auto* window = OpenWindow();
    TapRow(0);  // completes stage 0
    // Inside the flight, which takes about 1.2 s: the claim is booked, but neither the box nor the
    // page has followed yet.
    app.StepSeconds(0.6);
    engine::RectTransform* layer = window->GetShowRect();
    // Counts the switched-on children, since an icon that went back to its pool is switched off
    // and can still hang in the layer.
    auto flying = [&] {
        int shown = 0;
        for (int i = 0; i < layer->ChildCount(); ++i) shown += layer->GetChild(i)->gameObject()->ActiveSelf() ? 1 : 0;
        return shown;
    };
    ASSERT_EQ(flying(), 1) << "the stage's icon is on its way";
    Tap(UIId::MissionPursuit, "top_func_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::MissionPursuit));
    // The pointers to the window and its layer are used on after this call, so the test relies on
    // the view outliving its closing.
    OpenWindow();
    EXPECT_EQ(flying(), 0);
    EXPECT_FALSE(window->IsClaimRunning());
    EXPECT_TRUE(window->GetBox(0)->IsOpened()) << "read from the manager";
    EXPECT_EQ(window->SelectedPage(), 1);
    // Longer than what was left of the flight, the box and the page change together, so a leftover
    // step of the old claim would have come to light by now.
    app.StepSeconds(2);
    EXPECT_EQ(flying(), 0) << "the old claim shows nothing more";
    EXPECT_EQ(window->SelectedPage(), 1);
    // The rows are back at full size too; a scale left halfway by the interrupted claim would show
    // here.
    for (game::MissionPursuitTaskNode* row : window->ShownRows()) EXPECT_FLOAT_EQ(ScaleOf(row->GetMainRect()), 1.0f);
}

TEST_F(MissionPursuitTest, TheLastStagesClaimShowsTheFinalClaimWhoseTapPaysClosesTheEventAndTheWindow) {
    auto data = Event(3);
    // Stages 0 to 2 are claimed. In stage 3 both the task and the stage itself are put back to
    // unclaimed, so that one tap on row 0 completes the last stage.
    data.Stages[3].Tasks[0].Claimed = false;
    data.Stages[3].Calimed = false;
    UseEvent(data);
    auto* window = OpenWindow();
    ASSERT_EQ(window->SelectedPage(), 3);
    // Still hidden, because a stage is missing; it has to appear through the claim below and not
    // with the opening.
    EXPECT_FALSE(Active(window->GetClaimFinalRect()));
    TapRow(0);
    EXPECT_TRUE(SettleClaims());
    EXPECT_EQ(window->SelectedPage(), 3) << "after the last stage the page stays";
    ASSERT_TRUE(Active(window->GetClaimFinalRect()));
    // One tap does three things: it marks the prize as claimed, ends the event and opens the award
    // window, while the pursuit window goes away by itself.
    Tap(window->GetClaimFinalBtn()->gameObject());
    EXPECT_TRUE(Pursuit().IsFinalClaimed());
    EXPECT_FALSE(Pursuit().IsActive()) << "the claimed prize closes the event";
    ASSERT_TRUE(IsOpen(UIId::CommonShowBoxAwards));
    auto* awards = Windows().GetView<game::CommonShowBoxAwardsWindowView>(UIId::CommonShowBoxAwards);
    ASSERT_NE(awards, nullptr);
    // Compared as a whole list, so an extra, missing or reordered award fails as well.
    EXPECT_EQ(awards->Awards(), (std::vector<PropConfig>{{PropType::Coin, 1000}, {PropType::Prop4, 3}}));
    EXPECT_TRUE(StepUntilClosed(UIId::MissionPursuit));
}

TEST_F(MissionPursuitTest, TheCloseRequestAsksOnlyWhenAnEndedEventStillHasSomethingToClaim) {
    struct Case {
        const char* name;
        bool ended;
        bool claimable;
        bool asks;
    };
    // The question needs both conditions: a running event closes without it even with a claim
    // waiting, and an ended one closes without it when nothing is left.
    for (const Case c : {Case{"running", false, true, false}, Case{"ended, claimable", true, true, true},
                         Case{"ended, nothing to claim", true, false, false}}) {
        SCOPED_TRACE(c.name);
        auto data = Event();
        // Without records no task has any progress, so none reaches its target and nothing can be
        // claimed.
        if (!c.claimable) data.TaskRecords = {};
        UseEvent(data, c.ended);
        OpenWindow();
        Tap(UIId::MissionPursuit, "top_func_rect/close_btn");
        EXPECT_EQ(IsOpen(UIId::MissionPursuitQuit), c.asks);
        if (c.asks) {
            // The buttons are tapped after the question has stopped being busy with its opening.
            ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::MissionPursuitQuit)->IsBusy; }, 2));
            Tap(UIId::MissionPursuitQuit, "main_rect/stay_btn");
            EXPECT_TRUE(StepUntilClosed(UIId::MissionPursuitQuit));
            EXPECT_TRUE(IsOpen(UIId::MissionPursuit)) << "staying keeps the window";
            // Staying must not end the event either, or the claims would be lost although the
            // player kept them.
            EXPECT_TRUE(Pursuit().IsActive());
            PressBack();  // the back key makes the same request and keeps the window
            EXPECT_TRUE(IsOpen(UIId::MissionPursuit));
            ASSERT_TRUE(IsOpen(UIId::MissionPursuitQuit));
            ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::MissionPursuitQuit)->IsBusy; }, 2));
            Tap(UIId::MissionPursuitQuit, "main_rect/quit_btn");
            EXPECT_FALSE(Pursuit().IsActive()) << "leaving forfeits the claims and closes the event";
        }
        EXPECT_TRUE(StepUntilClosed(UIId::MissionPursuit));
        // A running event lives on after its window closes. An ended one is closed in both cases,
        // by the quit button or, with nothing to claim, by the close request alone.
        EXPECT_EQ(Pursuit().IsActive(), !c.ended);
        // Not expected to succeed: two of the cases never opened the question. It lets a closing
        // one finish before the next case.
        StepUntilClosed(UIId::MissionPursuitQuit);
    }
}

TEST_F(MissionPursuitTest, WithTheIntroFlagTheRowsScaleInOneAfterAnotherThenTheFinalAwardBubbleShows) {
    UseEvent(Event());
    const double start = engine::Time::UnscaledTime();
    // Opened directly, since the intro flag travels in the opening arguments. The clock was read
    // just before, so the times below count from this call.
    ASSERT_TRUE(Windows().Open(UIId::MissionPursuit, {true}));
    auto stepTo = [&](double at) {
        while (engine::Time::UnscaledTime() - start < at) app.Step();
    };
    auto* window = Window();
    ASSERT_NE(window, nullptr);
    std::vector<game::MissionPursuitTaskNode*> rows = window->ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    // Row i starts at i x 0.05 s and takes 0.2 s.
    stepTo(0.12);
    // At 0.12 s row 0 is 60 percent through its 0.2 s, while row 3 starts at 3 x 0.05 = 0.15 s and
    // is still exactly 0.
    EXPECT_GT(ScaleOf(rows[0]->GetMainRect()), 0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(rows[3]->GetMainRect()), 0.0f);
    EXPECT_FALSE(IsOpen(UIId::ShowBubble));
    // The last row ends at 0.15 + 0.2 = 0.35 s, so all four are at full size here.
    stepTo(0.38);
    for (game::MissionPursuitTaskNode* row : rows) EXPECT_FLOAT_EQ(ScaleOf(row->GetMainRect()), 1.0f);
    app.Step(2);
    EXPECT_TRUE(IsOpen(UIId::ShowBubble)) << "the final award bubble";
}

TEST_F(MissionPursuitTest, ARowOfAStageThatVanishedRefreshesFromTheManagerWithoutClaiming) {
    UseEvent(Event(1));
    auto* window = OpenWindow();
    ASSERT_EQ(window->ShownRows().size(), 6u);
    // A new event was built meanwhile: one stage of one task.
    MissionPursuitMgr::ActivityData fresh;
    fresh.AddStage(MissionPursuitMgr::StageData{}.AddTask(K::WatchVideo, 1).SetAwards({{PropType::Coin, 5}}));
    // The new task is reached, 3 of 1, so a claim made through the old row would succeed and be
    // noticed.
    fresh.TaskRecords = {{K::WatchVideo, 3}};
    UseEvent(fresh);
    // The tapped row still stands for task 1 of stage 1, and the new event has neither. The window
    // has to fall back on the manager's data and must not claim by the old indices.
    TapRow(1);
    EXPECT_EQ(window->SelectedPage(), 0);
    ASSERT_EQ(window->ShownRows().size(), 1u);
    EXPECT_EQ(window->ShownRows()[0]->GetTask().Type, K::WatchVideo);
    EXPECT_FALSE(Pursuit().GetStageTasks(0)[0].Claimed) << "no stale claim";
    EXPECT_FALSE(window->IsClaimRunning());
}

// ---- the quit question ----

TEST_F(MissionPursuitTest, OnlyTheQuitButtonAnswersLeaveAndWithoutACallbackTheWindowJustCloses) {
    struct Case {
        const char* way;
        bool leave;
        int feedback;
    };
    for (bool withCallback : {true, false}) {
        // The background is the one way out without click feedback. Like the stay and close
        // buttons it answers false, so leaving takes a deliberate tap on the quit button.
        for (const Case c : {Case{"main_rect/quit_btn", true, 1}, Case{"main_rect/stay_btn", false, 1},
                             Case{"main_rect/close_btn", false, 1}, Case{"bg_close_go", false, 0}}) {
            SCOPED_TRACE(std::string(c.way) + (withCallback ? " with callback" : " without"));
            // The callback holds a reference to this list, so the window is closed at the end of
            // the same pass, while the list still exists.
            std::vector<bool> answers;
            engine::Args args;
            if (withCallback)
                args = {engine::Value::Payload(std::make_shared<const game::ActionWrapper<bool>>(
                    [&answers](bool leave) { answers.push_back(leave); }))};
            ASSERT_TRUE(Windows().Open(UIId::MissionPursuitQuit, args));
            ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::MissionPursuitQuit)->IsBusy; }, 2));
            EXPECT_EQ(Label(UIId::MissionPursuitQuit, "main_rect/desc_rect/desc_tmpu"), "Leave and lose your rewards?");
            EXPECT_EQ(Label(UIId::MissionPursuitQuit, "main_rect/quit_btn/quit_tmpu"), "Leave");
            const int before = feedbacks;
            // Tapped in a corner, because the middle of the background lies under the question's
            // panel.
            if (std::string(c.way) == "bg_close_go") TapAt({10, 10});
            else Tap(UIId::MissionPursuitQuit, c.way);
            EXPECT_EQ(feedbacks - before, c.feedback);
            // The whole list is compared: with a callback exactly one answer, so a second call
            // fails as much as a missing one.
            EXPECT_EQ(answers, withCallback ? std::vector<bool>{c.leave} : std::vector<bool>{});
            EXPECT_TRUE(StepUntilClosed(UIId::MissionPursuitQuit));
        }
    }
}

TEST_F(MissionPursuitTest, AStageWithoutTasksSaysSoAndTasksTakeTheTextAway) {
    UseTexts({{"MissionPursuitTasksEmpty", "No missions right now."}});
    const std::string empty = "main_rect/bg/tasks_sr/tasks_empty_tmpu";
    // No event stored: the manager has no tasks for any stage.
    MissionPursuitMgr::Install(std::make_unique<MissionPursuitMgr>());
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(Shown(UIId::MissionPursuit, empty));
    EXPECT_EQ(W(empty), "No missions right now.");
    // Closed so that the next opening builds its list from the new event.
    Windows().CloseImmediately(UIId::MissionPursuit);

    UseEvent(Event());
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_FALSE(Shown(UIId::MissionPursuit, empty)) << "a stage with tasks lists them";
}

}  // namespace
}  // namespace pursuittest
