// The team treasure's rules with the clock and the online configuration set by the test: the
// weekly start (once a week), what blocks it, the statuses, the stage targets and awards by the
// team level, the rank award, the claim checks and the end's report.
#include "tests/game/team/TeamEventsTestKit.h"

namespace teamtest {
namespace {

using game::LocalStore;
using game::PlayerData;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using Status = game::TeamTreasureJoinStatus;

class TeamTreasureTest : public TeamEventsTest {
protected:
    // Clears the stored states first, so a stage the list does not cover reads as unclaimed: {1}
    // claims the first box alone and {} claims none. The place in the list is the stage's index,
    // from 0.
    void Claims(const std::vector<int>& states) {
        PlayerData::ClearTeamTreasureClaimState();
        for (std::size_t i = 0; i < states.size(); ++i) PlayerData::SetTeamTreasureClaimState(static_cast<int>(i), states[i]);
    }
    static Define::TeamTreasureInfo Info(int level, int score, std::vector<Define::TeamTreasureMemberData> members) {
        Define::TeamTreasureInfo info;
        info.TeamTreasureId = "treasure-1";
        info.Level = level;
        info.Score = score;
        info.TeamMemberList = std::move(members);
        return info;
    }
};

TEST_F(TeamTreasureTest, StartsOncePerWeekInsideItsWindowWhenTheLevelAllows) {
    UseRecords({});
    Helper().SetTeamTreasureId("last-week");
    // One minute before Monday's opening at 08:00. This refused attempt must send no refresh,
    // since the count checked after the second attempt has to be exactly 1.
    clock->SetUtcNow(Utc(2025, 1, 13, 7, 59));
    Treasure().TryStartTeamTreasure();
    EXPECT_FALSE(Treasure().IsActive()) << "last week's window has closed";

    // The count, the claim and the old id set above are leftovers that the start has to wipe. A
    // claim left standing would show the new week's second box as already taken.
    LocalStore::SetInt(PrefKey::TotalTeamTreasureCnt, 8);
    PlayerData::SetTeamTreasureClaimState(1, 1);
    clock->SetUtcNow(Utc(2025, 1, 13, 8, 0));
    Treasure().TryStartTeamTreasure();
    ASSERT_TRUE(Treasure().IsActive());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TeamTreasureActivityEndTime), Utc(2025, 1, 17, 8, 0));
    // The week's record is kept under its Monday, whatever day the start happens: the next test
    // tries on Tuesday the 14th and looks under the 13th as well.
    EXPECT_TRUE(PlayerData::HasTeamTreasureRecord(2025, 1, 13));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalTeamTreasureCnt), 0);
    EXPECT_FALSE(PlayerData::HasClaimedTeamTreasure());
    EXPECT_EQ(Helper().TeamTreasureId(), "");
    EXPECT_EQ(*treasureRefreshes, 1);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"start_team_treasure{level_id=20}"}));

    // Ended early on Thursday, it does not open again that week; the next Monday it does.
    clock->SetUtcNow(Utc(2025, 1, 16, 10, 0));
    // Ending switches the event off but keeps the week's record. That record refuses the restart,
    // although Thursday still lies inside the window.
    Treasure().EndTeamTreasure();
    Treasure().TryStartTeamTreasure();
    EXPECT_FALSE(Treasure().IsActive());
    clock->SetUtcNow(Utc(2025, 1, 20, 9, 0));
    Treasure().TryStartTeamTreasure();
    EXPECT_TRUE(Treasure().IsActive());
    // The end is counted from the week's opening hour, not from the moment of the start: a start
    // at 09:00 on the 20th still ends on the 24th at 08:00.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TeamTreasureActivityEndTime), Utc(2025, 1, 24, 8, 0));
}

TEST_F(TeamTreasureTest, TheBattleOrALowLevelKeepsItClosedUntilTheyGo) {
    UseRecords({});
    clock->SetUtcNow(Utc(2025, 1, 14, 12, 0));
    // The battle's end time is more than a day old, but its state is still on, and the state is
    // what blocks the treasure. Setting it to 0 below lifts the block.
    BattleOn(Utc(2025, 1, 13, 8, 0));  // last battle ended, not finished
    Treasure().TryStartTeamTreasure();
    EXPECT_FALSE(Treasure().IsActive());
    LocalStore::SetInt(PrefKey::TeamBattleState, 0);

    // Level 9 is refused and level 10 accepted, so the bound is inclusive. A refused start must
    // not write the week's record, or reaching level 10 later that week could no longer open the
    // treasure.
    LocalStore::SetInt(PrefKey::CurLevel, 9);
    Treasure().TryStartTeamTreasure();
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_FALSE(PlayerData::HasTeamTreasureRecord(2025, 1, 13)) << "a start that did not happen is not recorded";
    LocalStore::SetInt(PrefKey::CurLevel, 10);
    Treasure().TryStartTeamTreasure();
    EXPECT_TRUE(Treasure().IsActive()) << "the level reached later in the window";
}

TEST_F(TeamTreasureTest, StatusesWithAndWithoutTheTimeAndTheCreditAfterATeamChange) {
    struct Case {
        const char* name;
        bool on, ended;
        std::string team;
        std::optional<Define::UserTeamData> flags;
        bool claimed;
        // Expected results of GetJoinStatus(true), GetJoinStatus(false) and GetCreditStatus(), in
        // this order.
        Status timed, untimed, credit;
    };
    const auto open = Flags(false, false, false, true, false);
    // Differs from the flags above in the fifth one alone, so the Ban in the last row comes from
    // that flag together with a claim.
    const auto moved = Flags(false, false, false, true, true);
    // Without the time check the switch and the end time are ignored, so the first two rows read
    // OK there. The credit status follows the timed one except in the last row. The row "not open
    // for the team" also carries the fifth flag and a claim and still reads NotOpen, so a closed
    // team outranks the ban.
    const std::vector<Case> cases = {
        {"off", false, false, "team-a", open, false, Status::NotOpen, Status::OK, Status::NotOpen},
        {"ended but open", true, true, "team-a", open, false, Status::NotOpen, Status::OK, Status::NotOpen},
        {"no team", true, false, "", open, false, Status::NoTeam, Status::NoTeam, Status::NoTeam},
        {"no flags", true, false, "team-a", std::nullopt, false, Status::Unknown, Status::Unknown, Status::Unknown},
        {"not open for the team", true, false, "team-a", Flags(true, false, false, false, true), true, Status::NotOpen,
         Status::NotOpen, Status::NotOpen},
        {"open", true, false, "team-a", open, true, Status::OK, Status::OK, Status::OK},
        {"changed team, nothing claimed", true, false, "team-a", moved, false, Status::OK, Status::OK, Status::OK},
        {"changed team after a claim", true, false, "team-a", moved, true, Status::OK, Status::OK, Status::Ban},
    };
    clock->SetUtcNow(Utc(2025, 1, 14, 12, 0));
    for (const Case& c : cases) {
        UseRecords({.team = c.team, .flags = c.flags});
        LocalStore::SetInt(PrefKey::TeamTreasureActivityState, c.on ? 1 : 0);
        // An ended case has its end time at exactly the current time: the end instant itself
        // already counts as over.
        LocalStore::SetDateTime(PrefKey::TeamTreasureActivityEndTime, c.ended ? Utc(2025, 1, 14, 12, 0) : Utc(2025, 1, 17, 8, 0));
        // The claim sits on the third box, so a check that looked at the first box alone would
        // miss it.
        Claims(c.claimed ? std::vector<int>{0, 0, 1} : std::vector<int>{});
        EXPECT_EQ(Treasure().GetJoinStatus(true), c.timed) << c.name;
        EXPECT_EQ(Treasure().GetJoinStatus(false), c.untimed) << c.name;
        EXPECT_EQ(Treasure().GetCreditStatus(), c.credit) << c.name;
    }
}

TEST_F(TeamTreasureTest, StagesAndAwardsFollowTheTeamLevelsEntry) {
    struct Case {
        int level;
        std::vector<int> targets;
        int coins;
    };
    // Team levels count from 1 and are held to the configured entries: 0 reads the first entry and
    // 9 the last. Stage indexes count from 0, so index 2 is the third box. Its coins change with
    // the level while its other items stay the same.
    for (const Case& c : std::vector<Case>{{0, {20, 50, 100}, 100}, {1, {20, 50, 100}, 100}, {2, {30, 80, 150}, 150},
                                           {9, {30, 80, 150}, 150}}) {
        EXPECT_EQ(Treasure().GetStageTargets(c.level), c.targets) << c.level;
        const auto third = Treasure().GetStageAwards(2, c.level);
        ASSERT_TRUE(third) << c.level;
        EXPECT_EQ(*third, (std::vector<PropConfig>{{PropType::Coin, c.coins}, {PropType::PreProp1, 1}, {PropType::PreProp2, 1},
                                                   {PropType::Prop1, 1}, {PropType::Prop2, 1}, {PropType::Prop3, 1},
                                                   {PropType::Prop4, 1}}))
            << c.level;
    }
    EXPECT_EQ(*Treasure().GetStageAwards(0, 1), (std::vector<PropConfig>{{PropType::InfinityLife, 900},
                                                                        {PropType::InfinityPreProp1, 900},
                                                                        {PropType::InfinityPreProp2, 900}}));
    EXPECT_FALSE(Treasure().GetStageAwards(3, 1));
    EXPECT_FALSE(Treasure().GetStageAwards(-1, 1));

    // Coins that are not a number read 0; a section without levels or stages has no boxes.
    SetTreasureLevels(R"({"levels":[{"stages":[5,"x"],"coins":"many"}]})");
    // The target that is not a number keeps its place as 0 instead of being dropped, so later
    // stages would not shift to another index.
    EXPECT_EQ(Treasure().GetStageTargets(1), (std::vector<int>{5, 0}));
    EXPECT_EQ(Treasure().GetStageAwards(2, 1)->front(), (PropConfig{PropType::Coin, 0}));
    for (const char* text : {R"({"levels":[]})", R"({"levels":[{"coins":3}]})", R"({})", R"({"levels":7})"}) {
        SetTreasureLevels(text);
        EXPECT_TRUE(Treasure().GetStageTargets(1).empty()) << text;
        // A record has to be held here: with no stages "all claimed" holds trivially, but without
        // a record AllStagesClaimed answers false, as the claim test shows at its end.
        UseRecords({.treasure = Info(1, 0, {})});
        EXPECT_TRUE(Treasure().AllStagesClaimed(false)) << text;
        EXPECT_FALSE(Treasure().HasClaimableStage()) << text;
    }
}

TEST_F(TeamTreasureTest, RankAwardsGoToListedMembersWithItemsWhoAreNotBarred) {
    UseRecords({.treasure = Info(1, 40, {TreasureMember("bob", 9), TreasureMember("cid", 4), TreasureMember("ann", 2)})});
    EXPECT_EQ(Treasure().GetMyRank(), 3);
    EXPECT_EQ(Treasure().GetOwnContribution(nullptr), 2);
    // Place 0 stands for the player's own place, here the third, worth 1800 seconds. Other numbers
    // name a place directly, and place 4 has no award.
    EXPECT_EQ(Treasure().GetRankAward(0), (PropConfig{PropType::InfinityLife, 1800}));
    EXPECT_EQ(Treasure().GetRankAward(1), (PropConfig{PropType::InfinityLife, 7200}));
    EXPECT_EQ(Treasure().GetRankAward(4), (PropConfig{PropType::None, 0}));

    // Third with no items, or barred: the place stays, the award does not come.
    for (auto ann : {TreasureMember("ann", 0), TreasureMember("ann", 3, true)}) {
        // The first Ann has no items, the second has 3 but is barred. Either reason alone removes
        // the award.
        UseRecords({.treasure = Info(1, 40, {TreasureMember("bob", 9), TreasureMember("cid", 4), ann})});
        EXPECT_EQ(Treasure().GetMyRank(), 3);
        EXPECT_EQ(Treasure().GetRankAward(0), (PropConfig{PropType::None, 0})) << ann.isBan;
    }

    // Not listed: rank 0 and the pending local count.
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 6);
    // A record that does not list the player is treated like no record at all when the own count
    // is read: both give the local 6.
    UseRecords({.treasure = Info(1, 40, {TreasureMember("bob", 9)})});
    EXPECT_EQ(Treasure().GetMyRank(), 0);
    EXPECT_EQ(Treasure().GetOwnContribution(nullptr), 6);
    UseRecords({});
    EXPECT_EQ(Treasure().GetOwnContribution(nullptr), 6);
}

TEST_F(TeamTreasureTest, ClaimChecksWalkTheBoxesAgainstTheScore) {
    struct Case {
        const char* name;
        int score;
        std::vector<int> claims;
        // allClaimed asks about all three boxes, reachedClaimed about those whose target the score
        // has met.
        bool claimable, allClaimed, reachedClaimed;
    };
    // The targets at level 1 are 20, 50 and 100, and meeting one exactly is enough. With score 60
    // and claims {1} the boxes 20 and 50 are reached and the second is open, so it is claimable.
    // With score 10 nothing is reached, so reachedClaimed holds trivially.
    const std::vector<Case> cases = {
        {"nothing reached", 10, {}, false, false, true},
        {"first reached", 20, {}, true, false, false},
        {"first claimed, second not reached", 30, {1}, false, false, true},
        {"two reached, one claimed", 60, {1}, true, false, false},
        {"all reached, all claimed", 100, {1, 1, 1}, false, true, true},
        {"last claimed first open", 100, {0, 1, 1}, true, false, false},
    };
    for (const Case& c : cases) {
        UseRecords({.treasure = Info(1, c.score, {TreasureMember("ann", 3)})});
        Claims(c.claims);
        EXPECT_EQ(Treasure().HasClaimableStage(), c.claimable) << c.name;
        EXPECT_EQ(Treasure().AllStagesClaimed(false), c.allClaimed) << c.name;
        EXPECT_EQ(Treasure().AllStagesClaimed(true), c.reachedClaimed) << c.name;
    }
    // No items of the player's own: nothing to claim; no record: not settled.
    UseRecords({.treasure = Info(1, 100, {TreasureMember("ann", 0)})});
    Claims({});
    EXPECT_FALSE(Treasure().HasClaimableStage());
    UseRecords({});
    EXPECT_FALSE(Treasure().AllStagesClaimed(true));
}

TEST_F(TeamTreasureTest, EndReportsWhatItFoundBeforeClosing) {
    UseRecords({.treasure = Info(2, 90, {TreasureMember("bob", 9), TreasureMember("ann", 5)})});
    clock->SetUtcNow(Utc(2025, 1, 13, 9, 0));
    Treasure().TryStartTeamTreasure();
    // Set after the start because the start empties the id. The start's own event is then dropped,
    // so the check below sees what the end reports and nothing else.
    Helper().SetTeamTreasureId("treasure-1");
    TakeAnalytics();
    LocalStore::SetInt(PrefKey::CurLevel, 27);
    LocalStore::SetInt(PrefKey::TeamTreasureCnt, 4);
    Claims({1, 0, 1});
    Treasure().EndTeamTreasure();
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{"end_team_treasure{pass_level_count=7,team_level=2,claim_num=2,rank_num=2}"}));
    EXPECT_FALSE(Treasure().IsActive());
    EXPECT_EQ(*treasureRefreshes, 2);
    EXPECT_EQ(PlayerData::GetTeamTreasureClaimState(2), 1) << "claims stay until the next start";
    // The pending count and the id outlive the end too; the next start resets them, as the first
    // test shows.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TeamTreasureCnt), 4);
    EXPECT_TRUE(Treasure().HasTreasureId());
    Treasure().EndTeamTreasure();
    EXPECT_TRUE(TakeAnalytics().empty()) << "ending twice reports once";
}

}  // namespace
}  // namespace teamtest
