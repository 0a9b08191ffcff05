// Levels 1 to 10 as a player plays them, each with what follows its win (the next level, or the
// visit home and its popups): nothing on the way logs a warning or an error. A warning means that
// something is wrong; lines that are not would hide the ones that are.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/data/GameFlow.h"
#include "game/data/GameState.h"
#include "game/match/MatchMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

std::string Complaints(const engine::LogCapture& logs) {
    std::string text;
    for (const auto& line : logs.Lines())
        if (line.level != engine::LogLevel::Info) text += line.text + "\n";
    return text;
}

class CleanLog : public ::testing::TestWithParam<int> {};

TEST_P(CleanLog, ALevelAndWhatFollowsItsWinLogNoWarning) {
    const int level = GetParam();
    testkit::TempDir data;
    if (level > 1) HeadlessGame::StoreLevel(data.Path(), level);
    engine::LogCapture logs;
    HeadlessGame game(data.Path());
    if (level == 1) {
        ASSERT_NO_FATAL_FAILURE(WinLevelOneByClicks(game));
    } else {
        ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, level));
        ASSERT_NO_FATAL_FAILURE(ClickThroughTutorials(game));
        game.PlayBySolver();
        ASSERT_TRUE(game.Match().IsWin()) << "level " << level << " was not won by the solver: " << game.SolverStop();
    }
    // The victory window's continue: the next level, or (from victory_quit_lv on) home.
    ASSERT_NO_FATAL_FAILURE(ContinueFromVictory(game));
    if (game::GameFlow::CurrentState() == game::GameState::Main)
        EXPECT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0)) << "the visit home did not settle";
    else
        EXPECT_TRUE(game.WaitForPlay()) << "the next level did not start";
    EXPECT_EQ(Complaints(logs), "") << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, CleanLog, ::testing::Range(1, 11));

}  // namespace
}  // namespace e2e
