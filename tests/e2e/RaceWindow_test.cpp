// Racing on the home tab in a real window (Xvfb): on a Thursday a player past racing's unlock
// level comes home, the race day starts, and its entry is drawn with the day's countdown; a click
// on it opens the racing window of a player not yet in a group.
#include <gtest/gtest.h>

#include "game/events/competitive/RacingMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/e2e/GlWindowFixture.h"

namespace {

class RaceWindowTest : public e2e::HomeWindowFixture {
protected:
    RaceWindowTest() { storedLevel = 50; }  // past the shipped racing unlock (45)
    static engine::Rect RectOf(const engine::Component* c) {
        return c ? engine::RectTransform::Of(c->transform())->ScreenRect() : engine::Rect{};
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
    EXPECT_EQ(home->GetRacingTmpu()->GetText().substr(0, 3), "19:") << "20 h to Friday 08:00, less the boot";
    const engine::Image2D shot = Shot("race_home_entry");
    const engine::Rect entry = RectOf(home->GetRacingRect());
    EXPECT_GT(e2e::PixelsNear(shot, entry, {0.88f, 0.52f, 0.7f, 1}), static_cast<int>(entry.width * entry.height / 4))
        << "the entry's panel is drawn in its column";
    ClickAt(entry.Center());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(game::UIId::Racing); }));
    Shot("race_entry_opened");
}

}  // namespace
