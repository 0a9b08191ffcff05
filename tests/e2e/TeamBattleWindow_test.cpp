// The team battle's live ranking in a real window (Xvfb, skipped without it), over the booted home
// screen of a level-20 player on the Saturday of a battle week. The game's own backend runs on the
// same clock; there the player (Ann) and Bob play for "Ants" and thirty rival teams score more. The home tab's battle entry opens the ranking by a mouse click;
// the player's team, 31st, stays pinned to the bottom edge. Both tabs are drawn and kept as
// screenshots/team_battle_rank_{teams,members}.png in the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/boot/GameBackend.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/team/TeamBattleWindowViews.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomePage.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/e2e/TeamEventWindowFixture.h"

namespace {

using engine::DateTime;
using e2e::Utc;
using game::UIId;

class TeamBattleWindowTest : public e2e::TeamEventWindowFixture {
protected:
    void SetUp() override {
        TeamEventWindowFixture::SetUp();
        if (!Ready()) return;
        // Thursday the teams form; the battle runs from Friday.
        local = game::GameOwnBackend();
        ASSERT_NE(local, nullptr) << "the game runs its own backend";
        At(Utc(2025, 1, 9, 12, 0));
        ann = Helper().UserId();
        ASSERT_FALSE(ann.empty()) << "the boot logged the player in";
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 20}}});
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_4", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(Helper().TeamId().empty());
        Await(Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId()));
        std::vector<std::string> rivals;
        for (int i = 0; i < 30; ++i) {
            const std::string user = local->Backend().AddUser(
                {.Uid = "", .Country = "DE", .Record = {{"Name", "Rival " + std::to_string(i)}}});
            auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
            params->logo = "UI_ICON_TEAM_BADGE_" + std::to_string(1 + i % 6);
            params->name = "Rivals " + std::to_string(i + 1);
            params->description = "";
            params->status = 1;
            params->data = "";
            Await(Quillmark::QuillmarkSdk::TeamCreate(user, params));
            rivals.push_back(user);
        }
        // Saturday: the battle is on and everyone scores.
        At(Utc(2025, 1, 11, 12, 0));
        game::LocalStore::SetInt(game::PrefKey::TeamBattleState, 1);
        game::LocalStore::SetDateTime(game::PrefKey::TeamBattleEndTime, Utc(2025, 1, 13, 8, 0));
        for (std::size_t i = 0; i < rivals.size(); ++i) Score(rivals[i], 200 - static_cast<int>(i));
        Score(ann, 3);
        Score(bob, 5);
        Helper().RefreshUserTeamData(false);
        ASSERT_TRUE(Settle());
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshTeamBattle, {});
        game->App().Step(2);
    }

    void Score(const std::string& user, int points) {
        Await(Quillmark::QuillmarkSdk::UserSaveData(user, R"({"userData":{"BattleCnt":)" + std::to_string(points) + "}}"));
    }
    game::TeamBattleRankWindowView* Ranking() {
        return game::UIMgr::GetInstance().GetView<game::TeamBattleRankWindowView>(UIId::TeamBattleRank);
    }
    bool RankingIdle() {
        return Wait([&] {
            return Ranking() && !Ranking()->IsRefreshRunning() && !Ranking()->GetWidget()->IsAnimating() &&
                   game::UIRoot::GetInstance()->GetBlockCount() == 0;
        }, 10);
    }
    // Every row in view draws its labels, and the pinned row sits over the bottom edge.
    void ExpectRowsDrawn(const engine::Image2D& shot, bool teams) {
        int rows = 0;
        for (const auto& row : Ranking()->GetWidget()->GetList().Rows()) {
            if (!row->Cell) continue;
            const engine::Rect rect = RectOf(row->Cell->GetRect());
            if (rect.YMin() < 0) continue;  // below the window
            ++rows;
            if (teams) {
                auto* cell = static_cast<game::TeamBattleRankTeamNode*>(row->Cell);
                EXPECT_GT(Ink(shot, RectOf(cell->GetNameTmpu())), 30) << row->Name;
                EXPECT_GT(Ink(shot, RectOf(cell->GetShieldsTmpu())), 10) << row->Name;
                EXPECT_GT(Ink(shot, RectOf(cell->GetBadge())), 100) << "the badge of " << row->Name;
            } else if (row->Kind == game::TeamBattleRankRowKind::Member) {
                auto* cell = static_cast<game::TeamBattleRankMemberNode*>(row->Cell);
                EXPECT_GT(Ink(shot, RectOf(cell->GetNameTxt())), 30) << row->Name;
                EXPECT_GT(Ink(shot, RectOf(cell->GetPortrait())), 40) << "the portrait of " << row->Name;
            }
        }
        EXPECT_GT(rows, teams ? 5 : 1);
    }
};

TEST_F(TeamBattleWindowTest, TheLiveRankingDrawsBothTabsWithTheOwnTeamPinned) {
    if (!Ready()) return;
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetTeamBattleRect()->gameObject()->ActiveInHierarchy()) << "the home tab offers the battle";
    // Joining the team took the player to the team tab: back home, and on to the battle.
    ClickAt(RectOf(Main()->GetTabNodeRect(game::MainView::HomeTab)).Center());
    ASSERT_TRUE(Wait([&] { return !Main()->IsSwitching() && game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    ClickAt(RectOf(home->GetTeamBattleRect()).Center());
    ASSERT_TRUE(Wait([&] { return game::UIMgr::GetInstance().IsUIOpen(UIId::TeamBattleRank); }));
    ASSERT_TRUE(RankingIdle());
    game::TeamBattleRankWidget* widget = Ranking()->GetWidget();
    ASSERT_EQ(widget->GetList().Rows().size(), 31u);
    const game::TeamBattleRankRow* own = widget->GetList().OwnRow();
    ASSERT_TRUE(own && own->Cell) << "the own team, 31st, is drawn";
    EXPECT_EQ(own->Rank, 31);

    engine::Image2D shot = Shot("team_battle_rank_teams");
    EXPECT_GT(Ink(shot, RectOf(Ranking()->GetTittleTmpu())), 30);
    EXPECT_GT(Ink(shot, RectOf(Ranking()->GetTimeLeftTmpu())), 30);
    EXPECT_GT(Ink(shot, RectOf(widget->GetBattleTabSelectTmpu())), 30);
    EXPECT_GT(Ink(shot, RectOf(widget->GetTeamTabNormalTmpu())), 30);
    ExpectRowsDrawn(shot, true);
    // The pinned row stands on the list's bottom edge, over the rows behind it.
    const engine::Rect pinned = RectOf(own->Cell->GetRect());
    const engine::Rect list = RectOf(widget);
    EXPECT_NEAR(pinned.YMin(), list.YMin(), 1.0);
    EXPECT_GT(Ink(shot, RectOf(static_cast<game::TeamBattleRankTeamNode*>(own->Cell)->GetNameTmpu())), 30);

    ClickAt(engine::RectTransform::Of(widget->GetTeamTabGo()->transform())->ScreenRect().Center());
    ASSERT_TRUE(widget->IsMemberTab());
    game->App().Step(4);
    shot = Shot("team_battle_rank_members");
    EXPECT_GT(Ink(shot, RectOf(widget->GetTeamTabSelectTmpu())), 30);
    ExpectRowsDrawn(shot, false);

    // The info button shows the entry popup, whose close leads back.
    game::UIMgr& windows = game::UIMgr::GetInstance();
    ClickAt(RectOf(Ranking()->GetInfoBtn()).Center());
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::TeamBattle) && !windows.GetCtrl(UIId::TeamBattle)->IsBusy; }));
    auto* popup = windows.GetView<game::TeamBattleWindowView>(UIId::TeamBattle);
    shot = Shot("team_battle_popup");
    for (const engine::Component* label : {static_cast<const engine::Component*>(popup->GetTittleTmpu()),
                                           static_cast<const engine::Component*>(popup->GetPlayDescTmpu()),
                                           static_cast<const engine::Component*>(popup->GetPlayTmpu()),
                                           static_cast<const engine::Component*>(popup->GetTimeLeftTmpu())})
        EXPECT_GT(Ink(shot, RectOf(label)), 30) << label->gameObject()->Name();
    ClickAt(RectOf(popup->GetCloseBtn()).Center());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::TeamBattle) && windows.IsUIOpen(UIId::TeamBattleRank); }));
    ASSERT_TRUE(RankingIdle());
    ClickAt(RectOf(Ranking()->GetCloseBtn()).Center());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::TeamBattleRank); }));

    // Monday: the battle is over and the entry opens the result.
    At(Utc(2025, 1, 13, 9, 0));
    game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshTeamBattle, {});
    game->App().Step(2);
    ClickAt(RectOf(home->GetTeamBattleRect()).Center());
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::TeamBattleFinish); }));
    auto* finish = windows.GetView<game::TeamBattleFinishWindowView>(UIId::TeamBattleFinish);
    ASSERT_TRUE(Wait([&] {
        return finish->GetBottomRect()->gameObject()->ActiveInHierarchy() && !finish->GetWidget()->IsAnimating();
    }, 10));
    shot = Shot("team_battle_finish");
    for (const engine::Component* label :
         {static_cast<const engine::Component*>(finish->GetTittleTmpu()), static_cast<const engine::Component*>(finish->GetRankTmpu()),
          static_cast<const engine::Component*>(finish->GetRankDescTmpu()),
          static_cast<const engine::Component*>(finish->GetNoAwardDescTmpu()),
          static_cast<const engine::Component*>(finish->GetContinueTmpu())})
        EXPECT_GT(Ink(shot, RectOf(label)), 30) << label->gameObject()->Name();
    EXPECT_EQ(finish->GetRankTmpu()->GetText(), "#31");
}

}  // namespace
