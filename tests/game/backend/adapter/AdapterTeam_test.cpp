// The adapter's team side against the local backend with several players: membership and the
// team actions with their reply codes, the restored edits, the team battle and treasure read in
// their weeks with their caches, and the team flags.
#include <algorithm>
#include <filesystem>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "tests/game/backend/adapter/AdapterTestKit.h"

namespace adaptertest {
namespace {

using Quillmark::QuillmarkSdk;
using game::QuillmarkConfig;

constexpr std::int64_t kMondayMidnight = 1736121600000;  // 2025-01-06 00:00 UTC, before both events
constexpr std::int64_t kHour = 3600000;
constexpr std::int64_t kDay = 24 * kHour;
// Monday plus 60 hours, so 1736337600000.
constexpr std::int64_t kWednesdayNoon = kMondayMidnight + 2 * kDay + 12 * kHour;  // inside the treasure
// Monday plus 132 hours, so 1736596800000. Adding 7 * kDay lands on the same hour of the following
// week's battle.
constexpr std::int64_t kSaturdayNoon = kMondayMidnight + 5 * kDay + 12 * kHour;   // inside the battle

// The using declarations make these base members public here, so the tests can feed the converters
// directly and plant messages in the feed.
class TeamAdapter : public RecordingAdapter {
public:
    using QuillmarkBase::_convertTeamBattleMemberData;
    using QuillmarkBase::_convertTeamBattleTeamData;
    using QuillmarkBase::_convertTeamTreasureMemberData;
    using QuillmarkBase::_teamMsgList;
};

// Ann plays through the adapter under test, while Bob and Cid act on the same backend by plain SDK
// calls. The adapter therefore learns of their actions only by asking the backend.
class AdapterTeamTest : public AdapterFixture {
protected:
    // A second call within one test acts as a restart: the new adapter takes the place of the old
    // one, while the backend and the files stay. References and pointers taken from the earlier
    // adapter are dead afterwards, so values needed later must be copied out first.
    TeamAdapter& StartTeams() {
        auto made = std::make_unique<TeamAdapter>();
        TeamAdapter& a = *made;
        adapter = std::move(made);
        a.Init();
        a.SetUserId(ann);
        return a;
    }
    // The cast is valid only once StartTeams has put a TeamAdapter into the fixture, so a test
    // calls that before A, Keys, Called or Index.
    TeamAdapter& A() { return static_cast<TeamAdapter&>(*adapter); }
    // The unnamed parameter owns the coroutine object until Settle has returned, so it is not
    // destroyed while it is still running.
    bool Run(engine::Coroutine) { return Settle(); }

    // Goes round the adapter, so the membership changes on the backend without a callback being
    // recorded for it.
    void JoinAs(const std::string& user, const std::string& teamId) {
        auto reply = Await(QuillmarkSdk::TeamJoin(user, teamId));
        EXPECT_TRUE(reply && reply->code == 200);
    }
    // Takes the inside of a JSON object without its braces: "BattleCnt":4 is sent as
    // {"userData":{"BattleCnt":4}}.
    void SaveAs(const std::string& user, const std::string& members) {
        auto reply = Await(QuillmarkSdk::UserSaveData(user, R"({"userData":{)" + members + "}}"));
        EXPECT_TRUE(reply && reply->code == 200) << members;
    }
    int Requests() { return local->RequestCount(); }
    // The order is id, logo, name; tests index into it, so Keys()[1] is the logo.
    std::vector<std::string> Keys() { return {A().TeamId(), A().TeamLogo(), A().TeamName()}; }
    bool Called(const std::string& call) {
        return std::find(A().calls.begin(), A().calls.end(), call) != A().calls.end();
    }
    // A call that was not recorded gives calls.size(), which is above each real index. A missing
    // call on the left of a less-than check therefore makes that check fail.
    long Index(const std::string& call) {
        return std::find(A().calls.begin(), A().calls.end(), call) - A().calls.begin();
    }

    // Runs from the member initialisers below, before SetUp, so the base fixture must already have
    // built the local backend in its constructor. The returned id is what the SDK calls take as
    // the user.
    std::string User(const std::string& name) {
        return local->Backend().AddUser({.Uid = "device-" + name, .Country = "DE", .Record = {{"Name", name}, {"CurLevel", 5}}});
    }
    // These depend on User and are created in declaration order, anew for each test, since the
    // test framework builds a fresh fixture every time.
    std::string ann = User("Ann");
    std::string bob = User("Bob");
    std::string cid = User("Cid");
};

TEST_F(AdapterTeamTest, ReadsCreatesAndRestartsKeepTheMembershipTheBackendKnows) {
    TeamAdapter& a = StartTeams();
    const std::string bees = CreateTeamAs(bob, "Bees");

    // Another team's read sets the temporary record only.
    ASSERT_TRUE(Run(a.QueryTeamInfo(bees, false)));
    // The result callback is expected last, so calls.back() shows both that the action finished
    // and how.
    EXPECT_EQ(a.calls.back(), "onQueryTeamInfoOver(true)");
    ASSERT_TRUE(a.GetTempTeamData());
    EXPECT_EQ(a.GetTempTeamData()->name, "Bees");
    EXPECT_FALSE(a.GetMyTeamData());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "", ""}));

    // A create empties the feed, also when the backend answers that the player has a team already.
    for (int round = 0; round < 2; ++round) {
        // Planted in each round, because an empty feed could not show that the create cleared it.
        a._teamMsgList.push_back({});
        a.calls.clear();
        // Round 1 asks for "Other" while Ann already owns "Ants". It still reports success, and
        // the record and keys must go on naming the existing team.
        ASSERT_TRUE(Run(a.CreateTeam("badge_5", round ? "Other" : "Ants", "we sort", 1, 3, "", false)));
        EXPECT_EQ(a.calls.back(), "onCreateTeamOver(true)") << round;
        EXPECT_TRUE(Called("onTeamMsgChange")) << round;
        EXPECT_TRUE(a._teamMsgList.empty()) << round;
        ASSERT_TRUE(a.GetMyTeamData()) << round;
        EXPECT_EQ(a.GetMyTeamData()->name, "Ants") << round;
        EXPECT_EQ(Keys()[1], "badge_5");
        EXPECT_EQ(Keys()[2], "Ants");
    }
    // A copy of the id, because it has to outlive this adapter.
    const std::string ants = a.TeamId();
    ASSERT_FALSE(ants.empty());

    // After a restart the key names the team, the record waits for a read; the read of the own
    // team (its members hold the player) makes it the player's team and rewrites the keys.
    a.SetTeamName("stale");
    // The old adapter is gone from here on, so the code below uses only again. The name "stale"
    // stays in the stored key until the team is read.
    TeamAdapter& again = StartTeams();
    EXPECT_EQ(again.TeamId(), ants);
    EXPECT_FALSE(again.GetMyTeamData());
    ASSERT_TRUE(Run(again.QueryTeamInfo(ants, false)));
    ASSERT_TRUE(again.GetMyTeamData());
    // Compares addresses: after a read of the own team both getters share one record rather than
    // holding equal copies.
    EXPECT_EQ(again.GetMyTeamData().get(), again.GetTempTeamData().get());
    EXPECT_EQ(Keys(), (std::vector<std::string>{ants, "badge_5", "Ants"}));

    // Offered and found teams; an empty name sends nothing, calls nothing, leaves no list.
    ASSERT_TRUE(Run(again.SearchTeam("bees", false)));
    // The search for "bees" finds "Bees", so case does not matter, and "Ants" is not listed.
    ASSERT_EQ(again.GetTeamList().size(), 1u);
    EXPECT_EQ(again.GetTeamList()[0].id, bees);
    // Taken just before the empty search, so an equal count afterwards proves that nothing was
    // sent.
    const int sent = Requests();
    again.calls.clear();
    ASSERT_TRUE(Run(again.SearchTeam("", false)));
    EXPECT_EQ(Requests(), sent);
    // The list held one team a moment ago, so this shows that the empty search clears the earlier
    // result.
    EXPECT_TRUE(again.GetTeamList().empty());
    EXPECT_FALSE(Called("onSearchTeamOver(true)") || Called("onSearchTeamOver(false)"));
}

TEST_F(AdapterTeamTest, JoinsByTheirCodesAndLossesOfTheTeamComeFirst) {
    TeamAdapter& a = StartTeams();
    auto settings = local->Backend().GetSettings();
    // Bob alone fills a team of one. The limit goes back to 30 before Ann tries to join, yet
    // "Full" is still expected to refuse her, so the test relies on a team keeping the limit it
    // was created with.
    settings.TeamMaxMembers = 1;
    local->Backend().SetSettings(settings);
    const std::string full = CreateTeamAs(bob, "Full");
    settings.TeamMaxMembers = 30;
    local->Backend().SetSettings(settings);
    const std::string open = CreateTeamAs(cid, "Open");

    ASSERT_TRUE(Run(a.JoinTeam(full, false)));
    // The specific reason has to arrive before the general result.
    EXPECT_LT(Index("onJoinTeamFull"), Index("onJoinTeamOver(false)"));
    EXPECT_TRUE(a.TeamId().empty());

    ASSERT_TRUE(Run(a.JoinTeam(open, false)));
    EXPECT_EQ(a.calls.back(), "onJoinTeamOver(true)");
    EXPECT_EQ(a.TeamId(), open);

    // A join of the own team (1007) keeps the feed and takes the team again.
    a._teamMsgList.push_back({});
    // A wrong name in the key makes it visible that the 1007 reply really rewrites it with the
    // team's data.
    a.SetTeamName("stale");
    a.calls.clear();
    ASSERT_TRUE(Run(a.JoinTeam(open, false)));
    EXPECT_EQ(a.calls.back(), "onJoinTeamOver(true)");
    EXPECT_EQ(a._teamMsgList.size(), 1u);
    EXPECT_EQ(a.TeamName(), "Open");
    // ... and a 1007 reply without a team never wipes the membership.
    local->ScriptNextReply("v2/joinTeam", {.Code = 1007});
    // The scripted reply carries a code and no team, so the id, logo, name and record checked
    // below can only be those held from before.
    ASSERT_TRUE(Run(a.JoinTeam(open, false)));
    EXPECT_EQ(a.calls.back(), "onJoinTeamOver(true)");
    EXPECT_EQ(Keys(), (std::vector<std::string>{open, "badge_2", "Open"}));
    ASSERT_TRUE(a.GetMyTeamData());
    EXPECT_EQ(a.GetMyTeamData()->id, open);

    a.calls.clear();
    ASSERT_TRUE(Run(a.LeaveTeam(false)));
    // Comparing the whole list fixes the order, loss first and result second, and rules out
    // further callbacks.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoseTeam", "onLeaveTeamOver(true)"}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(a.GetMyTeamData());

    // The keys still name a team the backend says the player left: a kick is answered 1005.
    a.SetTeamId(open);
    // Only the keys are set, not a record, which mimics an adapter that still believes in a team
    // the backend has already ended for this player.
    a.SetTeamName("Open");
    a.calls.clear();
    // Members are addressed by the MD5 hex of their user id, not by the id itself.
    ASSERT_TRUE(Run(a.KickTeamMember(engine::Md5Hex(cid), false)));
    // The kick fails, yet the 1005 answer also removes the membership, and that is announced
    // before the failed result.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoseTeam", "onKickMemberOver(false)"}));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"", "", ""}));

    // Admin changes without a known team send nothing and call nothing.
    const int sent = Requests();
    a.calls.clear();
    ASSERT_TRUE(Run(a.AddTeamAdmin(engine::Md5Hex(cid), false)));
    ASSERT_TRUE(Run(a.RemoveTeamAdmin(engine::Md5Hex(cid), false)));
    EXPECT_EQ(Requests(), sent);
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(AdapterTeamTest, EditsAndAdminChangesStayOnlyWhenTheBackendTakesThem) {
    TeamAdapter& a = StartTeams();
    ASSERT_TRUE(Run(a.CreateTeam("badge_1", "Ants", "old", 1, 1, "", false)));
    JoinAs(bob, a.TeamId());
    const std::string bobMd5 = engine::Md5Hex(bob);
    // The checks below read through this one reference after each step, so both a kept edit and a
    // restored one must show up here.
    const auto& team = a.GetMyTeamData();
    ASSERT_TRUE(team);

    // One row drives both an edit and an admin change: scripted is a refusal code, drop loses the
    // reply, and kept says whether the change must remain.
    struct Case {
        const char* name;
        std::optional<int> scripted;  // none: the backend answers
        bool drop;
        bool kept;
    };
    // The order matters. The first two rows expect the original values, such as badge_1 and level
    // 1, and the "taken" row must come last because it changes them to badge_9 and level 7.
    for (const Case& c : {Case{"refused", 2004, false, false}, Case{"no reply", std::nullopt, true, false},
                          Case{"taken", std::nullopt, false, true}}) {
        if (c.scripted) local->ScriptNextReply("v1/editTeam", {.Code = *c.scripted});
        if (c.drop) local->ScriptNextReply("v1/editTeam", {.Drop = true});
        ASSERT_TRUE(Run(a.EditTeam("badge_9", "new", 2, 7, false))) << c.name;
        EXPECT_EQ(a.calls.back(), std::string("onEditTeamOver(") + (c.kept ? "true" : "false") + ")") << c.name;
        EXPECT_EQ(team->logo, c.kept ? "badge_9" : "badge_1") << c.name;
        EXPECT_EQ(team->description, c.kept ? "new" : "old") << c.name;
        EXPECT_EQ(team->status, c.kept ? 2 : 1) << c.name;
        EXPECT_EQ(team->minJoinLevel, c.kept ? 7 : 1) << c.name;

        if (c.scripted) local->ScriptNextReply("v1/addTeamAdmin", {.Code = *c.scripted});
        if (c.drop) local->ScriptNextReply("v1/addTeamAdmin", {.Drop = true});
        // Copied before the request, so that a failed change can be compared with the whole
        // earlier list, including the case of no list at all.
        const auto before = team->adminList;
        ASSERT_TRUE(Run(a.AddTeamAdmin(bobMd5, false))) << c.name;
        EXPECT_EQ(a.calls.back(), std::string("onAddTeamAdminOver(") + (c.kept ? "true" : "false") + ")") << c.name;
        // Exactly one entry counts as listed: a missing list gives false, and so would Bob entered
        // twice.
        const bool listed = team->adminList && std::count(team->adminList->begin(), team->adminList->end(), bobMd5) == 1;
        EXPECT_EQ(listed, c.kept) << c.name;
        if (!c.kept) {
            EXPECT_EQ(team->adminList, before) << c.name;
        }
    }
    // Relies on the "taken" row having left Bob on the admin list.
    ASSERT_TRUE(Run(a.RemoveTeamAdmin(bobMd5, false)));
    EXPECT_EQ(a.calls.back(), "onRemoveTeamAdminOver(true)");
    EXPECT_EQ(std::count(team->adminList->begin(), team->adminList->end(), bobMd5), 0);
}

TEST_F(AdapterTeamTest, BattleAndTreasureShowTheWeeksPointsAndSurviveARestart) {
    // The teams are formed while neither event is open, and the clock is then moved into each
    // event in turn.
    local->Backend().SetNow(kMondayMidnight);
    TeamAdapter& a = StartTeams();
    ASSERT_TRUE(Run(a.CreateTeam("badge_1", "Ants", "", 1, 1, "", false)));
    const std::string ants = a.TeamId();
    JoinAs(bob, ants);
    const std::string bees = CreateTeamAs(cid, "Bees");

    local->Backend().SetNow(kWednesdayNoon);
    // Ann's 30 and Bob's 25 make up the team score of 55 expected below.
    SaveAs(ann, R"("TeamTreasureCnt":30)");
    SaveAs(bob, R"("TeamTreasureCnt":25)");
    ASSERT_TRUE(Run(a.QueryTeamTreasure(false)));
    EXPECT_EQ(a.calls.back(), "onQueryTeamTreasureResult(true)");
    const Define::TeamTreasureInfo* treasure = a.GetTreasureInfo();
    ASSERT_TRUE(treasure);
    EXPECT_EQ(treasure->Score, 55);
    EXPECT_EQ(treasure->Level, 2);
    EXPECT_EQ(a.TeamTreasureId(), treasure->TeamTreasureId);
    ASSERT_EQ(treasure->TeamMemberList.size(), 2u);
    // The score alone could hide swapped members, so each count is matched to its owner by the
    // hashed id.
    for (const auto& member : treasure->TeamMemberList) {
        ASSERT_TRUE(member.userData) << member.userIdMd5;
        EXPECT_EQ(member.userData->TeamTreasureCnt, member.userIdMd5 == engine::Md5Hex(ann) ? 30 : 25);
    }

    // A claim answered 200 changes no record.
    const std::string treasureFile = a._readFile(QuillmarkConfig::TeamTreasureCacheFile);
    a.calls.clear();
    ASSERT_TRUE(Run(a.CompleteTeamTreasure(treasure->TeamTreasureId, false)));
    EXPECT_EQ(a.calls.back(), "onCompleteTeamTreasureResult(true)");
    // The file is compared as text, so even a rewrite with changed content would show.
    EXPECT_EQ(a._readFile(QuillmarkConfig::TeamTreasureCacheFile), treasureFile);
    EXPECT_EQ(a.GetTreasureInfo()->Score, 55);

    local->Backend().SetNow(kSaturdayNoon);
    // Ann's 4 and Bob's 6 give Ants 10 points, and Cid's 3 are the whole score of Bees.
    SaveAs(ann, R"("BattleCnt":4)");
    SaveAs(bob, R"("BattleCnt":6)");
    SaveAs(cid, R"("BattleCnt":3)");
    ASSERT_TRUE(Run(a.QueryTeamBattle(false)));
    EXPECT_EQ(a.calls.back(), "onQueryTeamBattleResult(true)");
    const Define::TeamBattleInfo* battle = a.GetBattleInfo();
    ASSERT_TRUE(battle);
    // Copied as a string because the id is needed after the restart and after a later battle has
    // replaced this record.
    const std::string firstBattle = battle->TeamBattleId;
    EXPECT_EQ(a.TeamBattleId(), firstBattle);
    // Keyed by team id, so the check does not depend on the order in which the backend lists the
    // teams.
    std::map<std::string, int> contributions;
    for (const auto& team : battle->GlobalList) contributions[team.teamId] = team.contribution;
    EXPECT_EQ(contributions, (std::map<std::string, int>{{ants, 10}, {bees, 3}}));
    // The member list covers the player's own team: Ann and Bob, but not Cid.
    ASSERT_EQ(battle->TeamMemberList.size(), 2u);

    // Restarted: the caches give the same records, the end to the millisecond.
    const Define::TeamBattleInfo battleBefore = *battle;
    // Full copies, because the pointers lead into the adapter that the next line replaces.
    const Define::TeamTreasureInfo treasureBefore = *a.GetTreasureInfo();
    TeamAdapter& again = StartTeams();
    const Define::TeamBattleInfo* battleAfter = again.GetBattleInfo();
    const Define::TeamTreasureInfo* treasureAfter = again.GetTreasureInfo();
    ASSERT_TRUE(battleAfter && treasureAfter);
    EXPECT_EQ(battleAfter->TeamBattleId, battleBefore.TeamBattleId);
    // Both ends are turned back into server time, so a cache that rounded to seconds would fail
    // here.
    EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(battleAfter->EndTime), QuillmarkBase::DateTimeToServerTime(battleBefore.EndTime));
    EXPECT_EQ(engine::JsonWrite(battleAfter->TeamMemberList), engine::JsonWrite(battleBefore.TeamMemberList));
    EXPECT_EQ(engine::JsonWrite(battleAfter->GlobalList), engine::JsonWrite(battleBefore.GlobalList));
    EXPECT_EQ(engine::JsonWrite(*treasureAfter), engine::JsonWrite(treasureBefore));
    // The restored date is held against the stored number, which shows that EndTime is rebuilt
    // from the cache in agreement with EndTimeLong.
    EXPECT_EQ(QuillmarkBase::DateTimeToServerTime(treasureAfter->EndTime), treasureBefore.EndTimeLong);

    // A week later a past battle read replaces the running one's record, file and id.
    local->Backend().SetNow(kSaturdayNoon + 7 * kDay);
    ASSERT_TRUE(Run(again.QueryTeamBattle(false)));
    // Makes sure a different battle is now the current one; otherwise the history read below would
    // replace nothing.
    ASSERT_NE(again.TeamBattleId(), firstBattle);
    ASSERT_TRUE(Run(again.QueryHistoryTeamBattle(firstBattle, false)));
    EXPECT_EQ(again.calls.back(), "onQueryHistoryTeamBattleResult(true)");
    EXPECT_EQ(again.TeamBattleId(), firstBattle);
    // Without this the totals from the first read would still be in the map and could hide a team
    // missing from the history.
    contributions.clear();
    for (const auto& team : again.GetBattleInfo()->GlobalList) contributions[team.teamId] = team.contribution;
    EXPECT_EQ(contributions, (std::map<std::string, int>{{ants, 10}, {bees, 3}}));
    EXPECT_NE(again._readFile(QuillmarkConfig::TeamBattleCacheFile).find(firstBattle), std::string::npos);

    // An empty remembered id hides the record.
    again.SetTeamBattleId("");
    // Nothing but the id was changed, so the getter must check the remembered id and not just
    // whether a record is loaded.
    EXPECT_EQ(again.GetBattleInfo(), nullptr);
}

TEST_F(AdapterTeamTest, MembersWithoutReadableDataStayAndEmptyTeamsAreDropped) {
    TeamAdapter& a = StartTeams();
    // One readable member, a banned one with empty text, one with broken JSON and one with no
    // text. Four go in and four must come out, in the same order, since a member counts even
    // without data.
    std::vector<Quillmark::entry::TeamBattleMemberInfo> members = {
        {"m1", R"({"Name":"Ann","BattleCnt":4})", false}, {"m2", "", true}, {"m3", "{not json", false}, {"m4", std::nullopt, false}};
    const auto battle = a._convertTeamBattleMemberData(members);
    ASSERT_EQ(battle.size(), 4u);
    EXPECT_EQ(battle[0].userData->BattleCnt, 4);
    EXPECT_TRUE(battle[1].isBan);
    for (int i : {1, 2, 3}) EXPECT_FALSE(battle[i].userData) << i;
    // The expected line takes its error text from the same parser, so the check does not fix the
    // parser's wording.
    EXPECT_TRUE(a.Logged("E:转换团战团队成员数据异常，json:{not json msg:" +
                         engine::JsonParse("{not json").Error + "\nQuillmarkBase::ConvertMembers"));
    // Valid JSON, but an array where an object is needed, which must be handled like unreadable
    // text.
    std::vector<Quillmark::entry::TeamTreasureMemberInfo> treasure = {{"m1", "[1]", false}};
    EXPECT_FALSE(a._convertTeamTreasureMemberData(treasure)[0].userData);
    EXPECT_TRUE(std::any_of(a.logs.begin(), a.logs.end(),
                            [](const std::string& l) { return l.rfind("E:转换团战社团成员数据异常，json:[1]", 0) == 0; }));

    // Unlike members, a team without data is dropped: of these four entries the empty, the absent
    // and the broken one go, and one team is left.
    const auto teams = a._convertTeamBattleTeamData(std::vector<Quillmark::Text>{
        R"({"teamId":"t1","name":"Ants","logo":"b","contribution":5})", "", std::nullopt, "oops"});
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].contribution, 5);
    EXPECT_TRUE(a.Logged("E:转换团战团队数据异常，json:oops"));
    // An absent list converts to an empty one.
    EXPECT_TRUE(a._convertTeamBattleMemberData(std::nullopt).empty());
}

TEST_F(AdapterTeamTest, BrokenCachesReadAsNoneWithTheirErrorLines) {
    TeamAdapter& a = StartTeams();
    // The battle getter gives null for an empty id, so the id is set to make sure the broken file
    // is what leads to the null below.
    a.SetTeamBattleId("b");
    a.SetTeamTreasureId("t");
    // Three kinds of damage are covered: JSON cut off in the middle, an array in place of an
    // object, and bytes that are not JSON.
    a._writeFile(QuillmarkConfig::TeamBattleCacheFile, "{\"TeamBattleId\":");
    a._writeFile(QuillmarkConfig::TeamTreasureCacheFile, "[]");
    a._writeFile(QuillmarkConfig::UserTeamDataCacheFile, "\x01\x02");
    TeamAdapter& again = StartTeams();
    EXPECT_EQ(again.GetBattleInfo(), nullptr);
    EXPECT_EQ(again.GetTreasureInfo(), nullptr);
    EXPECT_EQ(again.GetUserTeamData(), nullptr);
    // Only the start of each line is compared, because the error text after it differs with the
    // damage. The getters have already run, so it does not matter whether loading happens at the
    // start or on first use.
    for (const char* line : {"E:加载团战缓存出错，msg:", "E:加载社团宝藏数据出错，msg:", "E:加载用户社团数据出错，msg:"})
        EXPECT_TRUE(std::any_of(again.logs.begin(), again.logs.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; }))
            << line;
}

TEST_F(AdapterTeamTest, FlagsAreKeptUntilClearedAndANoTeamAnswerOnlyDropsTheTeam) {
    local->Backend().SetNow(kMondayMidnight);
    TeamAdapter& a = StartTeams();
    ASSERT_TRUE(Run(a.CreateTeam("badge_1", "Ants", "", 1, 1, "", false)));
    // Saturday lies inside the battle but outside the treasure, which gives one flag of each value
    // to check.
    local->Backend().SetNow(kSaturdayNoon);
    ASSERT_TRUE(Run(a.QueryUserTeamData(false)));
    EXPECT_EQ(a.calls.back(), "onQueryUserTeamDataResult(true)");
    ASSERT_TRUE(a.GetUserTeamData());
    EXPECT_TRUE(a.GetUserTeamData()->isBattleOpen);
    EXPECT_FALSE(a.GetUserTeamData()->isTreasureOpen);
    // Parsed values are compared, so the spacing used in the file plays no part.
    EXPECT_EQ(engine::JsonParse(a._readFile(QuillmarkConfig::UserTeamDataCacheFile)).Value,
              engine::JsonParse(R"({"isBattleOpen":true,"isBattleLessMinMember":false,"isBattleBan":false,)"
                                R"("isTreasureOpen":false,"isTreasureChangeTeam":false})").Value);

    // Answered 1004 (the player left elsewhere): success, the team is gone, the flags stay.
    auto left = Await(QuillmarkSdk::TeamLeave(ann));
    // Ann left through the SDK, so the adapter still holds the team until its next query.
    ASSERT_TRUE(left && left->code == 200);
    a.calls.clear();
    ASSERT_TRUE(Run(a.QueryUserTeamData(false)));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"onLoseTeam", "onQueryUserTeamDataResult(true)"}));
    EXPECT_TRUE(a.TeamId().empty());
    EXPECT_FALSE(a.GetMyTeamData());
    ASSERT_TRUE(a.GetUserTeamData());
    EXPECT_TRUE(a.GetUserTeamData()->isBattleOpen);

    // The flags come from the cache here, as this adapter has sent no query.
    TeamAdapter& again = StartTeams();
    ASSERT_TRUE(again.GetUserTeamData());
    again.ClearUserTeamData();
    EXPECT_EQ(again.GetUserTeamData(), nullptr);
    // One more restart shows that the clear reached the cache file and not just the copy in
    // memory.
    EXPECT_EQ(StartTeams().GetUserTeamData(), nullptr);
}

}  // namespace
}  // namespace adaptertest
