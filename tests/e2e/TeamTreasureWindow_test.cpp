// The team treasure's rank window in a real window (Xvfb, skipped without it), over the booted
// home screen of a level-20 player on the Monday of a treasure week. The game's own backend runs
// on the same clock; there the player (Ann) and Bob collect 90 items for "Ants", which reaches the
// first two boxes of the team's level. The home tab's treasure entry opens the window by a mouse
// click; the first box is claimed by a click, the second is left to claim. The window and the
// entry popup behind its info button are kept as screenshots/team_treasure_{rank,popup}.png in the
// build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/team/TeamTreasureWindowViews.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainHomePage.h"
#include "server/LocalServer.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"
#include "tests/e2e/TeamEventWindowFixture.h"

namespace {

using engine::DateTime;
using game::TeamTreasureBoxState;
using e2e::Utc;
using game::UIId;

class TeamTreasureWindowTest : public e2e::TeamEventWindowFixture {
protected:
    void SetUp() override {
        TeamEventWindowFixture::SetUp();
        if (!Ready()) return;
        // Sunday the team forms; the treasure runs from Monday 08:00.
        local = game::GameOwnBackend();
        ASSERT_NE(local, nullptr) << "the game runs its own backend";
        At(Utc(2025, 1, 12, 12, 0));
        ann = Helper().UserId();
        ASSERT_FALSE(ann.empty()) << "the boot logged the player in";
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 20}}});
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_3", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(Helper().TeamId().empty());
        Await(Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId()));
        At(Utc(2025, 1, 13, 12, 0));
        game::LocalStore::SetInt(game::PrefKey::TeamTreasureActivityState, 1);
        game::LocalStore::SetDateTime(game::PrefKey::TeamTreasureActivityEndTime, Utc(2025, 1, 17, 8, 0));
        Items(ann, 50);
        Items(bob, 40);
        Helper().RefreshUserTeamData(false);
        ASSERT_TRUE(Settle());
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshTeamTreasure, {});
        game->App().Step(2);
    }

    void Items(const std::string& user, int items) {
        Await(Quillmark::QuillmarkSdk::UserSaveData(user, R"({"userData":{"TeamTreasureCnt":)" + std::to_string(items) + "}}"));
    }
    game::TeamTreasureRankWindowView* Rank() {
        return game::UIMgr::GetInstance().GetView<game::TeamTreasureRankWindowView>(UIId::TeamTreasureRank);
    }
    bool RankIdle() {
        return Wait([&] {
            return Rank() && !Rank()->IsRefreshRunning() && !Rank()->IsAnimating() && !Rank()->IsCounting() &&
                   game::UIRoot::GetInstance()->GetBlockCount() == 0;
        }, 10);
    }
};

TEST_F(TeamTreasureWindowTest, TheRankWindowDrawsTheBarWithAClaimedAndAReachedBoxAndTheMembers) {
    if (!Ready()) return;
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    // Creating the team took the player to the team tab: back home, and on to the treasure.
    ASSERT_TRUE(Wait([&] { return !Main()->IsSwitching() && game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    ClickAt(RectOf(Main()->GetTabNodeRect(game::MainView::HomeTab)).Center());
    ASSERT_TRUE(Wait([&] {
        return Main()->CurrentTab() == game::MainView::HomeTab && !Main()->IsSwitching() &&
               game::UIRoot::GetInstance()->GetBlockCount() == 0;
    }));
    ASSERT_TRUE(home->GetTeamTreasureRect()->gameObject()->ActiveInHierarchy()) << "the home tab offers the treasure";
    ClickAt(RectOf(home->GetTeamTreasureRect()).Center());
    game::UIMgr& windows = game::UIMgr::GetInstance();
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::TeamTreasureRank); }));
    ASSERT_TRUE(RankIdle());
    ASSERT_EQ(Rank()->GetList().Rows().size(), 2u);
    ASSERT_EQ(Rank()->ValidBox(0)->State(), TeamTreasureBoxState::Claim);
    ASSERT_EQ(Rank()->ValidBox(1)->State(), TeamTreasureBoxState::Claim);

    ClickAt(RectOf(Rank()->ValidBox(0)->GetClaimBtn()).Center());
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::Awards) && !windows.GetCtrl(UIId::Awards)->IsBusy; }));
    EXPECT_EQ(game::PlayerData::GetTeamTreasureClaimState(0), 1);
    windows.Close(UIId::Awards);
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::Awards) && game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    game->App().Step(4);

    engine::Image2D shot = Shot("team_treasure_rank");
    game::TeamTreasureRankWindowView* rank = Rank();
    for (const engine::Component* label :
         {static_cast<const engine::Component*>(rank->GetTittleTmpu()), static_cast<const engine::Component*>(rank->GetTimeLeftTmpu()),
          static_cast<const engine::Component*>(rank->GetTeamNameTmpu()),
          static_cast<const engine::Component*>(rank->GetLollipopProTmpu()),
          static_cast<const engine::Component*>(rank->ValidBox(1)->GetClaimTmpu()),
          static_cast<const engine::Component*>(rank->ValidBox(2)->GetValidCountTmpu())})
        EXPECT_GT(Ink(shot, RectOf(label)), 30) << label->gameObject()->Name();
    EXPECT_EQ(rank->GetLollipopProTmpu()->GetText(), "90/150");
    EXPECT_EQ(rank->ValidBox(0)->State(), TeamTreasureBoxState::Complete);
    for (int i = 0; i < 3; ++i) EXPECT_GT(Ink(shot, RectOf(rank->ValidBox(i)->GetBoxImg())), 200) << "box " << i;
    EXPECT_GT(Ink(shot, RectOf(rank->GetBadge())), 100) << "the team badge";
    // The bar's fill covers 90/150 of it, the rest is the empty track.
    const engine::Rect bar = RectOf(rank->GetLollipopPro());
    const engine::Color filled = shot.GetPixel(static_cast<int>(bar.XMin() + bar.width * 0.3f), static_cast<int>(bar.Center().y));
    const engine::Color empty = shot.GetPixel(static_cast<int>(bar.XMin() + bar.width * 0.9f), static_cast<int>(bar.Center().y));
    EXPECT_GT(e2e::ColorDistance(filled, empty), 0.2f);
    int rows = 0;
    for (const auto& row : rank->GetList().Rows()) {
        auto* cell = static_cast<game::TeamTreasureRankNode*>(row->Cell);
        ASSERT_NE(cell, nullptr);
        ++rows;
        EXPECT_GT(Ink(shot, RectOf(cell->GetNameTxt())), 30) << row->Name;
        EXPECT_GT(Ink(shot, RectOf(cell->GetLollipopTmpu())), 10) << row->Name;
        EXPECT_GT(Ink(shot, RectOf(cell->GetPortrait())), 40) << "the portrait of " << row->Name;
        EXPECT_GT(Ink(shot, RectOf(cell->GetAward())), 60) << "the award of " << row->Name;
    }
    EXPECT_EQ(rows, 2);

    // The info button shows the entry popup in play mode.
    ClickAt(RectOf(rank->GetInfoBtn()).Center());
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::TeamTreasure) && !windows.GetCtrl(UIId::TeamTreasure)->IsBusy; }));
    auto* popup = windows.GetView<game::TeamTreasureWindowView>(UIId::TeamTreasure);
    shot = Shot("team_treasure_popup");
    for (const engine::Component* label : {static_cast<const engine::Component*>(popup->GetTittleTmpu()),
                                           static_cast<const engine::Component*>(popup->GetPlayDescTmpu()),
                                           static_cast<const engine::Component*>(popup->GetPlayTmpu()),
                                           static_cast<const engine::Component*>(popup->GetTimeLeftTmpu())})
        EXPECT_GT(Ink(shot, RectOf(label)), 30) << label->gameObject()->Name();
}

}  // namespace
