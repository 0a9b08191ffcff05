// The season pass in the whole game, headless: a player past the shipped season level (20) gets a
// season on the home visit, its entry shows, and the Hard level won from home brings 3 tickets that
// the next visit home credits to the season's first stages.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/UIId.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/SeasonWindowView.h"
#include "game/match/MatchMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PrefKey;

// Runs one clock and one data folder through three steps: a home visit that starts the season, a
// solver win that leaves tickets waiting, and a second home visit that credits them. The stored
// season values are checked after each step, so a failure shows which one went wrong.
TEST(SeasonPassE2E, ASeasonStartsAtHomeAndAWonHardLevelsTicketsAreCreditedOnTheNextVisit) {
    testkit::TempDir data;
    // The level is stored before the game is built over the same folder, so the boot finds a
    // player already at level 25.
    HeadlessGame::StoreLevel(data.Path(), 25);  // a Hard level
    HeadlessGame game(data.Path());
    // The offset decides the expected end of the season: eight hours behind UTC, local midnight on
    // 1 April is 08:00 UTC, the value checked below.
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(-8));
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Main);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonState), 1) << "the home visit started a season";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), 1);
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), engine::DateTime(2026, 4, 1, 8, 0, 0));
    ASSERT_NE(HeadlessGame::HomeTab(), nullptr);
    EXPECT_TRUE(HeadlessGame::HomeTab()->GetSeasonRect()->gameObject()->ActiveInHierarchy()) << "the home entry shows the season";
    EXPECT_EQ(HeadlessGame::HomeTab()->GetSeasonHintTmpu()->GetText(), "1") << "stage 0's free award waits";
    // From 10 March 12:00 to 1 April 08:00 UTC is 21 days 20 hours. The frames run since the clock
    // was set have used up a little of that, so the whole hours left read 19.
    EXPECT_EQ(HeadlessGame::HomeTab()->GetSeasonProTmpu()->GetText(), "21d 19h") << "with its time left, from the start on";

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    ASSERT_EQ(game.Match().LevelNumber(), 25);
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Victory); }, 15.0));
    // The win only parks the tickets: the temporary count holds 3 while the stage stays at 1 until
    // home is reached.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollectTmp), 3) << "a Hard level's tickets wait for home";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), 1);

    // A fatal assertion inside the helper returns only from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(GoHomeFromVictory(game));
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollectTmp), 0);
    // The 3 tickets are spent in order: stage 1 takes 1 and leaves 2, stage 2 takes those 2 and
    // leaves 0. The stage in progress is then 3 with nothing collected towards it.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), 3) << "stages 1 (1 ticket) and 2 (2 tickets) complete";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollect), 0);
    game.App().Step(2);
    // Stages 0, 1 and 2 are complete and none of their free awards has been claimed, hence 3.
    EXPECT_EQ(HeadlessGame::HomeTab()->GetSeasonHintTmpu()->GetText(), "3") << "three free awards to claim";
}

TEST(SeasonPassE2E, TheNewSeasonOpensItsWindowByItselfAndAClickClaimsStageZerosFreeAward) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 25);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    game::UIMgr& windows = game::UIMgr::GetInstance();
    // The popups the queue shows before it (the sign-in, the collect activity) are closed as a
    // player closes them.
    const auto seasonShown = [&] {
        // This condition also acts: each poll closes popups in the way. The season window is
        // looked for first, so the loop below never closes it.
        if (HeadlessGame::WindowOpen(game::UIId::Season)) return true;
        // The ids go into a list of the test's own, so closing a window does not change what the
        // loop walks over.
        std::vector<game::UIId> open;
        windows.GetOpenUIs(&open);
        for (game::UIId id : open) {
            const game::UICtrlBase* popup = windows.GetCtrl(id);
            // The main window and the fly layer must stay. A popup still opening or busy is left
            // for a later poll.
            if (id != game::UIId::Main && id != game::UIId::ShowFly && popup->IsOpened && !popup->IsBusy) windows.Close(id);
        }
        return false;
    };
    ASSERT_TRUE(game.StepUntil(seasonShown, 20.0, 60)) << "the home visit that starts a season shows it";
    auto* view = windows.GetView<game::SeasonWindowView>(game::UIId::Season);
    ASSERT_NE(view, nullptr);
    // Both waits matter: the window may have finished opening while its track still plays the
    // stage-up, and the shown stage is checked right after.
    ASSERT_TRUE(game.StepUntil([&] { return !view->IsAnimating() && !windows.GetCtrl(game::UIId::Season)->IsBusy; }, 10.0));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonShowStage), 1) << "the first stage-up played";

    game::SeasonNode* first = view->Node(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GetFreeClaimBtn()->gameObject()->ActiveInHierarchy());
    // The award is copied and the count taken before the click, so the gain can be measured
    // afterwards.
    const auto award = game::SeasonPassMgr::GetInstance().Stages()[0].FreeAward;
    const int before = game::PlayerData::GetPropCount(award.AwardPropType);
    game.ClickAt(first->GetFreeClaimBtn()->ScreenCenter());
    game.App().Step(2);
    EXPECT_TRUE(game::PlayerData::IsSeasonAwardClaimed(0, true));
    // The exact gain is compared only for coins. With another kind of award the test rests on the
    // claimed flag and the claimed mark.
    if (award.AwardType == game::SeasonAwardType::Prop && award.AwardPropType == game::PropType::Coin) {
        EXPECT_EQ(game::PlayerData::GetPropCount(award.AwardPropType), before + award.Count);
    }
    EXPECT_TRUE(first->GetFreeClaimedImg()->gameObject()->ActiveInHierarchy());

    game.ClickAt(view->GetCloseBtn()->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(game::UIId::Season); }, 5.0));
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    game.App().Step(2);
    // Stage 0 was the only completed stage, so claiming its award leaves the count with nothing to
    // show and its object is switched off.
    EXPECT_FALSE(HeadlessGame::HomeTab()->GetSeasonHintGo()->ActiveSelf()) << "the entry's count goes: nothing left to claim";
}

}  // namespace
}  // namespace e2e
