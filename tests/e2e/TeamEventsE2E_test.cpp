// The team events' end in the whole game headless with its own backend, the clock moved on: a
// treasure and a battle that end while the backend does not answer stay on the home screen as
// ended and bring their awards at a later visit once it answers again; a player who left the team
// before the treasure ended has it ended and the next battle starts; a team name the backend
// refuses gives the held coins back with a notice.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/services/DataField.h"
#include "game/team/TeamPage.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/CommonPop.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/OpenTeamParams.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::LocalStore;
using game::PrefKey;
using game::PropType;
using Quillmark::QuillmarkSdk;

DateTime Utc(int y, int mo, int d, int h) { return DateTime(y, mo, d, h, 0, 0, DateTimeKind::Utc); }

bool Shown(const engine::Component* node) { return node && node->gameObject()->ActiveInHierarchy(); }
bool Shown(const engine::GameObject* node) { return node && node->ActiveInHierarchy(); }

class TeamEventsE2ETest : public ::testing::Test {
protected:
    // The player at level 50 (past the events' shipped levels), booted at `start`.
    void BootAt(DateTime start) {
        HeadlessGame::StoreLevel(dir.Path(), 50, 500);
        game = std::make_unique<HeadlessGame>(dir.Path());
        game->App().Clock().SetUtcNow(start);
        ASSERT_TRUE(game->Boot());
        backend = game::GameOwnBackend();
        ASSERT_NE(backend, nullptr);
        BackendAt(start);
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 20.0));
        helper = dynamic_cast<game::QuillmarkHelper*>(game::GameBackendAdapter());
        ASSERT_NE(helper, nullptr);
        ASSERT_TRUE(game->StepUntil([&] { return helper->HasLogin() && helper->RunningTaskCount() == 0; }, 5.0));
    }
    void BackendAt(DateTime utc) { backend->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc)); }
    // The device's clock and the backend's.
    void At(DateTime utc) {
        game->App().Clock().SetUtcNow(utc);
        BackendAt(utc);
    }
    bool Settled() {
        return game->StepUntil([&] { return helper->RunningTaskCount() == 0; }, 10.0);
    }
    // The player founds "Ants" and Bob joins, both at `when` at the backend (before the event's
    // start, so that both take part in it).
    void FoundTeamWithBob(DateTime when) {
        BackendAt(when);
        helper->CreateTeam("UI_ICON_TEAM_BADGE_1", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(Settled());
        ASSERT_FALSE(helper->TeamId().empty());
        auto bobLogin = Await(*game, QuillmarkSdk::UserUidLogin("device-bob", Quillmark::Constants::Uid_Category_Device));
        ASSERT_TRUE(bobLogin && bobLogin->serverUserInfo && bobLogin->serverUserInfo->userId);
        bob = *bobLogin->serverUserInfo->userId;
        auto joined = Await(*game, QuillmarkSdk::TeamJoin(bob, helper->TeamId()));
        ASSERT_TRUE(joined && joined->code == 200);
        BackendAt(engine::DateTime::UtcNow());
    }
    // Points of the player (the team flags fetched as a level start fetches them, the points saved
    // as the level end saves them) and of Bob.
    void Score(const char* field, int mine, int bobs) {
        helper->RefreshUserTeamData(false);
        ASSERT_TRUE(Settled());
        ASSERT_NE(helper->GetUserTeamData(), nullptr);
        helper->SaveDataWithCallback({game::IntDataField{field, mine}});
        ASSERT_TRUE(Settled());
        auto saved = Await(*game, QuillmarkSdk::UserSaveData(bob, std::string(R"({"userData":{")") + field +
                                                                       "\":" + std::to_string(bobs) + "}}"));
        ASSERT_TRUE(saved && saved->code == 200);
    }
    game::MainHomeRectViewRefs* Home() { return HeadlessGame::HomeTab(); }
    std::string Text(const char* key) { return game::LocalizationMgr::GetText(key); }

    testkit::TempDir dir;
    std::unique_ptr<HeadlessGame> game;
    server::LocalServer* backend = nullptr;
    game::QuillmarkHelper* helper = nullptr;
    std::string bob;
};

TEST_F(TeamEventsE2ETest, ATreasureThatEndsWhileTheBackendIsDownBringsItsAwardsAtALaterVisit) {
    BootAt(Utc(2025, 1, 13, 9));  // Monday: the treasure runs
    game::TeamTreasureMgr& treasure = game::TeamTreasureMgr::GetInstance();
    ASSERT_TRUE(treasure.IsActive()) << "the home tab started this week's treasure";
    FoundTeamWithBob(Utc(2025, 1, 12, 9));
    Score("TeamTreasureCnt", 30, 10);  // 40 items: team level 1, the first box (20) reached

    // Friday 09:00: the treasure is over, and its query gets no answer.
    const float lifeBefore = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
    At(Utc(2025, 1, 17, 9));
    backend->ScriptNextReply("v1/queryTeamTreasureInfo", {.Drop = true});
    game->App().StepSeconds(1.1);
    ASSERT_TRUE(Settled());
    game->App().StepSeconds(1.1);
    EXPECT_TRUE(treasure.IsActive()) << "ended, not settled";
    EXPECT_TRUE(Shown(Home()->GetTeamTreasureRect()));
    EXPECT_EQ(Home()->GetTeamTreasureTmpu()->GetText(), Text("ActivityFinishDesc"));
    EXPECT_FALSE(HeadlessGame::WindowOpen(game::UIId::Awards));

    // A later visit, the backend answering again: the first box and the first place are granted.
    game->App().StepLongFrames(31);
    ASSERT_TRUE(game->StepUntil([&] { return !treasure.IsActive(); }, 10.0));
    ASSERT_TRUE(game->StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Awards); }, 3.0));
    // Unlimited lives count down from the grant on.
    EXPECT_NEAR(game::LifeManager::GetInfinityTime(PropType::InfinityLife) - lifeBefore, 900 + 7200, 5);
    EXPECT_EQ(game::PlayerData::GetTeamTreasureClaimState(0), 1);
    EXPECT_EQ(game::PlayerData::GetTeamTreasureClaimState(1), 0);
    EXPECT_FALSE(Shown(Home()->GetTeamTreasureRect()));
}

TEST_F(TeamEventsE2ETest, ABattleThatEndsWhileTheBackendIsDownBringsItsAwardsAtALaterVisit) {
    BootAt(Utc(2025, 1, 10, 9));  // Friday: the battle runs
    game::TeamBattleMgr& battle = game::TeamBattleMgr::GetInstance();
    ASSERT_TRUE(battle.IsActive()) << "the home tab started this week's battle";
    FoundTeamWithBob(Utc(2025, 1, 9, 9));
    Score("BattleCnt", 5, 3);  // the player leads the only team
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);

    // Monday 09:00: the battle is over, the backend fails its query.
    At(Utc(2025, 1, 13, 9));
    backend->ScriptNextReply("v1/queryTeamBattleInfo", {.Code = 2010});
    game->App().StepSeconds(1.1);
    ASSERT_TRUE(Settled());
    game->App().StepSeconds(1.1);
    EXPECT_TRUE(battle.IsActive()) << "ended, not settled";
    EXPECT_EQ(Home()->GetTeamBattleTmpu()->GetText(), Text("ActivityFinishDesc"));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);

    game->App().StepLongFrames(31);
    ASSERT_TRUE(game->StepUntil([&] { return !battle.IsActive(); }, 10.0));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 6000 + 1000) << "team place 1, member place 1";
    EXPECT_TRUE(game->StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Awards); }, 3.0));
}

TEST_F(TeamEventsE2ETest, APlayerWhoLeftTheTeamHasTheEndedTreasureEndedAndTheNextBattleStarts) {
    BootAt(Utc(2025, 1, 13, 9));
    game::TeamTreasureMgr& treasure = game::TeamTreasureMgr::GetInstance();
    ASSERT_TRUE(treasure.IsActive());
    FoundTeamWithBob(Utc(2025, 1, 12, 9));
    Score("TeamTreasureCnt", 30, 10);
    // The player looks at the treasure once from the home tab (the ranking remembers its id), then
    // leaves the team.
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(game->StepUntil([&] { return !main->IsSwitching(); }, 3.0));
    game->App().StepSeconds(1);
    if (main->CurrentTab() != game::MainView::HomeTab) {
        game->ClickAt(main->GetTabNodeRect(game::MainView::HomeTab)->ScreenCenter());
        ASSERT_TRUE(game->StepUntil(
            [&] { return main->CurrentTab() == game::MainView::HomeTab && !main->IsSwitching(); }, 3.0));
    }
    game->ClickAt(engine::RectTransform::Of(Home()->GetTeamTreasureRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game->StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::TeamTreasureRank); }, 3.0));
    ASSERT_TRUE(game->StepUntil([&] { return treasure.HasTreasureId(); }, 10.0));
    ASSERT_TRUE(Settled());
    game::UIMgr::GetInstance().Close(game::UIId::TeamTreasureRank);
    ASSERT_TRUE(game->StepUntil([] { return !HeadlessGame::WindowOpen(game::UIId::TeamTreasureRank); }, 3.0));
    helper->LeaveTeam(false);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(helper->TeamId().empty());

    // Friday 09:00, after the end: nothing of the team's treasure is the player's any more.
    const float lifeBefore = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
    At(Utc(2025, 1, 17, 9));
    game->App().StepSeconds(1.1);
    EXPECT_FALSE(treasure.IsActive());
    EXPECT_FALSE(Shown(Home()->GetTeamTreasureRect()));
    EXPECT_FLOAT_EQ(game::LifeManager::GetInfinityTime(PropType::InfinityLife), lifeBefore);
    // Nothing holds the battle back now.
    game::TeamBattleMgr::GetInstance().TryStartTeamBattle();
    EXPECT_TRUE(game::TeamBattleMgr::GetInstance().IsActive());
}

TEST_F(TeamEventsE2ETest, ARefusedTeamNameGivesTheCoinsBackWithANotice) {
    BootAt(Utc(2025, 1, 15, 9));
    auto bobLogin = Await(*game, QuillmarkSdk::UserUidLogin("device-bob", Quillmark::Constants::Uid_Category_Device));
    ASSERT_TRUE(bobLogin && bobLogin->serverUserInfo && bobLogin->serverUserInfo->userId);
    auto bobs = Await(*game, QuillmarkSdk::TeamCreate(*bobLogin->serverUserInfo->userId,
                                                      testkit::OpenTeamParams("Owls", "UI_ICON_TEAM_BADGE_2")));
    ASSERT_TRUE(bobs && bobs->code == 200);

    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    ASSERT_NE(main, nullptr);
    game->ClickAt(main->GetTabNodeRect(game::MainView::TeamTab)->ScreenCenter());
    ASSERT_TRUE(game->StepUntil([&] { return main->CurrentTab() == game::MainView::TeamTab; }, 3.0));
    auto* page = dynamic_cast<game::TeamPage*>(main->GetPage(game::MainView::TeamTab));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game->StepUntil([&] { return Shown(page->GetTeamJoinGo()) && helper->RunningTaskCount() == 0; }, 5.0));
    game->App().StepSeconds(1);
    auto tap = [&](engine::Component* node) {
        ASSERT_TRUE(Shown(node));
        game->ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
        game->App().Step();
    };
    tap(page->GetNoTeamCreateTabBtn());
    tap(page->GetTeamCreateNameTinput());
    game->TypeText("owls");
    tap(page->GetTeamCreateBtn());
    game::CommonPop* pop = main->GetPopWidget(game::MainView::TeamTab);
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(game->StepUntil(
        [&] { return Shown(pop->GetUiPopTmpu()) && pop->GetUiPopTmpu()->GetText() == Text("TeamCreateNameTaken"); }, 5.0))
        << pop->GetUiPopTmpu()->GetText();
    game->App().Step();
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), 500);
    EXPECT_TRUE(Shown(page->GetNoTeamGo()));
}

}  // namespace
}  // namespace e2e
