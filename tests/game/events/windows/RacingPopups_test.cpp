// The racing start popup (its gift at every opening, and the hand-over to the standings only for
// a player in a group) and the racing awards popup (its coin count, closed by a background tap).
#include <gtest/gtest.h>

#include <vector>

#include "game/data/LifeManager.h"
#include "game/ui/UIRoot.h"
#include "tests/game/events/windows/RaceWindowFixture.h"

namespace racetest {
namespace {

using game::UIId;

// Opens the racing start and awards popups as real windows, works them by taps and stepped time,
// and reads back their labels and which windows are open. The fixture listens for the main loop's
// pause event while a test runs and notes, for each one, its flag and whether input was blocked at
// that moment. The start popup's tests use these notes to check the order of the hand-over to the
// standings.
class RacingPopupsTest : public RaceWindowTest {
protected:
    RacingPopupsTest() {
        game::ZEventSystem::Regist(ZEventType::OnPauseMainLoop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
                                       pauses.push_back(a.GetBool(0));
                                       // Sampled inside the handler, because a test that looks
                                       // after the tap or step has returned can no longer see
                                       // whether the block was up when the event was sent.
                                       blockedAtPause.push_back(game::UIRoot::GetInstance()->GetBlockCount() > 0);
                                   }));
    }
    // The handler captures this fixture, so it must be gone before the fixture is.
    ~RacingPopupsTest() override { game::ZEventSystem::UnRegist(ZEventType::OnPauseMainLoop, this); }

    static float Lives() { return game::LifeManager::GetInfinityTime(game::PropType::InfinityLife); }

    // Filled in step with blockedAtPause: the same index in both is the same event.
    std::vector<bool> pauses;
    std::vector<bool> blockedAtPause;
};

TEST_F(RacingPopupsTest, EveryOpeningGrantsFifteenMinutesOfLivesAndAJoinedPlayerGoesOnToTheStandings) {
    SetNow(Utc(2024, 1, 2, 9, 0));
    Racing().StartIfDue();
    ASSERT_TRUE(Run(Racing().JoinRace(false)));
    ASSERT_TRUE(Racing().HasJoinedGroup());

    const float before = Lives();
    ASSERT_TRUE(OpenWith(UIId::RacingStart, {}));
    EXPECT_EQ(Label(UIId::RacingStart, "heart_rect/life_count_tmpu"), "15m");
    EXPECT_EQ(Label(UIId::RacingStart, "tittle_rect/tittle_tmpu"), "Racing");
    EXPECT_EQ(Label(UIId::RacingStart, "tittle_rect/start_tmpu"), "You race") << "racing's own start text, not the cup race's";
    EXPECT_EQ(Label(UIId::RacingStart, "continue_go/continue_tmpu"), "Tap to continue");
    // Fifteen minutes are 15 * 60 = 900 seconds, measured as a difference so that lives held
    // before do not count.
    EXPECT_NEAR(Lives() - before, 900, 1);

    Tap(UIId::RacingStart, "continue_go");
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_GT(game::UIRoot::GetInstance()->GetBlockCount(), 0) << "input waits for the standings";
    EXPECT_FALSE(IsOpen(UIId::RacingRank));
    app.StepSeconds(0.45);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Input was blocked when the pause was sent and already free when the resume was sent.
    EXPECT_EQ(blockedAtPause, (std::vector<bool>{true, false}));
    EXPECT_FALSE(IsOpen(UIId::RacingStart));
    EXPECT_TRUE(IsOpen(UIId::RacingRank));
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::RacingRank)->IsBusy; }, 2));
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0) << "the hand-over gave the input back";

    // A second opening grants the gift again.
    Windows().Close(UIId::RacingRank);
    ASSERT_TRUE(StepUntilClosed(UIId::RacingRank));
    ASSERT_TRUE(OpenWith(UIId::RacingStart, {}));
    // The baseline is still the one from before the first opening, so two gifts add up to 2 * 900
    // = 1800.
    EXPECT_NEAR(Lives() - before, 1800, 2);
}

TEST_F(RacingPopupsTest, ContinueOutsideAGroupOnlyCloses) {
    ASSERT_FALSE(Racing().HasJoinedGroup());
    ASSERT_TRUE(OpenWith(UIId::RacingStart, {}));
    Tap(UIId::RacingStart, "continue_go");
    app.StepSeconds(1);
    EXPECT_FALSE(IsOpen(UIId::RacingStart));
    EXPECT_FALSE(IsOpen(UIId::RacingRank));
    // With no standings to wait for, the main loop is never paused, so there is nothing to resume.
    EXPECT_TRUE(pauses.empty());
}

TEST_F(RacingPopupsTest, TheAwardsPopupShowsItsCoinsAndABackgroundTapClosesIt) {
    const struct {
        engine::Args args;
        const char* shown;
    } cases[] = {{{1200}, "1200"}, {{}, "0"}};
    // The second case passes no argument at all, and the popup then shows 0.
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenWith(UIId::RacingAwards, c.args));
        EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/awards/coin_tmpu"), c.shown);
        EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/tittle_tmpu"), "Race won");
        EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/desc_tmpu"), "First place");
        EXPECT_EQ(Label(UIId::RacingAwards, "main_rect/close_tmpu"), "Tap to claim");
        TapAt({20, 20});  // a corner, off the panel
        EXPECT_TRUE(StepUntilClosed(UIId::RacingAwards)) << c.shown;
    }
}

}  // namespace
}  // namespace racetest
