// The level's windows pressed as a player presses them, headless through the real boot: a level
// lost without a life left goes from the fail window to the buy-lives window and back on each way
// of closing that window, and from there home or into the level again; the pause window's way
// home asks first and stays or quits; a quit on a level that has already ended goes home. And the
// windows that hand back to the window that opened them do so on each way of closing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/team/TeamWindowViews.h"
#include "game/ui/UIId.h"
#include "game/ui/UIMgr.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::GameFlow;
using game::GameState;
using game::LocalStore;
using game::MatchState;
using game::PrefKey;
using game::UIId;

// Beyond the levels with a tutorial, and a level start that may ask for lives.
constexpr int Level = 10;

bool Ready(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

bool Closed(UIId id) { return !game::UIMgr::GetInstance().IsUIOpen(id); }

// The ways a player closes a window.
enum class Way { CloseButton, BackKey, TapBeside };

const char* NameOf(Way way) {
    switch (way) {
        case Way::CloseButton: return "close button";
        case Way::BackKey: return "back key";
        case Way::TapBeside: return "tap beside";
    }
    return "";
}

// A tap on the window's background close area, beside its content (below it, halfway to the
// screen's edge).
bool TapBeside(HeadlessGame& game, UIId id) {
    engine::GameObject* bg = HeadlessGame::WindowNode(id, "bg_close_go");
    engine::GameObject* main = HeadlessGame::WindowNode(id, "main_rect");
    auto* bgRect = bg && bg->ActiveInHierarchy() ? engine::RectTransform::Of(bg->transform()) : nullptr;
    auto* mainRect = main ? engine::RectTransform::Of(main->transform()) : nullptr;
    if (!bgRect || !mainRect) return false;
    const engine::Rect outer = bgRect->ScreenRect();
    const engine::Rect inner = mainRect->ScreenRect();
    const engine::Vector2 at{inner.Center().x, (outer.YMin() + inner.YMin()) / 2};
    if (!outer.Contains(at) || inner.Contains(at)) return false;
    game.ClickAt(at);
    return true;
}

bool CloseBy(HeadlessGame& game, UIId id, Way way, std::string_view closeButton = "main_rect/close_btn") {
    switch (way) {
        case Way::CloseButton: return game.TapWindowNode(id, closeButton);
        case Way::BackKey: game.PressKey(engine::Key::Escape); return true;
        case Way::TapBeside: return TapBeside(game, id);
    }
    return false;
}

// Runs the stored level out of time and gives up on the time-up window's offer; the fail window
// is open and done opening.
void LoseOnTime(HeadlessGame& game) {
    game::MatchMgr& match = game.Match();
    ASSERT_TRUE(game.StepUntil([&] { return match.State() != MatchState::Play; }, match.GetLevelData()->Duration + 5.0));
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::TimeUp); }, 10.0)) << "no time-up window";
    for (int i = 0; i < 5 && match.State() == MatchState::Lose; ++i) {
        game.StepUntil([] { return false; }, 1.0, 0);
        game.TapWindowNode(UIId::TimeUp, "main_rect/close_btn");
    }
    ASSERT_EQ(match.State(), MatchState::End);
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::Fail); }, 10.0)) << "no fail window";
}

// The fail window's retry, whichever of its two retry buttons shows.
bool TapRetry(HeadlessGame& game) {
    return game.TapWindowNode(UIId::Fail, "main_rect/retry_btn") ||
           game.TapWindowNode(UIId::Fail, "main_rect/ad_rect/ad_retry_btn");
}

class LostWithoutLives : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGame::StoreLevel(data.Path(), Level, 5000);
        game = std::make_unique<HeadlessGame>(data.Path(), 0.05f);
        ASSERT_TRUE(game->Boot());
        LocalStore::SetInt(PrefKey::Life, 1);  // the level's entry takes the last one
        ASSERT_TRUE(game->StartStoredLevel());
        ASSERT_TRUE(game->WaitForPlay());
        ASSERT_EQ(game::PlayerData::GetPropCount(game::PropType::Life), 0);
        ASSERT_NO_FATAL_FAILURE(LoseOnTime(*game));
    }
    testkit::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(LostWithoutLives, EveryCloseOfBuyLivesBringsBackTheFailWindowWhoseHomeLeavesTheLevel) {
    for (Way way : {Way::CloseButton, Way::BackKey, Way::TapBeside}) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(TapRetry(*game)) << "no retry button";
        ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::BuyLives); }, 5.0)) << "retry without lives asks for lives";
        EXPECT_TRUE(Closed(UIId::Fail));
        ASSERT_TRUE(CloseBy(*game, UIId::BuyLives, way));
        EXPECT_TRUE(game->StepUntil([] { return Closed(UIId::BuyLives) && Ready(UIId::Fail); }, 5.0))
            << "the fail window did not come back";
        EXPECT_EQ(GameFlow::CurrentState(), GameState::Game);
    }
    ASSERT_TRUE(game->TapWindowNode(UIId::Fail, "main_rect/close_btn"));
    EXPECT_TRUE(game->StepUntil([] { return GameFlow::CurrentState() == GameState::Main && Ready(UIId::Main); }, 20.0))
        << "the fail window's home did not go home";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), Level);
}

TEST_F(LostWithoutLives, LivesBoughtWithCoinsLeadBackThroughTheFailWindowIntoTheLevel) {
    ASSERT_TRUE(TapRetry(*game));
    ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::BuyLives); }, 5.0));
    ASSERT_TRUE(game->TapWindowNode(UIId::BuyLives, "main_rect/coin_btn"));
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Life), 5);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), 4000);
    ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::Fail); }, 5.0)) << "the refill did not hand back to the fail window";
    ASSERT_TRUE(TapRetry(*game));
    ASSERT_TRUE(game->WaitForPlay()) << "the retry did not start the level again";
    EXPECT_EQ(game->Match().LevelNumber(), Level);
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Life), 4);
}

TEST_F(LostWithoutLives, QuitOnTheEndedLevelGoesHome) {
    // What a window closed plainly above the ended level leaves: the board with no window on it.
    game::UIMgr::GetInstance().Close(UIId::Fail);
    ASSERT_TRUE(game->StepUntil([] { return Closed(UIId::Fail); }, 5.0));
    ASSERT_TRUE(game->TapWindowNode(UIId::Game, "top_rect/top_info_rect/pause_btn"));
    ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::Pause); }, 5.0));
    ASSERT_TRUE(game->TapWindowNode(UIId::Pause, "main_rect/func_rect/home_btn"));
    ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::QuitLevel); }, 5.0));
    ASSERT_TRUE(game->TapWindowNode(UIId::QuitLevel, "main_rect/quit_btn"));
    EXPECT_TRUE(game->StepUntil([] { return GameFlow::CurrentState() == GameState::Main && Ready(UIId::Main); }, 20.0))
        << "quit on an ended level stayed on the board";
}

// The pause window's home in a level in play: the quit window's stay and its closes go back to
// the level, its quit (after the panels of what quitting costs) ends it on the fail window.
TEST(LevelWindowsE2E, PauseHomeAsksFirstThenStayKeepsPlayingAndQuitEndsTheLevel) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), Level);
    HeadlessGame game(data.Path(), 0.05f);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    game::MatchMgr& match = game.Match();
    auto openQuit = [&] {
        if (!game.TapWindowNode(UIId::Game, "top_rect/top_info_rect/pause_btn")) return false;
        if (!game.StepUntil([] { return Ready(UIId::Pause); }, 5.0)) return false;
        return game.TapWindowNode(UIId::Pause, "main_rect/func_rect/home_btn") &&
               game.StepUntil([] { return Ready(UIId::QuitLevel); }, 5.0);
    };
    for (Way way : {Way::CloseButton, Way::BackKey, Way::TapBeside}) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(openQuit());
        EXPECT_TRUE(match.IsTimerHalted()) << "the level waits while the player is asked";
        ASSERT_TRUE(CloseBy(game, UIId::QuitLevel, way));
        EXPECT_TRUE(game.StepUntil([] { return Closed(UIId::QuitLevel); }, 5.0));
        EXPECT_EQ(match.State(), MatchState::Play);
    }
    ASSERT_TRUE(openQuit());
    ASSERT_TRUE(game.TapWindowNode(UIId::QuitLevel, "main_rect/stay_btn"));
    EXPECT_TRUE(game.StepUntil([] { return Closed(UIId::QuitLevel); }, 5.0));
    EXPECT_EQ(match.State(), MatchState::Play);
    EXPECT_TRUE(game.StepUntil([&] { return !match.IsTimerHalted(); }, 2.0)) << "the level goes on";

    ASSERT_TRUE(openQuit());
    for (int i = 0; i < 5 && match.State() == MatchState::Play; ++i) {
        game.StepUntil([] { return false; }, 1.0, 0);  // past the window's and the panel's animations
        game.TapWindowNode(UIId::QuitLevel, "main_rect/quit_btn");
    }
    EXPECT_EQ(match.State(), MatchState::End);
    EXPECT_FALSE(match.IsWin());
    EXPECT_EQ(game::PlayerData::GetLevelQuitTimes(game::LevelMode::Normal), 1);
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::Fail); }, 10.0)) << "a quit level shows the fail window";
    ASSERT_TRUE(game.TapWindowNode(UIId::Fail, "main_rect/close_btn"));
    EXPECT_TRUE(game.StepUntil([] { return GameFlow::CurrentState() == GameState::Main && Ready(UIId::Main); }, 20.0));
}

// The windows that hand back to the window that opened them: opened at home over another window,
// closed each way a player closes them, the opener is open again.
struct HandBack {
    const char* name;
    UIId window;
    engine::Args args;  // the opener is the language window
    const char* closeButton;
};

void PrintTo(const HandBack& c, std::ostream* out) { *out << c.name; }

class HandsBack : public ::testing::TestWithParam<HandBack> {};

TEST_P(HandsBack, EveryWayOfClosingOpensTheOpenerAgain) {
    const HandBack& c = GetParam();
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 60);
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
    game::UIMgr& windows = game::UIMgr::GetInstance();
    for (Way way : {Way::CloseButton, Way::BackKey, Way::TapBeside}) {
        SCOPED_TRACE(NameOf(way));
        ASSERT_TRUE(windows.Open(c.window, c.args));
        ASSERT_TRUE(game.StepUntil([&] { return Ready(c.window); }, 5.0)) << "did not open";
        ASSERT_TRUE(Closed(UIId::Language));
        ASSERT_TRUE(CloseBy(game, c.window, way, c.closeButton));
        EXPECT_TRUE(game.StepUntil([&] { return Closed(c.window) && Ready(UIId::Language); }, 5.0))
            << "the opener did not come back";
        windows.Close(UIId::Language);
        ASSERT_TRUE(game.StepUntil([] { return Closed(UIId::Language); }, 5.0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HandsBack,
    ::testing::Values(HandBack{"BuyLives", UIId::BuyLives, {UIId::Language}, "main_rect/close_btn"},
                      HandBack{"CupRace", UIId::CupRace, {UIId::Language}, "main_rect/close_btn"},
                      HandBack{"CollectActivityInfo", UIId::CollectActivityInfo, {UIId::Language}, "main_rect/close_btn"},
                      HandBack{"TeamBattle", UIId::TeamBattle, {game::TeamBattleEntryMode::Join, UIId::Language},
                               "main_rect/close_btn"},
                      HandBack{"TeamTreasure", UIId::TeamTreasure, {game::TeamTreasureEntryMode::Join, UIId::Language},
                               "main_rect/close_btn"}),
    [](const ::testing::TestParamInfo<HandBack>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
