// What single presses do in a level, headless through the input injection API: the click, the
// button over the board, the drag onto the interface, the press cut by a focus loss, and presses
// that make no sense.
#include <gtest/gtest.h>

#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

// The first level without a tutorial past level 2.
constexpr int Level = 10;

TEST(PointerPlay, EachKindOfPressDoesWhatItShouldAndNoMore) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), Level);
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, Level));
    PlayPointerCases(game);
}

TEST(PointerPlay, NonsensePressesAreIgnoredAndNothingIsTakenTwice) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), Level);
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, Level));
    PlayBadPointerInput(game);
}

}  // namespace
}  // namespace e2e
