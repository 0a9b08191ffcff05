// The home renovation in the whole game, headless, from an empty data folder: levels are won by
// clicks, their build tickets come home, the first scene guide leads into the living room, every
// task of it is built by clicks, the prize is claimed and the scene list moves on to the kid's
// room, which is current after a restart with the tickets the costs left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "game/data/GameFlow.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/scenebuild/scene/SceneListView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "game/views/level/GuideWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/LevelSolver.h"
#include "tests/testkit/TempDir.h"

namespace {

using game::UIId;

constexpr int LivingRoomCost = 11;  // 1 + 1 + 2 + 2 + 2 + 3

game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }

bool Ready(UIId id) {
    const game::UICtrlBase* ctrl = Windows().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

bool InputFree() { return game::UIRoot::GetInstance()->GetBlockCount() == 0; }

engine::Vector2 CentreOf(const engine::Transform* node) {
    const auto* rect = node ? engine::RectTransform::Of(const_cast<engine::Transform*>(node)) : nullptr;
    return rect ? rect->ScreenCenter() : engine::Vector2{-1, -1};
}

game::MainHomeRectViewRefs* HomeTab() {
    auto* main = Windows().GetView<game::MainWindowView>(UIId::Main);
    return main ? dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab)) : nullptr;
}

// Read afresh each time: a restart makes the managers anew.
game::MissionStatusManager& Progress() { return game::MissionStatusManager::GetInstance(); }

game::SceneBuildView* BuildWindow() { return Windows().GetView<game::SceneBuildView>(UIId::SceneBuild); }

class SceneBuildE2E : public ::testing::Test {
protected:
    void Wait(double seconds) { game->StepUntil([] { return false; }, seconds, 0); }
    bool Until(const std::function<bool()>& done, double seconds = 10) { return game->StepUntil(done, seconds); }

    // A tap on a seen item of the kind that is closest to a triple (its items in the tray and in
    // sight), as a player does when the planned item is hidden; a moment's wait when none is seen.
    void TapSomethingInSight() {
        const e2e::LevelView view = e2e::ReadLevel(game->Match());
        std::map<std::string, std::vector<int>> seen;
        for (const e2e::BoardItem& item : view.Board)
            if (game::MatchEntity* entity = game->BoardItem(item.Id); entity && game->ScreenPointOf(*entity))
                seen[item.Kind].push_back(item.Id);
        int pick = 0;
        long best = -1;
        for (const auto& [kind, ids] : seen) {
            const long inTray = std::count(view.Tray.begin(), view.Tray.end(), kind);
            const long score = (inTray + static_cast<long>(ids.size()) >= 3 ? 100 : 0) + inTray * 10 + static_cast<long>(ids.size());
            if (score > best) best = score, pick = ids.front();
        }
        if (pick == 0) return Wait(0.2);  // everything still moves
        game->Tap(pick);
        ASSERT_TRUE(Until([&] { return game->TrayIdle() || game->Match().State() != game::MatchState::Play; }, 5));
    }
    // From the victory window of a level below the one that goes home: on into the next level.
    void ContinueToNextLevel() {
        ASSERT_TRUE(Until([] { return Ready(UIId::Victory); }, 15));
        Wait(2.0);
        ASSERT_TRUE(game->TapWindowNode(UIId::Victory, "main_rect/awards_and_time_rect/continue_btn") ||
                    game->TapWindowNode(UIId::Victory, "main_rect/plate_rect/plate_continue_btn"));
    }
    // The started level won by the solver's clicks (a round more when it stopped short), then home
    // from the victory window's continue.
    void WinStartedLevelAndGoHome() {
        // A level the solver cannot finish (it may fill the tray on a busy machine) is left as a
        // player leaves it, by closing the game, and started again from home.
        for (int attempt = 0;; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(e2e::ClickThroughTutorials(*game));
            for (int round = 0; round < 200 && game->Match().State() == game::MatchState::Play; ++round) {
                if (game->PlayBySolver() == 0) {
                    ASSERT_NO_FATAL_FAILURE(TapSomethingInSight());
                }
            }
            if (game->Match().IsWin() || attempt == 3) break;
            game.reset();
            game = std::make_unique<e2e::HeadlessGame>(data.Path());
            ASSERT_TRUE(game->Boot());
            ASSERT_TRUE(game->StartStoredLevel());
        }
        ASSERT_TRUE(game->Match().IsWin()) << "level " << game->Match().LevelNumber() << " state "
                                           << static_cast<int>(game->Match().State()) << ": " << game->SolverStop();
        ++wins;
        ASSERT_NO_FATAL_FAILURE(ContinueToNextLevel());
        ASSERT_TRUE(Until([] {
            return game::GameFlow::CurrentState() == game::GameState::Main && !game::GameFlow::IsSwitching() && Ready(UIId::Main);
        }, 15)) << "the won level did not come home";
    }
    // A click where the guide frames; the framed element's own click runs.
    void FollowGuide() {
        auto* guide = Windows().GetView<game::GuideWindowView>(UIId::Guide);
        ASSERT_NE(guide, nullptr);
        game->ClickAt(CentreOf(guide->Param().UI.Get()));
    }
    // The talk's line types out, then its skip.
    void SkipTalk() {
        ASSERT_TRUE(Until([] { return Ready(UIId::SceneBuild_Talk); }, 5));
        Wait(1.0);
        auto* talk = Windows().GetView<game::SceneBuildTalkView>(UIId::SceneBuild_Talk);
        game->ClickAt(CentreOf(talk->GetSkipTmpu()->transform()));
        ASSERT_TRUE(Until([] { return !Windows().IsUIOpen(UIId::SceneBuild_Talk); }, 5));
    }
    // Builds every shown task the tickets pay for, by clicks on the buttons; false once the room is
    // finished and the complete window has opened.
    bool BuildWhatTicketsPay() {
        for (;;) {
            EXPECT_TRUE(Until([] { return Ready(UIId::SceneBuild) && InputFree(); }, 10));
            game::SceneBuildView* build = BuildWindow();
            game::SceneBuildTaskButton* pick = nullptr;
            for (const auto& entry : build->TaskButtons)
                if (game::SceneBuildTaskButton* b = entry.Get();
                    b && b->Mission && b->Mission->Cost <= game::PlayerData::GetPropCount(game::PropType::BuildTicket))
                    pick = b;
            if (!pick) return true;
            game->ClickAt(CentreOf(pick->GetBG()->transform()));
            EXPECT_TRUE(Until([&] { return !build->IsBuilding(); }, 10));
            Until([] { return Windows().IsUIOpen(UIId::SceneBuild_Talk) || Windows().IsUIOpen(UIId::SceneComplete) ||
                              (Ready(UIId::SceneBuild) && InputFree()); },
                  5);
            if (Windows().IsUIOpen(UIId::SceneBuild_Talk)) SkipTalk();
            Until([] { return Windows().IsUIOpen(UIId::SceneComplete) || (Ready(UIId::SceneBuild) && InputFree()); }, 3);
            if (Windows().IsUIOpen(UIId::SceneComplete)) return false;
        }
    }

    testkit::TempDir data;
    std::unique_ptr<e2e::HeadlessGame> game;
    int wins = 0;
};

TEST_F(SceneBuildE2E, AFreshPlayerBuildsTheLivingRoomByClicksAndTheKidsRoomIsCurrentAfterARestart) {
    game = std::make_unique<e2e::HeadlessGame>(data.Path());
    ASSERT_NO_FATAL_FAILURE(e2e::WinLevelOneByClicks(*game));
    ++wins;
    // Levels 2 and 3 follow straight on; level 4 is the first to go home.
    for (int level = 2; level <= 4; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(ContinueToNextLevel());
        ASSERT_TRUE(Until([&] { return game->Match().LevelNumber() == level; }, 10));
        if (level < 4) {
            ASSERT_NO_FATAL_FAILURE(e2e::ClickThroughTutorials(*game));
            game->PlayBySolver();
            ASSERT_TRUE(game->Match().IsWin()) << game->SolverStop();
            ++wins;
        } else {
            ASSERT_NO_FATAL_FAILURE(WinStartedLevelAndGoHome());
        }
    }
    EXPECT_EQ(Progress().CurSceneName(), "room_1");

    // Home for the first time: the tickets fly in and the guide takes the player to the room.
    // What the home tab's popup queue shows on the way is seen and closed; the guide comes last.
    ASSERT_TRUE(Until([&] { return Ready(UIId::Guide) || (game->HomeReady() && false); }, 20)) << "the scene guide";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::BuildTicket), 1 + wins) << "the won levels' tickets";
    ASSERT_NO_FATAL_FAILURE(FollowGuide());
    ASSERT_NO_FATAL_FAILURE(SkipTalk());  // the living room's opening story
    // The guide points at the first task, one after another, until the tickets run out.
    for (int step = 0; step < 8 && !Windows().IsUIOpen(UIId::NotEnoughBuildTicket); ++step) {
        ASSERT_TRUE(Until([] { return Ready(UIId::Guide) || Windows().IsUIOpen(UIId::NotEnoughBuildTicket); }, 10));
        if (Windows().IsUIOpen(UIId::NotEnoughBuildTicket)) break;
        ASSERT_NO_FATAL_FAILURE(FollowGuide());
        ASSERT_TRUE(Until([] { return !BuildWindow()->IsBuilding() && InputFree(); }, 10));
        if (Windows().IsUIOpen(UIId::SceneBuild_Talk)) {
            ASSERT_NO_FATAL_FAILURE(SkipTalk());
        }
    }
    EXPECT_GT(Progress().GetSceneStatus("room_1")->GetCompleteNum(), 0);
    // Its last step sends the player into the next level from the notice.
    ASSERT_TRUE(Until([] { return Ready(UIId::Guide); }, 10)) << "the guide on the notice's continue";
    ASSERT_NO_FATAL_FAILURE(FollowGuide());

    bool open = true;
    for (int visit = 0; visit < 12 && open; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_NO_FATAL_FAILURE(WinStartedLevelAndGoHome());
        ASSERT_TRUE(Until([&] { return game->HomeReady(); }, 15));
        game->ClickAt(CentreOf(HomeTab()->GetSceneBuildBtn()->transform()));
        open = BuildWhatTicketsPay();
        if (!open) break;
        game->ClickAt(CentreOf(BuildWindow()->GetExitBtn()->transform()));
        ASSERT_TRUE(Until([] { return !Windows().IsUIOpen(UIId::SceneBuild); }, 5));
        Wait(1.0);  // the home widgets slide back in
        ASSERT_TRUE(game->StartStoredLevel());
    }
    ASSERT_FALSE(open) << "the living room is not finished";
    EXPECT_TRUE(Progress().IsSceneComplete("room_1"));

    // The prize, then the list, whose guide points at the kid's room's go button.
    ASSERT_TRUE(Until([] { return Windows().IsUIOpen(UIId::SceneComplete); }, 5));
    ASSERT_TRUE(Until([] {
        engine::GameObject* node = e2e::HeadlessGame::WindowNode(UIId::SceneComplete, "main_rect/claim_go");
        return node && node->ActiveInHierarchy();
    }, 8));
    ASSERT_TRUE(game->TapWindowNode(UIId::SceneComplete, "main_rect/claim_go"));
    ASSERT_TRUE(Until([] { return Windows().IsUIOpen(UIId::Awards) && !Windows().IsUIOpen(UIId::SceneBuild); }, 5));
    // The awards window closes on a tap once its items have popped in (input waits for them).
    Wait(1.0);
    ASSERT_TRUE(game->TapWindowNode(UIId::Awards, "bg_close_go"));
    ASSERT_TRUE(Until([] { return !Windows().IsUIOpen(UIId::Awards); }, 5));
    ASSERT_TRUE(Until([] { return Ready(UIId::Guide); }, 10)) << "the list's guide";
    EXPECT_TRUE(Windows().IsUIOpen(UIId::SceneList));
    ASSERT_NO_FATAL_FAILURE(FollowGuide());
    ASSERT_NO_FATAL_FAILURE(SkipTalk());  // the kid's room's opening story
    ASSERT_TRUE(Until([] { return Ready(UIId::SceneBuild); }, 5));
    EXPECT_EQ(Progress().CurSceneName(), "room_2");
    const int tickets = game::PlayerData::GetPropCount(game::PropType::BuildTicket);
    EXPECT_EQ(tickets, 1 + wins - LivingRoomCost);

    // A restart comes home to the kid's room.
    game.reset();
    game = std::make_unique<e2e::HeadlessGame>(data.Path());
    ASSERT_TRUE(game->Boot());
    ASSERT_TRUE(Until([&] { return game->HomeReady(); }, 15));
    EXPECT_EQ(game::MissionStatusManager::GetInstance().CurSceneName(), "room_2");
    EXPECT_TRUE(game::MissionStatusManager::GetInstance().IsSceneComplete("room_1"));
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::BuildTicket), tickets);
}

}  // namespace
