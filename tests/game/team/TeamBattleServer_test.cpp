// The end of a battle for a player who never opened the live ranking (no battle id stored),
// against the local backend: the manager asks once for the team's battle and settles it by its
// places; when the backend does not answer, the battle waits and asks again later, and it ends
// without awards only when the backend has no battle for the player.
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/services/DataField.h"
#include "server/LocalServer.h"
#include "tests/game/team/TeamEventsTestKit.h"
#include "tests/testkit/StepUntil.h"

namespace teamtest {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropConfig;
using game::PropType;

class TeamBattleServerTest : public TeamEventsTest {
protected:
    TeamBattleServerTest() {
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        At(Utc(2025, 1, 9, 12, 0));  // Thursday: the teams form before the battle
        ann = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Ann"}, {"CurLevel", 20}}});
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 20}}});
        Helper().SetUserId(ann);
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_1", "Ants", "", 1, 1, "", false);
        EXPECT_TRUE(SettleBackend());
        EXPECT_FALSE(Helper().TeamId().empty());
        Await(Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId()));
    }
    ~TeamBattleServerTest() override {
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
    }

    // The device's clock and the backend's at once.
    void At(DateTime utc) {
        clock->SetUtcNow(utc);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    bool StepUntil(const std::function<bool()>& done) { return testkit::StepUntil(app, done); }
    bool SettleBackend() {
        return StepUntil([] { return game::QuillmarkHelper::GetInstance().RunningTaskCount() == 0; });
    }
    template <class T>
    void Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        EXPECT_TRUE(StepUntil([&] { return task->IsDone(); }));
        EXPECT_TRUE(task->Record() && task->Record()->code == 200);
    }
    // Saturday: the battle starts, the flags come, Ann sends 3 points and Bob 5.
    void PlayTheBattle() {
        At(Utc(2025, 1, 11, 12, 0));
        Battle().TryStartTeamBattle();
        ASSERT_TRUE(Battle().IsActive());
        Helper().RefreshUserTeamData(false);
        ASSERT_TRUE(SettleBackend());
        ASSERT_EQ(Battle().GetJoinStatusWithBan(), game::TeamBattleJoinStatus::OK);
        LocalStore::SetInt(PrefKey::BattleCnt, 3);
        Helper().SaveDataWithCallback({game::IntDataField{"BattleCnt", 3}});
        ASSERT_TRUE(SettleBackend());
        Await(Quillmark::QuillmarkSdk::UserSaveData(bob, R"({"userData":{"BattleCnt":5}})"));
        At(Utc(2025, 1, 13, 9, 0));  // Monday, after the end
        ASSERT_TRUE(Battle().IsEnded());
        ASSERT_FALSE(Battle().HasBattleId());
        TakeAnalytics();
    }

    std::unique_ptr<server::LocalServer> local;
    std::string ann, bob;
};

TEST_F(TeamBattleServerTest, AnEndedBattleWithoutAnIdIsAskedForOnceAndSettledByItsPlaces) {
    PlayTheBattle();
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    const int requests = local->RequestCount();
    Battle().FinishBattleWithoutId();
    Battle().FinishBattleWithoutId();  // the home tab asks again a second later
    ASSERT_TRUE(StepUntil([] { return !game::TeamBattleMgr::GetInstance().IsActive(); }));
    EXPECT_EQ(local->RequestCount(), requests + 1) << "one question for the battle";
    EXPECT_TRUE(Battle().HasBattleId());
    // The only team: place 1 (6000); Ann behind Bob: place 2 (500).
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"end_team_battle{level_id=20,rank_num=1,pass_level_count=0}"}));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 6500);
    ASSERT_TRUE(StepWhile([] { return RecAwards::Got.empty(); }, 1));
    EXPECT_EQ(RecAwards::Got, (std::vector<std::vector<PropConfig>>{{{PropType::Coin, 6500}}}));
}

TEST_F(TeamBattleServerTest, WithoutAnAnswerTheBattleWaitsAndAsksAgainLater) {
    PlayTheBattle();
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    struct Case {
        server::LocalServer::Script script;
        double waitSeconds;  // after the failure, until the next question
    };
    // A failing backend, then none at all: each time the battle stays ended, the next question
    // waits (30 s after the first failure, 60 s after the second), and nothing is granted.
    const std::vector<Case> cases = {{{.Code = 2010}, 30}, {{.Drop = true}, 60}};
    for (const Case& c : cases) {
        local->ScriptNextReply("v1/queryTeamBattleInfo", c.script);
        Battle().FinishBattleWithoutId();
        ASSERT_TRUE(SettleBackend());
        app.Step(2);
        EXPECT_TRUE(Battle().IsEnded()) << "still to settle";
        EXPECT_TRUE(TakeAnalytics().empty());
        const int requests = local->RequestCount();
        At(engine::DateTime::UtcNow().AddSeconds(c.waitSeconds - 1));
        Battle().FinishBattleWithoutId();
        ASSERT_TRUE(SettleBackend());
        EXPECT_EQ(local->RequestCount(), requests) << "too early to ask again";
        At(engine::DateTime::UtcNow().AddSeconds(1));
    }
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);
    EXPECT_TRUE(RecAwards::Got.empty());

    // The backend is back: the next question settles the battle by its places.
    Battle().FinishBattleWithoutId();
    ASSERT_TRUE(StepUntil([] { return !game::TeamBattleMgr::GetInstance().IsActive(); }));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"end_team_battle{level_id=20,rank_num=1,pass_level_count=0}"}));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 6500);
}

TEST_F(TeamBattleServerTest, ABattleTheBackendHasNoneOfForThePlayerEndsWithoutAwards) {
    PlayTheBattle();
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    // Ann left the team after the end (on another device): the backend knows no team of hers.
    Await(Quillmark::QuillmarkSdk::TeamLeave(ann));
    Battle().FinishBattleWithoutId();
    ASSERT_TRUE(StepUntil([] { return !game::TeamBattleMgr::GetInstance().IsActive(); }));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"end_team_battle{level_id=20,rank_num=0,pass_level_count=0}"}));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);
    app.Step(10);
    EXPECT_TRUE(RecAwards::Got.empty());
}

}  // namespace
}  // namespace teamtest

namespace teamtest {
namespace {

TEST_F(TeamBattleServerTest, AManagerReplacedWhileItAsksLeavesTheAnswerToItsSuccessor) {
    PlayTheBattle();
    game::TeamBattleMgr::Install(game::TeamBattleMgr::Create());
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    local->ScriptNextReply("v1/queryTeamBattleInfo", {.Delay = std::chrono::milliseconds(300)});
    Battle().FinishBattleWithoutId();
    game::TeamBattleMgr::Install(game::TeamBattleMgr::Create());  // the asking one is gone
    ASSERT_TRUE(SettleBackend());
    app.Step(10);
    EXPECT_TRUE(Battle().IsActive()) << "the answer finished nothing";
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);

    Battle().FinishBattleWithoutId();
    ASSERT_TRUE(StepUntil([] { return !game::TeamBattleMgr::GetInstance().IsActive(); }));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 6500);
    game::TeamBattleMgr::Install(nullptr);
}

}  // namespace
}  // namespace teamtest
