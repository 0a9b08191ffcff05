// A level lost on time and revived, headless through the real boot: by a rewarded video that the
// device stand-in plays, or with coins; the revive puts time back on the timer and the level is
// then won by the solver's taps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::MatchState;
using game::PrefKey;
using game::UIId;

// Beyond the online free-revive level, so the first revive is a paid one.
constexpr int Level = 6;

bool WindowOpen(UIId id) { return HeadlessGame::WindowOpen(id); }

struct ReviveCase {
    const char* name;
    const char* button;
    int coins;
    bool byVideo;
};

void PrintTo(const ReviveCase& c, std::ostream* out) { *out << c.name; }

class Revive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(Revive, ALevelLostOnTimeIsRevivedAndThenWon) {
    const ReviveCase& c = GetParam();
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), Level, c.coins);
    HeadlessGame game(data.Path(), 0.05f);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StartStoredLevel()) << "the home tab did not lead into the level";
    ASSERT_TRUE(game.WaitForPlay());
    game::MatchMgr& match = game.Match();
    ASSERT_EQ(match.LevelNumber(), Level);
    const int duration = match.GetLevelData()->Duration;

    ASSERT_TRUE(game.StepUntil([&] { return match.State() != MatchState::Play; }, duration + 5.0));
    ASSERT_EQ(match.State(), MatchState::Lose);
    ASSERT_TRUE(game.StepUntil([] { return WindowOpen(UIId::TimeUp); }, 10.0)) << "no time-up window";
    game.StepUntil([] { return false; }, 2.5, 0);  // past its open animation
    EXPECT_FALSE(HeadlessGame::WindowNode(UIId::TimeUp, "main_rect/free_btn")->ActiveSelf())
        << "past the free-revive levels";
    ASSERT_TRUE(game.TapWindowNode(UIId::TimeUp, c.button)) << c.button << " is not offered";

    // A video plays for a while on the device stand-in before its reward arrives.
    ASSERT_TRUE(game.StepUntil([&] { return match.State() == MatchState::Play; }, 10.0)) << "the level was not revived";
    EXPECT_TRUE(game.StepUntil([] { return !WindowOpen(UIId::TimeUp); }, 2.0));
    EXPECT_TRUE(game.StepUntil([&] { return match.TimeLeft() > 20.0f; }, 10.0)) << "no time came back";
    EXPECT_EQ(match.RevivesUsed, 1);
    EXPECT_EQ(match.VideoRevives, c.byVideo ? 1 : 0);
    EXPECT_EQ(match.CoinRevives, c.byVideo ? 0 : 1);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), c.byVideo ? c.coins : c.coins - 900);

    game.PlayBySolver();
    ASSERT_EQ(match.State(), MatchState::End);
    EXPECT_TRUE(match.IsWin());
    EXPECT_TRUE(game.StepUntil([] { return WindowOpen(UIId::Victory); }, 10.0)) << "no victory window";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), Level + 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, Revive,
                         ::testing::Values(ReviveCase{"ByVideo", "main_rect/ad_btn", 0, true},
                                           ReviveCase{"WithCoins", "main_rect/buy_btn", 1000, false}),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
