// Racing on the home tab in a real window (Xvfb): on a Thursday a player past racing's unlock
// level comes home, the race day starts, and its entry is drawn with the day's countdown; a click
// on it opens the racing window of a player not yet in a group, whose start button puts the
// player in the day's group and hands over to the start popup. On a Friday the sky race's entry
// does the same with its own window and standings.
#include <gtest/gtest.h>

#include "game/boot/GameBackend.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

class RaceWindowTest : public e2e::HomeWindowFixture {
protected:
    RaceWindowTest() { storedLevel = 50; }  // past the shipped racing unlock (45)
    static engine::Rect RectOf(const engine::Component* c) {
        return c ? engine::RectTransform::Of(c->transform())->ScreenRect() : engine::Rect{};
    }
    game::MainHomeRectViewRefs* Home() {
        return dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    }
    // The game's backend on the device's clock, so that a join passes its clock check.
    void BackendOnDeviceClock() {
        game::GameOwnBackend()->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    }
    bool Idle(game::UIId id) {
        return Wait([id] {
            const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
            return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
        });
    }
    // Clicks the entry window's start button, which is drawn over its centre, and waits for `next`.
    void StartAndWaitFor(game::UIId entry, game::UIId next, const std::string& shot) {
        const engine::Rect start = ScreenRect(entry, "main_rect/start_btn");
        const engine::Image2D picture = Shot(shot);
        EXPECT_GT(e2e::PixelsNear(picture, start, {0.741f, 0.484f, 0.156f, 1}), static_cast<int>(start.width * start.height / 3))
            << "the start button is drawn";
        ClickAt(start.Center());
        ASSERT_TRUE(Wait([next] { return game::UIMgr::GetInstance().IsUIOpen(next); }, 10));
        EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(entry));
    }
};

class SkyRaceWindowTest : public RaceWindowTest {
protected:
    SkyRaceWindowTest() {
        // Past the shipped sky race unlock (50) and below the space mission's (55), which owns the
        // odd weeks' weekends.
        storedLevel = 52;
        bootUtc = engine::DateTime(2026, 1, 2, 9, 0, 0, engine::DateTimeKind::Utc);  // a Friday
    }
};

TEST_F(RaceWindowTest, ARaceDayShowsItsEntryWithTheCountdownAndTheEntryOpensTheRacingWindow) {
    if (!Ready()) return;
    // The fixture's clock: Thursday 2026-01-01 12:00 UTC, a racing day.
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive()) << "the home tab's return started the race day";
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game->App().StepSeconds(1.1);  // the countdown is written once a second
    ASSERT_TRUE(home->GetRacingRect()->gameObject()->ActiveInHierarchy());
    ShowEntry(home->GetRacingRect());
    EXPECT_EQ(home->GetRacingTmpu()->GetText().substr(0, 3), "19:") << "20 h to Friday 08:00, less the boot";
    const engine::Image2D shot = Shot("race_home_entry");
    const engine::Rect entry = RectOf(home->GetRacingRect());
    EXPECT_GT(e2e::PixelsNear(shot, entry, {0.757f, 0.447f, 0.602f, 1}), static_cast<int>(entry.width * entry.height / 4))
        << "the entry's panel is drawn in its column";
    // The white countdown stands on the entry's dark band, not on the pink panel, clear of the icon.
    const engine::Rect countdown = RectOf(home->GetRacingTmpu());
    EXPECT_GT(e2e::CountPixels(shot, countdown, [](engine::Color c) { return c.r + c.g + c.b < 1.2f; }),
              static_cast<int>(countdown.width * countdown.height / 2))
        << "the countdown's band is dark";
    EXPECT_FALSE(countdown.Overlaps(RectOf(home->GetRacingImg()))) << "the icon does not cover the countdown";
    ClickAt(entry.Center());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(game::UIId::Racing); }));
    Shot("race_entry_opened");
}

TEST_F(RaceWindowTest, TheRacingWindowsStartPutsThePlayerInTheGroupAndOpensTheStartPopup) {
    if (!Ready()) return;
    BackendOnDeviceClock();
    ShowEntry(Home()->GetRacingRect());
    ClickAt(RectOf(Home()->GetRacingRect()).Center());
    ASSERT_TRUE(Idle(game::UIId::Racing));
    for (int i = 1; i <= 3; ++i) {
        const std::string card = "main_rect/inner_bg/stage_pos_" + std::to_string(i) + "_rect";
        EXPECT_GT(WindowNode(game::UIId::Racing, card)->transform()->ChildCount(), 0) << "stage card " << i;
    }
    StartAndWaitFor(game::UIId::Racing, game::UIId::RacingStart, "racing_window");
    EXPECT_TRUE(game::RacingMgr::GetInstance().HasJoinedGroup());
}

TEST_F(SkyRaceWindowTest, TheSkyRaceEntryOpensItsWindowWhoseStartLeadsToTheStandings) {
    if (!Ready()) return;
    game::SkyRaceMgr& sky = game::SkyRaceMgr::GetInstance();
    ASSERT_TRUE(sky.IsActive()) << "the home tab started Friday's sky race";
    BackendOnDeviceClock();
    ASSERT_TRUE(Home()->GetSkyRaceRect()->gameObject()->ActiveInHierarchy());
    ShowEntry(Home()->GetSkyRaceRect());
    ClickAt(RectOf(Home()->GetSkyRaceRect()).Center());
    ASSERT_TRUE(Idle(game::UIId::SkyRace));
    StartAndWaitFor(game::UIId::SkyRace, game::UIId::SkyRaceRank, "sky_race_window");
    EXPECT_TRUE(sky.HasJoinedGroup());
}

}  // namespace
