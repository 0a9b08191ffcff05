// The lava run's last stone in the whole game, headless: a run joined with the game's generator
// seeded and standing on stone 6, the seventh level won by the solver's taps, the victory
// window's continue leads to the map in Win mode, whose step ends in the completion window, and
// closing that goes home. The winner's coins come once, with the level's end. And three won
// levels in a row from the home tab, each step keeping the player's own portrait on the new stone.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>

#include "game/core/GameRandom.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaActivityWindowView.h"
#include "game/match/MatchMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

bool Ready(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

std::string OpenWindows() {
    std::vector<UIId> open;
    game::UIMgr::GetInstance().GetOpenUIs(&open);
    std::string names;
    for (UIId id : open) names += " " + std::string(game::EnumName(id));
    return names;
}

int Coins() { return game::PlayerData::GetPropCount(game::PropType::Coin); }

// The victory window's continue button that shows (it has two places), once the window has
// settled and a little after, as a player sees it; nullptr when none shows.
const char* VictoryContinue(HeadlessGame& game) {
    const char* continues[] = {"main_rect/awards_and_time_rect/continue_btn", "main_rect/plate_rect/plate_continue_btn"};
    const char* shown = nullptr;
    if (!game.StepUntil(
            [&] {
                for (const char* path : continues)
                    if (engine::GameObject* node = HeadlessGame::WindowNode(UIId::Victory, path); node && node->ActiveInHierarchy())
                        shown = path;
                return Ready(UIId::Victory) && shown;
            },
            15.0))
        return nullptr;
    game.App().StepSeconds(2.0);
    return shown;
}

TEST(LavaMapE2E, TheSeventhWonLevelStepsOntoTheLastStoneThenTheCompletionThenHome) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 40);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 13, 10, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));

    game::LavaMgr& lava = game::LavaMgr::GetInstance();
    game::GameRandom::Seed(82);
    ASSERT_TRUE(lava.Join());  // what the start window's join does
    LocalStore::SetInt(PrefKey::LavaActivityStage, 6);
    game::PlayerData::LavaStageBefore = 6;
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, true);
    const int survivors = game::PlayerData::GetLavaStageMember(7);
    const int prize = lava.GetWinnerCoins();
    ASSERT_GT(prize, 0);

    const int before = Coins();
    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaActivityStage), 7);
    EXPECT_FALSE(lava.IsOpen()) << "the seventh win ends the run";
    EXPECT_GE(Coins() - before, prize) << "the level's end granted the prize";

    const char* shown = VictoryContinue(game);
    ASSERT_NE(shown, nullptr);
    const int afterLevel = Coins();
    ASSERT_TRUE(game.TapWindowNode(UIId::Victory, shown));
    ASSERT_TRUE(game.StepUntil([&] { return Ready(UIId::LavaActivity); }, 5.0));
    auto* map = game::UIMgr::GetInstance().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Mode, game::LavaMapMode::Win);
    EXPECT_EQ(map->Survivors().size(), static_cast<std::size_t>(std::min(survivors, 12)));
    EXPECT_EQ(map->Eliminated().size(), 3u);

    ASSERT_TRUE(game.StepUntil([&] { return Ready(UIId::LavaComplete); }, 15.0)) << "the step ends in the completion";
    EXPECT_TRUE(game::UIMgr::GetInstance().IsUIOpen(UIId::LavaActivity));
    EXPECT_EQ(game::PlayerData::LavaStageBefore, 7);
    auto* levels = HeadlessGame::WindowNode(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/levels/levels_count_tmpu");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->GetComponent<engine::Text>()->GetText(), "7/7");

    game::UIMgr::GetInstance().Close(UIId::LavaComplete);
    ASSERT_TRUE(game.StepUntil(
        [&] { return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching(); }, 15.0))
        << "closing the completion goes home";
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    EXPECT_EQ(Coins(), afterLevel) << "the map and the completion grant nothing more";
}

// Three won levels of a run in a row, over a portrait the player chose: after each step the
// player's own portrait (the larger one) stands on the new stone with the chosen face, among the
// survivors, never among those who dropped into the lava, and the header counts the won levels.
TEST(LavaMapE2E, TheOwnPortraitStandsOnTheSurvivorsStoneAfterEachOfThreeWins) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 30);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 13, 10, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    const int chosen = game::HeadIconPool::GetHeadIconCount() - 1;
    LocalStore::SetInt(PrefKey::PortraitId, chosen);
    game::GameRandom::Seed(82);
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, true);

    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        // After the second return from the map an awards window (what the wins filled) stands over
        // the home tab: the first tap on play closes it, as a player's would; the second starts.
        ASSERT_TRUE(game.StartStoredLevel() || game.StartStoredLevel()) << OpenWindows();
        ASSERT_TRUE(game.WaitForPlay());
        game.PlayBySolver();
        ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
        const char* shown = VictoryContinue(game);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(game.TapWindowNode(UIId::Victory, shown));
        ASSERT_TRUE(game.StepUntil([&] { return Ready(UIId::LavaActivity); }, 5.0)) << OpenWindows();
        auto* map = game::UIMgr::GetInstance().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->Mode, game::LavaMapMode::Win);
        ASSERT_TRUE(game.StepUntil([&] { return !map->IsStageSequenceRunning(); }, 20.0)) << "the step never ends";
        game.App().StepSeconds(2.0);

        // What stands on the map now: the larger portrait is the player's own.
        game::LavaPlayer* own = nullptr;
        int standing = 0;
        for (game::LavaPlayer* portrait : map->Portraits()) {
            if (!portrait || !portrait->gameObject()->ActiveInHierarchy()) continue;
            ++standing;
            if (portrait->GetRoot()->LocalScale().x > 1.1f) own = portrait;
        }
        ASSERT_NE(own, nullptr) << "no own portrait on the map";
        EXPECT_EQ(standing, static_cast<int>(map->Survivors().size()));
        EXPECT_NE(std::find(map->Survivors().begin(), map->Survivors().end(), own), map->Survivors().end());
        EXPECT_EQ(std::find(map->Eliminated().begin(), map->Eliminated().end(), own), map->Eliminated().end());
        EXPECT_EQ(own->GetPortraitImg()->SpriteName(), game::HeadIconPool::GetHeadIconSprite(chosen))
            << "the own portrait does not show the chosen face";
        game::LavaStoneNode* stone = map->Stone(win);
        ASSERT_NE(stone, nullptr);
        const engine::Vector2 at = own->GetRoot()->AnchoredPosition();
        float nearest = 1e9f;
        for (int i = 0; i < stone->StandPointCount(); ++i) {
            const engine::Vector2 p = map->ToPortraitLayerPoint(stone->GetStandPos(i));
            nearest = std::min(nearest, std::hypot(p.x - at.x, p.y - at.y));
        }
        EXPECT_LT(nearest, 1.0f) << "the own portrait is not on the survivors' stone";
        auto* levels = HeadlessGame::WindowNode(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/levels/levels_count_tmpu");
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->GetComponent<engine::Text>()->GetText(), std::to_string(win) + "/7");

        // Tapping the map goes home, where the next level starts.
        ASSERT_TRUE(game.TapWindowNode(UIId::LavaActivity, "main_rect/bg_close_go"));
        ASSERT_TRUE(game.StepUntil(
            [&] { return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching(); }, 15.0));
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    }
}

// A level lost on time while the run stands on stone 2: the time-up window's close ends the level,
// the map shows the own portrait dropping, and after a tap the level-end flow opens the loss window.
TEST(LavaMapE2E, ALevelLostDuringARunShowsTheDropThenTheLossWindow) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 40);
    HeadlessGame game(data.Path(), 0.05f);
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 13, 10, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    game::GameRandom::Seed(82);
    ASSERT_TRUE(game::LavaMgr::GetInstance().Join());
    LocalStore::SetInt(PrefKey::LavaActivityStage, 2);
    game::PlayerData::LavaStageBefore = 2;
    LocalStore::SetBool(PrefKey::LavaActivityGuideState, true);

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    game::MatchMgr& match = game.Match();
    const int duration = match.GetLevelData()->Duration;
    ASSERT_TRUE(game.StepUntil([&] { return match.State() != game::MatchState::Play; }, duration + 5.0));
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::TimeUp); }, 10.0)) << "no time-up window";
    // The close first shows what the loss costs (the run among it), then gives the level up.
    for (int tap = 0; tap < 5 && HeadlessGame::WindowOpen(UIId::TimeUp); ++tap) {
        game.StepUntil([] { return false; }, 1.0, 0);
        if (Ready(UIId::TimeUp)) game.TapWindowNode(UIId::TimeUp, "main_rect/close_btn");
    }
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::LavaActivity); }, 10.0)) << "the map shows the loss" << OpenWindows();
    EXPECT_FALSE(game::LavaMgr::GetInstance().IsOpen()) << "the run ended with the level";
    auto* map = game::UIMgr::GetInstance().GetView<game::LavaActivityWindowView>(UIId::LavaActivity);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Mode, game::LavaMapMode::Fail);
    ASSERT_FALSE(map->Eliminated().empty());
    EXPECT_EQ(map->Eliminated().size(), 3u);
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::Fail)) << "the loss window waits for the map";

    game.StepUntil([] { return false; }, 2.0, 0);
    ASSERT_TRUE(game.TapWindowNode(UIId::LavaActivity, "main_rect/bg_close_go"));
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Fail); }, 5.0)) << "then the loss window";
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::LavaActivity));
    EXPECT_EQ(game::PlayerData::LavaStageBefore, 2);
}

}  // namespace
}  // namespace e2e
