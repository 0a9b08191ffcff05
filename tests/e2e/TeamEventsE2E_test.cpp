// The team events' end in the whole game headless with its own backend, the clock moved on: a
// treasure and a battle that end while the backend does not answer stay on the home screen as
// ended and bring their awards at a later visit once it answers again; a player who left the team
// before the treasure ended has it ended and the next battle starts; a team name the backend
// refuses gives the held coins back with a notice; week after week, battle and treasure in turn,
// each treasure lists the team's members with that week's items, and marks only who joined the
// team during it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/Constants.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/GameFlow.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/services/DataField.h"
#include "game/team/TeamPage.h"
#include "game/team/TeamTreasureWindowViews.h"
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

// A player who comes back to the game week after week: each visit is a new start of the game on
// the same folder, at the visit's time.
class TeamWeeksE2ETest : public TeamEventsE2ETest {
protected:
    void Visit(DateTime at) {
        game.reset();
        game = std::make_unique<HeadlessGame>(dir.Path());
        game->App().Clock().SetUtcNow(at);
        game->BeginBoot();
        backend = game::GameOwnBackend();
        ASSERT_NE(backend, nullptr);
        BackendAt(at);
        ASSERT_TRUE(game->StepUntil(
            [] { return game::GameFlow::CurrentState() != game::GameState::Init && !game::GameFlow::IsSwitching(); }, 10.0, 60));
        ASSERT_TRUE(game->StepUntil([&] { return game->HomeReady(); }, 20.0));
        helper = dynamic_cast<game::QuillmarkHelper*>(game::GameBackendAdapter());
        ASSERT_NE(helper, nullptr);
        ASSERT_TRUE(game->StepUntil([&] { return helper->HasLogin() && helper->RunningTaskCount() == 0; }, 5.0));
        // What the home tab settled on its first frames has been answered.
        game->App().StepSeconds(1.1);
        ASSERT_TRUE(Settled());
    }
    // Another member's account, named, on its own device.
    std::string Member(const std::string& name) {
        auto login = Await(*game, QuillmarkSdk::UserUidLogin("device-" + name, Quillmark::Constants::Uid_Category_Device));
        EXPECT_TRUE(login && login->serverUserInfo && login->serverUserInfo->userId);
        if (!login || !login->serverUserInfo || !login->serverUserInfo->userId) return {};
        const std::string id = *login->serverUserInfo->userId;
        Save(id, R"("Name":")" + name + R"(","CurLevel":40)");
        return id;
    }
    void Save(const std::string& user, const std::string& members) {
        auto saved = Await(*game, QuillmarkSdk::UserSaveData(user, "{\"userData\":{" + members + "}}"));
        ASSERT_TRUE(saved && saved->code == 200);
    }
    // The player's won levels as the level end saves them, and the others' from their devices.
    void Collect(const char* field, int mine, const std::vector<std::pair<std::string, int>>& others) {
        helper->RefreshUserTeamData(false);
        ASSERT_TRUE(Settled());
        helper->SaveDataWithCallback({game::IntDataField{field, mine}});
        ASSERT_TRUE(Settled());
        for (const auto& [user, count] : others) Save(user, "\"" + std::string(field) + "\":" + std::to_string(count));
    }
    // A tap on the home tab's treasure entry, and the rank window once it has refreshed.
    game::TeamTreasureRankWindowView* OpenTreasureStandings() {
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        if (!main || !game->StepUntil([&] { return !main->IsSwitching(); }, 3.0)) return nullptr;
        if (main->CurrentTab() != game::MainView::HomeTab) {
            game->ClickAt(main->GetTabNodeRect(game::MainView::HomeTab)->ScreenCenter());
            if (!game->StepUntil([&] { return main->CurrentTab() == game::MainView::HomeTab && !main->IsSwitching(); }, 3.0))
                return nullptr;
        }
        // Where more entries run than the columns hold, the player drags the entry into view first.
        if (!HeadlessGame::ScrollEntryIntoView(Home()->GetTeamTreasureRect())) return nullptr;
        game->StepUntil([] { return false; }, 0.1, 0);
        if (!Shown(Home()->GetTeamTreasureRect())) return nullptr;
        game->ClickAt(engine::RectTransform::Of(Home()->GetTeamTreasureRect()->transform())->ScreenCenter());
        auto* view = game::UIMgr::GetInstance().GetView<game::TeamTreasureRankWindowView>(game::UIId::TeamTreasureRank);
        const bool ready = game->StepUntil(
            [&] {
                return HeadlessGame::WindowOpen(game::UIId::TeamTreasureRank) && view && !view->IsRefreshRunning() &&
                       !view->IsCounting() && !view->IsAnimating() && helper->RunningTaskCount() == 0;
            },
            10.0);
        return ready ? view : nullptr;
    }
    // The rank window's rows: "#place name items" ("me" for the player), separators by their key.
    static std::vector<std::string> Rows(const game::TeamTreasureRankWindowView& view) {
        std::vector<std::string> out;
        for (const auto& row : view.GetList().Rows())
            out.push_back(row->Kind == game::TeamBattleRankRowKind::Seperate
                              ? row->SepKey
                              : "#" + std::to_string(row->Rank) + " " + (row->Self ? "me" : row->Name) + " " +
                                    std::to_string(row->Count));
        return out;
    }
    void CloseStandings() {
        game::UIMgr::GetInstance().Close(game::UIId::TeamTreasureRank);
        ASSERT_TRUE(game->StepUntil([] { return !HeadlessGame::WindowOpen(game::UIId::TeamTreasureRank); }, 3.0));
    }
};

TEST_F(TeamWeeksE2ETest, EachTreasureAfterABattleOrBeforeOneListsItsWeeksItemsAndMarksOnlyWhoJoinedDuringIt) {
    // Each start of the game installs its own managers.
    auto treasure = [] { return game::TeamTreasureMgr::GetInstance().IsActive(); };
    auto battle = [] { return game::TeamBattleMgr::GetInstance().IsActive(); };
    // Thursday: this week's treasure runs; the player founds "Ants" and Bob joins, both during it.
    HeadlessGame::StoreLevel(dir.Path(), 50, 500);
    Visit(Utc(2026, 1, 8, 12));
    ASSERT_TRUE(treasure());
    helper->CreateTeam("UI_ICON_TEAM_BADGE_1", "Ants", "", 1, 0, "", false);
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(helper->TeamId().empty());
    const std::string bob = Member("Bob");
    auto joined = Await(*game, QuillmarkSdk::TeamJoin(bob, helper->TeamId()));
    ASSERT_TRUE(joined && joined->code == 200);

    // Saturday: that treasure is over for the player, and the battle runs.
    Visit(Utc(2026, 1, 10, 12));
    ASSERT_FALSE(treasure());
    ASSERT_TRUE(battle());
    Collect("BattleCnt", 6, {{bob, 4}});

    // Monday, a treasure after a battle week: the home tab settles the battle, and the treasure
    // starts with that visit's popups or, when the battle's answer came after them, at the next.
    Visit(Utc(2026, 1, 12, 12));
    ASSERT_TRUE(game->StepUntil([&] { return !battle(); }, 5.0));
    if (!treasure()) Visit(Utc(2026, 1, 12, 13));
    ASSERT_TRUE(treasure());
    // Cy joins on Tuesday, during it: only Cy takes no part.
    const std::string cy = Member("Cy");
    At(Utc(2026, 1, 13, 9));
    auto cyJoined = Await(*game, QuillmarkSdk::TeamJoin(cy, helper->TeamId()));
    ASSERT_TRUE(cyJoined && cyJoined->code == 200);
    Collect("TeamTreasureCnt", 10, {{bob, 8}, {cy, 5}});  // 18 counted: no box reached
    game::TeamTreasureRankWindowView* standings = OpenTreasureStandings();
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(Rows(*standings), (std::vector<std::string>{"#1 me 10", "#2 Bob 8", "TeamBattleNoContribution",
                                                          "TeamTreasureNotParticipate", "#3 Cy 0"}));
    CloseStandings();

    // Friday: the treasure is over; the player opens it once more and it ends (nothing was reached).
    Visit(Utc(2026, 1, 16, 12));
    ASSERT_NE(OpenTreasureStandings(), nullptr);
    CloseStandings();
    ASSERT_FALSE(treasure());
    // Saturday: the next battle.
    Visit(Utc(2026, 1, 17, 12));
    ASSERT_TRUE(battle());
    Collect("BattleCnt", 2, {{bob, 1}, {cy, 3}});

    // The Monday after: Cy has been in the team since before this treasure, and everyone counts.
    Visit(Utc(2026, 1, 19, 12));
    ASSERT_TRUE(game->StepUntil([&] { return !battle(); }, 5.0));
    if (!treasure()) Visit(Utc(2026, 1, 19, 13));
    ASSERT_TRUE(treasure());
    Collect("TeamTreasureCnt", 7, {{bob, 3}, {cy, 4}});
    standings = OpenTreasureStandings();
    ASSERT_NE(standings, nullptr);
    EXPECT_EQ(Rows(*standings), (std::vector<std::string>{"#1 me 7", "#2 Cy 4", "#3 Bob 3"}));
}

}  // namespace
}  // namespace e2e
