// The privacy-policy consent at a new install, as a player meets it: the window over level 1, no
// ad service started behind it, no way out but accepting, and after the acceptance the ads start
// and the next start asks no more.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/device/AttributionSink.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/platform/AdManager.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::UIId;

// False while the window has no controller yet or is still busy, for example opening, so a caller
// that waits on it can tap the window right away.
bool ConsentShown() {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::PrivacyPolocy);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

// The consent values the native layer was given, in order.
std::string ConsentsSent(const std::filesystem::path& dir) {
    // Joins the granted values of the consent lines into one string: a single grant gives "1", a
    // repeated one "11", and a line without the value adds "-1". Comparing with "1" thus proves
    // both the answer and that it was sent once.
    std::istringstream lines(testkit::ReadFile(dir / engine::AttributionSink::FileName));
    std::string sent;
    for (std::string line; std::getline(lines, line);) {
        const engine::JsonParseResult parsed = engine::JsonParse(line);
        if (parsed.Ok() && parsed.Value.value("kind", "") == "consent")
            sent += std::to_string(parsed.Value.value("granted", -1));
    }
    return sent;
}

TEST(PrivacyConsent, ANewInstallIsAskedOnceOverLevelOneAndTheAdsWaitForTheAnswer) {
    // Shared by the two blocks below, each of which is one start of the game: the first game is
    // destroyed before the second boots over what it stored.
    testkit::TempDir data;
    {
        HeadlessGame game(data.Path(), 1.0f / 60.0f, HeadlessGame::FreshFolder::AsNewInstall);
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil(ConsentShown, 5.0)) << "no consent window at the first start";
        EXPECT_EQ(game::GameFlow::CurrentState(), game::GameState::Game) << "it shows over level 1";
        // Waits for play to begin before the clock is read; in an earlier state a clock standing
        // still would prove nothing.
        ASSERT_TRUE(game.StepUntil([&] { return game.Match().State() == game::MatchState::Play; }, 10.0));
        game::AdManager* ads = game::AdManager::Instance();
        EXPECT_FALSE(ads->IsServiceStarted()) << "the ad service started before the player answered";

        // Nothing else closes it, and nothing reaches the level under it.
        const float timeLeft = game.Match().TimeLeft();
        const int onBoard = game.Match().BoardEntityCount();
        game.PressKey(engine::Key::Escape);
        // The result is not checked, because what counts is that the window is still open
        // afterwards.
        game.TapWindowNode(UIId::PrivacyPolocy, "bg_close_go");
        engine::Vector2 at;
        // Clicks only if an item can be found, at the point the helper filled in.
        if (ClickableItem(game, at)) game.ClickAt(at);
        // The level's pause button beside the window's panel.
        engine::GameObject* pause = HeadlessGame::WindowNode(UIId::Game, "top_rect/top_info_rect/pause_btn");
        ASSERT_NE(pause, nullptr);
        game.ClickAt(engine::RectTransform::Of(pause->transform())->ScreenCenter());
        // The condition is never true, so the full three seconds pass, time enough for a late
        // close or a Pause window to show.
        game.StepUntil([] { return false; }, 3.0, 0);
        EXPECT_TRUE(HeadlessGame::WindowOpen(UIId::PrivacyPolocy)) << "left without accepting";
        // Exact equality is meant: the clock may not move at all while the window is up.
        EXPECT_EQ(game.Match().TimeLeft(), timeLeft) << "the level's clock ran under the window";
        EXPECT_EQ(game.Match().BoardEntityCount(), onBoard) << "a tap reached the board through the window";
        EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::Pause)) << "a tap reached the level's buttons through the window";
        EXPECT_FALSE(ads->IsServiceStarted());
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::AcceptPrivacyPolocy), 0);
        EXPECT_EQ(ConsentsSent(data.Path()), "");

        ASSERT_TRUE(game.TapWindowNode(UIId::PrivacyPolocy, "main_rect/accept_btn"));
        ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::PrivacyPolocy); }, 3.0));
        EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::AcceptPrivacyPolocy), 1);
        EXPECT_EQ(ConsentsSent(data.Path()), "1") << "the native layer is told once";
        EXPECT_TRUE(ads->IsServiceStarted());
        // Started and initialized are separate states: the start is expected at once, the
        // initialization may take up to two seconds.
        EXPECT_TRUE(game.StepUntil([&] { return ads->IsInitialized(); }, 2.0)) << "the ad service did not come up";
    }
    {
        // Again booted as a new install, but over the same folder, so only the stored acceptance
        // can keep the window away.
        HeadlessGame game(data.Path(), 1.0f / 60.0f, HeadlessGame::FreshFolder::AsNewInstall);
        ASSERT_TRUE(game.Boot());
        game::AdManager* ads = game::AdManager::Instance();
        EXPECT_TRUE(ads->IsServiceStarted()) << "the stored consent starts the ads at once";
        // Passes by running out of time: the window gets the same five seconds in which it had to
        // appear at the first start.
        EXPECT_FALSE(game.StepUntil(ConsentShown, 5.0, 0)) << "asked again at the next start";
    }
}

}  // namespace
}  // namespace e2e
