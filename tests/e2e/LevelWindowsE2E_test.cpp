// The level's windows pressed as a player presses them, headless through the real boot: a level
// lost without a life left goes from the fail window to the buy-lives window and back on each way
// of closing that window, and from there home or into the level again; the pause window's way
// home asks first and stays or quits; a quit on a level that has already ended goes home. A level
// lost before offers a prop for a video at its start: refused it gives nothing, watched it gives
// one, which an in-level prop reaches through the claimed-prop window. And the windows that hand
// back to the window that opened them do so on each way of closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "game/services/AdRewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/ui/windows/TeamWindowViews.h"
#include "game/views/level/GamePropNode.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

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
    // The level was just lost: its new start offers a prop for a video, which the player refuses.
    ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::PropAd); }, 5.0)) << "no offer after the loss";
    game->StepUntil([] { return false; }, 1.5, 0);  // the refuse text fades in
    ASSERT_TRUE(game->TapWindowNode(UIId::PropAd, "main_rect/refuse_tmpu"));
    EXPECT_TRUE(game->StepUntil([] { return Closed(UIId::PropAd); }, 5.0));
    EXPECT_TRUE(game->StepUntil([&] { return !game->Match().IsTimerHalted(); }, 2.0)) << "the level goes on";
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

// ---- The level start's video start ----

// Past the boosters' unlock levels, with a video ready, the level start offers a second start
// beside Play: its button shows the booster it gives ("+1" and the booster's icon with a video
// mark). Watching the video grants one booster, which the level starts with and spends.
TEST(LevelStartVideoE2E, TheVideoButtonShowsItsBoosterAndTheWatchedVideoStartsTheLevelWithIt) {
    constexpr int level = 14;
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), level, 5000);
    HeadlessGame game(data.Path(), 0.05f);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return game.HomeReady() &&
                   game::SDKInterface::GetInstance().IsVideoReady(game::AdRewardReason::level_add_preprop);
        },
        30.0))
        << "no video came";
    ASSERT_TRUE(game.TapWindowNode(UIId::Main, std::string(HeadlessGame::HomePlayButtonPath)));
    ASSERT_TRUE(game.StepUntil([] { return Ready(UIId::Level); }, 5.0)) << "no level start window";
    auto shown = [](std::string_view path) {
        engine::GameObject* node = HeadlessGame::WindowNode(UIId::Level, path);
        return node && node->ActiveInHierarchy();
    };
    EXPECT_FALSE(shown("main_rect/play_rect"));
    ASSERT_TRUE(shown("main_rect/ad_rect/ad_btn"));
    ASSERT_TRUE(shown("main_rect/ad_rect/ad_play_btn"));
    auto* label = HeadlessGame::WindowNode(UIId::Level, "main_rect/ad_rect/ad_btn/add_tmpu");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::RichText>()->GetText(), "+1");
    auto* icon = HeadlessGame::WindowNode(UIId::Level, "main_rect/ad_rect/ad_btn/ad_prop_img");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->SpriteName(), game::GameUtil::GetPropSprite(game::PropType::PreProp1, false));
    EXPECT_TRUE(shown("main_rect/ad_rect/ad_btn/ad_prop_img/ad_video_img"));

    const int owned = game::PlayerData::GetPropCount(game::PropType::PreProp1);
    ASSERT_TRUE(game.TapWindowNode(UIId::Level, "main_rect/ad_rect/ad_btn"));
    // The video plays for a while on the device stand-in; the level waits for its end.
    ASSERT_TRUE(game.WaitForPlay()) << "the watched video started no level";
    game::MatchMgr& match = game.Match();
    EXPECT_EQ(match.LevelNumber(), level);
    EXPECT_TRUE(game.StepUntil([&] { return match.PreProp1Used(); }, 10.0)) << "the granted booster did not run";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::PreProp1), owned) << "the granted booster was not the one spent";
}

// ---- A prop for a video at the start of a level lost before ----

// Past the boosters' tutorials, and so is the level after it.
constexpr int OfferLevel = 14;

// The device's video for the offer is loaded a while after the boot; a player who lost the level
// earlier comes back to it once the video is there.
bool OfferVideoReady() { return game::SDKInterface::GetInstance().IsVideoReady(game::AdRewardReason::prop_ad); }

// The shared random source, with the offer's pick (a draw in [0, 600), a hundred per row) fixed to
// one row; every other draw is a seeded generator's.
class PickedOffer : public game::RandomSource {
public:
    explicit PickedOffer(int row) : row_(row) {}
    int Range(int lo, int hi) override {
        if (lo == 0 && hi == 600) return row_ * 100;
        return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
    }
    float Range(float lo, float hi) override { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

private:
    int row_;
    std::mt19937 gen_{7};
};

// The row of each kind in the offer, in the window's order.
int OfferRow(game::PropType type) {
    using game::PropType;
    const PropType rows[] = {PropType::PreProp1, PropType::PreProp2, PropType::Prop2,
                             PropType::Prop1,    PropType::Prop3,    PropType::Prop4};
    for (int i = 0; i < 6; ++i)
        if (rows[i] == type) return i;
    return -1;
}

game::GamePropNode* PropButton(game::PropType type) {
    auto* screen = game::UIMgr::GetInstance().GetView<game::GameView>(UIId::Game);
    return screen ? screen->GetPropButton(type) : nullptr;
}

bool ShowsFree(game::PropType type) {
    game::GamePropNode* button = PropButton(type);
    engine::GameObject* mark = button ? button->GetFreeGo() : nullptr;
    return mark && mark->ActiveInHierarchy();
}

// Where the level's end leads the player.
enum class End { NextLevel, Home };

// Plays the level to its win and comes home by the victory window; then, for NextLevel, the home
// tab's play leads into the next level, which, won at the first try, makes no offer.
void FinishLevel(HeadlessGame& game, End end) {
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << "the level was not won: " << game.SolverStop();
    ASSERT_NO_FATAL_FAILURE(GoHomeFromVictory(game));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), OfferLevel + 1);
    if (end == End::Home) return;
    ASSERT_TRUE(game.StartStoredLevel()) << "home did not lead into the next level";
    ASSERT_TRUE(game.WaitForPlay());
    EXPECT_EQ(game.Match().LevelNumber(), OfferLevel + 1);
    game.StepUntil([] { return false; }, 2.0, 0);
    EXPECT_TRUE(Closed(UIId::PropAd)) << "a level not lost yet made the offer";
}

class LostBefore : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGame::StoreLevel(data.Path(), OfferLevel, 5000);
        {
            testkit::TestApp app;
            LocalStore::Init(engine::DataFolder(data.Path()));
            game::PlayerData::AddLevelFailTimes(game::LevelMode::Normal);
            LocalStore::SetInt(PrefKey::Prop4, 0);
            LocalStore::SetInt(PrefKey::PreProp2, 0);
            LocalStore::Save();
            LocalStore::Close();
        }
        game = std::make_unique<HeadlessGame>(data.Path(), 0.05f);
        ASSERT_TRUE(game->Boot());
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady() && OfferVideoReady(); }, 30.0)) << "no video came";
        ASSERT_TRUE(game->StartStoredLevel());
        ASSERT_TRUE(game->StepUntil([] { return Ready(UIId::PropAd); }, 10.0)) << "the lost level made no offer";
        game->StepUntil([] { return false; }, 1.5, 0);  // the refuse text fades in
    }
    testkit::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

// While the offer shows, the level waits and the board takes no press; refused by its text or the
// back key it gives nothing.
struct Refusal {
    const char* name;
    bool backKey;
    End end;
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class RefusedOffer : public LostBefore, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOffer, HoldsTheLevelAndGivesNothing) {
    const Refusal& c = GetParam();
    game::MatchMgr& match = game->Match();
    // A press on an item seen through the dimmed screen beside the offer's panel, once the heap
    // the player looks at has come in; a heap that lies wholly behind the panel is pressed beside
    // it, on the backdrop.
    engine::GameObject* panel = HeadlessGame::WindowNode(UIId::PropAd, "main_rect");
    ASSERT_NE(panel, nullptr);
    const engine::Rect panelRect = engine::RectTransform::Of(panel->transform())->ScreenRect();
    std::optional<engine::Vector2> seen;
    int itemId = 0;
    game->StepUntil(
        [&] {
            for (game::MatchEntity* item : match.BoardEntities()) {
                seen = game->ScreenPointOf(*item);
                if (seen && !panelRect.Contains(*seen)) {
                    itemId = item->InstanceId();
                    return true;
                }
            }
            seen.reset();
            return false;
        },
        3.0, 0);
    if (!seen) seen = engine::Vector2{panelRect.x / 2, panelRect.y + panelRect.height / 2};
    const float timeLeft = match.TimeLeft();
    const int items = match.BoardEntityCount();
    game->ClickAt(*seen);
    game->StepUntil([] { return false; }, 2.0, 0);
    EXPECT_TRUE(Ready(UIId::PropAd)) << "a press beside the offer closed it";
    if (itemId) EXPECT_NE(game->BoardItem(itemId), nullptr) << "the board took a press under the offer";
    EXPECT_EQ(match.BoardEntityCount(), items);
    EXPECT_FLOAT_EQ(match.TimeLeft(), timeLeft) << "the timer ran under the offer";

    if (c.backKey) {
        game->PressKey(engine::Key::Escape);
    } else {
        ASSERT_TRUE(game->TapWindowNode(UIId::PropAd, "main_rect/refuse_tmpu"));
    }
    ASSERT_TRUE(game->StepUntil([] { return Closed(UIId::PropAd); }, 5.0)) << "the offer stayed";
    EXPECT_TRUE(game->StepUntil([&] { return match.TimeLeft() < timeLeft; }, 3.0)) << "the level does not go on";
    game->StepUntil([] { return false; }, 2.0, 0);
    EXPECT_TRUE(Closed(UIId::GameClaimProp));
    EXPECT_TRUE(match.GrantedProps.empty());
    for (game::PropType type : {game::PropType::Prop1, game::PropType::Prop2, game::PropType::Prop3, game::PropType::Prop4})
        EXPECT_FALSE(ShowsFree(type)) << "a refused offer made a prop free";
    ASSERT_NO_FATAL_FAILURE(FinishLevel(*game, c.end));
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedOffer,
                         ::testing::Values(Refusal{"RefuseTextThenNextLevel", false, End::NextLevel},
                                           Refusal{"BackKeyThenHome", true, End::Home}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// Watched, the video gives its pick: an in-level prop flies in through the claimed-prop window,
// which the back key does not cut short, and is free for this level only; extra time goes on the
// timer without that window.
struct Watched {
    const char* name;
    game::PropType pick;
    End end;
};

void PrintTo(const Watched& c, std::ostream* out) { *out << c.name; }

class WatchedOffer : public LostBefore, public ::testing::WithParamInterface<Watched> {};

TEST_P(WatchedOffer, GivesItsPickForThisLevel) {
    const Watched& c = GetParam();
    game::MatchMgr& match = game->Match();
    const bool inLevelProp = c.pick == game::PropType::Prop4;
    {
        game::ScopedRandomSource pick(std::make_shared<PickedOffer>(OfferRow(c.pick)));
        ASSERT_TRUE(game->TapWindowNode(UIId::PropAd, "main_rect/watch_btn"));
        // A video plays for a while on the device stand-in before its reward arrives.
        ASSERT_TRUE(game->StepUntil([] { return Closed(UIId::PropAd); }, 10.0)) << "the watched video left the offer open";
    }
    if (inLevelProp) {
        ASSERT_TRUE(game->StepUntil([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::GameClaimProp); }, 5.0))
            << "the prop did not fly in";
        EXPECT_FALSE(ShowsFree(c.pick)) << "free before it landed";
        game->PressKey(engine::Key::Escape);
        EXPECT_TRUE(game::UIMgr::GetInstance().IsUIOpen(UIId::GameClaimProp)) << "the back key cut the flight short";
        EXPECT_TRUE(Closed(UIId::Pause));
        ASSERT_TRUE(game->StepUntil([] { return Closed(UIId::GameClaimProp); }, 5.0)) << "the claimed-prop window stayed";
        EXPECT_TRUE(ShowsFree(c.pick)) << "the landed prop shows no free mark";

        // The free prop is used by its button without buying one.
        game::GamePropNode* button = PropButton(c.pick);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(game->StepUntil([&] { return game->TrayIdle(); }, 5.0));
        game->ClickAt(button->GetRoot()->ScreenCenter());
        EXPECT_TRUE(game->StepUntil([&] { return match.FreezeLeft() > 0; }, 2.0)) << "the free freeze did nothing";
        EXPECT_TRUE(Closed(UIId::BuyProp)) << "a free prop asked to be bought";
        EXPECT_EQ(game::PlayerData::GetPropCount(c.pick), 0);
        EXPECT_FALSE(ShowsFree(c.pick)) << "the free prop is spent";
    } else {
        const float before = match.TimeLeft();
        EXPECT_TRUE(game->StepUntil([&] { return match.TimeLeft() > before + 20; }, 10.0)) << "no time was added";
        game->StepUntil([] { return false; }, 1.0, 0);
        EXPECT_TRUE(Closed(UIId::GameClaimProp));
        EXPECT_EQ(game::PlayerData::GetPropCount(c.pick), 0) << "the booster went into the bag";
    }
    ASSERT_NO_FATAL_FAILURE(FinishLevel(*game, c.end));
    if (c.end == End::NextLevel) {
        EXPECT_FALSE(ShowsFree(c.pick)) << "a prop free in the lost level is free in the next";
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, WatchedOffer,
                         ::testing::Values(Watched{"FreezeThroughTheClaimThenNextLevel", game::PropType::Prop4, End::NextLevel},
                                           Watched{"ExtraTimeThenHome", game::PropType::PreProp2, End::Home}),
                         [](const ::testing::TestParamInfo<Watched>& info) { return info.param.name; });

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
