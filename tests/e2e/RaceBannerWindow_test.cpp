// The racing banner of the level start in a real window (Xvfb): on the fixture's Thursday a player
// past racing's unlock level opens the level start from home, sees racing's banner inviting to
// join, clicks its start button and is in the day's group at the game's own backend; the banner
// then shows the group's racers, and a click on the player's row opens the racing rank window.
#include <gtest/gtest.h>

#include <string>

#include "game/boot/GameBackend.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/windows/EventWindowViews.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::UIId;

constexpr const char* Banner = "banner_rect/ui_limit_time_activity_banner/ui_racing_banner";

class LevelStartRaceBannerWindowTest : public e2e::HomeWindowFixture {
protected:
    LevelStartRaceBannerWindowTest() { storedLevel = 50; }  // past the shipped racing unlock (45)
    static bool Shown(const std::string& path) {
        engine::GameObject* node = WindowNode(UIId::Level, path);
        return node && node->ActiveInHierarchy();
    }
    static std::string Label(const std::string& path) {
        engine::GameObject* node = WindowNode(UIId::Level, path);
        auto* label = node ? node->GetComponent<engine::RichText>() : nullptr;
        return label ? label->GetText() : std::string();
    }
};

TEST_F(LevelStartRaceBannerWindowTest, TheLevelStartShowsRacingsBannerWhoseStartButtonJoinsTheGroupAndWhoseRowsLeadToTheStandings) {
    if (!Ready()) return;
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsEntryVisible()) << "the home tab's return started the race day";
    ASSERT_FALSE(racing.HasJoinedGroup());
    ClickAt(ScreenRect(UIId::Main, std::string(e2e::HeadlessGame::HomePlayButtonPath)).Center());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::Level); }));
    game->App().StepSeconds(0.6);  // the window's pop and the banner's slide
    ASSERT_TRUE(Shown(std::string(Banner) + "/start_rect/start_btn"));
    EXPECT_FALSE(Label(std::string(Banner) + "/start_rect/start_btn/start_tmpu").empty());
    EXPECT_FALSE(Label(std::string(Banner) + "/tittle/tittle_tmpu").empty());
    const engine::Image2D start = Shot("race_banner_start");
    const engine::Rect button = ScreenRect(UIId::Level, std::string(Banner) + "/start_rect/start_btn");
    EXPECT_GT(e2e::PixelsNear(start, button, {0.246f, 0.615f, 0.287f, 1}, 0.12f), static_cast<int>(button.width * button.height / 4))
        << "the green start button is drawn";
    // The booster panel stands above the banner.
    const engine::Rect panel = ScreenRect(UIId::Level, "main_rect");
    EXPECT_GE(panel.y, ScreenRect(UIId::Level, Banner).y + ScreenRect(UIId::Level, Banner).height);

    // The backend checks the device's clock against its own: both read the test's clock.
    game::GameOwnBackend()->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    ClickAt(button.Center());
    ASSERT_TRUE(Wait([&] { return racing.HasJoinedGroup() && Shown(std::string(Banner) + "/rank_rect"); }, 10));
    EXPECT_FALSE(Shown(std::string(Banner) + "/start_rect"));
    game->App().StepSeconds(0.2);
    Shot("race_banner_rank");
    const std::string firstRow = std::string(Banner) + "/rank_rect/nodes_rect/ui_racing_banner_rank_node";
    ASSERT_TRUE(Shown(firstRow)) << "the player's own row at least";
    ClickAt(ScreenRect(UIId::Level, firstRow).Center());
    ASSERT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::RacingRank); }));
    EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(UIId::Level));
    auto* rank = game::UIMgr::GetInstance().GetView<game::EventRankView>(UIId::RacingRank);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->Opener, UIId::Level);
}

}  // namespace
