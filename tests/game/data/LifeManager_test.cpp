/*
 * Checks how lives regenerate and how timed privileges run down, both in play and over time spent
 * with the app closed. The tests seed the store, backdate the last-update stamp if time is to have
 * passed, then start the manager and step the clock past one second. That tick takes the elapsed
 * time from the stamp, applies it to the life countdown and the timed keys, and moves the stamp to
 * the present. RegenerateLives is also called directly, where exact seconds matter.
 */
#include "game/data/LifeManager.h"

#include <gtest/gtest.h>

#include "game/data/PlayerData.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

class LifeManagerTest : public PlayerStateTest {
protected:
    LifeManagerTest() : PlayerStateTest(0.25f) {}

    // The app was last ticked `seconds` ago; the next tick happens after the first second of play.
    void ClosedFor(double seconds) {
        // Call this before StartAndTick, because the tick replaces the stamp with the current
        // time.
        LocalStore::SetDateTime(PrefKey::LifeMgrLastUpdate, DateTime::Now().AddSeconds(-seconds));
    }
    void StartAndTick() {
        LifeManager::GetInstance().StartUpdate();
        StepPastOneSecond();
    }
};

// With 1000 seconds left, the fourth life is due after 1000 and the fifth after 2800, well within
// 7200. The time beyond the cap of 5 is lost.
TEST_F(LifeManagerTest, LivesThatCameDueWhileClosedArriveInOneGrant) {
    LocalStore::SetInt(PrefKey::Life, 3);
    LocalStore::SetFloat(PrefKey::LifeRecoverTime, 1000);
    ClosedFor(7200);
    StartAndTick();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Life), 5);
    ASSERT_EQ(calls.EventCount("resource_change"), 1);
    // Properties are addressed by position, so reordering them in the event breaks these checks.
    EXPECT_EQ(Texts(calls.events[0].properties)[2], "change_num=2");
    EXPECT_EQ(Texts(calls.events[0].properties)[5], "change_reason=LifeRecover");
    ASSERT_EQ(calls.addPropEvents.size(), 1u);
    // The argument is 5, matching the lives now held, not the 2 granted.
    EXPECT_EQ(calls.addPropEvents[0].GetInt(1), 5);
    EXPECT_EQ(LifeManager::GetLifeRecoverTime(), 1800.0f);

    StepPastOneSecond();
    EXPECT_EQ(LifeManager::GetLifeRecoverTime(), -1.0f) << "full: the countdown stops at the next tick";
    EXPECT_EQ(calls.EventCount("resource_change"), 1);
}

TEST_F(LifeManagerTest, RegenerationCases) {
    struct Case {
        const char* name;
        int lives;
        float countdown;
        float elapsed;
        bool privilege;
        int livesAfter;
        float countdownAfter;
    };
    // A countdown of -1 means none is running. A full one is 1800, so after 2 seconds 1798 remain.
    // In the partial case 300 of the 1000 seconds buy a life and the other 700 leave 1800 - 700 =
    // 1100. With the privilege, 3600 seconds buy two lives beyond the usual 5.
    const Case cases[] = {
        {"a missing life starts a countdown", 4, -1, 2, false, 4, 1798},
        {"above the cap nothing regenerates", 9, 500, 4000, false, 9, -1},
        {"exactly one life", 2, 300, 300, false, 3, 1800},
        {"partial progress", 2, 300, 1000, false, 3, 1100},
        {"the privilege raises the cap", 5, -1, 3600, true, 7, 1800},
    };
    for (const Case& c : cases) {
        // The flag is captured by value, so the installed check does not depend on the loop's row.
        GameUtil::SetLifePrivilegeCheck([p = c.privilege] { return p; });
        LocalStore::SetInt(PrefKey::Life, c.lives);
        LocalStore::SetFloat(PrefKey::LifeRecoverTime, c.countdown);
        LifeManager::RegenerateLives(c.elapsed);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::Life), c.livesAfter) << c.name;
        EXPECT_EQ(LifeManager::GetLifeRecoverTime(), c.countdownAfter) << c.name;
    }
}

TEST_F(LifeManagerTest, TimedKindsCountDownWithTheWallClock) {
    // Lives are full, which keeps regeneration out of this test.
    LocalStore::SetInt(PrefKey::Life, 5);
    LocalStore::SetFloat(PrefKey::InfinityProp2, 3600);
    LocalStore::SetFloat(PrefKey::InfinityLife, 9000);
    ClosedFor(5000);
    // Still active although 5000 seconds have passed: reading does not subtract time, only the
    // tick does.
    EXPECT_TRUE(LifeManager::IsInfinityActive(PropType::Prop2));
    StartAndTick();
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::InfinityProp2), 0.0f);
    EXPECT_FALSE(LifeManager::IsInfinityActive(PropType::Prop2));
    EXPECT_FALSE(LifeManager::IsInfinityActive(PropType::InfinityProp2));
    // 9000 - 5000 leaves 4000; the tolerance covers the second or so that the tick itself adds.
    EXPECT_NEAR(LifeManager::GetInfinityTime(PropType::Life), 4000.0f, 2.0f);
    EXPECT_TRUE(LifeManager::IsInfinityActive(PropType::InfinityLife));
    EXPECT_FALSE(LifeManager::IsInfinityActive(PropType::Coin));
    EXPECT_EQ(LifeManager::GetInfinityTime(PropType::Coin), 0.0f);

    LocalStore::SetFloat(PrefKey::InfinityPreProp1, -20);
    EXPECT_EQ(LifeManager::GetInfinityTime(PropType::PreProp1), 0.0f) << "never below 0";
}

TEST_F(LifeManagerTest, NoElapsedTimeOnTheFirstTickOrAfterTheClockWentBack) {
    LocalStore::SetInt(PrefKey::Life, 2);
    LocalStore::SetFloat(PrefKey::LifeRecoverTime, 1000);
    LocalStore::SetFloat(PrefKey::InfinityLife, 100);
    // There is no stamp yet, so this tick can only set one. The 100 and 1000 seconds stay whole.
    StartAndTick();
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LifeMgrLastUpdate), DateTime::Now());
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::InfinityLife), 100.0f);
    EXPECT_EQ(LifeManager::GetLifeRecoverTime(), 1000.0f);

    // The stamp now lies three hours ahead. Taken as it is, the negative difference would lengthen
    // the timed life by 10800 seconds.
    app.Clock().Advance(TimeSpan::FromHours(-3));
    StepPastOneSecond();
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::InfinityLife), 100.0f);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Life), 2);
    // If the stamp stayed in the future, no time would count until the clock had caught up with
    // it.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LifeMgrLastUpdate), DateTime::Now()) << "follows the new clock";
}

TEST_F(LifeManagerTest, TimedKeysOfBaseAndTimedKinds) {
    struct Case {
        PropType type;
        PrefKey key;
        bool timed;
    };
    // A base kind and its timed kind share one key, but only the timed kind counts as timed. Kinds
    // without a timed form answer None.
    for (const Case& c : {Case{PropType::Life, PrefKey::InfinityLife, false},
                          Case{PropType::InfinityLife, PrefKey::InfinityLife, true},
                          Case{PropType::PreProp2, PrefKey::InfinityPreProp2, false},
                          Case{PropType::InfinityProp4, PrefKey::InfinityProp4, true},
                          Case{PropType::Coin, PrefKey::None, false}, Case{PropType::BuildTicket, PrefKey::None, false}}) {
        EXPECT_EQ(LifeManager::GetTimedKey(c.type), c.key) << EnumName(c.type);
        EXPECT_EQ(LifeManager::IsTimedType(c.type), c.timed) << EnumName(c.type);
    }
}

}  // namespace
}  // namespace game::testing
