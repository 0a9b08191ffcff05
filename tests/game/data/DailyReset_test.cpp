/*
 * Drives DailyResetManager with a controlled clock and checks which resets run when local midnight
 * or 08:00 UTC passes between two checks. A test usually stores the last check times, dirties the
 * values, moves the clock and steps the app through one check. It then counts the local resets
 * that took effect and looks at the lava flags, which follow the UTC time. Dirty also clears the
 * recorded calls, so counts start from the latest Dirty.
 */
#include "game/data/DailyResetManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// The stored values that the resets at local midnight put back.
struct DailyValue {
    PrefKey key;
    // Differs from reset in each row, so a value that no reset touched is not counted as reset.
    int dirty;
    int reset;
};
const std::vector<DailyValue> LocalDailyValues = {
    {PrefKey::HasSigned, 1, 0},          {PrefKey::DailyVideoTimes, 4, 0},    {PrefKey::DailyInterstitialTimes, 2, 0},
    {PrefKey::DailyAccVictoryBeyond24, 3, 0}, {PrefKey::VideoCoinStage, 2, 0}, {PrefKey::DailyUseCoin, 700, 0},
    {PrefKey::DailyUseItem, 5, 0},       {PrefKey::SkyRaceCycleDay, 1, 0},    {PrefKey::SpaceMissionCycleDay, 1, 0},
    {PrefKey::ShopFreeCoinCount, 2, 0},  {PrefKey::SignHasPopped, 1, 0},
};

class DailyResetTest : public PlayerStateTest {
protected:
    DailyResetTest() : PlayerStateTest(0.5f) {}

    DailyResetManager& Mgr() { return DailyResetManager::GetInstance(); }

    void Dirty() {
        for (const DailyValue& v : LocalDailyValues) LocalStore::SetInt(v.key, v.dirty);
        LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, true);
        LocalStore::SetStringList({"1_1d_item1_act"}, PrefKey::AdjustEventDaily);
        LocalStore::SetBool(PrefKey::LavaActivityHasOpened, true);
        LocalStore::SetBool(PrefKey::LavaHasPopped, true);
        // Comes last so that LocalResetsRun counts just the service calls made after this point.
        calls = ServiceCalls{};
    }
    // The lava reset at 08:00 UTC ran: the entry may open and pop again.
    static bool LavaReset() {
        return !LocalStore::GetBool(PrefKey::LavaActivityHasOpened) && !LocalStore::GetBool(PrefKey::LavaHasPopped);
    }
    // How many of the local resets left their values reset (all or none is what the tests expect).
    int LocalResetsRun() {
        int n = 0;
        for (const DailyValue& v : LocalDailyValues) n += LocalStore::GetInt(v.key) == v.reset;
        n += !LocalStore::HasKey(PrefKey::MissionPersuitHasPoped);
        n += LocalStore::GetString(PrefKey::AdjustEventDaily).empty();
        // These are call counts, not flags: a reset that ran twice pushes the sum above AllLocal.
        n += calls.playTimeResets + calls.refreshSign + calls.refreshVideoCoin;
        return n;
    }
    // 11 rows of LocalDailyValues, the persuit flag, the event list and 3 service calls. A new
    // local reset that is added to the count has to raise this number too.
    static constexpr int AllLocal = 16;

    // The check times as a check at `local` left them, with the app's clock at that time.
    void LastCheckedAt(DateTime local) {
        // The clock and any UTC offset must be set first, because the two stored times are read
        // from it.
        app.Clock().SetLocalNow(local);
        LocalStore::SetDateTime(PrefKey::TimeResetCheckTime, DateTime::Now());
        LocalStore::SetDateTime(PrefKey::TimeResetCheckTimeUtc, DateTime::UtcNow());
    }
    // Sets the clock and lets exactly one check run.
    void CheckAt(DateTime local) {
        app.Clock().SetLocalNow(local);
        app.StepSeconds(1.5);
    }
};

TEST_F(DailyResetTest, TheFirstCheckAfterInstallationRunsEveryReset) {
    Dirty();
    LocalStore::SetInt(PrefKey::CurSign, 4);
    Mgr().StartUpdate();
    app.StepSeconds(1.5);
    EXPECT_EQ(LocalResetsRun(), AllLocal);
    EXPECT_TRUE(LavaReset());
    // No SignTime is stored, so the step restarts at 1 instead of moving from 4 to 5.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurSign), 1) << "never signed";
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TimeResetCheckTime), DateTime::Now());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TimeResetCheckTimeUtc), DateTime::UtcNow());

    // The check times now exist and no boundary has passed since, so the dirty values must
    // survive.
    Dirty();
    app.StepSeconds(1.5);
    EXPECT_EQ(LocalResetsRun(), 0);
    EXPECT_FALSE(LavaReset());
}

TEST_F(DailyResetTest, LocalMidnightRunsTheLocalResetsOnce) {
    app.Clock().SetUtcOffset(TimeSpan(-5, 0, 0));
    LastCheckedAt(DateTime(2026, 3, 9, 23, 59, 56));
    Mgr().StartUpdate();
    CheckAt(DateTime(2026, 3, 9, 23, 59, 58));
    Dirty();
    // This is 05:00:01 UTC, past local midnight but three hours short of the UTC reset.
    CheckAt(DateTime(2026, 3, 10, 0, 0, 1));
    EXPECT_EQ(LocalResetsRun(), AllLocal);
    EXPECT_FALSE(LavaReset()) << "08:00 UTC is 03:00 local";
    Dirty();
    CheckAt(DateTime(2026, 3, 10, 0, 0, 5));
    EXPECT_EQ(LocalResetsRun(), 0);
}

TEST_F(DailyResetTest, TheUniversalResetFollowsEightOClockUtc) {
    app.Clock().SetUtcOffset(TimeSpan(8, 0, 0));
    LastCheckedAt(DateTime(2026, 3, 10, 15, 59, 50));
    Mgr().StartUpdate();
    CheckAt(DateTime(2026, 3, 10, 15, 59, 58));
    Dirty();
    // At UTC+8 this is 08:00:01 UTC, while local midnight is still eight hours away, so the lava
    // flags alone are reset.
    CheckAt(DateTime(2026, 3, 10, 16, 0, 1));
    EXPECT_TRUE(LavaReset());
    EXPECT_EQ(LocalResetsRun(), 0);
    Dirty();
    CheckAt(DateTime(2026, 3, 10, 16, 0, 5));
    EXPECT_FALSE(LavaReset());

    // Closed from after 08:00 UTC until before it two days later: two 08:00s passed.
    Dirty();
    LastCheckedAt(DateTime(2026, 3, 11, 18, 0, 0));
    // In UTC the gap runs from 10:00 on the 11th to 07:00 on the 13th. The later check has the
    // earlier time of day, so comparing times of day without the dates would miss the reset.
    CheckAt(DateTime(2026, 3, 13, 15, 0, 0));
    EXPECT_TRUE(LavaReset());
}

TEST_F(DailyResetTest, SignInStepAtMidnight) {
    struct Case {
        int sign;
        int daysSinceSigned;
        int next;
    };
    Mgr().StartUpdate();
    // Signed the day before, the step goes up by one and wraps from 7 to 1; a skipped day restarts
    // it at 1. Calendar days count, not 24-hour spans: May 20 10:00 is only 14 hours before the
    // check, yet 3 becomes 4.
    for (const Case& c : {Case{3, 1, 4}, Case{7, 1, 1}, Case{6, 1, 7}, Case{3, 2, 1}}) {
        // Puts the stored check times back before midnight, so each case crosses it anew.
        LastCheckedAt(DateTime(2026, 5, 20, 23, 59, 59));
        LocalStore::SetInt(PrefKey::CurSign, c.sign);
        // The sign-in day counts back from the day the check lands on (May 21).
        LocalStore::SetDateTime(PrefKey::SignTime, DateTime(2026, 5, 21, 10, 0, 0).AddDays(-c.daysSinceSigned));
        LocalStore::SetBool(PrefKey::HasSigned, true);
        CheckAt(DateTime(2026, 5, 21, 0, 0, 2));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurSign), c.next) << c.sign << " signed " << c.daysSinceSigned << " days ago";
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasSigned));
    }
}

TEST_F(DailyResetTest, ClosedForDaysRunsEachResetOnce) {
    Mgr().StartUpdate();
    LastCheckedAt(DateTime(2026, 6, 1, 22, 0, 0));  // a Monday
    LocalStore::SetInt(PrefKey::CurSign, 3);
    LocalStore::SetDateTime(PrefKey::SignTime, DateTime(2026, 6, 1, 21, 0, 0));
    Dirty();
    // Three local midnights have passed, but each reset runs once. The last sign-in was three days
    // ago, so the step falls back to 1.
    CheckAt(DateTime(2026, 6, 4, 9, 0, 0));
    EXPECT_EQ(LocalResetsRun(), AllLocal);
    EXPECT_EQ(calls.refreshSign, 1);
    EXPECT_TRUE(LavaReset());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurSign), 1);
}

TEST_F(DailyResetTest, AFailingResetDoesNotStopTheOthersOrTheStoredCheckTimes) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    int before = 0;
    // Registered ahead of StartUpdate, so these entries come before the game's own and the
    // throwing one could block them.
    Mgr().Register([&] { ++before; }, false, 0, 0, 0);
    Mgr().Register([] { throw std::runtime_error("broken reset"); }, false, 0, 0, 0);
    Mgr().Register(nullptr, false, 0, 0, 0);
    Mgr().StartUpdate();
    Mgr().StartUpdate();
    // The null callback counts as an entry as well, and the second StartUpdate adds nothing to the
    // 11.
    EXPECT_EQ(Mgr().EntryCount(), 3 + 11) << "the game's resets are registered once";

    Dirty();
    app.StepSeconds(1.5);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(LocalResetsRun(), AllLocal) << "the resets after the failing one ran";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken reset"), 1);
    // The check time is stored although a reset threw; otherwise the next check would run them all
    // again.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::TimeResetCheckTime), DateTime::Now());

    Dirty();
    app.StepSeconds(1.5);
    EXPECT_EQ(before, 1) << "nothing reruns at the next check";
    EXPECT_EQ(LocalResetsRun(), 0);
}

}  // namespace
}  // namespace game::testing
