// Goals, the level and freeze timers, the two losses and what the revive windows ask of the
// match manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// Plays small levels through the real match manager and checks its state against what the
// recording host and three game events report. A test begins with StartLevel, which returns once
// the heap is at rest and the match is in Play, then mixes direct calls on Mgr() with stepped
// frames. Direct calls show what changes at once; the frames let timers, flights and routines move
// on. The levels come from SevenKinds, so tapping one of each kind fills the tray without a merge.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCherry = "family_cherry_red";
const std::vector<std::string> kSevenKinds{kApple, kCherry, "family_cup_blue", "family_block_blue",
                                           "family_donut_pink", "family_banana_yellow", "family_carrot_orange"};

class MatchGoalsTest : public MatchPlayTest {
protected:
    // This body runs after the base fixtures have reset the singletons and entered the game scene,
    // so events raised by that setup are not recorded. `this` is the key under which the
    // destructor removes the handlers again.
    MatchGoalsTest() {
        ZEventSystem::Regist(ZEventType::OnShowFreezeTime, this, ZeventHandler(this, [this](const engine::Args& args) {
                                 freezeShown.push_back(args.GetBool(0));
                             }));
        ZEventSystem::Regist(ZEventType::OnExcuteSweepSlot, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++sweeps; }));
        ZEventSystem::Regist(ZEventType::OnRefreshDuration, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++durationRefreshes; }));
    }
    ~MatchGoalsTest() override {
        // The handlers write into members of this object, so they have to go before those members
        // are destroyed.
        for (ZEventType type : {ZEventType::OnShowFreezeTime, ZEventType::OnExcuteSweepSlot, ZEventType::OnRefreshDuration})
            ZEventSystem::UnRegist(type, this);
    }
    // One item of each of the seven kinds, apples and cherries as the goals.
    LevelData SevenKinds(int id, int duration = 120) {
        std::vector<LevelEntityInfo> items;
        // The five kinds after the two goals get three items each, so the level holds 5 * 3 = 15
        // items plus 3 + 3 targets, 21 entities in all.
        for (size_t i = 2; i < kSevenKinds.size(); ++i) items.push_back({kSevenKinds[i], 3});
        LevelData level = MakeLevel(id, {{kApple, 3}, {kCherry, 3}}, items);
        level.Duration = duration;
        return level;
    }

    // First argument of each freeze display event in order of arrival; back() is the latest state.
    std::vector<bool> freezeShown;
    int sweeps = 0;
    int durationRefreshes = 0;
};

TEST_F(MatchGoalsTest, LastGoalWinsAtTapTimeAndAReturnRaisesItsGoal) {
    StartLevel(SevenKinds(8));
    Tap(kApple, 2);
    // Apples still to collect: 3 - 2 taps + 1 returned = 2, which the next two taps bring to 0.
    ASSERT_TRUE(Mgr().ReturnLastSlotEntity());
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 2) << "the returned apple counts again at once";
    app.StepSeconds(1.5);
    Tap(kApple, 2);
    app.StepSeconds(1.5);
    EXPECT_EQ(Mgr().GetGoalCount(kApple), 0);
    EXPECT_EQ(Mgr().State(), MatchState::Play) << "cherries are still to collect";
    EXPECT_EQ(Mgr().GetGoalCount(""), 3);
    EXPECT_EQ(Mgr().GetTotalTargetCount(), 6);
    EXPECT_EQ(Mgr().GetTotalItemCount(), 15);
    EXPECT_EQ(Mgr().CountBoardEntities(kCherry), 3);
    // Of the 21 entities the three collected apples are gone, which leaves 18.
    EXPECT_EQ(Mgr().CountBoardEntities(""), 18);

    Tap(kCherry, 3);
    EXPECT_EQ(Mgr().State(), MatchState::End) << "won before the merge animation";
    EXPECT_TRUE(Mgr().IsWin());
}

TEST_F(MatchGoalsTest, TimeUpLosesAndOnlyTicksInPlayWithoutAHold) {
    StartLevel(SevenKinds(8, 3));
    const float start = Mgr().TimeLeft();
    Mgr().SetPaused(true);
    app.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Mgr().TimeLeft(), start) << "a pause hold stops the timer";
    Mgr().SetPaused(false);
    app.StepSeconds(1.0);
    EXPECT_NEAR(Mgr().TimeLeft(), start - 1.0f, 0.05f);
    EXPECT_EQ(Opened(MatchWindow::TimeUp), 0);

    // About start - 1 seconds are left here, so stepping by start runs roughly a second past zero.
    app.StepSeconds(start);
    EXPECT_EQ(Mgr().State(), MatchState::Lose);
    EXPECT_EQ(Mgr().TimeLeft(), 0.0f);
    // The second spent on hold is not counted as used time either.
    EXPECT_NEAR(Mgr().TimeUsed, 3.0f, 0.001f) << "the whole duration, not the last frame's overshoot";
    EXPECT_EQ(Opened(MatchWindow::TimeUp), 1);
    EXPECT_TRUE(EntityPicker::GetInstance().Paused);
    app.StepSeconds(1.0);
    EXPECT_EQ(Opened(MatchWindow::TimeUp), 1) << "the timer stands in Lose";

    Mgr().ReviveAfterTimeUp(30);
    EXPECT_EQ(Mgr().State(), MatchState::Play);
    EXPECT_FALSE(EntityPicker::GetInstance().Paused);
    EXPECT_FLOAT_EQ(Mgr().TimeLeft(), 30.0f);
}

TEST_F(MatchGoalsTest, FullTrayLosesAfterTheFlightsLandAndCutsTheFreeze) {
    StartLevel(SevenKinds(8));
    ASSERT_TRUE(Mgr().UseFreezeProp());
    app.StepSeconds(1.0);
    const float timeLeft = Mgr().TimeLeft();
    EXPECT_GT(Mgr().FreezeLeft(), 0.0f);

    // No frame passes between the taps, so items are still in flight when the next step finds the
    // tray full.
    for (const std::string& kind : kSevenKinds) Tap(kind);
    app.Step();
    EXPECT_EQ(Mgr().State(), MatchState::Lose) << "seven kinds, nothing to merge";
    EXPECT_EQ(Mgr().FreezeLeft(), 0.0f);
    ASSERT_FALSE(freezeShown.empty());
    EXPECT_FALSE(freezeShown.back()) << "the freeze display is hidden";
    EXPECT_EQ(Opened(MatchWindow::SlotFull), 0) << "the last item still flies";
    // The two counters are compared with each other, not with fixed numbers, so balanced blocks
    // from the level start do not matter.
    EXPECT_EQ(host.blocks, host.unblocks + 1);

    app.StepSeconds(1.0);
    EXPECT_EQ(Opened(MatchWindow::SlotFull), 1);
    EXPECT_EQ(host.blocks, host.unblocks);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), AudioName::SOUND_NO_MOVE), 1);
    EXPECT_FLOAT_EQ(Mgr().TimeLeft(), timeLeft) << "the frozen timer did not run";

    Mgr().ReviveAfterTrayFull(0);
    EXPECT_EQ(Mgr().State(), MatchState::Play);
    EXPECT_EQ(sweeps, 1);
    EXPECT_FLOAT_EQ(Mgr().TimeLeft(), timeLeft) << "no bonus seconds";
}

TEST_F(MatchGoalsTest, LeavingTheSceneWhileTheFullTrayWaitsReleasesTheInputBlock) {
    StartLevel(SevenKinds(8));
    for (const std::string& kind : kSevenKinds) Tap(kind);
    app.Step();
    ASSERT_EQ(Mgr().State(), MatchState::Lose);
    ASSERT_EQ(host.blocks, host.unblocks + 1) << "waiting for the last flight";

    Mgr().ExitGameScene();
    EXPECT_EQ(host.blocks, host.unblocks);
    // The same wait opens SlotFull in the test above; here the pending window must have been
    // dropped with the scene.
    app.StepSeconds(1.0);
    EXPECT_EQ(Opened(MatchWindow::SlotFull), 0);
}

struct PriceCase {
    int levelId;  // free_revive_lv is 5: levels up to 5 have a free revive
    // Expected price before each revive in turn; the length also sets how many revives the test
    // counts.
    std::vector<int> prices;
};

// MatchGoalsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MatchRevivePriceTest : public MatchGoalsTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(MatchRevivePriceTest, FollowsThePaidReviveIndex) {
    StartLevel(SevenKinds(GetParam().levelId));
    std::vector<int> prices;
    for (size_t i = 0; i < GetParam().prices.size(); ++i) {
        // The price is read before the revive is counted. Odd steps count as video revives, and
        // they move the price on as well: at level 5 the video revive at i = 1 takes it from 900
        // to 1900.
        prices.push_back(Mgr().GetRevivePrice());
        Mgr().CountRevive(i % 2 == 1);
    }
    EXPECT_EQ(prices, GetParam().prices);
    const int revives = static_cast<int>(prices.size());
    EXPECT_EQ(Mgr().RevivesUsed, revives);
    EXPECT_EQ(Mgr().VideoRevives, revives / 2);
    EXPECT_EQ(Mgr().CoinRevives, revives - revives / 2);
    EXPECT_EQ(PlayerData::GetWinStreakRevive(LevelMode::Normal), revives);
}

// Level 5 is still within the free limit and starts at 0; level 6 starts at 900. The repeated 2900
// checks that the price stops rising.
INSTANTIATE_TEST_SUITE_P(Cases, MatchRevivePriceTest,
                         ::testing::Values(PriceCase{5, {0, 900, 1900, 2900, 2900}}, PriceCase{6, {900, 1900, 2900, 2900}}));

TEST_F(MatchGoalsTest, AddTimeRoutineAddsOneSecondEvery20msWhileHoldingTheTimer) {
    StartLevel(SevenKinds(8));
    const float before = Mgr().TimeLeft();
    auto task = CoroutineHost::GetInstance()->StartCoroutine(Mgr().AddTimeRoutine(30));
    // The hold is already there before any frame is stepped, so the routine takes it as soon as it
    // starts.
    EXPECT_EQ(Mgr().PauseCount(), 1);
    int frames = 0;
    while (task.IsRunning() && frames < 600) {
        app.Step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(Mgr().TimeLeft(), before + 30.0f) << "nothing counted down meanwhile";
    EXPECT_EQ(durationRefreshes, 30);
    EXPECT_EQ(Mgr().PauseCount(), 0);
    // Only a lower bound: 30 steps of 20 ms need at least 0.6 s of frame time, less a small
    // tolerance for rounding.
    EXPECT_GE(frames * app.FrameSeconds(), 30 * 0.02f - 0.001f);
}

}  // namespace
}  // namespace game::testing
