/*
 * Drives the backend through its HTTP actions and checks the game rules behind them, from
 * accounts, mail and teams to boards, groups and archives. Tests open a Harness on a database file
 * in a temporary folder, and several start from the players and teams of BuildWorld. Values reads
 * a payload strictly in order, so a read or Skip too many shifts all that follow it. Events and
 * cycles run on the backend's own clock, which tests set or advance instead of waiting. Tests that
 * change settings read them, alter a field and write them all back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "tests/server/World.h"

namespace {

using namespace servertest;
using namespace std::chrono_literals;

// Milliseconds, the unit in which the backend's clock is set and advanced.
constexpr std::int64_t kHour = 3600000, kDay = 24 * kHour;
// Monday 2025-01-06 00:00 UTC.
constexpr std::int64_t kMonday = 1736121600000;

class RulesTest : public ::testing::Test {
protected:
    testkit::TempDir dir_;
};

// [userId, data] of a login or query reply.
std::pair<std::string, std::string> UserInfo(const Reply& reply) {
    Values v(reply);
    v.Array();
    std::string id = v.Str();
    return {id, v.Str()};
}

TEST_F(RulesTest, AccountsAndSavesSurviveARestart) {
    std::string id;
    {
        // The block ends this harness before a second one opens the same file, so what is checked
        // after it can only come from the database.
        Harness h(dir_ / "backend.db");
        id = h.Login("device-1");
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(h.Login("device-1"), id);
        EXPECT_NE(h.Login("device-2"), id);
        EXPECT_EQ(UserInfo(h.Post("v2/userLogin", {S(id), S("1.0"), I(2)})).second, "");

        EXPECT_EQ(h.Save(id, {{"Name", "Ann"}, {"CurLevel", 5}, {"BattleCnt", 3}, {"CRScore", 2}}), 200);
        // A save merges into the record: it adds Coin, raises CurLevel from 5 to 6 and leaves Name
        // alone.
        EXPECT_EQ(h.Save(id, {{"Coin", 7}, {"CurLevel", 6}}), 200);
        EXPECT_EQ(h.Save(id, {{"CRScore", -1}}), server::kBadValue);
        EXPECT_EQ(h.Post("v2/userSaveData", {S(id), S("not json"), I(2)}).Code, server::kBadValue);
    }
    Harness h(dir_ / "backend.db");
    EXPECT_EQ(h.Login("device-1"), id);
    auto [loggedIn, data] = UserInfo(h.Post("v2/userLogin", {S(id), S("1.0"), I(2)}));
    EXPECT_EQ(loggedIn, id);
    engine::Json record = engine::JsonParse(data).Value["userData"];
    // BattleCnt and CRScore were accepted in the first save but are not part of the record; counts
    // like these show up in the team battle and the cycle boards instead. The two refused saves
    // left no trace either.
    EXPECT_EQ(record, (engine::Json{{"Name", "Ann"}, {"CurLevel", 6}, {"Coin", 7}}));
    EXPECT_EQ(h.Backend().IntegrityCheck(), "ok");

    Reply overridden = h.Post("v1/userOverrideData", {S(id), S(R"({"userData":{"Name":"Zed"}})"), I(2)});
    EXPECT_EQ(overridden.Code, 100);
    // Overriding replaces the record where a save would merge, so CurLevel and Coin are gone.
    EXPECT_EQ(engine::JsonParse(UserInfo(overridden).second).Value["userData"], (engine::Json{{"Name", "Zed"}}));
}

TEST_F(RulesTest, AGivenLifeMailsTheRequesterAndMailCompletesOnce) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    ASSERT_EQ(h.Post("v1/givingLifeInTeam", {S(w.A), S(w.Help)}).Code, 200);
    // Refused because A has already given to this request, and on the next line because B is the
    // one who asked. The request itself is still open, as it wants two lives.
    EXPECT_EQ(h.Post("v1/givingLifeInTeam", {S(w.A), S(w.Help)}).Code, server::kNotAllowed);
    EXPECT_EQ(h.Post("v1/givingLifeInTeam", {S(w.B), S(w.Help)}).Code, server::kNotAllowed);

    Values mails(h.Post("v2/queryUserEmail", {S(w.B), S("en")}));
    ASSERT_EQ(mails.Array(), 1u);
    mails.Array();
    std::string mailId = mails.Str();
    EXPECT_EQ(mails.Int(), 6);
    EXPECT_EQ(mails.Json(), (engine::Json{{"nickname", "Ann"}}));
    EXPECT_EQ(mails.Int(), 0);

    ASSERT_EQ(h.Post("v1/completeUserEmail", {S(w.B), S(mailId), S("{}")}).Code, 200);
    std::string after = h.Backend().Checksum();
    // Completing the mail again is answered like the first time but must write nothing, so a
    // client that lost the reply can simply repeat the request.
    EXPECT_EQ(h.Post("v1/completeUserEmail", {S(w.B), S(mailId), S("{}")}).Code, 200);
    EXPECT_EQ(h.Backend().Checksum(), after);
    EXPECT_EQ(Values(h.Post("v2/queryUserEmail", {S(w.B), S("en")})).Array(), 0u);
    EXPECT_EQ(h.Post("v1/completeUserEmail", {S(w.B), S("no-such-mail"), S("{}")}).Code, server::kUnknownId);

    // The giver's weekly helps show in the member rows.
    Values team(h.Post("v3/queryTeamInfo", {I(2), S(w.T)}));
    // The payload is laid out as ssssiiiisi%ss*s: seven values are passed over, the eighth is the
    // helps, and two more come before the map of members.
    for (int i = 0; i < 7; ++i) team.Skip();
    EXPECT_EQ(team.Int(), 1);  // the team's helps this week
    team.Skip();
    team.Skip();
    std::map<std::string, engine::Json> rows;
    for (std::uint32_t i = 0, n = team.Map(); i < n; ++i) {
        // The key is read in a statement of its own. In a single assignment the right side is
        // evaluated first, which would take the value before the key.
        std::string md5 = team.Str();
        rows[md5] = team.Json();
    }
    EXPECT_EQ(rows[w.Md5(w.A)]["weeklyHelps"], 1);
    EXPECT_EQ(rows[w.Md5(w.B)]["weeklyHelps"], 0);
    EXPECT_EQ(rows[w.Md5(w.A)]["TeamName"], "Tigers");
}

TEST_F(RulesTest, BoardsRankByLevelThenRoundsThenIdAndHonourTheRowCount) {
    Harness h(dir_ / "backend.db");
    struct Player {
        const char* Uid;
        const char* Country;
        int Level, Rounds;
    };
    // p2 and p3 share level 30, so their rounds decide, 4 against 1. The 9 rounds of p4 do not
    // lift its level 5 above p1's level 10.
    const Player players[] = {{"p1", "DE", 10, 0}, {"p2", "FR", 30, 1}, {"p3", "DE", 30, 4}, {"p4", "DE", 5, 9}};
    std::map<std::string, std::string> md5;
    for (const Player& p : players) {
        std::string id = h.Login(p.Uid, p.Country);
        md5[p.Uid] = engine::Md5Hex(id);
        h.Save(id, {{"Name", p.Uid}, {"CurLevel", p.Level}, {"RoundCompCnt", p.Rounds}});
    }
    // This player has an account but no save, and must not appear on either board checked below.
    h.Login("never-saved", "DE");
    std::string asker = h.Login("p1", "DE");
    auto board = [&](std::int32_t category) {
        Values v(h.Post("v4/queryTopInfo", {S(asker), I(2), A({I(category)})}));
        v.Int();
        v.Map();
        v.Int();
        std::vector<std::string> names;
        for (std::uint32_t i = 0, n = v.Array(); i < n; ++i) {
            v.Array();
            std::string id = v.Str();
            v.Str();
            v.Str();
            engine::Json data = v.Json();
            // Players are named after their uid, so the name in a row's data leads back to the id
            // that the row must carry in hashed form.
            EXPECT_EQ(md5[data["Name"].get<std::string>()], id);
            names.push_back(data["Name"]);
        }
        return names;
    };
    EXPECT_EQ(board(1), (std::vector<std::string>{"p3", "p2", "p1", "p4"}));
    // Category 2 covers only the asker's country: p2 plays in FR and drops out, while the others
    // keep their order.
    EXPECT_EQ(board(2), (std::vector<std::string>{"p3", "p1", "p4"}));
    auto settings = h.Backend().GetSettings();
    settings.RankRowCount = 2;
    h.Backend().SetSettings(settings);
    // The limit cuts the list after ranking, so the two best remain.
    EXPECT_EQ(board(1), (std::vector<std::string>{"p3", "p2"}));
    EXPECT_EQ(h.Post("v4/queryTopInfo", {S(asker), I(2), A({I(6)})}).Code, server::kBadValue);
}

TEST_F(RulesTest, TeamsKeepTheirLimits) {
    Harness h(dir_ / "backend.db");
    auto settings = h.Backend().GetSettings();
    // BuildWorld puts A and B into the Tigers, so a limit of three leaves exactly one place, which
    // Fay takes further down.
    settings.TeamMaxMembers = 3;
    h.Backend().SetSettings(settings);
    World w = BuildWorld(h);
    std::string e = h.Login("dev-e");
    std::string f = h.Login("dev-f");
    h.Save(e, {{"Name", "Eve"}, {"CurLevel", 1}});
    h.Save(f, {{"Name", "Fay"}, {"CurLevel", 50}});
    // The 20 is the level needed to join. Eve founds the team at level 1, so the limit binds those
    // who join and not the founder.
    Reply dragons = h.Post("v1/createTeam", {S(e), S("l"), S("Dragons"), S(""), I(1), I(20), S("")});
    ASSERT_EQ(dragons.Code, 200);
    std::string dragonsId = Values(dragons).Str();

    struct Case {
        const char* Name;
        const char* Action;
        std::vector<V> Body;
        std::int32_t Code;
    };
    // The cases share one world, and as each of them must be refused, none uses up the last place
    // in the team or alters what the steps below rely on.
    const Case cases[] = {
        {"a name taken in other letter case", "v1/createTeam", {S(w.D), S("l"), S("tIGERS"), S(""), I(1), I(0), S("")}, server::kNameTaken},
        {"level below the team's", "v2/joinTeam", {S(w.D), S(dragonsId)}, server::kClosed},
        {"unknown team", "v2/joinTeam", {S(w.D), S("no-such-team")}, server::kUnknownId},
        {"a second open help request", "v3/applyHelpInTeam", {S(w.B), I(1), S("")}, server::kNotAllowed},
        {"leave without a team", "v1/leaveTeam", {S(w.D)}, server::kNoTeam},
        {"team flags without a team", "v1/queryUserTeamData", {S(w.D)}, server::kNoTeamData},
        {"a bad team status", "v1/editTeam", {S(w.A), S("l"), S("d"), I(3), I(0)}, server::kBadValue},
    };
    for (const Case& c : cases) EXPECT_EQ(h.Post(c.Action, c.Body).Code, c.Code) << c.Name;

    ASSERT_EQ(h.Post("v2/joinTeam", {S(f), S(w.T)}).Code, 200);
    EXPECT_EQ(h.Post("v2/joinTeam", {S(w.D), S(w.T)}).Code, server::kTeamFull);
    // The team is full as well, but a member who joins again must hear kOwnTeam and not kTeamFull.
    // The reply still carries the team, so its id can be read.
    Reply own = h.Post("v2/joinTeam", {S(f), S(w.T)});
    EXPECT_EQ(own.Code, server::kOwnTeam);
    EXPECT_EQ(Values(own).Str(), w.T);
    // B already belongs to the Tigers. The refusal comes with the code kNoTeam, yet its payload
    // describes the team B is in.
    Reply again = h.Post("v1/createTeam", {S(w.B), S("l"), S("Other"), S(""), I(1), I(0), S("")});
    EXPECT_EQ(again.Code, server::kNoTeam);
    EXPECT_EQ(Values(again).Str(), w.T);

    // The help request is gone once full (it asked for two lives).
    ASSERT_EQ(h.Post("v1/givingLifeInTeam", {S(w.A), S(w.Help)}).Code, 200);
    ASSERT_EQ(h.Post("v1/givingLifeInTeam", {S(f), S(w.Help)}).Code, 200);
    EXPECT_EQ(MessageId(h, w.A, 4), "");
    // The same player was refused above while the first request was open; with that one filled, a
    // new request is accepted.
    EXPECT_EQ(h.Post("v3/applyHelpInTeam", {S(w.B), I(1), S("")}).Code, 200);

    // The leader leaves: the oldest member leads, and the feed says so.
    ASSERT_EQ(h.Post("v1/leaveTeam", {S(w.A)}).Code, 200);
    Values info(h.Post("v3/queryTeamInfo", {I(2), S(w.T)}));
    // In this payload the leader's hashed id is the ninth value, after four strings and four
    // integers.
    for (int i = 0; i < 8; ++i) info.Skip();
    EXPECT_EQ(info.Str(), w.Md5(w.B));
    EXPECT_NE(MessageId(h, w.B, 9), "");

    // Only the last messages are kept; the digest tells a caller that has them.
    settings.TeamMessageLimit = 5;
    // The local settings still hold the limit of three members from the start of the test, so
    // writing them back changes the message limit alone.
    h.Backend().SetSettings(settings);
    for (int i = 0; i < 8; ++i) h.Post("v2/chatInTeam", {S(w.B), S("hi " + std::to_string(i)), S("")});
    Values feed(h.Post("v3/queryTeamMsg", {S(w.B), S("")}));
    feed.Int();
    std::string digest = feed.Str();
    EXPECT_TRUE(feed.Bool());
    // Eight chats went in, on top of earlier messages, and five are left.
    EXPECT_EQ(feed.Array(), 5u);
    // No message arrives between the two queries, so the digest must be the same. Sending it back
    // turns the flag to false, which tells the caller that its messages are current.
    Values same(h.Post("v3/queryTeamMsg", {S(w.B), S(digest)}));
    same.Int();
    EXPECT_EQ(same.Str(), digest);
    EXPECT_FALSE(same.Bool());
}

// [isBattleOpen, isBattleLessMinMember, isBattleBan, isTreasureOpen, isTreasureChangeTeam]
std::vector<bool> Flags(Harness& h, const std::string& user) {
    Values v(h.Post("v1/queryUserTeamData", {S(user)}));
    v.Array();
    std::vector<bool> flags;
    for (int i = 0; i < 5; ++i) flags.push_back(v.Bool());
    return flags;
}

TEST_F(RulesTest, TeamEventsFollowTheClockAndBanLateJoiners) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    h.Backend().SetNow(kMonday + 4 * kDay + 8 * kHour - 1);  // Friday 07:59:59.999
    EXPECT_EQ(Flags(h, w.A), (std::vector<bool>{false, false, false, true, false}));
    // One more millisecond makes it Friday 08:00, when the treasure closes and the battle opens at
    // the same instant, with neither a gap nor an overlap.
    h.Backend().AdvanceTime(1);
    EXPECT_EQ(Flags(h, w.A), (std::vector<bool>{true, false, false, false, false}));

    std::string late = h.Login("late");
    ASSERT_EQ(h.Post("v2/joinTeam", {S(late), S(w.T)}).Code, 200);
    // Joining while the battle runs sets the third flag: the newcomer sees the battle as open but
    // is banned from it.
    EXPECT_EQ(Flags(h, late), (std::vector<bool>{true, false, true, false, false}));
    h.Save(w.A, {{"BattleCnt", 5}});
    h.Save(w.B, {{"BattleCnt", 3}});
    h.Save(late, {{"BattleCnt", 9}});
    h.Save(w.C, {{"BattleCnt", 20}});

    Values battle(h.Post("v1/queryTeamBattleInfo", {S(w.A)}));
    std::string battleId = battle.Str();
    EXPECT_EQ(battle.Int(), kMonday + 7 * kDay + 8 * kHour);  // the next Monday 08:00
    // The time left is in seconds, while the end above is in milliseconds: from Friday 08:00 to
    // Monday 08:00 is 3 days, or 259200 seconds.
    EXPECT_EQ(battle.Int(), 3 * 24 * 3600);
    ASSERT_EQ(battle.Array(), 2u);
    // The team with more points comes first: C's 20 for the Unicorns against 5 + 3 = 8 for the
    // Tigers.
    EXPECT_EQ(battle.Json(), (engine::Json{{"teamId", w.U}, {"name", "Unicorns"}, {"logo", "logo"}, {"contribution", 20}}));
    EXPECT_EQ(battle.Json()["contribution"], 8);  // the late joiner's points do not count
    std::map<std::string, std::pair<bool, int>> members;
    for (std::uint32_t i = 0, n = battle.Array(); i < n; ++i) {
        battle.Array();
        std::string md5 = battle.Str();
        bool banned = battle.Bool();
        members[md5] = {banned, battle.Json()["BattleCnt"].get<int>()};
    }
    EXPECT_EQ(members[w.Md5(w.A)], std::make_pair(false, 5));
    // The member list shows the ban too, and the 9 that this player saved reads as 0.
    EXPECT_EQ(members[engine::Md5Hex(late)], std::make_pair(true, 0));

    // After the battle the treasure runs; the battle stays readable by its id.
    h.Backend().AdvanceTime(3 * kDay);
    // Three days after Friday 08:00 is exactly the end time read above, so the end itself no
    // longer belongs to the battle.
    EXPECT_EQ(Flags(h, w.A), (std::vector<bool>{false, false, false, true, false}));
    Values past(h.Post("v1/queryHistoryTeamBattleInfo", {S(battleId), S(w.A)}));
    EXPECT_EQ(past.Str(), battleId);
    past.Int();
    // No time is left once a battle is over; the value stops at zero.
    EXPECT_EQ(past.Int(), 0);
    h.Save(w.A, {{"TeamTreasureCnt", 60}});
    Values treasure(h.Post("v1/queryTeamTreasureInfo", {S(w.A)}));
    // Skip passes over one value with everything in it, here the whole list of members, so the
    // treasure's id comes next.
    treasure.Skip();
    std::string treasureId = treasure.Str();
    treasure.Int();
    treasure.Int();
    // With 60 items the level is 1 + 60 / 50 = 2, the division dropping the rest.
    EXPECT_EQ(treasure.Int(), 2);   // level: one per 50 items, from 1
    EXPECT_EQ(treasure.Int(), 60);  // the team's items
    EXPECT_EQ(h.Post("v1/completeTeamTreasure", {S(w.A), S(treasureId)}).Code, 200);
    // The ban was for the battle only: this player was in the team before the treasure began and
    // may complete it.
    EXPECT_EQ(h.Post("v1/completeTeamTreasure", {S(late), S(treasureId)}).Code, 200);
    EXPECT_EQ(h.Post("v1/completeTeamTreasure", {S(w.A), S("treasure-1-" + w.T)}).Code, server::kUnknownId);
}

TEST_F(RulesTest, CycleBoardsRunFromMondayAndEndedCyclesMakeMastersAndFame) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    h.Backend().SetNow(kMonday + 2 * kHour);
    h.Save(w.A, {{"CRScore", 3}});
    h.Save(w.B, {{"CRScore", 5}});
    h.Save(w.C, {{"CRScore", 1}});
    h.Save(w.D, {{"CRScore", 2}});

    Values cycle(h.Post("v1/queryCycleTopInfo", {S(w.A), I(1)}));
    cycle.Array();
    EXPECT_EQ(cycle.Int(), 1);
    // A cycle ends on the next Monday at 00:00, eight hours before a team battle would.
    EXPECT_EQ(cycle.Int(), kMonday + 7 * kDay);
    // Two boards follow, global and region. A board is its name, its rows, the caller's place and
    // the caller's own row.
    ASSERT_EQ(cycle.Array(), 2u);
    cycle.Array();
    EXPECT_EQ(cycle.Str(), "global");
    ASSERT_EQ(cycle.Array(), 4u);
    engine::Json first = cycle.Json();
    EXPECT_EQ(first["md5UserId"], w.Md5(w.B));
    EXPECT_EQ(first["score"], 5);
    EXPECT_EQ(first["teamName"], "Tigers");
    EXPECT_EQ(first["userData"]["Name"], "Bob");
    // Passes the rows of A, D and C, who follow B with 3, 2 and 1 points. The caller's place comes
    // next and counts from 0, so 1 means second.
    for (int i = 0; i < 3; ++i) cycle.Skip();
    EXPECT_EQ(cycle.Int(), 1);  // A is second
    EXPECT_EQ(cycle.Json()["score"], 3);
    cycle.Array();
    EXPECT_EQ(cycle.Str(), "region");
    EXPECT_EQ(cycle.Array(), 3u);  // C plays in France
    for (int i = 0; i < 3; ++i) cycle.Skip();
    EXPECT_EQ(cycle.Int(), 1);
    cycle.Skip();
    EXPECT_EQ(cycle.Array(), 0u);  // no cycle has ended yet

    // Category 2 ranks teams instead of players. The Tigers have 3 + 5 = 8 points from A and B, so
    // C's own team is second and its place reads 1. D has no team, so there are two rows and not
    // three.
    Values teams(h.Post("v1/queryCycleTopInfo", {S(w.C), I(2)}));
    teams.Array();
    teams.Int();
    teams.Int();
    teams.Array();
    teams.Array();
    teams.Str();
    ASSERT_EQ(teams.Array(), 2u);
    EXPECT_EQ(teams.Json(), (engine::Json{{"teamScore", 8}, {"maxMemberCount", 30}, {"teamId", w.T}, {"name", "Tigers"},
                                          {"logo", "logo"}, {"curMemberCount", 2}}));
    teams.Skip();
    EXPECT_EQ(teams.Int(), 1);

    h.Backend().AdvanceTime(7 * kDay);
    Values next(h.Post("v1/queryCycleTopInfo", {S(w.A), I(1)}));
    next.Array();
    next.Int();
    next.Int();
    next.Array();
    next.Array();
    next.Str();
    // A new cycle starts with an empty board: last week's scores do not carry over, and a caller
    // without a score gets place -1 and an empty row.
    EXPECT_EQ(next.Array(), 0u);
    EXPECT_EQ(next.Int(), -1);
    EXPECT_EQ(next.Str(), "");
    // Passes the whole region board in one step; the list of ended cycles comes after it.
    next.Skip();
    ASSERT_EQ(next.Array(), 1u);
    next.Array();
    EXPECT_EQ(next.Int(), 2);
    EXPECT_EQ(next.Int(), 2025);
    EXPECT_EQ(next.Int(), 1);  // 2025-01-06 is in the year's first seven days
    // Four players had scores in the ended cycle, but three are kept, with the winner first.
    ASSERT_EQ(next.Array(), 3u);
    EXPECT_EQ(next.Json()["md5UserId"], w.Md5(w.B));

    Values fame(h.Post("v1/queryFameInfo", {I(2)}));
    ASSERT_EQ(fame.Map(), 1u);
    fame.Int();
    // The list has one entry for each of the three places, and an entry is itself a map from a
    // hashed id to the player's data.
    ASSERT_EQ(fame.Array(), 3u);
    ASSERT_EQ(fame.Map(), 1u);
    EXPECT_EQ(fame.Str(), w.Md5(w.B));
    EXPECT_EQ(fame.Json()["Name"], "Bob");
}

TEST_F(RulesTest, GroupsFillUpAndKeepOneGroupPerPlayerAndPeriod) {
    Harness h(dir_ / "backend.db");
    auto settings = h.Backend().GetSettings();
    settings.GroupSize = 2;
    h.Backend().SetSettings(settings);
    std::vector<std::string> groups;
    for (const char* uid : {"g1", "g2", "g3"}) {
        std::string id = h.Login(uid);
        Values v(h.Post("v3/joinGroup", {I(2), S(id), L(100), L(200), S(R"({"n":1})"), I(7), I(0)}));
        groups.push_back(v.Str());
    }
    // With two to a group, g1 and g2 fill the first one and g3 has to open another.
    EXPECT_EQ(groups[0], groups[1]);
    EXPECT_NE(groups[0], groups[2]);
    std::string g1 = h.Login("g1");
    // Joining again for the same period leads back to the same group even though it is full, and
    // the new data replaces the old, so there are still two rows.
    Values again(h.Post("v3/joinGroup", {I(2), S(g1), L(100), L(200), S(R"({"n":2})"), I(7), I(0)}));
    EXPECT_EQ(again.Str(), groups[0]);
    std::map<std::string, std::string> rows;
    for (std::uint32_t i = 0, n = again.Map(); i < n; ++i) {
        std::string md5 = again.Str();
        rows[md5] = again.Str();
    }
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[engine::Md5Hex(g1)], R"({"n":2})");
    // A group is found only together with its own category: it was joined under 7, and asking with
    // 8 is like asking for an unknown id.
    EXPECT_EQ(h.Post("v3/queryGroup", {I(2), S(groups[0]), I(8)}).Code, server::kUnknownId);
    // The data is valid JSON but an array, and a member's data has to be an object.
    EXPECT_EQ(h.Post("v3/joinGroup", {I(2), S(g1), L(100), L(200), S("[1]"), I(7), I(0)}).Code, server::kBadValue);
}

// With made-up members on, a group holds the players first and then made-up members up to the
// size of its event (the race lanes, else GroupFillTo); the made-up members keep their names and
// their counts grow with the time towards the end, so a player alone races rivals who can win.
TEST_F(RulesTest, MadeUpMembersFillAGroupAfterThePlayersAndTheirCountsMoveOnWithTheTime) {
    Harness h(dir_ / "backend.db");
    auto settings = h.Backend().GetSettings();
    settings.GroupFillers = true;
    h.Backend().SetSettings(settings);
    const std::int64_t start = Harness::kWednesdayNoon, finish = start + 24ll * 3600 * 1000;
    struct Row {
        std::string md5;
        engine::Json data;
    };
    // Rows stay in a vector, in the order of the reply, because the test checks that players come
    // ahead of made-up members; a map by id would lose that.
    const auto read = [](Values& v) {
        std::vector<Row> rows;
        for (std::uint32_t i = 0, n = v.Map(); i < n; ++i) {
            std::string md5 = v.Str();
            rows.push_back({md5, engine::JsonParse(v.Str()).Value});
        }
        return rows;
    };
    struct Case {
        std::int32_t category, level;
        std::size_t size;
        const char* count;
    };
    // The size includes the player. In category 6 it depends on the level: 5 at level 0, 3 at
    // level 2, and 4 at level 1, as the last part of the test shows. Categories 1 and 0 fill up to
    // 30.
    const Case cases[] = {
        {6, 0, 5, "RacingCnt"}, {6, 2, 3, "RacingCnt"}, {2, 0, 5, "SkyRaceCnt"}, {3, 1, 5, "SpaceMissionCnt"},
        {1, 0, 30, "CupCnt"},   {0, 0, 30, "RoundCompCnt"},
    };
    int best = 0;  // the most any made-up member won, over all the groups
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + std::string(" level ") + std::to_string(c.level));
        // The case before leaves the clock 30 hours on, so it is set back to the start.
        h.Backend().SetNow(start);
        // A login made from the category and level gives each case a player of its own, who has
        // joined nothing yet.
        const std::string me = h.Login("alone-" + std::to_string(c.category) + "-" + std::to_string(c.level));
        Values joined(h.Post("v3/joinGroup", {I(2), S(me), L(start), L(finish), S(R"({"Name":"Me"})"), I(c.category), I(c.level)}));
        const std::string group = joined.Str();
        const std::vector<Row> first = read(joined);
        ASSERT_EQ(first.size(), c.size);
        EXPECT_EQ(first[0].md5, engine::Md5Hex(me)) << "the player first";
        std::set<std::string> ids;
        for (std::size_t i = 1; i < first.size(); ++i) {
            ids.insert(first[i].md5);
            // The default of -1 makes a missing field fail, where a default of 0 would let it pass
            // as nothing won.
            EXPECT_EQ(first[i].data.value(c.count, -1), 0) << "nothing won at the start";
            EXPECT_EQ(first[i].data.value("PortraitId", -1), 0);
            const std::string name = first[i].data.value("Name", "");
            // "Player_" has 7 characters, so a length of 11 leaves four for the rest.
            EXPECT_TRUE(name.size() == 11 && name.starts_with("Player_")) << name;
        }
        EXPECT_EQ(ids.size(), c.size - 1) << "made-up members of their own";

        // Later queries: the same members and counts that never fall.
        std::vector<int> before(c.size, 0);
        // The event ends after 24 hours. The query at 30 checks that the group can still be read
        // then and that no count falls back.
        for (int hour : {1, 6, 12, 24, 30}) {
            h.Backend().SetNow(start + hour * 3600ll * 1000);
            Values again(h.Post("v3/queryGroup", {I(2), S(group), I(c.category)}));
            ASSERT_EQ(again.Str(), group);
            const std::vector<Row> rows = read(again);
            ASSERT_EQ(rows.size(), c.size);
            for (std::size_t i = 1; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].md5, first[i].md5);
                EXPECT_EQ(rows[i].data.value("Name", ""), first[i].data.value("Name", ""));
                const int count = rows[i].data.value(c.count, -1);
                EXPECT_GE(count, before[i]) << "hour " << hour;
                EXPECT_LE(count, 20);
                // The ids were matched by position above, so the index names the same member in
                // every round.
                before[i] = count;
                best = std::max(best, count);
            }
        }
    }
    // Asked of all the groups together, so a group with only weak rivals is no failure.
    EXPECT_GE(best, 15) << "rivals that reach a race's last target";

    // A second player takes a made-up member's place, after the first.
    h.Backend().SetNow(start);
    const std::string first = h.Login("racer-1"), second = h.Login("racer-2");
    Values a(h.Post("v3/joinGroup", {I(2), S(first), L(start), L(finish), S("{}"), I(6), I(1)}));
    const std::string group = a.Str();
    // One player and three made-up members.
    EXPECT_EQ(read(a).size(), 4u);
    h.Backend().AdvanceTime(1000);
    Values b(h.Post("v3/joinGroup", {I(2), S(second), L(start), L(finish), S("{}"), I(6), I(1)}));
    EXPECT_EQ(b.Str(), group);
    const std::vector<Row> rows = read(b);
    // The size stays at 4 after the second player joins: a made-up member left instead of the
    // group growing.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].md5, engine::Md5Hex(first));
    EXPECT_EQ(rows[1].md5, engine::Md5Hex(second));
    EXPECT_EQ(rows[2].data.value("Name", "").substr(0, 7), "Player_");
}

TEST_F(RulesTest, ScriptedRepliesAnswerACodeWaitOrDropOnce) {
    Harness h(dir_ / "backend.db");
    std::string id = h.Login("dev");
    std::string before = h.Backend().Checksum();
    h.local->ScriptNextReply("v2/userSaveData", {.Code = server::kInternal});
    EXPECT_EQ(h.Save(id, {{"Coin", 1}}), server::kInternal);
    // A scripted code stands in for the action, so the save behind it must not reach the data.
    EXPECT_EQ(h.Backend().Checksum(), before);

    h.local->ScriptNextReply("v2/userSaveData", {.Delay = 300ms});
    auto started = std::chrono::steady_clock::now();
    // A delayed request is still carried out and answers as usual, only later.
    EXPECT_EQ(h.Save(id, {{"Coin", 2}}), 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);

    h.local->ScriptNextReply("v2/userLogin", {.Drop = true});
    // The client is used directly here because a dropped request has no reply to decode; its
    // result must be empty. The same request right after it must work, as a script covers one
    // reply only.
    EXPECT_FALSE(h.client->Post("/quillmarkServer/v2/userLogin", Scramble(Encode({S(id), S("1"), I(2)})),
                                "application/x-msgpack"));
    EXPECT_EQ(h.Post("v2/userLogin", {S(id), S("1"), I(2)}).Code, 200);
}

TEST_F(RulesTest, EightClientsAtOnceKeepEveryAcceptedSave) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    // 5000 requests shared by 8 clients make 625 each.
    constexpr int kClients = 8, kPerClient = 5000 / kClients;
    // Both vectors get their full size before a thread starts, so no element moves while threads
    // refer to it, and a thread writes only its own entry of accepted. That is why neither needs a
    // lock.
    std::vector<std::string> users(kClients);
    std::vector<int> accepted(kClients, -1);
    // A slow machine stops early instead of failing: the final check uses the last save that was
    // accepted, not the last one planned.
    auto deadline = std::chrono::steady_clock::now() + 60s;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        users[c] = h.Login("soak-" + std::to_string(c));
        threads.emplace_back([&, c] {
            // Each thread has its own connection, so the requests really overlap at the server.
            httplib::Client client("127.0.0.1", h.port);
            auto post = [&](const char* action, const std::vector<V>& body) {
                auto res = client.Post((std::string("/quillmarkServer/") + action).c_str(), Scramble(Encode(body)),
                                       "application/x-msgpack");
                // A request without a usable reply becomes -1, which matches no expected code and
                // so counts as a failure.
                if (!res || res->status != 200) return -1;
                std::string bytes = Scramble(res->body);
                engine::MsgPackReader r(bytes);
                r.ReadArrayHeader();
                return static_cast<int>(r.ReadInt<std::int32_t>());
            };
            const std::string& me = users[c];
            // Clients with an even number join the Tigers and can chat. The odd ones have no team,
            // so kNoTeam is an expected answer to their chats and to nothing else.
            if (c % 2 == 0) post("v2/joinTeam", {S(me), S(w.T)});
            for (int i = 0; i < kPerClient && std::chrono::steady_clock::now() < deadline; ++i) {
                int code = 0;
                switch (i % 5) {
                    case 0: {
                        engine::Json save = {{"userData", {{"Coin", i}, {"CRScore", 1}}}};
                        code = post("v2/userSaveData", {S(me), S(engine::JsonDump(save)), I(2)});
                        // Coin is set to the loop index, so remembering the last accepted index
                        // tells what the record must hold at the end. A full run stops at 620, the
                        // last multiple of 5 below 625.
                        if (code == 200) accepted[c] = i;
                        break;
                    }
                    case 1: code = post("v4/queryTopInfo", {S(me), I(2), A({I(1), I(2), I(4), I(5)})}); break;
                    case 2: code = post("v2/chatInTeam", {S(me), S("hello"), S("")}); break;
                    case 3: code = post("v2/queryUserEmail", {S(me), S("en")}); break;
                    case 4: code = post("v1/queryCycleTopInfo", {S(me), I(1)}); break;
                }
                bool expected = code == 200 || (i % 5 == 2 && code == server::kNoTeam);
                if (!expected) ++failures;
            }
        });
    }
    // The results are read only after every thread has ended.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(h.Backend().IntegrityCheck(), "ok");
    for (int c = 0; c < kClients; ++c) {
        ASSERT_GE(accepted[c], 0);
        engine::Json data = engine::JsonParse(UserInfo(h.Post("v2/queryUserData", {S(users[c]), I(2)})).second).Value;
        // A player has a single writer, so an accepted save that got lost under load would show
        // here as an older number.
        EXPECT_EQ(data["userData"]["Coin"], accepted[c]) << c;
    }
}

}  // namespace

namespace {

TEST_F(RulesTest, LaunchAnswersTheSectionsAskedFor) {
    Harness h(dir_ / "backend.db");
    World w = BuildWorld(h);
    h.Backend().AddStrategy({"s2", 3, 10, 20, Harness::kWednesdayNoon + 5000, {R"({"_id":"w2"})", R"({"_id":"w3"})"}});
    Values v(h.Post("v7/launch", {S(w.A), S("EN"), I(2), I(1), A({I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8)}),
                                  A({I(1), I(4)}), A({A({I(1), S("digest")})})}));
    ASSERT_EQ(v.Map(), 8u);
    EXPECT_EQ(v.Int(), 1);
    EXPECT_EQ(v.Int(), Harness::kWednesdayNoon);
    // Section 2 holds two values side by side with no array around them, the refresh seconds and a
    // map of boards. The boards are those asked for, 1 and 4.
    EXPECT_EQ(v.Int(), 2);
    EXPECT_EQ(v.Int(), 300);  // refresh seconds
    ASSERT_EQ(v.Map(), 2u);
    EXPECT_EQ(v.Int(), 1);
    EXPECT_EQ(v.Array(), 3u);  // players who saved: A, B, C
    for (int i = 0; i < 3; ++i) v.Skip();
    EXPECT_EQ(v.Int(), 4);
    // Board 4 lists teams, and the world has two, the Tigers and the Unicorns.
    EXPECT_EQ(v.Array(), 2u);
    v.Skip();
    v.Skip();
    EXPECT_EQ(v.Int(), 3);
    ASSERT_EQ(v.Array(), 1u);
    v.Array();
    EXPECT_EQ(v.Str(), w.Mail);
    for (int i = 0; i < 4; ++i) v.Skip();
    EXPECT_EQ(v.Int(), 4);
    ASSERT_EQ(v.Array(), 2u);
    // The world comes with one strategy of its own, which is passed over; the one added above is
    // second.
    v.Skip();
    v.Array();
    EXPECT_EQ(v.Str(), "s2");
    EXPECT_EQ(v.Int(), 3);
    // The strategy ends 5000 ms after the time the harness's clock shows, and both the time left
    // and the end itself are sent.
    EXPECT_EQ(v.Int(), 5000);  // time left until the base end
    EXPECT_EQ(v.Int(), 10);
    EXPECT_EQ(v.Int(), 20);
    EXPECT_EQ(v.Int(), Harness::kWednesdayNoon + 5000);
    EXPECT_EQ(v.Array(), 2u);
    EXPECT_EQ(v.Str(), R"({"_id":"w2"})");
    v.Skip();
    EXPECT_EQ(v.Int(), 5);
    v.Array();
    EXPECT_EQ(v.Str(), w.A);
    EXPECT_EQ(engine::JsonParse(v.Str()).Value["userData"]["Name"], "Ann");
    EXPECT_EQ(v.Int(), 6);
    v.Array();
    EXPECT_EQ(v.Str(), w.T);
    EXPECT_EQ(v.Int(), 7);
    EXPECT_EQ(v.Array(), 0u);
    EXPECT_EQ(v.Int(), 8);
    EXPECT_EQ(v.Array(), 0u);
    EXPECT_TRUE(v.Ok());

    // No sections asked: the body ends after the empty list.
    Reply none = h.PostRaw("v7/launch", Encode({S(w.A), S("en"), I(2), I(1), A({})}));
    EXPECT_EQ(none.Code, 200);
    EXPECT_TRUE(Layout::Matches(none.Payload, "%ii"));
}

TEST_F(RulesTest, ArchivesAreKeptPerUser) {
    Harness h(dir_ / "backend.db");
    std::string a = h.Login("arch-a");
    std::string b = h.Login("arch-b");
    std::string archive(5000, '\0');
    // Steps of 7 run through all 256 byte values, since 7 and 256 share no factor. The archive
    // thus contains NUL, CR and LF, which a text-minded form reader would damage.
    for (size_t i = 0; i < archive.size(); ++i) archive[i] = static_cast<char>(i * 7);
    // The file comes ahead of the fields that say whose it is, so its owner is known only once the
    // form has been read further.
    httplib::MultipartFormDataItems form = {{"file", archive, "save.bin", "application/octet-stream"},
                                            {"userId", a, "", ""},
                                            {"projectId", kProject, "", ""},
                                            {"uploadCode", "code-1", "", ""}};
    auto up = h.client->Post("/quillmarkServer/v1/uploadArchive", form);
    ASSERT_TRUE(up);
    // The reply to an upload is plain text, the code and the upload code joined by a number sign.
    EXPECT_EQ(up->body, "200#code-1");

    auto down = [&](const std::string& user) {
        return h.client->Post("/quillmarkServer/v1/downloadArchive",
                              engine::JsonDump({{"projectId", kProject}, {"userId", user}}), "application/json");
    };
    auto mine = down(a);
    ASSERT_TRUE(mine);
    // The body of a download is the archive itself, so the code and the upload code travel as
    // headers.
    EXPECT_EQ(mine->get_header_value("code"), "200");
    EXPECT_EQ(mine->get_header_value("uploadCode"), "code-1");
    EXPECT_EQ(mine->body, archive);
    auto other = down(b);
    ASSERT_TRUE(other);
    // A user who stored nothing gets a code of its own and an empty body, never the archive of the
    // other user.
    EXPECT_EQ(other->get_header_value("code"), "2003");
    EXPECT_TRUE(other->body.empty());
}

}  // namespace
