// When the three group races start (UTC days from 08:00, unlock levels, the exclusion of the sky
// race, the space mission and the cup race) and what a start writes, clears and sends; joins
// against the local backend, with the device clock checked against the backend's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/events/competitive/RaceFixture.h"

namespace racetest {
namespace {

// Each race is reached through its own accessor, so a table row names its race with this and the
// tests branch on it.
enum class Kind { Racing, Sky, Space };

class RaceScheduleTest : public RaceTest {
protected:
    // Static and driven by the kind alone, so a table loop can make the same call for each race
    // and repeat it to check that a running race stays as it is.
    static void StartIfDue(Kind kind) {
        if (kind == Kind::Racing) Racing().StartIfDue();
        else if (kind == Kind::Sky) Sky().StartIfDue();
        else Space().StartIfDue();
    }
    // What an earlier race left behind.
    void Leftovers() {
        // State 0 means not started. Setting it for all four races, the cup race too, keeps a race
        // started by one table row from blocking the next row's race.
        for (PrefKey state : {PrefKey::RacingActivityState, PrefKey::SkyRaceActivityState,
                              PrefKey::SpaceMissionActivityState, PrefKey::CupActivityState})
            LocalStore::SetInt(state, 0);
        // Level 60 passes the limit of 10 that the schedule table sets and fails the 61 that one
        // of its rows gives the space mission.
        LocalStore::SetInt(PrefKey::CurLevel, 60);
        // Each category gets a group id, including those no race here clears, so a start that
        // cleared too much would show up as a missing "old".
        for (int category = 0; category <= 8; ++category) Helper().SetGroupId(category, "old");
        // The value 2 differs from the 0 a start writes, so the checks can tell a reset counter
        // from an untouched one. The two stage keys are here for the same reason.
        for (PrefKey count : {PrefKey::RacingCnt, PrefKey::SkyRaceCnt, PrefKey::SpaceMissionCnt, PrefKey::RacingCycle,
                              PrefKey::RacingCycleDay, PrefKey::SkyRaceCycle, PrefKey::SkyRaceCycleDay,
                              PrefKey::SpaceMissionCycle, PrefKey::SpaceMissionCycleDay, PrefKey::RacingStage,
                              PrefKey::SpaceMissionStage})
            LocalStore::SetInt(count, 2);
        // A start has to turn these back to false. Left true, the claimed flags would carry an old
        // claim into the new race.
        for (PrefKey flag : {PrefKey::RacingClaimed, PrefKey::SkyRaceClaimed, PrefKey::SpaceMissionClaimed,
                             PrefKey::RacingStartAwardState})
            LocalStore::SetBool(flag, true);
        // This is a well-formed but empty row list, so a cleared cache, which reads as an empty
        // string, differs from a cache left alone.
        for (PrefKey cache : {PrefKey::RacingLocalData, PrefKey::SkyRaceLocalData, PrefKey::SpaceMissionLocalData})
            LocalStore::SetString(cache, R"({"List":[]})");
        // The fake racer outlives a start and is replaced by the next join, so both tests need an
        // id here that belongs to no member.
        LocalStore::SetString(PrefKey::RacingFakeUser, "fake-1");
        LocalStore::SetDateTime(PrefKey::RacingFakeUserJoinTime, Utc(2023, 12, 1, 9, 0));
    }
};

TEST_F(RaceScheduleTest, EachRaceStartsOnItsDaysAndAStartWritesItsKeysClearsItsGroupsAndAnnouncesIt) {
    // When starts is false, start and end keep their defaults and are not looked at.
    struct Case {
        const char* name;
        Kind kind;
        DateTime now;
        std::function<void()> setup;
        bool starts;
        DateTime start{}, end{};
    };
    // The returned function runs after Leftovers has written level 60, so its own level is the one
    // in force when the start is tried.
    const auto level = [](int l) { return [l] { LocalStore::SetInt(PrefKey::CurLevel, l); }; };
    // Another race in the store, with its end time.
    const auto other = [](PrefKey state, PrefKey end, DateTime endTime) {
        // Captured by value, because the function is stored in the table and runs long after these
        // parameters are gone.
        return [=] {
            LocalStore::SetInt(state, 1);
            LocalStore::SetDateTime(end, endTime);
        };
    };
    // Only the end time varies between rows: state 1 with an end still ahead is a running race,
    // and state 1 with an end in the past is one waiting to be settled, which must not block a
    // start.
    const auto cup = [&](DateTime end) { return other(PrefKey::CupActivityState, PrefKey::CupActivityEndTime, end); };
    const auto sky = [&](DateTime end) { return other(PrefKey::SkyRaceActivityState, PrefKey::SkyRaceActivityEndTime, end); };
    const auto space = [&](DateTime end) {
        return other(PrefKey::SpaceMissionActivityState, PrefKey::SpaceMissionActivityEndTime, end);
    };
    // A day runs from 08:00 to 08:00 UTC, so a time before 08:00 belongs to the day before.
    // Thursday 2024-01-04 07:59 is still Wednesday's race day and gives 01-03 08:00 to 01-04
    // 08:00. The weekend races last three days, Friday 08:00 to Monday 08:00: Monday 01-15 07:59
    // still starts the sky race of Friday 01-12, and a minute later nothing starts. The two
    // weekend races alternate by week, the mission on 01-05 and the sky race on 01-12.
    const Case cases[] = {
        {"racing on a Friday", Kind::Racing, Utc(2024, 1, 5, 12, 0), {}, false},
        {"racing on a Saturday", Kind::Racing, Utc(2024, 1, 6, 12, 0), {}, false},
        {"racing on a Sunday", Kind::Racing, Utc(2024, 1, 7, 12, 0), {}, false},
        {"racing on Monday 07:59, still Sunday's day", Kind::Racing, Utc(2024, 1, 8, 7, 59), {}, false},
        {"racing on Monday 08:00", Kind::Racing, Utc(2024, 1, 8, 8, 0), {}, true, Utc(2024, 1, 8, 8, 0), Utc(2024, 1, 9, 8, 0)},
        {"racing on Thursday 07:59, still Wednesday's day", Kind::Racing, Utc(2024, 1, 4, 7, 59), {}, true,
         Utc(2024, 1, 3, 8, 0), Utc(2024, 1, 4, 8, 0)},
        {"racing on Friday 07:59, Thursday's day", Kind::Racing, Utc(2024, 1, 5, 7, 59), {}, true, Utc(2024, 1, 4, 8, 0),
         Utc(2024, 1, 5, 8, 0)},
        {"racing below its level", Kind::Racing, Utc(2024, 1, 2, 9, 0), level(9), false},
        {"sky on Monday 07:59, the past even week's Friday", Kind::Sky, Utc(2024, 1, 15, 7, 59), {}, true,
         Utc(2024, 1, 12, 8, 0), Utc(2024, 1, 15, 8, 0)},
        {"sky on Monday 08:00", Kind::Sky, Utc(2024, 1, 15, 8, 0), {}, false},
        {"sky on Thursday", Kind::Sky, Utc(2024, 1, 11, 20, 0), {}, false},
        {"sky on Friday 08:00 of an even week", Kind::Sky, Utc(2024, 1, 12, 8, 0), {}, true, Utc(2024, 1, 12, 8, 0),
         Utc(2024, 1, 15, 8, 0)},
        {"sky on an odd week's Friday, the mission's", Kind::Sky, Utc(2024, 1, 5, 8, 0), {}, false},
        {"sky on an odd week's Friday for a player the mission is not open to", Kind::Sky, Utc(2024, 1, 5, 8, 0),
         [] { SetGift(R"({"sky_race":{"lv":10},"space_mission":{"lv":61}})"); }, true, Utc(2024, 1, 5, 8, 0),
         Utc(2024, 1, 8, 8, 0)},
        {"sky while a cup race runs", Kind::Sky, Utc(2024, 1, 13, 8, 0), cup(Utc(2024, 1, 13, 9, 0)), false},
        {"sky while an ended cup race waits to be settled", Kind::Sky, Utc(2024, 1, 13, 8, 0),
         cup(Utc(2024, 1, 12, 8, 0)), true, Utc(2024, 1, 12, 8, 0), Utc(2024, 1, 15, 8, 0)},
        {"sky while the space mission runs", Kind::Sky, Utc(2024, 1, 13, 8, 0), space(Utc(2024, 1, 15, 8, 0)), false},
        {"sky below its level", Kind::Sky, Utc(2024, 1, 13, 8, 0), level(9), false},
        {"space on Friday 2024-01-05 08:00, an odd week", Kind::Space, Utc(2024, 1, 5, 8, 0), {}, true,
         Utc(2024, 1, 5, 8, 0), Utc(2024, 1, 8, 8, 0)},
        {"space on Monday 07:59 of an odd week's race", Kind::Space, Utc(2024, 1, 8, 7, 59), {}, true,
         Utc(2024, 1, 5, 8, 0), Utc(2024, 1, 8, 8, 0)},
        {"space on Friday 2024-01-12, an even week", Kind::Space, Utc(2024, 1, 12, 8, 0), {}, false},
        {"space on Friday 07:59", Kind::Space, Utc(2024, 1, 5, 7, 59), {}, false},
        {"space while the sky race runs", Kind::Space, Utc(2024, 1, 6, 8, 0), sky(Utc(2024, 1, 8, 8, 0)), false},
        {"space while a cup race runs", Kind::Space, Utc(2024, 1, 6, 8, 0), cup(Utc(2024, 1, 6, 9, 0)), false},
        {"space while an ended cup race waits to be settled", Kind::Space, Utc(2024, 1, 6, 8, 0),
         cup(Utc(2024, 1, 5, 8, 0)), true, Utc(2024, 1, 5, 8, 0), Utc(2024, 1, 8, 8, 0)},
        {"space while last week's sky race waits to be settled", Kind::Space, Utc(2024, 1, 6, 8, 0),
         sky(Utc(2023, 12, 18, 8, 0)), true, Utc(2024, 1, 5, 8, 0), Utc(2024, 1, 8, 8, 0)},
    };
    for (const Case& c : cases) {
        // Has to come first in the loop: the row's setup, which changes the level, the gift or
        // another race's state, would be overwritten by it.
        Leftovers();
        SetGift(R"({"racing":{"lv":10},"sky_race":{"lv":10},"space_mission":{"lv":10}})");
        // Runs after the common gift so that a row can replace it, as the row with the mission's
        // level at 61 does.
        if (c.setup) c.setup();
        SetNow(c.now);
        // Taking empties the recorded lists, so what is read after the start comes from the start
        // alone.
        TakeEvents();
        TakeAnalytics();
        StartIfDue(c.kind);
        const char* name = c.name;
        // Gathers the keys, groups, event and analytics of one race, so that a single set of
        // checks below serves all three.
        struct Keys {
            PrefKey state, start, end, count, time, claimed, cache, cycle, cycleDay;
            std::vector<int> groups;
            const char* event;
            std::string analytics;  // "" for none
        };
        // The level is read back from the store because the analytics carry it. In the rows that
        // start it is 60, giving {level_id=60}.
        const std::string at = "{level_id=" + std::to_string(LocalStore::GetInt(PrefKey::CurLevel)) + "}";
        // The groups listed are the categories a start must clear: three each for racing and the
        // mission, one for the sky race. Racing has no analytics for its start.
        const Keys k =
            c.kind == Kind::Racing
                ? Keys{PrefKey::RacingActivityState, PrefKey::RacingActivityStartTime, PrefKey::RacingActivityEndTime,
                       PrefKey::RacingCnt, PrefKey::RacingTime, PrefKey::RacingClaimed, PrefKey::RacingLocalData,
                       PrefKey::RacingCycle, PrefKey::RacingCycleDay, {6, 7, 8}, "Racing", ""}
            : c.kind == Kind::Sky
                ? Keys{PrefKey::SkyRaceActivityState, PrefKey::SkyRaceActivityStartTime, PrefKey::SkyRaceActivityEndTime,
                       PrefKey::SkyRaceCnt, PrefKey::SkyRaceTime, PrefKey::SkyRaceClaimed, PrefKey::SkyRaceLocalData,
                       PrefKey::SkyRaceCycle, PrefKey::SkyRaceCycleDay, {2}, "Sky", "start_sky_race" + at}
                : Keys{PrefKey::SpaceMissionActivityState, PrefKey::SpaceMissionActivityStartTime,
                       PrefKey::SpaceMissionActivityEndTime, PrefKey::SpaceMissionCnt, PrefKey::SpaceMissionTime,
                       PrefKey::SpaceMissionClaimed, PrefKey::SpaceMissionLocalData, PrefKey::SpaceMissionCycle,
                       PrefKey::SpaceMissionCycleDay, {3, 4, 5}, "Space", "start_space_mission" + at};
        if (!c.starts) {
            // This is the state of the race under test. In the rows where another race blocks it,
            // that other race's state is 1 and is not checked.
            EXPECT_EQ(LocalStore::GetInt(k.state), 0) << name;
            EXPECT_EQ(LocalStore::GetInt(k.count), 2) << name;
            EXPECT_TRUE(TakeEvents().empty()) << name;
            EXPECT_TRUE(TakeAnalytics().empty()) << name;
            // A start that is refused must not touch any group, or a player could lose a group
            // without getting a new race.
            for (int category = 0; category <= 8; ++category) EXPECT_EQ(Helper().GroupId(category), "old") << name;
            continue;
        }
        EXPECT_EQ(LocalStore::GetInt(k.state), 1) << name;
        // The stored start is the beginning of the period and not the moment of the call: the sky
        // race started on Saturday 01-13 08:00 stores Friday 01-12 08:00.
        EXPECT_EQ(LocalStore::GetDateTime(k.start), c.start) << name;
        EXPECT_EQ(LocalStore::GetDateTime(k.end), c.end) << name;
        EXPECT_EQ(LocalStore::GetInt(k.count), 0) << name;
        // Unlike the start time, the time that goes with the count is the moment of the call.
        EXPECT_EQ(LocalStore::GetDateTime(k.time), c.now) << name;
        EXPECT_FALSE(LocalStore::GetBool(k.claimed)) << name;
        EXPECT_EQ(LocalStore::GetString(k.cache), "") << name;
        EXPECT_EQ(LocalStore::GetInt(k.cycle), 0) << name;
        EXPECT_EQ(LocalStore::GetInt(k.cycleDay), 0) << name;
        // For the sky race category 2 must read as an empty string and the other eight as "old";
        // for the mission 3, 4 and 5 are emptied.
        for (int category = 0; category <= 8; ++category) {
            const bool cleared = std::find(k.groups.begin(), k.groups.end(), category) != k.groups.end();
            EXPECT_EQ(Helper().GroupId(category), cleared ? "" : "old") << name << ", group " << category;
        }
        // Comparing the whole list also proves that the start announces itself once and that no
        // other race announces anything.
        EXPECT_EQ(TakeEvents(), std::vector<std::string>{k.event}) << name;
        const std::vector<std::string> sent = TakeAnalytics();
        EXPECT_EQ(sent, !k.analytics.empty() ? std::vector<std::string>{k.analytics} : std::vector<std::string>{}) << name;
        // Racing keeps more state than the others: its stage and start award are reset, while the
        // fake racer and its join time must survive the start.
        if (c.kind == Kind::Racing) {
            EXPECT_EQ(LocalStore::GetInt(PrefKey::RacingStage), 0) << name;
            EXPECT_FALSE(LocalStore::GetBool(PrefKey::RacingStartAwardState)) << name;
            EXPECT_EQ(LocalStore::GetString(PrefKey::RacingFakeUser), "fake-1") << name << ": kept until the next join";
            EXPECT_EQ(LocalStore::GetDateTime(PrefKey::RacingFakeUserJoinTime), Utc(2023, 12, 1, 9, 0)) << name;
        }
        // The stage was 2, so this shows that a new mission begins again at the first stage.
        if (c.kind == Kind::Space) {
            EXPECT_EQ(LocalStore::GetInt(PrefKey::SpaceMissionStage), 0) << name;
        }
        // A running race does not start again.
        StartIfDue(c.kind);
        // The clock has not moved and the race is still due, so it is the stored state that stops
        // the second start.
        EXPECT_TRUE(TakeEvents().empty()) << name;
    }
}

TEST_F(RaceScheduleTest, ARaceDayEndsOnTimeAndALevelReachedLaterThatDayStartsItWithTheDaysTimes) {
    Leftovers();
    // Friday is no race day, but at 07:59 Thursday's day, which began on 01-04 at 08:00, still has
    // a minute to go.
    SetNow(Utc(2024, 1, 5, 7, 59));
    Racing().StartIfDue();
    ASSERT_TRUE(Racing().IsActive());
    EXPECT_FALSE(Racing().IsFinished());
    // The end belongs to the next day: at exactly 08:00 the race is already finished.
    SetNow(Utc(2024, 1, 5, 8, 0));
    EXPECT_TRUE(Racing().IsFinished()) << "Thursday's race day ends a minute later";
    Racing().EndIfOver();
    EXPECT_FALSE(Racing().IsActive());
    // One event comes from the start and one from the end, both under the same name.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Racing", "Racing"}));

    Leftovers();
    // Level 9 is one short of the limit, so the first call at 09:00 leaves the race off. The day
    // is not lost: the call at 17:30 with level 10 still starts it.
    LocalStore::SetInt(PrefKey::CurLevel, 9);
    SetNow(Utc(2024, 1, 2, 9, 0));
    Racing().StartIfDue();
    EXPECT_FALSE(Racing().IsActive());
    LocalStore::SetInt(PrefKey::CurLevel, 10);
    SetNow(Utc(2024, 1, 2, 17, 30));
    Racing().StartIfDue();
    ASSERT_TRUE(Racing().IsActive());
    // Starting 9.5 hours into the day does not shift the times, so this player has 14.5 hours left
    // and not 24.
    EXPECT_EQ(Racing().GetStartTime(), Utc(2024, 1, 2, 8, 0));
    EXPECT_EQ(Racing().GetEndTime(), Utc(2024, 1, 3, 8, 0));
    EXPECT_TRUE(Racing().IsEntryVisible());
    SetNow(Utc(2024, 1, 3, 8, 0));
    EXPECT_FALSE(Racing().IsEntryVisible()) << "racing's entry closes at the end for a player not joined";

    // The sky race's and the space mission's entries close an hour before the end unless joined.
    SetNow(Utc(2024, 1, 5, 9, 0));
    // Racing has ended by this date but was not settled, and that does not keep the mission from
    // starting.
    Space().StartIfDue();
    ASSERT_TRUE(Space().IsActive());
    // The mission ends at 08:00, so 06:59 is the last minute in which a player without a group
    // sees the entry.
    SetNow(Utc(2024, 1, 8, 6, 59));
    EXPECT_TRUE(Space().IsEntryVisible());
    SetNow(Utc(2024, 1, 8, 7, 0));
    EXPECT_FALSE(Space().IsEntryVisible());
    // Category 3 is the group of the mission's first stage. The start had cleared it, so this
    // write is what turns the player into a joined one, with the clock still at 07:00.
    Helper().SetGroupId(3, "joined");
    EXPECT_TRUE(Space().IsEntryVisible());
}

TEST_F(RaceScheduleTest, AJoinAppliesTheRowsAnnouncesThemAndCountsTheJoinAndAClockOffTheBackendsJoinsNothing) {
    struct Case {
        Kind kind;
        DateTime now;
        int category;
        std::string bob;  // Bob's record
        std::vector<std::string> events;
        std::string analytics;
    };
    // Bob's time is the same in all three records. It does not decide the places here, since his
    // count of 2 already beats the player's 0.
    const std::string at = Date(Utc(2024, 1, 5, 8, 30));
    // The order of the events is part of the check: the sky race announces its hint before its
    // rank, the other two the rank first. The mission reports its stage counted from one, so
    // stored stage 0 is sent as 1.
    const Case cases[] = {
        {Kind::Racing, Utc(2024, 1, 4, 9, 0), 6, R"({"Name":"Bob","RacingCnt":2,"RacingTime":")" + at + "\"}",
         {"RacingOver", "RacingRank", "RacingHint"}, ""},
        {Kind::Sky, Utc(2024, 1, 12, 9, 0), 2, R"({"Name":"Bob","SkyRaceCnt":2,"SkyRaceTime":")" + at + "\"}",
         {"SkyOver", "SkyHint", "SkyRank"}, "join_sky_race{level_id=60,join_count_cycle=1,join_count_day=1}"},
        {Kind::Space, Utc(2024, 1, 5, 9, 0), 3, R"({"Name":"Bob","SpaceMissionCnt":2,"SpaceMissionTime":")" + at + "\"}",
         {"SpaceOver", "SpaceRank", "SpaceHint"},
         "join_space_mission{level_id=60,space_stage=1,join_count_cycle=1,join_count_day=1}"},
    };
    for (const Case& c : cases) {
        // Also needed because the clock goes back from 01-12 to 01-05 between the sky race and the
        // mission: a sky race left running would keep the mission from starting.
        Leftovers();
        SetNow(c.now);
        StartIfDue(c.kind);
        // Each call makes a new coroutine, so the join can be run three times: refused, accepted
        // and repeated.
        const auto join = [&] {
            return c.kind == Kind::Racing ? Racing().JoinRace(false)
                   : c.kind == Kind::Sky  ? Sky().JoinRace(false)
                                          : Space().JoinMission(false);
        };
        const auto joined = [&] {
            return c.kind == Kind::Racing ? Racing().HasJoinedGroup()
                   : c.kind == Kind::Sky  ? Sky().HasJoinedGroup()
                                          : Space().HasJoinedGroup();
        };
        // Bound before the join but read after it, so it has to refer to the manager's own list
        // and not to a copy.
        const auto& rows = c.kind == Kind::Racing ? Racing().GetRows()
                           : c.kind == Kind::Sky  ? Sky().GetRows()
                                                  : Space().GetRows();
        const DateTime start = c.kind == Kind::Racing ? Racing().GetStartTime()
                               : c.kind == Kind::Sky  ? Sky().GetStartTime()
                                                      : Space().GetStartTime();
        // Bob joins for the same period as the player, one day for racing and three for the
        // others, so that the player's join lands in his group.
        OtherJoins(1, c.category, start, start.AddDays(c.kind == Kind::Racing ? 1 : 3), 0, c.bob);
        const PrefKey cycle = c.kind == Kind::Racing ? PrefKey::RacingCycle
                              : c.kind == Kind::Sky  ? PrefKey::SkyRaceCycle
                                                     : PrefKey::SpaceMissionCycle;
        const PrefKey cycleDay = c.kind == Kind::Racing ? PrefKey::RacingCycleDay
                                 : c.kind == Kind::Sky  ? PrefKey::SkyRaceCycleDay
                                                        : PrefKey::SpaceMissionCycleDay;

        // The device's clock 301 s ahead of the backend's: no group, nothing counted or sent; the
        // join can be tried again.
        local->Backend().SetNow(c.now.ToUnixMilliseconds() - 301'000);
        // The start above left its own event and analytics, which have to go before the refused
        // join is checked.
        TakeEvents();
        TakeAnalytics();
        // Run succeeds because the coroutine comes to its end; that the join failed shows in the
        // missing group.
        ASSERT_TRUE(Run(join()));
        EXPECT_FALSE(joined());
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_TRUE(TakeAnalytics().empty());
        EXPECT_EQ(LocalStore::GetInt(cycle), 0);

        // The device already stood at this time, so what changes is the backend's clock, and the
        // same join now goes through.
        SetNow(c.now);
        ASSERT_TRUE(Run(join()));
        ASSERT_TRUE(joined());
        // The player and Bob. The size is checked first because the loop below would pass on an
        // empty list.
        ASSERT_EQ(rows.size(), 2u);
        for (const game::RaceRow& row : rows)
            EXPECT_EQ(row.Place, row.Member.IsMe ? 2 : 1) << "Bob's two wins lead";
        EXPECT_EQ(TakeEvents(), c.events);
        // Exactly 1 shows that the refused attempt was not counted, neither for the cycle nor for
        // the day.
        EXPECT_EQ(LocalStore::GetInt(cycle), 1);
        EXPECT_EQ(LocalStore::GetInt(cycleDay), 1);
        const std::vector<std::string> sent = TakeAnalytics();
        EXPECT_EQ(sent, c.analytics.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.analytics});
        if (c.kind == Kind::Racing) {
            EXPECT_EQ(LocalStore::GetString(PrefKey::RacingFakeUser), Md5(1))
                << "the join dropped the old fake racer and the rows picked Bob, the only other member";
        }
        // A second join of a joined player does nothing.
        ASSERT_TRUE(Run(join()));
        // Neither the announcements nor the count may repeat, or every reopening of the entry
        // would inflate join_count_cycle.
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_EQ(LocalStore::GetInt(cycle), 1);
    }
}

// An entry window left open past the race's entry time joins nothing: the period is over.
TEST_F(RaceScheduleTest, AJoinAfterTheEntryHasClosedJoinsNothing) {
    struct Case {
        Kind kind;
        DateTime start, late;
    };
    // Racing takes joins until its end at 08:00. The other two also end at 08:00 but close an hour
    // earlier, so 07:00 sharp is already too late for the sky race and 07:30 for the mission.
    const Case cases[] = {
        {Kind::Racing, Utc(2024, 1, 4, 9, 0), Utc(2024, 1, 5, 8, 0)},       // the race day's end
        {Kind::Sky, Utc(2024, 1, 12, 9, 0), Utc(2024, 1, 15, 7, 0)},        // an hour before the end
        {Kind::Space, Utc(2024, 1, 5, 9, 0), Utc(2024, 1, 8, 7, 30)},
    };
    for (const Case& c : cases) {
        Leftovers();
        SetNow(c.start);
        StartIfDue(c.kind);
        SetNow(c.late);
        // Drops what the start sent, so that the list read at the end could hold only a join's
        // analytics.
        TakeAnalytics();
        // Made after the clock has moved on, as when a window opened in time is confirmed too
        // late.
        engine::Coroutine join = c.kind == Kind::Racing ? Racing().JoinRace(false)
                          : c.kind == Kind::Sky  ? Sky().JoinRace(false)
                                                 : Space().JoinMission(false);
        ASSERT_TRUE(Run(std::move(join)));
        // The start cleared the "old" groups of Leftovers, so a group found here could come only
        // from the join.
        const bool joined = c.kind == Kind::Racing ? Racing().HasJoinedGroup()
                            : c.kind == Kind::Sky  ? Sky().HasJoinedGroup()
                                                   : Space().HasJoinedGroup();
        // A scoped enum does not print by itself, hence the cast: 0 is racing, 1 the sky race, 2
        // the mission.
        EXPECT_FALSE(joined) << static_cast<int>(c.kind);
        EXPECT_TRUE(TakeAnalytics().empty()) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace racetest
