// The cup race's own rules on the test's clock: when a race starts and with which period, the run
// of multipliers, and the settling of an ended race by the player's place.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/FormatComposite.h"
#include "game/data/LifeManager.h"
#include "game/data/PlayerData.h"
#include "tests/game/events/competitive/CupRaceFixture.h"

namespace cuptest {
namespace {

// Takes the installed race through its life: StartIfDue opens it, the multiplier calls move along
// a table, and SettleAndGrantAwards closes it and pays. The state lives in LocalStore, so cases
// write keys to set up a situation and read the result from the getters, the store, the recorded
// events and the Awards window. Time moves only by At(), and settling does nothing before the
// race's end. Started days stay on record, so loops over several races move on to other weeks.
// Moments are compared as unpadded text to the minute, such as "2026-1-7 8:0".
std::string Stamp(DateTime t) { return game::FormatComposite("{0}-{1}-{2} {3}:{4}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()); }

// Windows open on Monday and Wednesday at 08:00 and last two days. A race takes the times of its
// window, not of the call: started on Tuesday 20 January at 20:00, it runs from the 19th 08:00 to
// the 21st 08:00.
TEST_F(CupRaceTest, ARaceStartsInsideTheWindowOfItsWeekdayOnce) {
    struct Case {
        const char* name;
        DateTime now;
        std::optional<DateTime> start;  // none: nothing starts
        int level = 20;
        PrefKey otherEvent = PrefKey::None;
        // The row with -1.0 / 24 puts the other event's end one hour in the past.
        double otherEndsInDays = 1;  // from now; negative: ended, waiting to be settled
    };
    // Each case in a week of its own, as the started days are recorded for good.
    const Case cases[] = {
        {"Monday 07:59, still the week before", Utc(2026, 1, 5, 7, 59), std::nullopt},
        {"Monday 08:00", Utc(2026, 1, 12, 8, 0), Utc(2026, 1, 12, 8, 0)},
        {"first qualifying on Tuesday evening", Utc(2026, 1, 20, 20, 0), Utc(2026, 1, 19, 8, 0)},
        {"Wednesday 08:00", Utc(2026, 1, 28, 8, 0), Utc(2026, 1, 28, 8, 0)},
        {"Thursday before 08:00", Utc(2026, 2, 5, 7, 0), Utc(2026, 2, 4, 8, 0)},
        {"Friday 08:00, both ended", Utc(2026, 2, 13, 8, 0), std::nullopt},
        {"below the opening level", Utc(2026, 2, 16, 9, 0), std::nullopt, 9},
        {"a sky race runs", Utc(2026, 2, 23, 9, 0), std::nullopt, 20, PrefKey::SkyRaceActivityState},
        {"a space mission runs", Utc(2026, 3, 2, 9, 0), std::nullopt, 20, PrefKey::SpaceMissionActivityState},
        {"an ended sky race waiting to be settled", Utc(2026, 3, 9, 9, 0), Utc(2026, 3, 9, 8, 0), 20,
         PrefKey::SkyRaceActivityState, -1.0 / 24},
        {"a day not started stays open in its window", Utc(2026, 3, 3, 9, 0), Utc(2026, 3, 2, 8, 0)},
        {"Monday's race of an earlier case, settled", Utc(2026, 1, 13, 20, 0), std::nullopt},
    };
    // The order of the rows matters for the last two. The window of 2 March is still free because
    // the space mission row kept it from starting, and the window of 12 January is used up because
    // the second row started it.
    for (const Case& c : cases) {
        // Writing state 0 drops the previous row's race without settling it. The record of started
        // days is left alone, as the last row depends on it.
        LocalStore::SetInt(PrefKey::CupActivityState, 0);
        LocalStore::SetInt(PrefKey::SkyRaceActivityState, 0);
        LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 0);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        At(c.now);
        if (c.otherEvent != PrefKey::None) {
            // State 1 alone does not block: with an end still ahead the other event keeps the cup
            // race from starting, with an end already past it does not.
            LocalStore::SetInt(c.otherEvent, 1);
            LocalStore::SetDateTime(c.otherEvent == PrefKey::SkyRaceActivityState ? PrefKey::SkyRaceActivityEndTime
                                                                                   : PrefKey::SpaceMissionActivityEndTime,
                                    c.now.AddDays(c.otherEndsInDays));
        }
        Cup().StartIfDue();
        ASSERT_EQ(Cup().IsActive(), c.start.has_value()) << c.name;
        if (!c.start) continue;
        EXPECT_EQ(Stamp(Cup().GetStartTime()), Stamp(*c.start)) << c.name;
        EXPECT_EQ(Stamp(Cup().GetEndTime()), Stamp(c.start->AddDays(2))) << c.name;
        EXPECT_FALSE(Cup().IsFinished()) << c.name;
    }
}

// The record as an older or foreign build may have left it: empty and unreadable pieces block nothing.
TEST_F(CupRaceTest, AStartRecordWithJunkPiecesStillBlocksOnlyItsOwnDays) {
    // The record is a list of unpadded dates split by commas. "2026-1-5" blocks Monday's window,
    // which is still open on Tuesday at 20:00, while the padded "2026-01-07" does not block
    // Wednesday.
    LocalStore::SetString(PrefKey::CupRaceTimeRecord, ",junk,,2026-1-5,x-y-z,2026-01-07");
    At(Utc(2026, 1, 6, 20, 0));
    Cup().StartIfDue();
    EXPECT_FALSE(Cup().IsActive()) << "Monday's race has started before";
    At(Utc(2026, 1, 7, 9, 0));
    Cup().StartIfDue();
    ASSERT_TRUE(Cup().IsActive());
    EXPECT_EQ(Stamp(Cup().GetStartTime()), "2026-1-7 8:0");
    // The padded piece does not contain this text, so a match proves that the new start was
    // written in the record's own form.
    EXPECT_NE(LocalStore::GetString(PrefKey::CupRaceTimeRecord).find("2026-1-7"), std::string::npos);
}

TEST_F(CupRaceTest, AStartClearsTheGroupAndTheRunAndRecordsItsDateLast) {
    // These lines leave behind what a finished race could: a group, cups, a join attempt and a
    // climbed multiplier. Each value differs from its reset state, so a forgotten reset shows.
    Helper().SetGroupId(CupRaceMgr::GroupCategory, "last-race");
    LocalStore::SetInt(PrefKey::CupCnt, 40);
    LocalStore::SetBool(PrefKey::HasTryJoinCupRace, true);
    LocalStore::SetInt(PrefKey::CupMultipleIndex, 3);
    game::PlayerData::CupMultipleBefore = 3;
    // What the store holds when the refresh is heard.
    std::vector<std::string> seen;
    // The handler takes its snapshot while the refresh is being sent, which shows the order of the
    // steps inside StartIfDue and not just their final result.
    game::ZEventSystem::Regist(game::ZEventType::OnRefreshCup, this, game::ZeventHandler(this, [&](const engine::Args&) {
        seen.push_back(game::FormatComposite(
            "state {0} cups {1} tried {2} index {3} before {4} level {5} group '{6}' events {7} record '{8}'",
            LocalStore::GetInt(PrefKey::CupActivityState), LocalStore::GetInt(PrefKey::CupCnt),
            LocalStore::GetBool(PrefKey::HasTryJoinCupRace), LocalStore::GetInt(PrefKey::CupMultipleIndex),
            game::PlayerData::CupMultipleBefore, LocalStore::GetInt(PrefKey::CupRaceStartLevel),
            Helper().GroupId(CupRaceMgr::GroupCategory), static_cast<int>(events.size()),
            LocalStore::GetString(PrefKey::CupRaceTimeRecord)));
    }));
    Cup().StartIfDue();
    // The handler refers to the local list, so it is removed before the case can end.
    game::ZEventSystem::UnRegist(game::ZEventType::OnRefreshCup, this);
    // Everything is reset and the analytics event is already out when the refresh is heard, but
    // the record is still empty. The date is therefore written last, as the check after it
    // confirms.
    EXPECT_EQ(seen, (std::vector<std::string>{"state 1 cups 0 tried False index 0 before 0 level 20 group '' events 1 record ''"}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "start_cup_tournament");
    EXPECT_EQ(events[0].Int("level_id"), 20);
    EXPECT_EQ(LocalStore::GetString(PrefKey::CupRaceTimeRecord), "2026-1-5");
    EXPECT_FALSE(Cup().HasJoinedGroup());

    Cup().StartIfDue();  // a running race is never started again
    EXPECT_EQ(EventCount("start_cup_tournament"), 1);
}

TEST_F(CupRaceTest, AnUnsettledRaceBlocksTheNextUntilItIsSettled) {
    Cup().StartIfDue();
    At(Utc(2026, 1, 7, 9, 0));
    // Monday's race ended at 08:00 and Wednesday's window is open, yet this call changes nothing
    // while the old race still waits for its settlement.
    Cup().StartIfDue();
    EXPECT_TRUE(Cup().IsFinished());
    EXPECT_EQ(Stamp(Cup().GetStartTime()), "2026-1-5 8:0") << "still Monday's race";
    At(Utc(2026, 1, 7, 10, 0));
    // Place 0 settles the race without any award.
    Cup().SettleAndGrantAwards(0);
    EXPECT_FALSE(Cup().IsActive());
    Cup().StartIfDue();
    ASSERT_TRUE(Cup().IsActive());
    EXPECT_EQ(Stamp(Cup().GetStartTime()), "2026-1-7 8:0");
    EXPECT_EQ(Stamp(Cup().GetEndTime()), "2026-1-9 8:0");
    // Wednesday's race lasts 48 hours from 08:00, and the clock stands at 10:00, so 46 are left.
    EXPECT_EQ(Cup().GetRemainingTime().TotalHours(), 46);
}

TEST_F(CupRaceTest, CreditedWinsClimbTheMultipliersToTenAndALossStartsThemOver) {
    Cup().StartIfDue();
    // -1 asks for the multiplier at the stored index; other arguments are read as an index
    // themselves.
    std::vector<int> seen{Cup().GetMultiplier(-1)};
    // The table has five steps, 1, 2, 4, 6 and 10. Four wins reach the last one and the fifth has
    // to stay there.
    for (int win = 0; win < 5; ++win) {
        Cup().AdvanceMultiplier();
        seen.push_back(Cup().GetMultiplier(-1));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 6, 10, 10}));
    // An index past the end gives the last entry, while index 1 gives the second, 2.
    EXPECT_EQ(Cup().GetMultiplier(7), 10);
    EXPECT_EQ(Cup().GetMultiplier(1), 2);
    Cup().ResetMultiplierIndex();
    EXPECT_EQ(Cup().GetMultiplier(-1), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CupMultipleIndex), 0);

    // A stored index outside the table reads as its nearest end, and climbs no further.
    for (const auto& [stored, index] : {std::pair{9, 4}, std::pair{-2, 0}}) {
        // A stored 9 reads as index 4 and a stored -2 as index 0, so the table is never read
        // outside its bounds.
        LocalStore::SetInt(PrefKey::CupMultipleIndex, stored);
        EXPECT_EQ(Cup().GetMultiplierIndex(), index) << stored;
        EXPECT_EQ(Cup().GetMultiplier(-1), CupRaceMgr::Multipliers[static_cast<std::size_t>(index)]) << stored;
    }
    LocalStore::SetInt(PrefKey::CupMultipleIndex, 9);
    Cup().AdvanceMultiplier();
    // Advancing from a stored 9 writes 4 back, so the value in the store is brought into range as
    // well.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CupMultipleIndex), 4);
}

TEST_F(CupRaceTest, ARunningRaceIsNotSettled) {
    Cup().StartIfDue();
    // Drops the start event, so the empty list below speaks for the settling call alone.
    events.clear();
    // Place 3 would be paid in an ended race, so a missing award here comes from the race still
    // running.
    Cup().SettleAndGrantAwards(3);
    EXPECT_TRUE(Cup().IsActive());
    EXPECT_TRUE(events.empty()) << "not even the analytics event";
    EXPECT_FALSE(IsOpen(UIId::Awards));
}

TEST_F(CupRaceTest, AnEndedRaceIsSettledByPlaceAndOnlyTheTopTenAreAwarded) {
    struct Case {
        int place;
        // Expected differences between before and after settling, not totals, because the store
        // carries over from row to row.
        int coins, prop2, prop1, preProp1;  // granted
        double lifeSeconds;
    };
    // Place 3 gets 500 coins, two Prop2 and 1800 seconds of endless life. Place 10 is the last
    // with an award, 11 is the first without, and 0 stands for no place.
    const Case cases[] = {
        {3, 500, 2, 0, 0, 1800}, {1, 2000, 0, 2, 0, 7200}, {10, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0},
    };
    int* refreshes = CountEvents(game::ZEventType::OnRefreshCup);
    DateTime monday = Utc(2026, 1, 5, 9, 0);
    for (const Case& c : cases) {
        // The race starts at level 20 and is settled at 26, which gives the six passed levels
        // expected in the end event.
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        At(monday);
        Cup().StartIfDue();
        ASSERT_TRUE(Cup().IsActive());
        LocalStore::SetInt(PrefKey::CurLevel, 26);
        // Monday 09:00 plus 47 hours is exactly the end, so this also shows that the end moment
        // itself counts as ended.
        At(monday.AddHours(47));  // Wednesday 08:00, the end
        // The next row needs a week of its own, since this Monday is now on record as started.
        monday = monday.AddDays(7);
        const int coins = game::PlayerData::GetPropCount(PropType::Coin);
        const int prop1 = game::PlayerData::GetPropCount(PropType::Prop1);
        const int prop2 = game::PlayerData::GetPropCount(PropType::Prop2);
        const int pre1 = game::PlayerData::GetPropCount(PropType::PreProp1);
        const float life = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
        const int before = *refreshes;
        Cup().SettleAndGrantAwards(c.place);
        const std::string name = "place " + std::to_string(c.place);
        EXPECT_FALSE(Cup().IsActive()) << name;
        // One refresh for each settled race, also for places 0 and 11, where nothing is granted.
        EXPECT_EQ(*refreshes, before + 1) << name;
        const TrackedEvent* end = LastEvent("end_cup_tournament");
        ASSERT_NE(end, nullptr) << name;
        EXPECT_EQ(end->Int("level_id"), 26) << name;
        EXPECT_EQ(end->Int("rank_num"), c.place) << name;
        EXPECT_EQ(end->Int("pass_level_count"), 6) << name;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin) - coins, c.coins) << name;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1) - prop1, c.prop1) << name;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop2) - prop2, c.prop2) << name;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp1) - pre1, c.preProp1) << name;
        // Endless life is a remaining time held as a float, so it is compared to within a second.
        EXPECT_NEAR(game::LifeManager::GetInfinityTime(PropType::InfinityLife) - life, c.lifeSeconds, 1) << name;
        // Life is left out of the sum without changing the answer, because both rows that grant it
        // also grant coins.
        const bool awarded = c.coins + c.prop1 + c.prop2 + c.preProp1 > 0;
        EXPECT_EQ(IsOpen(UIId::Awards), awarded) << name;
        if (c.coins > 0) {
            const TrackedEvent* grant = LastEvent("resource_change");
            ASSERT_NE(grant, nullptr);
            bool cupReason = false;
            // The reason is searched by its key, so the order of the event's properties does not
            // matter.
            for (const auto& [k, v] : grant->Properties)
                if (k == "change_reason") cupReason = std::get<std::string>(v.data) == "CupRace";
            EXPECT_TRUE(cupReason) << name;
        }
        // The window is closed and stepped until it is gone; otherwise the next row would find it
        // open whatever its own settling did.
        Windows().Close(UIId::Awards);
        StepWhile([&] { return IsOpen(UIId::Awards); }, 2);
        Cup().SettleAndGrantAwards(c.place);
        // The second call finds no active race and must neither send a refresh nor pay again.
        EXPECT_EQ(*refreshes, before + 1) << name << ": a settled race is not settled again";
    }
}

TEST_F(CupRaceTest, ThePlaceIsTheOwnRowOfThisRacesGroupAndNoneBeforeJoiningIt) {
    Cup().StartIfDue();
    JoinOther("Bob", 9);
    JoinOther("Cat", 5);
    // Two cups put Ann behind Bob with 9 and Cat with 5, in third place.
    LocalStore::SetInt(PrefKey::CupCnt, 2);
    ASSERT_TRUE(JoinAsTheWindowsDo());
    ASSERT_TRUE(Cup().HasJoinedGroup());
    EXPECT_EQ(Cup().GetMyRank(), 3);
    // With 7 cups she passes Cat. The rank changes without another join or a step of the backend,
    // so the own row is read from the store each time.
    LocalStore::SetInt(PrefKey::CupCnt, 7);  // the own row follows the store
    EXPECT_EQ(Cup().GetMyRank(), 2);
    // -1 means the player's own place, here 2. Places count from 1 and the award table from 0,
    // hence entry 1 below.
    EXPECT_EQ(Cup().GetRankGiftSprite(-1), game::SpriteName::UI_ICON_COMMON_GIFT_PURPLE);
    ASSERT_NE(Cup().GetRankAwards(-1), nullptr);
    EXPECT_EQ(*Cup().GetRankAwards(-1), CupRaceMgr::RankAwards()[1]);

    // The next race: the last race's rows are still the adapter's, but this race has no group yet.
    At(Utc(2026, 1, 7, 9, 0));
    // With -1 the place is worked out from the group, so the settling has to come before the next
    // start clears that group.
    Cup().SettleAndGrantAwards(-1);
    Windows().Close(UIId::Awards);
    StepWhile([&] { return IsOpen(UIId::Awards); }, 2);
    Cup().StartIfDue();
    ASSERT_TRUE(Cup().IsActive());
    // The old rows are still held, so the rank may not rest on them alone: it has to be 0 until
    // this race has a group.
    EXPECT_FALSE(Helper().GetGroupRankData(CupRaceMgr::GroupCategory).empty());
    EXPECT_EQ(Cup().GetMyRank(), 0);
    At(Utc(2026, 1, 9, 8, 0));
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    Cup().SettleAndGrantAwards(-1);
    EXPECT_FALSE(Cup().IsActive());
    // A race never joined still sends its end event, with rank 0.
    EXPECT_EQ(LastEvent("end_cup_tournament")->Int("rank_num"), 0);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins) << "no award for a race never joined";
    EXPECT_FALSE(IsOpen(UIId::Awards));
}

TEST_F(CupRaceTest, EachPlaceHasItsGiftAndTheTableEndsAtTen) {
    using game::SpriteName;
    // Place 0 shares the red gift with place 1, while 9 stands for a place behind the top three.
    const std::pair<int, SpriteName> gifts[] = {{0, SpriteName::UI_ICON_COMMON_GIFT_RED},
                                                {1, SpriteName::UI_ICON_COMMON_GIFT_RED},
                                                {2, SpriteName::UI_ICON_COMMON_GIFT_PURPLE},
                                                {3, SpriteName::UI_ICON_COMMON_GIFT_BLUE},
                                                {9, SpriteName::UI_ICON_COMMON_GIFT_GREEN}};
    for (const auto& [place, sprite] : gifts) EXPECT_EQ(Cup().GetRankGiftSprite(place), sprite) << place;
    // Outside places 1 to 10 the result is a null pointer and not an empty list, so a caller has
    // to test it before use.
    EXPECT_EQ(Cup().GetRankAwards(0), nullptr);
    EXPECT_EQ(Cup().GetRankAwards(11), nullptr);
    ASSERT_NE(Cup().GetRankAwards(10), nullptr);
    // The vectors are compared element by element, so the order of the awards counts as well as
    // their amounts.
    EXPECT_EQ(*Cup().GetRankAwards(10), (std::vector<game::PropConfig>{{PropType::PreProp1, 1}, {PropType::PreProp2, 1}, {PropType::Prop1, 1}}));
}

}  // namespace
}  // namespace cuptest
