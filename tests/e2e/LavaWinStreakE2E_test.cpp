// The lava run and the win streak in the whole game, headless: on a Monday morning (UTC) a player
// past both unlock levels comes home, the streak starts and the lava entry is offered; both home
// entries show with their countdowns; the level won by the solver's taps lifts the streak one
// stage, its badge shows it on the way home, and a lava run joined there by taps is counted down.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/RichText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/boot/GameBackend.h"
#include "game/core/GameUtil.h"
#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PrefKey;

bool Shown(engine::RectTransform* rect) { return rect && rect->gameObject()->ActiveInHierarchy(); }

// The label shows the time span, as written within the last two seconds (the entries write their
// countdowns once a second).
bool ShowsCountdown(const engine::RichText* label, engine::TimeSpan left) {
    if (!label) return false;
    for (int late = 0; late <= 2; ++late)
        if (label->GetText() == game::GameUtil::CountdownText(static_cast<float>(left.TotalSeconds() + late))) return true;
    return false;
}

TEST(LavaWinStreakE2E, AMondayVisitStartsTheStreakOffersTheLavaRunAndAWonLevelLiftsBoth) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 38);  // past the shipped unlock levels 18 and 35
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(-8));
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
    // The popups on the way (the streak's first show, the lava offer, ...) are closed as seen.
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));

    game::WinStreakManager& streak = game::WinStreakManager::GetInstance();
    game::LavaMgr& lava = game::LavaMgr::GetInstance();
    ASSERT_TRUE(streak.IsActive()) << "the home visit started Monday's window";
    EXPECT_EQ(streak.GetStartTime(), engine::DateTime(2026, 1, 12, 8, 0, 0));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::LavaHasPopped)) << "the lava entry was offered";
    EXPECT_EQ(lava.GetEntryState(), std::optional<bool>(false));
    game.App().Step(70);  // past the next once-a-second countdown
    ASSERT_NE(HeadlessGame::HomeTab(), nullptr);
    EXPECT_TRUE(Shown(HeadlessGame::HomeTab()->GetWinStreakRect()));
    EXPECT_EQ(HeadlessGame::HomeTab()->GetWinStreakTmpu()->GetText(), "2d 22h") << "until Thursday 08:00 UTC";
    EXPECT_TRUE(Shown(HeadlessGame::HomeTab()->GetLavaRect()));
    EXPECT_TRUE(ShowsCountdown(HeadlessGame::HomeTab()->GetLavaDescTmpu(), lava.GetTimeToDailyReset()))
        << HeadlessGame::HomeTab()->GetLavaDescTmpu()->GetText() << ": until the next 08:00 UTC";

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), 1);

    ASSERT_NO_FATAL_FAILURE(GoHomeFromVictory(game));
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    ASSERT_TRUE(game.StepUntil([&] { return HeadlessGame::HomeTab()->GetWinStreakStageTmpu()->GetText() == "1"; }, 5.0))
        << "the streak's step flew into its entry";
    EXPECT_TRUE(streak.IsActive()) << "stage 1 has no box: the queue only checked the end";

    // The player joins from the entry: the offer checks the clock with the game's backend, the
    // start show plays, and its tap opens the map; the entry then counts the run down.
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(engine::DateTime::UtcNow()));
    const auto ready = [](game::UIId id) {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    game.ClickAt(HeadlessGame::HomeTab()->GetLavaRect()->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([&] { return ready(game::UIId::Lava); }, 3.0));
    ASSERT_TRUE(game.TapWindowNode(game::UIId::Lava, "main_rect/btn_pos_go/start_btn"));
    ASSERT_TRUE(game.StepUntil([&] { return ready(game::UIId::LavaStart); }, 5.0, 10));
    EXPECT_TRUE(lava.IsOpen());
    EXPECT_FALSE(game.WindowOpen(game::UIId::Lava));
    ASSERT_TRUE(game.TapWindowNode(game::UIId::LavaStart, "close_go"));
    ASSERT_TRUE(game.StepUntil([&] { return game.WindowOpen(game::UIId::LavaActivity); }, 3.0));
    game.App().Step(70);
    EXPECT_TRUE(ShowsCountdown(HeadlessGame::HomeTab()->GetLavaDescTmpu(), lava.GetRemainingTime()))
        << HeadlessGame::HomeTab()->GetLavaDescTmpu()->GetText() << ": the run's time left";
}

}  // namespace
}  // namespace e2e
