/*
 * Runs tables of cases through PlayerData, the prop count texts and the GameConst lookups, and
 * checks the stored numbers together with the service calls that a change sets off. The PlayerData
 * tests share one state: LocalStore holds balances and daily counters, and the fixture's `calls`
 * collects what the recording services received. A looped case therefore sets what it depends on
 * and clears `calls` before it grants or spends, or the previous row would leak into its result.
 * The text and constant tests at the end use plain TEST and need no fixture.
 */
#include "game/data/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameConst.h"
#include "game/data/LifeManager.h"
#include "game/data/PropCountStr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

class PlayerDataTest : public PlayerStateTest {
protected:
    // The base constructor has already opened LocalStore, so these writes reach this test's own
    // store. Level 12 comes back as "level_id=12" in the analytics event.
    PlayerDataTest() {
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        LocalStore::SetInt(PrefKey::Coin, 1000);
    }
    // Installed `days` whole days ago (plus an hour, so the day index is exact).
    void InstalledDaysAgo(int days) {
        // 0 gives one hour ago, 2 gives 49 hours ago.
        LocalStore::SetDateTime(PrefKey::AppInstallTime, DateTime::Now().AddDays(-days).AddHours(-1));
    }
};

TEST_F(PlayerDataTest, SpendingMoreThanHeldFailsAndReportsNothing) {
    // 1000 - 1200 would fall below zero. The refusal has to come before any side effect, so the
    // balance and the recorders checked here must all be untouched.
    EXPECT_FALSE(PlayerData::AddProp(PropType::Coin, -1200, RewardReason::Shop));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), 1000);
    EXPECT_TRUE(calls.events.empty());
    EXPECT_TRUE(calls.userProperties.empty());
    EXPECT_TRUE(calls.cloudFields.empty());
    EXPECT_TRUE(calls.daily.empty());
    EXPECT_TRUE(calls.addPropEvents.empty());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DailyUseCoin), 0);

    // None is refused even for a positive amount, which no balance check would stop.
    EXPECT_FALSE(PlayerData::AddProp(PropType::None, 5, RewardReason::Shop));
    EXPECT_TRUE(calls.events.empty());

    // Spending exactly the balance is allowed: 1000 - 1000 leaves 0.
    EXPECT_TRUE(PlayerData::AddProp(PropType::Coin, -1000, RewardReason::Shop));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), 0);
    // An ASSERT, because the next lines index element 0 and must not run on an empty list.
    ASSERT_EQ(calls.events.size(), 1u);
    EXPECT_EQ(calls.events[0].name, "resource_change");
    // The change is reported as a magnitude, 1000 and not -1000, with the direction in
    // change_type. Comparing whole vectors also fixes the order of the properties.
    EXPECT_EQ(Texts(calls.events[0].properties),
              (std::vector<std::string>{"resource_id=Coin", "change_type=cost", "change_num=1000", "change_before=1000",
                                        "change_after=0", "change_reason=Shop", "level_id=12"}));
    EXPECT_EQ(ToText(calls.UserProperty("current_gold")), "0");
    ASSERT_EQ(calls.cloudFields.size(), 1u);
    EXPECT_EQ(calls.cloudFields[0].Key, "Coin");
    EXPECT_EQ(calls.cloudFields[0].Value, 0);
    ASSERT_EQ(calls.addPropEvents.size(), 1u);
    EXPECT_EQ(calls.addPropEvents[0].GetEnum<PropType>(0), PropType::Coin);
    EXPECT_EQ(calls.addPropEvents[0].GetInt(1), 0);
}

TEST_F(PlayerDataTest, SilentAndNoEventGrantsSkipTheirParts) {
    struct Case {
        // The three sizes are the calls expected for one grant; `property` is the user property
        // that mirrors the count, or null for a kind that reports none.
        PropType type;
        bool silent, noEvent;
        size_t events, cloudFields, addPropEvents;
        const char* property;
    };
    // Silent drops the analytics event, the cloud field and the user property but still raises the
    // bus event, while noEvent drops only the bus event. BuildTicket and Life reach analytics and
    // the bus, but neither the cloud save nor a user property.
    for (const Case& c : {Case{PropType::Prop2, true, false, 0, 0, 1, "game_prop2"},
                          Case{PropType::PreProp1, false, true, 1, 1, 0, "front_prop1"},
                          Case{PropType::BuildTicket, false, false, 1, 0, 1, nullptr},
                          Case{PropType::Life, false, false, 1, 0, 1, nullptr}}) {
        // Assigned in place: the installed recorders hold references to this very member, so it
        // can be emptied but not swapped for another object.
        calls = ServiceCalls{};
        int before = PlayerData::GetPropCount(c.type);
        EXPECT_TRUE(PlayerData::AddProp(c.type, 2, RewardReason::Wheel, c.silent, c.noEvent));
        EXPECT_EQ(PlayerData::GetPropCount(c.type), before + 2) << EnumName(c.type);
        EXPECT_EQ(calls.events.size(), c.events) << EnumName(c.type);
        EXPECT_EQ(calls.cloudFields.size(), c.cloudFields) << EnumName(c.type);
        EXPECT_EQ(calls.addPropEvents.size(), c.addPropEvents) << EnumName(c.type);
        // The Prop2 row names a property yet expects no call, because its grant is silent.
        EXPECT_EQ(calls.userProperties.size(), c.property && !c.silent ? 1u : 0u) << EnumName(c.type);
        if (c.property && !c.silent) {
            EXPECT_EQ(ToText(calls.UserProperty(c.property)), std::to_string(before + 2));
        }
    }
}

TEST_F(PlayerDataTest, TimedGrantsAddSecondsAreAppliedAndNeverTakeLivesAway) {
    struct Case {
        int lives, cap;
        int livesAfter;
    };
    // 2 lives under a cap of 5 are filled to 5, 9 lives stay 9 although they exceed the cap, and 6
    // lives under the privileged cap of 8 become 8.
    for (const Case& c : {Case{2, 5, 5}, Case{9, 5, 9}, Case{6, 8, 8}}) {
        // The check returns true only for the row with cap 8. `cap` is copied into the lambda
        // because the stored check outlives the loop variable.
        GameUtil::SetLifePrivilegeCheck([cap = c.cap] { return cap == 8; });
        LocalStore::SetInt(PrefKey::Life, c.lives);
        LocalStore::SetFloat(PrefKey::InfinityLife, 100);
        calls = ServiceCalls{};
        EXPECT_TRUE(PlayerData::AddProp(PropType::InfinityLife, 3600, RewardReason::Shop));
        // The seconds add to the time left, 100 + 3600. Whole numbers this small are exact in a
        // float, so plain equality works.
        EXPECT_EQ(LocalStore::GetFloat(PrefKey::InfinityLife), 3700.0f);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::Life), c.livesAfter) << c.lives << " lives, cap " << c.cap;
        EXPECT_TRUE(calls.events.empty());
        EXPECT_TRUE(calls.addPropEvents.empty());
    }
    EXPECT_TRUE(PlayerData::AddPropConfig(PropConfig(PropType::InfinityProp3, 600), RewardReason::Wheel));
    // The timed kind InfinityProp3 is granted, but its remaining time is looked up by the base
    // kind Prop3.
    EXPECT_EQ(LifeManager::GetInfinityTime(PropType::Prop3), 600.0f);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Prop3), 0) << "the base kind is untouched";
}

TEST_F(PlayerDataTest, DailySpendingMilestonesFireWhenPassed) {
    InstalledDaysAgo(0);
    struct Case {
        PropType type;
        int before, spend;
        std::vector<std::string> daily;
    };
    // A milestone fires when the counter goes from below it to it or beyond. From 1, spending 3
    // reaches 4 and passes 2 and 3; from 4, spending 5 reaches 9 and passes 5, 7 and 9. From 9 to
    // 13 there is none left to pass.
    const Case cases[] = {
        {PropType::Prop1, 1, 3, {"1_1d_item2_act", "1_1d_item3_act"}},
        {PropType::PreProp2, 0, 1, {"1_1d_item1_act"}},
        {PropType::Prop4, 4, 5, {"1_1d_item5_act", "1_1d_item7_act", "1_1d_item9_act"}},
        {PropType::Prop2, 9, 4, {}},
        {PropType::Coin, 0, 250, {"1_1d_cost_coin100_act", "1_1d_cost_coin200_act"}},
        {PropType::Coin, 300, 700, {"1_1d_cost_coin500_act", "1_1d_cost_coin1000_act"}},
    };
    for (const Case& c : cases) {
        // Coins count in their own daily counter, while the other kinds in the table share
        // DailyUseItem. Writing it for each row stops one row's spending from shifting the next
        // row's start.
        PrefKey counter = c.type == PropType::Coin ? PrefKey::DailyUseCoin : PrefKey::DailyUseItem;
        LocalStore::SetInt(counter, c.before);
        // A stock of 1000 covers the largest spend here, 700, so no row is refused for lack of
        // props.
        LocalStore::SetInt(PlayerData::GetPropKey(c.type), 1000);
        calls = ServiceCalls{};
        ASSERT_TRUE(PlayerData::AddProp(c.type, -c.spend, RewardReason::UseProp));
        EXPECT_EQ(calls.daily, c.daily) << EnumName(c.type) << " from " << c.before;
        EXPECT_EQ(LocalStore::GetInt(counter), c.before + c.spend);
    }
    calls = ServiceCalls{};
    // From 0, a counted spend of 3 would pass the first three item milestones, so an empty list
    // can only come from the silent flag.
    LocalStore::SetInt(PrefKey::DailyUseItem, 0);
    PlayerData::AddProp(PropType::Prop1, -3, RewardReason::UseProp, true);
    EXPECT_TRUE(calls.daily.empty()) << "a silent spending is not counted";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DailyUseItem), 0);
}

TEST_F(PlayerDataTest, SevenDayRecordsAndThreeDayEvents) {
    LocalStore::SetInt(PrefKey::Prop1, 100);
    InstalledDaysAgo(2);
    // Days 0 and 1 are seeded with 3 and 2; the spend of 3 on day 2 then fills the third slot,
    // giving "3,2,3". The item1 and item2 events follow, but no item3 event, although two of the
    // three days reached 3.
    PlayerData::AddDailyRecord(DailyRecordKind::UseItem, 0, 3);
    PlayerData::AddDailyRecord(DailyRecordKind::UseItem, 1, 2);
    PlayerData::AddProp(PropType::Prop1, -3, RewardReason::UseProp);
    EXPECT_EQ(LocalStore::GetString(PrefKey::D7DailyUseItem), "3,2,3");
    EXPECT_EQ(calls.once, (std::vector<std::string>{"1_3d_item1_act", "1_3d_item2_act"}));

    InstalledDaysAgo(7);
    calls = ServiceCalls{};
    // The day 2 spending is still in this counter, and item1 fires only when the count leaves 0.
    LocalStore::SetInt(PrefKey::DailyUseItem, 0);
    PlayerData::AddProp(PropType::Prop1, -1, RewardReason::UseProp);
    EXPECT_EQ(calls.daily, (std::vector<std::string>{"1_1d_item1_act"})) << "the daily event still fires on day 7";
    EXPECT_EQ(LocalStore::GetString(PrefKey::D7DailyUseItem), "3,2,3") << "no record past day 6";
    EXPECT_TRUE(calls.once.empty());

    // Writing day 3 of an empty record pads the earlier days with zeros. The negative day and the
    // unknown kind 9 are ignored, and reads outside the record give 0.
    PlayerData::AddDailyRecord(DailyRecordKind::Victory, 3, 2);
    PlayerData::AddDailyRecord(DailyRecordKind::Victory, -1, 5);
    PlayerData::AddDailyRecord(static_cast<DailyRecordKind>(9), 0, 5);
    EXPECT_EQ(LocalStore::GetString(PrefKey::D7DailyVictory), "0,0,0,2");
    EXPECT_EQ(PlayerData::GetDailyRecord(DailyRecordKind::Victory, 3), 2);
    EXPECT_EQ(PlayerData::GetDailyRecord(DailyRecordKind::Victory, 4), 0);
    EXPECT_EQ(PlayerData::GetDailyRecord(DailyRecordKind::Victory, -1), 0);
}

TEST_F(PlayerDataTest, TheFanEventNeedsMoreThanFourProp3WithinSevenDays) {
    InstalledDaysAgo(1);
    LocalStore::SetInt(PrefKey::Prop3, 100);
    LocalStore::SetInt(PrefKey::Prop2, 100);
    struct Case {
        PropType type;
        int fanBefore, spend;
        bool fires;
    };
    // The event fires once the count crosses from 4 or less to 5 or more: 4+1 and 3+2 fire, 0+4
    // stops short, and 5+3 started past the mark. Prop2 spending does not count.
    for (const Case& c : {Case{PropType::Prop3, 4, 1, true}, Case{PropType::Prop3, 0, 4, false},
                          Case{PropType::Prop3, 3, 2, true}, Case{PropType::Prop3, 5, 3, false},
                          Case{PropType::Prop2, 4, 2, false}}) {
        LocalStore::SetInt(PrefKey::D7UseFan, c.fanBefore);
        calls = ServiceCalls{};
        PlayerData::AddProp(c.type, -c.spend, RewardReason::UseProp);
        bool fired = false;
        // Searches instead of comparing the whole list, since the same spend may also report other
        // one-time events.
        for (const std::string& key : calls.once) fired |= key == "1_7d_3item5_act";
        EXPECT_EQ(fired, c.fires) << EnumName(c.type) << " " << c.fanBefore << "+" << c.spend;
    }
}

TEST(PropCountStrTest, CountTextsOfCountedAndTimedKinds) {
    struct Case {
        PropType type;
        int count;
        const char* text;
    };
    // Timed counts are seconds, cut down to whole minutes: 59 gives "0m" and 3660 gives "1h1m".
    // Zero minutes are dropped after hours, so 7200 is "2h". InfinityLife shows its time without
    // the ∞ sign.
    for (const Case& c : {Case{PropType::InfinityProp1, 5400, "∞1h30m"}, Case{PropType::InfinityLife, 7200, "2h"},
                          Case{PropType::InfinityLife, 59, "0m"}, Case{PropType::Coin, 250, "250"},
                          Case{PropType::InfinityPreProp2, 1800, "∞30m"}, Case{PropType::InfinityLife, 3660, "1h1m"}})
        EXPECT_EQ(GetCountStr(PropConfig(c.type, c.count)), c.text);
}

TEST(PropCountStrTest, AmountsUnderIconsCountPiecesAndShowTimesAlone) {
    struct Case {
        PropType type;
        int count;
        const char* text;
    };
    // Only counted kinds gain the "x"; timed kinds read just as they do in GetCountStr.
    for (const Case& c : {Case{PropType::Prop1, 4, "x4"}, Case{PropType::Coin, 250, "x250"},
                          Case{PropType::InfinityLife, 7200, "2h"}, Case{PropType::InfinityPreProp1, 7200, "∞2h"},
                          Case{PropType::InfinityProp2, 5400, "∞1h30m"}})
        EXPECT_EQ(GetAmountStr(PropConfig(c.type, c.count)), c.text);
}

TEST(GameConstTest, PricesStagesAndCalendarAwardsByIndex) {
    struct Case {
        int index, price;
    };
    // A negative index costs nothing, and an index past the last price keeps the last one, so 3
    // and 40 both give 2900.
    for (const Case& c : {Case{-1, 0}, Case{0, 900}, Case{1, 1900}, Case{2, 2900}, Case{3, 2900}, Case{40, 2900}})
        EXPECT_EQ(GameConst::GetRevivePrice(c.index), c.price) << c.index;
    EXPECT_EQ(GameConst::GetVideoCoinStage(4), 1600);
    // Unlike the revive price, an index past the end gives 0 and not the last stage.
    EXPECT_EQ(GameConst::GetVideoCoinStage(5), 0);
    // Index 2 follows the length of the month, 31 for January and 29 for February of a leap year,
    // while index 1 gives 10 even in that February.
    EXPECT_EQ(GameConst::GetDailyChallengeAwardDays(2, 2026, 1), 31);
    EXPECT_EQ(GameConst::GetDailyChallengeAwardDays(2, 2024, 2), 29);
    EXPECT_EQ(GameConst::GetDailyChallengeAwardDays(1, 2024, 2), 10);
    int weights = 0;
    for (int w : GameConst::WheelWeights) weights += w;
    // Pins the total, so changing a single weight fails here and a draw over the weights has to
    // range over 1001.
    EXPECT_EQ(weights, 1001);
}

}  // namespace
}  // namespace game::testing
