// The team battle's rules with the clock and the online configuration set by the test: the weekly
// start window and what blocks a start, the join statuses, the places in the lists, and the finish
// with its merged awards shown in the Awards window.
#include "tests/game/team/TeamEventsTestKit.h"

namespace teamtest {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using Status = game::TeamBattleJoinStatus;

// Adds nothing to the fixture and serves to give these tests their own suite name.
class TeamBattleTest : public TeamEventsTest {};

// The window runs from Friday 08:00, included, to Monday 08:00, excluded, in UTC. A battle started
// anywhere inside it ends on that Monday, so one started on Monday at 07:59 lasts a single minute.
TEST_F(TeamBattleTest, StartsOnlyInsideTheWeeklyWindowAndEndsOnTheMondayOfItsWeek) {
    struct Case {
        const char* name;
        DateTime now;
        // The expected end, or none where no battle may start.
        std::optional<DateTime> end;
    };
    const std::vector<Case> cases = {
        {"Friday 07:59:59", Utc(2025, 1, 10, 7, 59, 59), std::nullopt},
        {"Friday 08:00", Utc(2025, 1, 10, 8, 0), Utc(2025, 1, 13, 8, 0)},
        {"Sunday night", Utc(2025, 1, 12, 23, 30), Utc(2025, 1, 13, 8, 0)},
        {"Monday 07:59, none this week yet", Utc(2025, 1, 13, 7, 59), Utc(2025, 1, 13, 8, 0)},
        {"Monday 08:00", Utc(2025, 1, 13, 8, 0), std::nullopt},
        {"Wednesday", Utc(2025, 1, 15, 12, 0), std::nullopt},
        {"next Friday 07:59:59", Utc(2025, 1, 17, 7, 59, 59), std::nullopt},
    };
    for (const Case& c : cases) {
        // A start drops the fetched flags, changes the stored state and clears the battle id, so
        // everything is set again for each case.
        UseRecords({.flags = Flags(true)});
        Helper().SetTeamBattleId("last-week");
        LocalStore::SetInt(PrefKey::TeamBattleState, 0);
        // The counters begin above zero so that their reset by a start can be seen.
        LocalStore::SetInt(PrefKey::BattleCnt, 4);
        LocalStore::SetInt(PrefKey::TotalBattleCnt, 9);
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        const int refreshes = *battleRefreshes;
        clock->SetUtcNow(c.now);
        Battle().TryStartTeamBattle();
        EXPECT_EQ(Battle().IsActive(), c.end.has_value()) << c.name;
        if (!c.end) {
            // Taking the analytics also empties the list, so each check sees just what was logged
            // since the one before.
            EXPECT_TRUE(TakeAnalytics().empty()) << c.name;
            EXPECT_EQ(*battleRefreshes, refreshes) << c.name;
            // A refused start leaves the old battle's id in place; a successful one clears it, as
            // checked below.
            EXPECT_EQ(Helper().TeamBattleId(), "last-week") << c.name;
            continue;
        }
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TeamBattleEndTime), *c.end) << c.name;
        EXPECT_FALSE(Battle().IsEnded()) << c.name;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::BattleCnt), 0) << c.name;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalBattleCnt), 0) << c.name;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::TeamBattleStartLv), 20) << c.name;
        EXPECT_EQ(Helper().TeamBattleId(), "") << c.name;
        EXPECT_EQ(Helper().GetUserTeamData(), nullptr) << "the flags are fetched anew: " << c.name;
        EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"start_team_battle{level_id=20}"})) << c.name;
        EXPECT_EQ(*battleRefreshes, refreshes + 1) << c.name;
        // A second call in the same battle changes nothing.
        Battle().TryStartTeamBattle();
        EXPECT_TRUE(TakeAnalytics().empty()) << c.name;
    }
}

TEST_F(TeamBattleTest, NoStartWhileATreasureOrTheLastBattleIsOnOrBelowTheLevel) {
    clock->SetUtcNow(Utc(2025, 1, 11, 12, 0));  // Saturday, inside the window
    UseRecords({});

    // The end on Friday lies a day before the clock, but the stored state is still open, and that
    // state is what blocks the start.
    TreasureOn(Utc(2025, 1, 10, 8, 0));  // ended but open
    Battle().TryStartTeamBattle();
    EXPECT_FALSE(Battle().IsActive()) << "a treasure ended but open still blocks the battle";
    // Closed again, so that the next refusal can come from the battle alone.
    LocalStore::SetInt(PrefKey::TeamTreasureActivityState, 0);

    BattleOn(Utc(2025, 1, 6, 8, 0));  // last week's, ended and never finished
    Battle().TryStartTeamBattle();
    // The old battle is active with or without a new start, so the unchanged end time is what
    // proves that none took place; a new one would have moved it to 13 January.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TeamBattleEndTime), Utc(2025, 1, 6, 8, 0));
    EXPECT_TRUE(Battle().IsEnded());
    LocalStore::SetInt(PrefKey::TeamBattleState, 0);

    LocalStore::SetInt(PrefKey::CurLevel, 9);
    Battle().TryStartTeamBattle();
    EXPECT_FALSE(Battle().IsActive()) << "below the level of the configuration";
    EXPECT_TRUE(TakeAnalytics().empty());

    // A level that is not a number reads 0: every level qualifies.
    SetGift(R"({"team_battle":{"lv":"ten"}})");
    LocalStore::SetInt(PrefKey::CurLevel, 1);
    Battle().TryStartTeamBattle();
    EXPECT_TRUE(Battle().IsActive());
}

// The checks go from the battle to the team, the flags, the admission and the number of members,
// and the first that fails decides. The ban comes last and is reported by GetJoinStatusWithBan()
// alone; GetJoinStatus() answers OK for a barred player.
TEST_F(TeamBattleTest, JoinStatusesFollowTheirOrderAndOnlyTheLevelEndSeesTheBan) {
    struct Case {
        const char* name;
        bool on, ended;
        std::string team;
        std::optional<Define::UserTeamData> flags;
        Status status, withBan;
    };
    const std::vector<Case> cases = {
        {"no battle", false, false, "team-a", Flags(true), Status::NotOpen, Status::NotOpen},
        {"ended", true, true, "team-a", Flags(true), Status::NotOpen, Status::NotOpen},
        {"no team", true, false, "", Flags(true), Status::NoTeam, Status::NoTeam},
        {"no flags", true, false, "team-a", std::nullopt, Status::Unknown, Status::Unknown},
        {"not admitted", true, false, "team-a", Flags(false, true, true), Status::NotOpen, Status::NotOpen},
        {"too few members", true, false, "team-a", Flags(true, true, true), Status::MemberLack, Status::MemberLack},
        {"admitted", true, false, "team-a", Flags(true), Status::OK, Status::OK},
        {"barred", true, false, "team-a", Flags(true, false, true), Status::OK, Status::Ban},
    };
    clock->SetUtcNow(Utc(2025, 1, 11, 12, 0));
    for (const Case& c : cases) {
        UseRecords({.team = c.team, .flags = c.flags});
        LocalStore::SetInt(PrefKey::TeamBattleState, c.on ? 1 : 0);
        // An ended battle gets the clock's own time as its end, which shows that the end moment
        // itself already counts as ended.
        LocalStore::SetDateTime(PrefKey::TeamBattleEndTime, c.ended ? Utc(2025, 1, 11, 12, 0) : Utc(2025, 1, 13, 8, 0));
        EXPECT_EQ(Battle().GetJoinStatus(), c.status) << c.name;
        EXPECT_EQ(Battle().GetJoinStatusWithBan(), c.withBan) << c.name;
    }
}

TEST_F(TeamBattleTest, PlacesComeFromTheListsAndMissingDataGivesNone) {
    Define::TeamBattleInfo info{"battle-1", {}, {BattleMember("bob", 9), BattleMember("ann", 4), BattleMember("cid", 0)},
                                {{"team-x", "X", "", 50}, {"team-y", "Y", "", 40}, {"team-a", "A", "", 13}}};
    UseRecords({.flags = Flags(true), .battle = info});
    // Starts at a value no list can have, so a call that left the count unwritten would be
    // noticed.
    int count = -1;
    // With true the place is the player's among the members, with false the team's among the
    // teams. Here ann is second behind bob, and team-a third with 13 points.
    EXPECT_EQ(Battle().GetMyRank(true, count), 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Battle().GetMyRank(false, count), 3);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(Battle().HasContributed());

    // Without a team the team place is 0 with count 0, though teams are listed.
    UseRecords({.team = "", .flags = Flags(true), .battle = info});
    EXPECT_EQ(Battle().GetMyRank(false, count), 0);
    EXPECT_EQ(count, 0);

    // A member without data matches nothing; a record without members gives places 0.
    info.TeamMemberList = {{Helper().UserIdMD5(), std::nullopt, false}};
    UseRecords({.flags = Flags(true), .battle = info});
    EXPECT_EQ(Battle().GetMyRank(true, count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(Battle().HasContributed());
    info.TeamMemberList.clear();
    info.GlobalList.clear();
    UseRecords({.flags = Flags(true), .battle = info});
    EXPECT_EQ(Battle().GetMyRank(true, count), 0);
    EXPECT_EQ(Battle().GetMyRank(false, count), 0);

    // A barred player has not contributed whatever the points.
    info.TeamMemberList = {BattleMember("ann", 5)};
    UseRecords({.flags = Flags(true, false, true), .battle = info});
    EXPECT_FALSE(Battle().HasContributed());

    // The award tables and their edges.
    EXPECT_EQ(game::TeamBattleMgr::GetRankAward(1, false).Awrads, (std::vector<PropConfig>{{PropType::Coin, 6000}}));
    EXPECT_EQ(game::TeamBattleMgr::GetRankAward(5, false).Awrads, (std::vector<PropConfig>{{PropType::Coin, 1000}}));
    EXPECT_EQ(game::TeamBattleMgr::GetRankAward(3, true).Awrads, (std::vector<PropConfig>{{PropType::Coin, 200}}));
    // Places just outside the tables, such as 6 for a team and 4 for a member, give an empty award
    // without a picture, and so do 0 and -1.
    for (auto [place, member] : std::vector<std::pair<int, bool>>{{0, false}, {6, false}, {4, true}, {-1, true}}) {
        const game::TeamBattleAward award = game::TeamBattleMgr::GetRankAward(place, member);
        EXPECT_TRUE(award.Awrads.empty()) << place;
        EXPECT_EQ(award.AwardImg, game::SpriteName::None) << place;
    }
}

// Finishes one battle three times: a minute early, at the end and once more. Only the middle call
// may log, refresh and grant; closing the battle is what makes the last one do nothing.
TEST_F(TeamBattleTest, FinishGrantsTheMergedAwardsOnceAfterTheEnd) {
    const Define::TeamBattleInfo info{"battle-1", {}, {BattleMember("ann", 6), BattleMember("bob", 2)},
                                      {{"team-x", "X", "", 50}, {"team-a", "A", "", 8}}};
    UseRecords({.flags = Flags(true), .battle = info});
    // The start level gives the count of passed levels in the analytics: 21 - 15 = 6.
    LocalStore::SetInt(PrefKey::TeamBattleStartLv, 15);
    LocalStore::SetInt(PrefKey::CurLevel, 21);
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    clock->SetUtcNow(Utc(2025, 1, 13, 7, 59));
    BattleOn(Utc(2025, 1, 13, 8, 0));

    // With -1 for both places they are taken from the lists, as the logged rank_num=2, the team's
    // place, shows further down.
    Battle().FinishBattle(-1, -1);
    EXPECT_TRUE(Battle().IsActive()) << "not before the end";
    EXPECT_TRUE(TakeAnalytics().empty());

    clock->SetUtcNow(Utc(2025, 1, 13, 8, 0));
    const int refreshes = *battleRefreshes;
    Battle().FinishBattle(-1, -1);
    EXPECT_FALSE(Battle().IsActive());
    EXPECT_EQ(*battleRefreshes, refreshes + 1);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"end_team_battle{level_id=21,rank_num=2,pass_level_count=6}"}));
    // The coins for the team's second place and the player's first place among the members are
    // merged into one entry of 4000. They are in the account directly after the call, before the
    // Awards window has opened.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 4000);
    ASSERT_TRUE(StepWhile([] { return RecAwards::Got.empty(); }, 1));
    EXPECT_TRUE(IsOpen(game::UIId::Awards));
    EXPECT_EQ(RecAwards::Got, (std::vector<std::vector<PropConfig>>{{{PropType::Coin, 4000}}}));

    // Other places are passed this time, so a grant made despite the closed battle would change
    // the coins.
    Battle().FinishBattle(1, 1);
    EXPECT_TRUE(TakeAnalytics().empty()) << "a second finish does nothing";
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 4000);
}

// The team is first in its list, yet without points of the player's own there is no award. The
// battle is still closed and logged like any other.
TEST_F(TeamBattleTest, FinishWithoutOwnPointsOrAReadableEndGrantsNothing) {
    UseRecords({.flags = Flags(true), .battle = Define::TeamBattleInfo{"battle-1", {}, {BattleMember("ann", 0)}, {{"team-a", "A", "", 0}}}});
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    // A stored end that does not read counts as the earliest date: the battle has ended.
    LocalStore::SetInt(PrefKey::TeamBattleState, 1);
    LocalStore::SetString(PrefKey::TeamBattleEndTime, "soon");
    ASSERT_TRUE(Battle().IsEnded());
    Battle().FinishBattle(-1, -1);
    EXPECT_FALSE(Battle().IsActive());
    // No start level is stored in this test, so it counts as 0 and the passed levels are 20 - 0 =
    // 20.
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"end_team_battle{level_id=20,rank_num=1,pass_level_count=20}"}));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);
    // The Awards window opens some frames after a finish, so its absence is checked only after a
    // few steps.
    app.Step(10);
    EXPECT_FALSE(IsOpen(game::UIId::Awards));
    EXPECT_TRUE(RecAwards::Got.empty());
}

}  // namespace
}  // namespace teamtest
