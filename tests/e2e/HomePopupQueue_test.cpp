// The home tab's popup queue in the whole game, headless: what a won level brings home, the
// renovation guide after the join-team hint, and the start popups a closed game still owes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIConfigTable.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/level/UnlockPropWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"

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

// Closes every open window but the always-on ones and `kept`.
void CloseOpenWindowsBut(const std::vector<UIId>& kept) {
    game::UIMgr& windows = game::UIMgr::GetInstance();
    const std::vector<UIId>& always = game::UIMgr::AlwaysOnUIs();
    for (const auto& [id, row] : game::UIConfigTable::All()) {
        if (std::find(always.begin(), always.end(), id) != always.end()) continue;
        if (std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
        if (windows.IsUIOpen(id)) windows.Close(id);
    }
}

// A player at level 60 who has not had the renovation guide: the join-team hint ends the queue and
// its join opens the team tab. The guide, whose target is on the home page, waits while the team
// tab shows (it would dim a page its target is not on) and starts when the player taps home.
TEST(HomePopupQueueE2E, TheRenovationGuideWaitsForTheHomePageAfterTheJoinTeamHintLeavesIt) {
    testkit::TempDir data;
    e2e::HeadlessGame::StoreLevel(data.Path(), 60);
    {
        testkit::TestApp app;
        game::LocalStore::Init(engine::DataFolder(data.Path()));
        game::LocalStore::SetInt(PrefKey::GuideSceneNum, 0);
        game::LocalStore::SetBool(PrefKey::UnlockTeam, false);
        game::LocalStore::Save();
        game::LocalStore::Close();
    }
    e2e::HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    // The popups before the hint are closed as a player closes them.
    for (int i = 0; i < 20 && !WindowReady(UIId::JoinTeamHint); ++i) {
        game.StepUntil([] { return WindowReady(UIId::JoinTeamHint); }, 2.0);
        if (WindowReady(UIId::JoinTeamHint)) break;
        CloseOpenWindowsBut({UIId::JoinTeamHint});
    }
    ASSERT_TRUE(WindowReady(UIId::JoinTeamHint)) << "the join-team hint did not come";
    ASSERT_TRUE(game.TapWindowNode(UIId::JoinTeamHint, "main_rect/join_btn"));
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return main->CurrentTab() == game::MainView::TeamTab && !main->IsSwitching(); }, 10.0))
        << "the join did not open the team tab";
    game.StepUntil([] { return false; }, 3.0, 0);
    EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(UIId::Guide)) << "the guide dims the team tab";
    EXPECT_EQ(game::LocalStore::GetInt(PrefKey::GuideSceneNum), 0) << "the guide is not spent";

    // Windows the team tab opened meanwhile are closed; then the player taps the home tab.
    game.StepUntil([] { return false; }, 1.0, 0);
    CloseOpenWindowsBut({});
    ASSERT_TRUE(game.StepUntil([] { return game::UIMgr::GetInstance().HasOnlyUIsOpen(game::UIMgr::AlwaysOnUIs()); }, 5.0));
    engine::RectTransform* homeTab = main->GetTabNodeRect(game::MainView::HomeTab);
    ASSERT_NE(homeTab, nullptr);
    game.ClickAt(homeTab->ScreenCenter());
    EXPECT_TRUE(game.StepUntil([] { return WindowReady(UIId::Guide); }, 5.0)) << "the guide did not start on the home page";
}

// The start popups owed, as the data folder holds them now (what a kill of the game would leave).
std::set<UIId> OwedOnDisk(const std::filesystem::path& dir) {
    engine::PrefsStore raw{engine::DataFolder(dir)};
    std::set<UIId> owed;
    std::stringstream ids(raw.GetString(game::EnumName(PrefKey::OwedStartPopups)));
    for (std::string id; std::getline(ids, id, ',');)
        if (!id.empty()) owed.insert(static_cast<UIId>(std::stoi(id)));
    return owed;
}

// A player at the team level who has not been told of teams comes home: the join-team hint ends
// the walk before the start popups of the events that this visit started. The game is closed on
// the hint; its next start shows those popups, each once.
TEST(HomePopupQueueE2E, StartPopupsTheClosedGameOwedComeAtItsNextStart) {
    testkit::TempDir data;
    e2e::HeadlessGame::StoreLevel(data.Path(), 60);
    {
        testkit::TestApp app;
        game::LocalStore::Init(engine::DataFolder(data.Path()));
        game::LocalStore::SetBool(PrefKey::UnlockTeam, false);
        game::LocalStore::Save();
        game::LocalStore::Close();
    }
    std::set<UIId> owed;
    {
        e2e::HeadlessGame game(data.Path());
        ASSERT_TRUE(game.Boot());
        for (int i = 0; i < 20 && !WindowReady(UIId::JoinTeamHint); ++i) {
            game.StepUntil([] { return WindowReady(UIId::JoinTeamHint); }, 2.0, 2.0);
            if (!WindowReady(UIId::JoinTeamHint)) CloseOpenWindowsBut({UIId::JoinTeamHint});
        }
        ASSERT_TRUE(WindowReady(UIId::JoinTeamHint)) << "the join-team hint did not come";
        owed = OwedOnDisk(data.Path());
        ASSERT_FALSE(owed.empty()) << "no event started on this visit";
        for (UIId id : owed) EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(id)) << game::EnumName(id);
        // The player closes the game on the hint.
    }

    e2e::HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    std::set<UIId> shown;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            for (UIId id : owed)
                if (WindowReady(id)) shown.insert(id);
            return game.HomeReady();
        },
        60.0))
        << "the walk did not end";
    EXPECT_EQ(shown, owed) << "an owed start popup did not come";
    EXPECT_TRUE(OwedOnDisk(data.Path()).empty()) << "a shown start popup is still owed";
}

}  // namespace
