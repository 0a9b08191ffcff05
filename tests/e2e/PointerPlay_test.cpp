// What single presses do in a level, headless through the input injection API: the click, the
// button over the board, the drag onto the interface, the press cut by a focus loss, and presses
// that make no sense.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

// The first level without a tutorial past level 2.
constexpr int Level = 10;

class PointerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGame::StoreLevel(data.Path(), Level);
        game = std::make_unique<HeadlessGame>(data.Path());
        ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, Level));
    }

    testkit::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(PointerPlay, EachKindOfPressDoesWhatItShouldAndNoMore) { PlayPointerCases(*game); }

TEST_F(PointerPlay, NonsensePressesAreIgnoredAndNothingIsTakenTwice) { PlayBadPointerInput(*game); }

}  // namespace
}  // namespace e2e
