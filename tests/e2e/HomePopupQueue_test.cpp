// The home tab's popup queue in the whole game, headless: what a won level brings home.
#include <gtest/gtest.h>

#include <string_view>

#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/level/UnlockPropWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"

namespace {

using game::PrefKey;
using game::UIId;

bool WindowReady(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

game::MainHomePage* Home() {
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    return main ? dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
}

TEST(HomePopupQueueE2E, AWonLevelBringsTheNextPropsUnlockHomeAndPlayGoesOn) {
    testkit::TempDir data;
    e2e::HeadlessGame::StoreLevel(data.Path(), 4);
    e2e::HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_NO_FATAL_FAILURE(e2e::WinAndGoHome(game));
    ASSERT_EQ(game::LocalStore::GetInt(PrefKey::CurLevel), 5);

    ASSERT_TRUE(game.StepUntil([] { return WindowReady(UIId::UnlockProp); }, 10.0)) << "level 5 unlocks a prop";
    auto* unlock = game::UIMgr::GetInstance().GetView<game::UnlockPropWindowView>(UIId::UnlockProp);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->Type(), game::PropType::Prop2);
    EXPECT_EQ(unlock->Count(), 3);
    EXPECT_FALSE(unlock->InLevel());
    EXPECT_TRUE(game::LocalStore::GetBool(PrefKey::UnlockProp2));
    ASSERT_TRUE(game.TapWindowNode(UIId::UnlockProp, "main_rect/continue_btn"));
    ASSERT_TRUE(game.StepUntil([&] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::UnlockProp) && !Home()->IsPopupQueueRunning(); },
                               10.0))
        << "the gift flies to the play button and the queue ends";

    ASSERT_TRUE(game.StartStoredLevel()) << "the play button leads through the level start";
    ASSERT_TRUE(game.WaitForPlay());
    EXPECT_EQ(game.Match().LevelNumber(), 5);
}

}  // namespace
