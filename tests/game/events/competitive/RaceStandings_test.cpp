// The standings of the three group races: the order and places of the rows, winners and claims,
// the fake racer of racing, the rank query's throttle, awards, resets and the row cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/data/PlayerData.h"
#include "tests/game/events/competitive/RaceFixture.h"

namespace racetest {
namespace {

using game::PropType;
using game::QuillmarkData;

// The tests put members with raw JSON records into a group, let the manager refresh its rows and
// compare the places. The player's own record is an empty object, because the player's count and
// time come from the local store.
class RaceStandingsTest : public RaceTest {
protected:
    // Whose row holds which place, in the adapter's order.
    template <class Mgr>
    std::vector<std::pair<std::string, int>> Places(Mgr& race) {
        // Works for each manager because their rows share one type. Order is kept as the manager
        // gives it, and the place is carried alongside.
        std::vector<std::pair<std::string, int>> out;
        for (const game::RaceRow& row : race.GetRows()) out.emplace_back(Name(row.Member.EncryptUserId), row.Place);
        return out;
    }
    // Turns ids into short names for readable failures. An id that is none of the known four, such
    // as "0000aa", comes back unchanged.
    std::string Name(const std::string& id) {
        static const char* const names[] = {"me", "bob", "cy", "dee"};
        if (id == Me()) return "me";
        // Starts at 1 because index 0 is the player, whose id is not made by Md5(i).
        for (int i = 1; i < 4; ++i)
            if (id == Md5(i)) return names[i];
        return id;
    }
    // Racing(5) gives {"RacingCnt":5}. Declaring this hides the fixture's Racing() without
    // arguments, which is why the using lines below bring it back.
    static std::string Racing(int count) { return R"({"RacingCnt":)" + std::to_string(count) + "}"; }
    // Sky and Space records carry a time as well, since these two races break ties by it.
    static std::string Sky(int count, DateTime at) {
        return R"({"SkyRaceCnt":)" + std::to_string(count) + R"(,"SkyRaceTime":")" + Date(at) + "\"}";
    }
    static std::string Space(int count, DateTime at) {
        return R"({"SpaceMissionCnt":)" + std::to_string(count) + R"(,"SpaceMissionTime":")" + Date(at) + "\"}";
    }
    using RaceTest::Racing;
    using RaceTest::Sky;
    using RaceTest::Space;
};

TEST_F(RaceStandingsTest, RowsKeepTheAdaptersOrderWithPlacesFromOneTotalOrder) {
    const DateTime early = Utc(2024, 1, 5, 9, 0);
    const DateTime late = Utc(2024, 1, 5, 10, 0);
    // A Saturday, on which racing would not start by itself, and with the sky race and the mission
    // on together. The fixture switches them on directly, so the schedule's rules play no part
    // here.
    SetNow(Utc(2024, 1, 6, 12, 0));
    RacingOn(Utc(2024, 1, 6, 8, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    SpaceOn(Utc(2024, 1, 5, 8, 0));

    // Racing: the player wins a tie at the target; unreadable members come last, by id.
    LocalStore::SetInt(PrefKey::RacingCnt, 5);
    // The player has 5 wins from the store and Bob 5 from his record, so the player comes first
    // and Bob second, then Cy with 3. The two broken records follow in id order, "0000aa" fourth
    // and "0000ab" fifth.
    UseMembers(6, {{"0000aa", "not json"}, {Md5(1), Racing(5)}, {Me(), "{}"}, {Md5(2), Racing(3)}, {"0000ab", "[1"}});
    Racing().RefreshRankRows();
    const std::vector<std::pair<std::string, int>> places = Places(Racing());
    // Broken records still get a row and a place; they are not dropped from the group.
    ASSERT_EQ(places.size(), 5u);
    // Looks places up by name, so the check does not depend on the order in which the adapter
    // hands out the members.
    for (const auto& [who, place] : places) {
        const int expected = who == "me" ? 1 : who == "bob" ? 2 : who == "cy" ? 3 : who == "0000aa" ? 4 : 5;
        EXPECT_EQ(place, expected) << who;
    }
    bool isMe = false;
    // 5 is the target at stage 0. Both the player and Bob have reached it, and the tie rule makes
    // the player the winner.
    EXPECT_TRUE(Racing().HasWinner(isMe));
    EXPECT_TRUE(isMe);
    EXPECT_TRUE(Racing().CanClaimAwards());
    EXPECT_EQ(Racing().GetMyRank(), 1);
    // The choice among readable members is left open, so either Bob or Cy will do.
    const std::string fake = LocalStore::GetString(PrefKey::RacingFakeUser);
    EXPECT_TRUE(fake == Md5(1) || fake == Md5(2)) << "the fake racer is one of the readable others";

    // The sky race and the space mission: the earlier time wins a tie, also against the player.
    struct Case {
        const char* name;
        bool sky;
        DateTime mine;
        int winner;  // 0 the player, 1 Bob
    };
    // Bob's time is 09:00. The player at 10:00 comes second and at 08:30 first, with equal counts
    // in both cases.
    const Case cases[] = {
        {"sky, the player later", true, late, 1},
        {"sky, the player earlier", true, Utc(2024, 1, 5, 8, 30), 0},
        {"space, the player later", false, late, 1},
        {"space, the player earlier", false, Utc(2024, 1, 5, 8, 30), 0},
    };
    for (const Case& c : cases) {
        int place = 0;
        bool winnerIsMe = false;
        if (c.sky) {
            // 15 is the sky race's target; Cy at 14 stays behind and cannot affect the tie.
            LocalStore::SetInt(PrefKey::SkyRaceCnt, 15);
            LocalStore::SetDateTime(PrefKey::SkyRaceTime, c.mine);
            UseMembers(2, {{Md5(1), Sky(15, early)}, {Me(), "{}"}, {Md5(2), Sky(14, early)}});
            Sky().RefreshRankRows();
            place = Sky().GetMyRank();
            // A claim alone does not mean first place, since the sky race also rewards lower
            // places on the podium, so the place is checked too.
            winnerIsMe = Sky().CanClaimAwards() && place == 1;
        } else {
            LocalStore::SetInt(PrefKey::SpaceMissionCnt, 5);
            LocalStore::SetDateTime(PrefKey::SpaceMissionTime, c.mine);
            UseMembers(3, {{Md5(1), Space(5, early)}, {Me(), "{}"}, {Md5(2), Space(4, early)}});
            Space().RefreshRankRows();
            place = Space().GetMyRank();
            // Someone has reached the target in both rows, so the result is true each time and
            // only the flag tells who it was.
            EXPECT_TRUE(Space().FindWinner(winnerIsMe)) << c.name;
        }
        // Cy is always behind, so losing the tie to Bob means second place.
        EXPECT_EQ(place, c.winner == 0 ? 1 : 2) << c.name;
        EXPECT_EQ(winnerIsMe, c.winner == 0) << c.name;
    }
}

TEST_F(RaceStandingsTest, CloseToTheTargetOnlyInItsWindowWhileRunning) {
    struct Case {
        const char* race;
        int stage;
        int count;
        int left;  // 0: not close
    };
    // Close means one to three wins short. Racing at stage 0 needs 5: with 1 win four are missing
    // and it is not close, with 2 three are missing and it is, with 5 the target is reached. At
    // stage 2 it needs 15, so 12 leaves 3. The mission needs 10 at stage 1 and 15 at stage 2, but
    // at stage 0 it does not report being close, even with 4 of 5.
    const Case cases[] = {
        {"racing", 0, 0, 0},  {"racing", 0, 1, 0}, {"racing", 0, 2, 3}, {"racing", 0, 4, 1}, {"racing", 0, 5, 0},
        {"racing", 2, 12, 3}, {"sky", 0, 11, 0},   {"sky", 0, 12, 3},   {"sky", 0, 13, 2},   {"sky", 0, 14, 1},
        {"sky", 0, 15, 0},    {"space", 0, 4, 0},  {"space", 0, 2, 0},  {"space", 1, 7, 3},  {"space", 1, 9, 1},
        {"space", 1, 10, 0},  {"space", 2, 14, 1},
    };
    SetNow(Utc(2024, 1, 6, 12, 0));
    RacingOn(Utc(2024, 1, 6, 8, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    SpaceOn(Utc(2024, 1, 5, 8, 0));
    for (const Case& c : cases) {
        const std::string race = c.race;
        // Starts at -1 so that a call which returns false without writing the number would be
        // caught; not close has to give 0.
        int left = -1;
        bool close = false;
        if (race == "racing") {
            LocalStore::SetInt(PrefKey::RacingStage, c.stage);
            LocalStore::SetInt(PrefKey::RacingCnt, c.count);
            close = Racing().IsCloseToTarget(left);
        } else if (race == "sky") {
            LocalStore::SetInt(PrefKey::SkyRaceCnt, c.count);
            close = Sky().IsCloseToFinish(left);
        } else {
            LocalStore::SetInt(PrefKey::SpaceMissionStage, c.stage);
            LocalStore::SetInt(PrefKey::SpaceMissionCnt, c.count);
            close = Space().IsCloseToTarget(left);
        }
        EXPECT_EQ(close, c.left > 0) << race << " stage " << c.stage << " at " << c.count;
        EXPECT_EQ(left, c.left) << race << " stage " << c.stage << " at " << c.count;
    }
    // Past the end nothing is close.
    SetNow(Utc(2024, 1, 8, 8, 0));
    // 13 wins left 2 to go while the race ran, so the end of the period is the only reason for the
    // answer now.
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 13);
    int left = -1;
    EXPECT_FALSE(Sky().IsCloseToFinish(left));
    EXPECT_EQ(left, 0);
}

TEST_F(RaceStandingsTest, TheFakeRacerGainsWinsWithTimeAtItsStagesPaceAndNeverLosesThem) {
    const DateTime picked = Utc(2024, 1, 2, 10, 0);
    SetNow(picked);
    RacingOn(Utc(2024, 1, 2, 8, 0));
    // The player's 4 wins stay fixed through this test, one short of the target at stage 0.
    LocalStore::SetInt(PrefKey::RacingCnt, 4);

    // Alone in the group: no fake racer.
    UseMembers(6, {{Me(), "{}"}});
    Racing().RefreshRankRows();
    EXPECT_EQ(LocalStore::GetString(PrefKey::RacingFakeUser), "");

    struct Case {
        int stage;
        int seconds;
        int wins;
    };
    // 450 s at stage 0 is 2.5 wins: the half goes to the even neighbour.
    const Case cases[] = {{0, 450, 2}, {0, 540, 3}, {0, 899, 5}, {1, 800, 5}, {1, 1600, 10}, {2, 150, 1}, {2, 2250, 15}};
    for (const Case& c : cases) {
        SetNow(picked);
        LocalStore::SetInt(PrefKey::RacingStage, c.stage);
        // Without an empty id the racer of the previous row would stay, together with its old join
        // time.
        LocalStore::SetString(PrefKey::RacingFakeUser, "");
        // The raised count is kept in the member's record, so each row needs a fresh record at 0.
        UseMembers(6, {{Md5(1), Racing(0)}, {Me(), "{}"}});
        // The first refresh picks the racer and stores the time of the pick; no time has passed
        // yet, so the wins come with the second refresh.
        Racing().RefreshRankRows();
        ASSERT_EQ(LocalStore::GetString(PrefKey::RacingFakeUser), Md5(1));
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::RacingFakeUserJoinTime), picked);
        SetNow(picked.AddSeconds(c.seconds));
        Racing().RefreshRankRows();
        // With 899 s at stage 0 Bob has 5 and leads; with 540 s he has 3 and stays second.
        const bool ahead = c.wins > 4;  // the player, at 4, wins a tie
        // Each row reads as id, place and count, and both sides are sorted so that the order of
        // the members does not matter.
        EXPECT_EQ(Rows(Racing(), &QuillmarkData::RacingCnt),
                  Sorted({Md5(1) + (ahead ? ":1:" : ":2:") + std::to_string(c.wins), Me() + (ahead ? ":2:4" : ":1:4")}))
            << "stage " << c.stage << ", " << c.seconds << " s";
    }

    // At stage 0 after 900 s the fake racer has 5 wins and beats the player at 4.
    SetNow(picked);
    LocalStore::SetInt(PrefKey::RacingStage, 0);
    LocalStore::SetString(PrefKey::RacingFakeUser, "");
    UseMembers(6, {{Md5(1), Racing(0)}, {Me(), "{}"}});
    Racing().RefreshRankRows();
    // 900 s at 180 s per win are exactly 5 wins, the target, so the fake racer can win the race.
    SetNow(picked.AddSeconds(900));
    Racing().RefreshRankRows();
    // Starts as true so that the call has to write false.
    bool isMe = true;
    EXPECT_TRUE(Racing().HasWinner(isMe));
    EXPECT_FALSE(isMe);
    EXPECT_FALSE(Racing().CanClaimAwards());
    // The player has lost and gets nothing, but there is still a result to show.
    EXPECT_TRUE(Racing().HasResultToShow());

    // A clock set back gives nothing more and takes nothing away; the raise stays in the adapter's
    // record.
    SetNow(picked.AddSeconds(-600));
    Racing().RefreshRankRows();
    // The time since the pick is now negative, yet Bob keeps his 5 wins and first place.
    EXPECT_EQ(Rows(Racing(), &QuillmarkData::RacingCnt), Sorted({Md5(1) + ":1:5", Me() + ":2:4"}));
    // A member whose own count is ahead of the pace keeps it.
    LocalStore::SetString(PrefKey::RacingFakeUser, "");
    // The pick happens at 600 s before the original time, and the next refresh 300 s later. The
    // pace would give 1.67 wins, rounded to 2, which must not replace Bob's own 7.
    UseMembers(6, {{Md5(1), Racing(7)}, {Me(), "{}"}});
    Racing().RefreshRankRows();
    SetNow(picked.AddSeconds(-300));
    Racing().RefreshRankRows();
    EXPECT_EQ(Rows(Racing(), &QuillmarkData::RacingCnt), Sorted({Md5(1) + ":1:7", Me() + ":2:4"}));

    // Clocks years apart: the wins keep growing with the time instead of wrapping around.
    LocalStore::SetInt(PrefKey::RacingStage, 2);
    // Setting the id and the join time by hand avoids a new pick, which would store the current
    // time.
    LocalStore::SetString(PrefKey::RacingFakeUser, Md5(1));
    LocalStore::SetDateTime(PrefKey::RacingFakeUserJoinTime, Utc(1924, 1, 2, 10, 0));
    SetNow(picked);
    UseMembers(6, {{Md5(1), Racing(0)}, {Me(), "{}"}});
    Racing().RefreshRankRows();
    // A hundred years are 3,155,760,000 s, more than a 32-bit signed integer holds. At 150 s per
    // win that makes 21,038,400 wins.
    const double seconds = (picked - Utc(1924, 1, 2, 10, 0)).TotalSeconds();
    int raised = 0;
    for (const game::RaceRow& row : Racing().GetRows())
        if (!row.Member.IsMe) raised = row.Member.Data.RacingCnt;
    // The tolerance is one millionth of the expected count, about 21 wins, which leaves room for
    // rounding but not for an overflow.
    EXPECT_NEAR(raised, seconds * 15 / 2250, seconds * 15 / 2250 * 1e-6);

    // An unreadable member is never the fake racer.
    LocalStore::SetString(PrefKey::RacingFakeUser, "");
    // The group has another member, but none that can be read, so the stored id stays empty just
    // as when the player is alone.
    UseMembers(6, {{"0000aa", "not json"}, {Me(), "{}"}});
    Racing().RefreshRankRows();
    EXPECT_EQ(LocalStore::GetString(PrefKey::RacingFakeUser), "");
}

TEST_F(RaceStandingsTest, AQueryRunsAtMostOnceIn30SecondsUnlessForcedAndAFailedOneStillApplies) {
    SetNow(Utc(2024, 1, 2, 9, 0));
    Racing().StartIfDue();
    ASSERT_TRUE(Run(Racing().JoinRace(false)));
    ASSERT_TRUE(Racing().HasJoinedGroup());
    // Bob joins after the player, so the player's rows do not hold him until a query has brought
    // him in.
    OtherJoins(1, 6, Racing().GetStartTime(), Racing().GetEndTime(), 0, Racing(3));
    TakeEvents();
    // Counts all requests to the local backend, so each check takes the difference from a number
    // read just before.
    const auto queries = [&] { return local->RequestCount(); };

    int before = queries();
    Racing().QueryRank(false);
    // Waits until the query is done, so the second call is held back by the throttle and not by a
    // request still under way.
    ASSERT_TRUE(Settle());
    Racing().QueryRank(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(queries() - before, 1) << "the second within 30 s asks nothing";
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"RacingOver", "RacingRank", "RacingHint"}));
    EXPECT_EQ(Racing().GetRows().size(), 2u) << "Bob, who joined after the player, is in the rows now";

    before = queries();
    // Asks within the same 30 s, so it shows that forcing gets past the throttle.
    Racing().QueryRank(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(queries() - before, 1) << "a forced query always asks";
    // The frames are stepped instead of moving the date with SetNow, since the throttle goes by
    // game time.
    app.StepLongFrames(30);
    // Read again after the frames, so that requests made while stepping do not count.
    before = queries();
    Racing().QueryRank(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(queries() - before, 1) << "30 s of game time later it asks again";

    // Refused by the backend: the rows the adapter holds are applied and announced all the same.
    TakeEvents();
    // Only the next group query gets this refusal, so it has to be scripted right before the call.
    local->ScriptNextReply("v3/queryGroup", {.Code = 2010});
    // Forced, because the query above was just made and an unforced one would not reach the
    // backend.
    Racing().QueryRank(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"RacingOver", "RacingRank", "RacingHint"}));
    EXPECT_EQ(Racing().GetRows().size(), 2u);
}

TEST_F(RaceStandingsTest, OnlyTheWinnerClaimsAndAResetClearsTheRaceForTheNextJoin) {
    SetNow(Utc(2024, 1, 6, 12, 0));
    RacingOn(Utc(2024, 1, 6, 8, 0));
    SkyOn(Utc(2024, 1, 5, 8, 0));
    SpaceOn(Utc(2024, 1, 5, 8, 0));

    // Racing at stage 0: place 1 at the target takes 200 coins; place 2 nothing.
    LocalStore::SetInt(PrefKey::RacingCnt, 5);
    // The player has 5 wins against Bob's 3 and is first at the target of stage 0.
    UseMembers(6, {{Md5(1), Racing(3)}, {Me(), "{}"}});
    Racing().RefreshRankRows();
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    // A claim for place 2 must leave the flag unset too, or it would use up the winner's own
    // claim.
    Racing().ClaimAwards(2);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::RacingClaimed));
    ASSERT_TRUE(Racing().CanClaimAwards());
    Racing().ClaimAwards(Racing().GetMyRank());
    // The awards are looked at a few frames after the claim, as is what the recorder received.
    app.Step(3);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::RacingClaimed));
    // The player is still first at the target, so the claimed flag is what blocks a second claim.
    EXPECT_FALSE(Racing().CanClaimAwards());
    EXPECT_EQ(RecRacingAwards::Got, std::vector<int>{200});

    // The reset after a claim: the next stage, up to the last, which repeats.
    LocalStore::SetInt(PrefKey::RacingStage, 2);
    game::PlayerData::RacingCntBefore = 5;
    TakeEvents();
    // Stage 2 is the last of three, so the step up leaves it at 2.
    Racing().ResetRace(true);
    EXPECT_EQ(Racing().GetStage(), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RacingCnt), 0);
    EXPECT_EQ(game::PlayerData::RacingCntBefore, 0);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::RacingClaimed));
    EXPECT_FALSE(Racing().HasJoinedGroup());
    // Group and rows go together with the count: places from the old group would be wrong for the
    // next one.
    EXPECT_TRUE(Racing().GetRows().empty());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"RacingRank", "RacingHint", "Racing"}));
    EXPECT_TRUE(Racing().IsActive()) << "the day goes on";

    // The sky race: three others at 15 fill the podium; the player at 14 cannot claim.
    const DateTime t = Utc(2024, 1, 5, 9, 0);
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 14);
    // The times are a minute apart, so the three at 15 have clear places. The player has one win
    // too few and is fourth.
    UseMembers(2, {{Md5(1), Sky(15, t)}, {Md5(2), Sky(15, t.AddMinutes(1))}, {Md5(3), Sky(15, t.AddMinutes(2))}, {Me(), "{}"}});
    Sky().RefreshRankRows();
    EXPECT_TRUE(Sky().IsPodiumFull());
    EXPECT_FALSE(Sky().CanClaimAwards());
    EXPECT_TRUE(Sky().HasResultToShow());
    // At 15, fourth by time: still nothing; third: the third place's awards.
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 15);
    LocalStore::SetDateTime(PrefKey::SkyRaceTime, t.AddMinutes(3));
    // The members are unchanged; the refresh takes the player's new count and time from the store.
    // At t plus 3 minutes the player is behind all three.
    Sky().RefreshRankRows();
    EXPECT_EQ(Sky().GetMyRank(), 4);
    EXPECT_FALSE(Sky().CanClaimAwards());
    EXPECT_EQ(Sky().GetFinishTextKey(), "");
    // Without the third rival the same count and time put the player third, the last place with
    // awards.
    UseMembers(2, {{Md5(1), Sky(15, t)}, {Md5(2), Sky(15, t.AddMinutes(1))}, {Me(), "{}"}});
    Sky().RefreshRankRows();
    ASSERT_EQ(Sky().GetMyRank(), 3);
    ASSERT_TRUE(Sky().CanClaimAwards());
    EXPECT_EQ(Sky().GetFinishTextKey(), "FinishThirdDesc");
    // Taken before the claim so that the checks compare differences and do not depend on what the
    // player starts with.
    const int props[] = {game::PlayerData::GetPropCount(PropType::Coin), game::PlayerData::GetPropCount(PropType::Prop1),
                         game::PlayerData::GetPropCount(PropType::PreProp1),
                         game::PlayerData::GetPropCount(PropType::PreProp2)};
    Sky().ClaimAwards(3);
    app.Step(3);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), props[0] + 200);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), props[1] + 1);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp1), props[2] + 1);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp2), props[3] + 1);
    ASSERT_EQ(RecAwards::Got.size(), 1u);
    // The recorder must have received the same awards that the table lists for third place, not
    // just the right sums.
    EXPECT_EQ(RecAwards::Got[0], *game::SkyRaceMgr::GetRankAwards(3));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::SkyRaceClaimed));
    // A value other than 1 shows that the analytics report the stored count of joins.
    LocalStore::SetInt(PrefKey::SkyRaceCycle, 2);
    TakeEvents();
    TakeAnalytics();
    Sky().ResetRace();
    // The rank is 3 although the reset empties the rows, so the place has to be read before they
    // are cleared.
    EXPECT_EQ(TakeAnalytics(), std::vector<std::string>{"complete_sky_race{level_id=60,rank_num=3,join_count_cycle=2}"});
    // As with a join, the sky race announces its hint before its rank.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"SkyHint", "SkyRank", "Sky"}));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SkyRaceCnt), 0);
    EXPECT_FALSE(Sky().HasJoinedGroup());
    EXPECT_EQ(Sky().GetFinishTextKey(), "FinishFirstDesc") << "no place reads as the first's text";

    // The space mission at its last stage, reset after the end: the analytics report stage 3 and
    // the place before the reset, then the mission ends.
    LocalStore::SetInt(PrefKey::SpaceMissionStage, 2);
    LocalStore::SetInt(PrefKey::SpaceMissionCnt, 15);
    LocalStore::SetInt(PrefKey::SpaceMissionCycle, 1);
    // Both have 15 wins and Bob's time is five minutes earlier, so the player is second.
    LocalStore::SetDateTime(PrefKey::SpaceMissionTime, t.AddMinutes(5));
    UseMembers(3, {{Md5(1), Space(15, t)}, {Me(), "{}"}});
    Space().RefreshRankRows();
    ASSERT_EQ(Space().GetMyRank(), 2);
    game::PlayerData::SpaceMissionCntBefore = 15;
    // The mission began on 01-05 at 08:00 and lasts three days, so this is exactly its end.
    SetNow(Utc(2024, 1, 8, 8, 0));
    TakeEvents();
    TakeAnalytics();
    Space().ResetMission(true);
    EXPECT_EQ(Space().GetStage(), 2);
    EXPECT_EQ(game::PlayerData::SpaceMissionCntBefore, 0);
    // "Space" comes twice because the reset and the end of the mission each announce it.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"SpaceRank", "SpaceHint", "Space", "Space"}));
    // The completed stage is reported before the end of the mission, and both carry stage 3 for
    // the stored 2.
    EXPECT_EQ(TakeAnalytics(),
              (std::vector<std::string>{"complete_space_mission{level_id=60,space_stage=3,rank_num=2,join_count_cycle=1}",
                                        "end_space_mission{level_id=60,space_stage=3,join_count_cycle=1}"}));
    EXPECT_FALSE(Space().IsActive());
}

TEST_F(RaceStandingsTest, AStageOutsideTheLadderAndABadRowCacheReadAsTheSafeValues) {
    SetNow(Utc(2024, 1, 6, 12, 0));
    RacingOn(Utc(2024, 1, 6, 8, 0));
    SpaceOn(Utc(2024, 1, 5, 8, 0));
    // The ladder has stages 0 to 2. For the title and the box, racing reads 7 as the last stage,
    // but it has no awards for it, so nothing can be claimed even with 15 wins and first place.
    LocalStore::SetInt(PrefKey::RacingStage, 7);
    LocalStore::SetInt(PrefKey::RacingCnt, 15);
    UseMembers(6, {{Me(), "{}"}});
    Racing().RefreshRankRows();
    EXPECT_EQ(game::RacingMgr::GetStageTitleKey(Racing().GetStage()), "RacingRankTittle3");
    EXPECT_EQ(game::RacingMgr::GetStageBoxSpriteId(Racing().GetStage()), game::SpriteName::UI_ICON_RACING_BOX_3);
    EXPECT_FALSE(Racing().GetRankAwards(1));
    EXPECT_FALSE(Racing().CanClaimAwards());
    // The mission does not fall back to a neighbouring stage: -1 gives an empty title, no texture
    // and no awards.
    LocalStore::SetInt(PrefKey::SpaceMissionStage, -1);
    EXPECT_EQ(game::SpaceMissionMgr::GetStageTitleKey(Space().GetStage()), "");
    EXPECT_EQ(game::SpaceMissionMgr::GetPlanetNameKey(3), "");
    EXPECT_EQ(Space().GetStageTopBgTextureId(), game::TextureName::None);
    EXPECT_FALSE(Space().GetRankAwards(1));
    // The flag selects the open picture of the box; a stage past the last has no box at all.
    EXPECT_EQ(game::SpaceMissionMgr::GetBoxSpriteId(1, true), game::SpriteName::UI_ICON_COMMON_BOX_4_OPEN);
    EXPECT_EQ(game::SpaceMissionMgr::GetBoxSpriteId(3, false), game::SpriteName::None);

    // The row cache: written in row order, read back; anything else reads as none.
    LocalStore::SetInt(PrefKey::RacingStage, 0);
    LocalStore::SetInt(PrefKey::RacingCnt, 2);
    UseMembers(6, {{Md5(1), Racing(4)}, {Me(), "{}"}, {"0000aa", "not json"}});
    // No member has this id, and the clock stands still, so the counts in the cache are the
    // members' own.
    LocalStore::SetString(PrefKey::RacingFakeUser, "none");
    Racing().RefreshRankRows();
    Racing().SaveLocalData();
    auto cached = Racing().LoadLocalData();
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->size(), Racing().GetRows().size());
    // The entries follow the rows and not the places, so this has to be checked before the sort
    // below.
    for (std::size_t i = 0; i < cached->size(); ++i)
        EXPECT_EQ((*cached)[i].UserIDMd5, Racing().GetRows()[i].Member.EncryptUserId) << "in row order";
    // Sorting by rank makes the expected list independent of the adapter's order.
    std::sort(cached->begin(), cached->end(), [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
    // The broken record is cached as well, with the last rank and a count of 0.
    EXPECT_EQ(*cached, (std::vector<game::RacingLocalData>{{Md5(1), 1, 4}, {Me(), 2, 2}, {"0000aa", 3, 0}}));
    // One bad entry spoils the whole cache: a rank given as text or a number in place of an object
    // yields no rows, not a shorter list. A missing list or a root that is no object is treated
    // the same way.
    for (const char* text : {"", "not json", "[]", R"({"List":5})", R"({"List":[{"UserIDMd5":"a","Rank":"1","Count":2}]})",
                             R"({"List":[7]})", R"({"Rows":[]})"}) {
        LocalStore::SetString(PrefKey::RacingLocalData, text);
        EXPECT_FALSE(Racing().LoadLocalData()) << text;
    }
    Racing().ClearLocalData();
    EXPECT_FALSE(Racing().LoadLocalData());
}

}  // namespace
}  // namespace racetest
