// The level end credits the team battle against the local backend in a battle week: two players
// of one team, the device's player wins levels; the points reach the backend, the pending counter
// goes back to 0 and both players see the totals.
#include "engine/core/Clock.h"
#include "engine/crypto/Md5.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamEventResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/services/BackendSession.h"
#include "server/LocalServer.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/testkit/StepUntil.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The level WinWith() builds has three apples as its goal and three cups beside them, so three
// apple taps are enough to win it.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCup = "family_cup_blue";

class MatchTeamBattleTest : public MatchPlayTest {
protected:
    // The order matters here: the port comes from Start(), so the server has to be listening
    // before the backend URL can be built, and the URL has to be set before the first request goes
    // out.
    MatchTeamBattleTest() {
        TeamBattleMgr::Install(TeamBattleMgr::Create());  // the real battle, as the boot installs it
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        QuillmarkHelper::InstallSession();
        RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, R"({"team_battle":{"lv":1}})", true);
        At(DateTime(2025, 1, 9, 12, 0, 0, DateTimeKind::Utc));  // Thursday: the team forms before the battle
        // AddUser returns the id that names the player in the later calls. Both players start at
        // level 12, the level that WinWith() plays.
        ann = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Ann"}, {"CurLevel", 12}}});
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 12}}});
        // The helper acts for Ann, the device's player. Bob has no device here, so his steps go
        // straight through QuillmarkSdk with his id.
        Helper().SetUserId(ann);
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_1", "Ants", "", 1, 1, "", false);
        // The team id read for Bob's join comes from the creation request, so that request has to
        // finish first.
        EXPECT_TRUE(SettleBackend());
        auto join = Quillmark::QuillmarkSdk::TeamJoin(bob, Helper().TeamId());
        EXPECT_TRUE(StepUntil([&] { return join->IsDone(); }));
        EXPECT_TRUE(join->Record() && join->Record()->code == 200);
        At(DateTime(2025, 1, 11, 12, 0, 0, DateTimeKind::Utc));  // Saturday
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        TeamBattleMgr::GetInstance().TryStartTeamBattle();
    }
    // Client connections are closed before the server stops, and the URL and the installed
    // singletons are reset so that nothing of this battle carries over into the next test of the
    // process.
    ~MatchTeamBattleTest() override {
        QuillmarkHelper::DestroyInstance();
        BackendSession::Install(nullptr);
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        QuillmarkBase::SetBackendUrl({});
        TeamBattleMgr::Install(nullptr);
    }

    static QuillmarkHelper& Helper() { return QuillmarkHelper::GetInstance(); }
    // The game reads the manual clock and the backend has its own, so both move together. With one
    // of them left on Thursday, the two sides would disagree on whether the battle runs.
    void At(DateTime utc) {
        clock->SetUtcNow(utc);
        local->Backend().SetNow(QuillmarkHelper::DateTimeToServerTime(utc));
    }
    // The member hides the free function of the same name, hence the qualified call inside.
    bool StepUntil(const std::function<bool()>& done) { return testkit::StepUntil(app, done); }
    bool SettleBackend() {
        return StepUntil([] { return QuillmarkHelper::GetInstance().RunningTaskCount() == 0; });
    }
    // The ASSERTs in here leave this function and not the calling test, so after a failed step the
    // caller's own checks still run.
    void WinWith(LevelHardness hard, bool tryMode) {
        const LevelData level = MakeLevel(12, {{kApple, 3}}, {{kCup, 3}}, hard);
        WriteLevel(level);
        // Lives and level are written anew on each call, so a second win in one test plays level
        // 12 again whatever the first win stored.
        LocalStore::SetInt(PrefKey::Life, 3);
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        if (tryMode) Mgr().StartTryLevel(level, 0);
        else Run(Mgr().StartNormalLevel(true, 12, std::nullopt));
        ASSERT_TRUE(StepUntilSettled(20.0));
        ASSERT_TRUE(SettleBackend()) << "the level start fetches the team flags";
        Tap(kApple, 3);
        ASSERT_EQ(Mgr().State(), MatchState::End);
        // The state is End right after the third tap. These frames let the rest of the level end
        // run, so that SettleBackend() does not find a count of 0 before the points are sent.
        app.StepSeconds(1.5);
        ASSERT_TRUE(SettleBackend());
    }
    // A player's points in the battle as another member's query shows them.
    int PointsSeenBy(const std::string& viewer, const std::string& member) {
        // The reply names members by the MD5 of their id, so the plain id is hashed before the
        // comparison.
        auto task = Quillmark::QuillmarkSdk::QueryTeamBattleInfo(viewer);
        EXPECT_TRUE(StepUntil([&] { return task->IsDone(); }));
        auto reply = task->Record();
        // -1 stands for no reply, no member list, an absent member or a member without BattleCnt,
        // which keeps those cases apart from a real score of 0.
        if (!reply || !reply->teamMemberList) return -1;
        for (const auto& row : *reply->teamMemberList)
            if (row.md5UserId == engine::Md5Hex(member))
                return engine::Json::parse(row.userData.value_or("{}")).value("BattleCnt", -1);
        return -1;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    // Declared after the clock because it is built from it; members are destroyed in reverse, so
    // the guard ends first.
    engine::ScopedClock clockGuard{clock};
    std::unique_ptr<server::LocalServer> local;
    std::string ann, bob;
};

TEST_F(MatchTeamBattleTest, AWonHardLevelSendsThreePointsThatBothPlayersSeeAndATryLevelNone) {
    ASSERT_TRUE(TeamBattleMgr::GetInstance().IsActive());
    ASSERT_EQ(Helper().GetUserTeamData(), nullptr) << "the start forgets the flags";
    // Bob's 5 points are written straight into his user data, which gives the ranking a second
    // score without a second game.
    auto bobSaves = Quillmark::QuillmarkSdk::UserSaveData(bob, R"({"userData":{"BattleCnt":5}})");
    ASSERT_TRUE(StepUntil([&] { return bobSaves->IsDone(); }));

    WinWith(LevelHardness::Hard, false);
    EXPECT_EQ(TeamBattleMgr::GetInstance().GetJoinStatusWithBan(), TeamBattleJoinStatus::OK);
    // Two counters are checked: the total keeps the 3 points, while the pending one is emptied
    // once they are delivered.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalBattleCnt), 3);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::BattleCnt), 0) << "the backend took the pending points";
    EXPECT_EQ(PointsSeenBy(bob, ann), 3);
    EXPECT_EQ(PointsSeenBy(ann, bob), 5);
    Helper().RefreshTeamBattle(false);
    ASSERT_TRUE(SettleBackend());
    // Filled by GetMyRank() with the number of ranked players.
    int count = 0;
    EXPECT_EQ(TeamBattleMgr::GetInstance().GetMyRank(true, count), 2) << "Bob's 5 before Ann's 3";
    EXPECT_EQ(count, 2);

    // Same level and hardness as before, so the mode is the one difference. If it counted, the
    // total would be 6.
    WinWith(LevelHardness::Hard, true);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalBattleCnt), 3) << "a try level earns nothing";
    EXPECT_EQ(PointsSeenBy(bob, ann), 3);
}

}  // namespace
}  // namespace game::testing
