// The cup race's entry and start windows as the home tab opens them in a running race, then used
// only by taps; the joins go to the local backend on the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/data/LifeManager.h"
#include "game/events/windows/CupRaceViews.h"
#include "game/ui/UIRoot.h"
#include "tests/game/events/competitive/CupRaceFixture.h"
#include "tests/testkit/ShownCountdown.h"

namespace cuptest {
namespace {

// Fixture with a race already started. It records the pause events in two lists that run in
// parallel: entry i of blockedAtPause tells whether input was blocked at the moment pauses[i]
// arrived.
class CupRaceWindowsTest : public CupRaceTest {
protected:
    CupRaceWindowsTest() {
        Cup().StartIfDue();
        game::ZEventSystem::Regist(game::ZEventType::OnPauseMainLoop, this,
                                   game::ZeventHandler(this, [this](const engine::Args& a) {
                                       pauses.push_back(a.GetBool(0));
                                       blockedAtPause.push_back(game::UIRoot::GetInstance()->GetBlockCount() > 0);
                                   }));
    }
    // The handler captures this fixture, so it has to be removed with the same event and owner
    // before the two lists are destroyed.
    ~CupRaceWindowsTest() override { game::ZEventSystem::UnRegist(game::ZEventType::OnPauseMainLoop, this); }

    game::CupRaceStartWindowView* Start() { return ViewOf<game::CupRaceStartWindowView>(UIId::CupRaceStart); }
    game::CupRaceWindowView* Race() { return ViewOf<game::CupRaceWindowView>(UIId::CupRace); }
    // False while the window has no view as well as while the intro runs, so it can be polled
    // right after opening.
    bool IntroDone() { return Start() && !Start()->IsIntroRunning(); }

    std::vector<bool> pauses;
    std::vector<bool> blockedAtPause;
};

TEST_F(CupRaceWindowsTest, TheStartWindowGrantsLivesAtOnceJoinsAndLeadsToTheRankingAfterAPause) {
    // The delay has to be scripted before the window opens, because opening sends the join. At 1.5
    // s it keeps the answer outstanding while the taps below are tried.
    local->ScriptNextReply("v3/joinGroup", {.Delay = std::chrono::milliseconds(1500)});
    const float lifeBefore = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
    ASSERT_TRUE(Windows().Open(UIId::CupRaceStart, {}));
    app.Step();
    EXPECT_EQ(Label(UIId::CupRaceStart, "heart_rect/life_count_tmpu"), "30m");
    // 30 minutes are 1800 s; the tolerance of 1 covers the time that passes between the two
    // readings. The grant is checked while the join is still unanswered, so it cannot depend on
    // the result.
    EXPECT_NEAR(game::LifeManager::GetInfinityTime(PropType::InfinityLife) - lifeBefore, 1800, 1);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasTryJoinCupRace));
    EXPECT_EQ(Label(UIId::CupRaceStart, "tittle_rect/start_tmpu"), "You are in");

    // Taps during the intro and while the join waits for its answer change nothing.
    app.Step(10);
    Tap(UIId::CupRaceStart, "continue_go");
    EXPECT_TRUE(IsOpen(UIId::CupRaceStart));
    // Waits until the sync sign has replaced the continue text, so the next tap falls in the
    // waiting phase and not in the intro's first part.
    ASSERT_TRUE(StepWhile([&] { return !Shown(UIId::CupRaceStart, "continue_go/sync_rect"); }, 3));
    Tap(UIId::CupRaceStart, "continue_go");
    EXPECT_TRUE(IsOpen(UIId::CupRaceStart));
    EXPECT_FALSE(Shown(UIId::CupRaceStart, "continue_go/continue_tmpu"));

    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IntroDone(); }));
    EXPECT_TRUE(Cup().HasJoinedGroup());
    EXPECT_TRUE(Shown(UIId::CupRaceStart, "continue_go/continue_tmpu"));
    EXPECT_FALSE(Shown(UIId::CupRaceStart, "continue_go/sync_rect"));
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    // The intro has drawn the heart and the light in full.
    EXPECT_FLOAT_EQ(Start()->GetHeartRect()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Start()->GetLightRect()->GetColor().a, 1);

    // The same tap that did nothing before now closes the window at once. The ranking follows only
    // when the pause is over, with input blocked in between.
    Tap(UIId::CupRaceStart, "continue_go");
    EXPECT_FALSE(IsOpen(UIId::CupRaceStart));
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_FALSE(IsOpen(UIId::CupRank)) << "not before the pause has ended";
    EXPECT_GT(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    app.StepSeconds(0.45);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Input is already blocked when the pause begins and free again by the time its end is
    // announced, so a listener to the second event can rely on an unblocked screen.
    EXPECT_EQ(blockedAtPause, (std::vector<bool>{true, false}));
    EXPECT_TRUE(IsOpen(UIId::CupRank));
}

TEST_F(CupRaceWindowsTest, AfterAFailedJoinContinueOnlyCloses) {
    // An error code in the reply makes the join fail, while the intro still runs to its end and
    // offers the continue button.
    local->ScriptNextReply("v3/joinGroup", {.Code = 2010});
    ASSERT_TRUE(Windows().Open(UIId::CupRaceStart, {}));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IntroDone(); }));
    EXPECT_FALSE(Cup().HasJoinedGroup());
    EXPECT_TRUE(Shown(UIId::CupRaceStart, "continue_go/continue_tmpu"));
    Tap(UIId::CupRaceStart, "continue_go");
    // A full second is longer than the 0.45 s after which a joined player sees the ranking, so a
    // late opening or pause would show up here.
    app.StepSeconds(1);
    EXPECT_FALSE(IsOpen(UIId::CupRaceStart));
    EXPECT_FALSE(IsOpen(UIId::CupRank));
    EXPECT_TRUE(pauses.empty());
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasTryJoinCupRace)) << "the window does not come back in this race";
}

TEST_F(CupRaceWindowsTest, TheRaceWindowShowsThePlayLayoutAndTheTimeLeftOrThatTheRaceEnded) {
    ASSERT_TRUE(OpenWindow(UIId::CupRace, {}));
    EXPECT_EQ(Label(UIId::CupRace, "main_rect/tittle/tittle_tmpu"), "Cup Race");
    EXPECT_TRUE(Shown(UIId::CupRace, "main_rect/play_btn"));
    EXPECT_TRUE(Shown(UIId::CupRace, "main_rect/info_tmpu"));
    EXPECT_FALSE(Shown(UIId::CupRace, "main_rect/start_btn"));
    EXPECT_FALSE(Shown(UIId::CupRace, "main_rect/start_info_tmpu"));
    EXPECT_EQ(Label(UIId::CupRace, "main_rect/play_btn/play_tmpu"), "Play");
    const std::string path = "main_rect/cup_bg/time_left/time_left_tmpu";
    // The label is read without a step before the remaining time is asked for, so both belong to
    // the same moment of the test's clock.
    const std::string left = Label(UIId::CupRace, path);
    EXPECT_TRUE(testkit::ShowsCountdown(left, Cup().GetRemainingTime().TotalSeconds()));
    EXPECT_NE(left, "");
    EXPECT_GT(Windows().GetCtrl(UIId::CupRace)->GetView()->transform()->Find("main_rect/festval_rect")->ChildCount(), 0)
        << "the festival decoration";

    At(Utc(2026, 1, 7, 8, 0));  // the race's end, not settled
    // The open window has to notice the end by itself: the clock is moved and the app stepped for
    // a little over a second, with no reopening.
    app.StepSeconds(1.1);
    EXPECT_EQ(Label(UIId::CupRace, path), "Ended");
}

TEST_F(CupRaceWindowsTest, ClosingReturnsToTheOpenerAndOnlyTheCloseButtonClicks) {
    struct Case {
        const char* name;
        engine::Args args;
        const char* tapped;
        int clicks;
        bool rankAfter;
    };
    // The opener is passed as the window's argument. With CupRank there, closing leads back to the
    // ranking; with no arguments it leaves no ranking open.
    const Case cases[] = {
        {"close button, from the ranking", {UIId::CupRank}, "main_rect/close_btn", 1, true},
        {"background, from the ranking", {UIId::CupRank}, "bg_close_go", 0, true},
        {"close button, from home", {}, "main_rect/close_btn", 1, false},
        {"background, from home", {}, "bg_close_go", 0, false},
    };
    for (const Case& c : cases) {
        // An earlier case may have left the ranking open, which would spoil the rankAfter check of
        // the cases from home, so it is closed and waited out first.
        Windows().Close(UIId::CupRank);
        StepWhile([&] { return IsOpen(UIId::CupRank); }, 2);
        ASSERT_TRUE(OpenWindow(UIId::CupRace, c.args)) << c.name;
        // Counted from after the opening, so that the difference holds just the feedback of the
        // closing tap: 1 for the button, 0 for the background.
        const int before = feedbacks;
        if (std::string(c.tapped) == "bg_close_go") TapAt({20, 20});  // a corner of the dimmed background
        else Tap(UIId::CupRace, c.tapped);
        // Checked straight after the tap, before any further step, to catch an overlap during the
        // hand-over that the check a second later would miss.
        EXPECT_FALSE(IsOpen(UIId::CupRank) && IsOpen(UIId::CupRace)) << c.name << ": never both";
        app.StepSeconds(1);
        EXPECT_FALSE(IsOpen(UIId::CupRace)) << c.name;
        EXPECT_EQ(IsOpen(UIId::CupRank), c.rankAfter) << c.name;
        EXPECT_EQ(feedbacks - before, c.clicks) << c.name;
    }
}

TEST_F(CupRaceWindowsTest, PlayOpensTheLevelStartOfTheNextLevel) {
    ASSERT_TRUE(OpenWindow(UIId::CupRace, {}));
    Tap(UIId::CupRace, "main_rect/play_btn");
    // The level window may take some steps to appear, so it is polled for; by then the race window
    // must be gone.
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return IsOpen(UIId::Level); }));
    EXPECT_FALSE(IsOpen(UIId::CupRace));
}

}  // namespace
}  // namespace cuptest
