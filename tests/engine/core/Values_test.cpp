/*
 * Checks the engine's basic value types: typed reads from an argument list, calendar dates and
 * time spans, and rotations, matrices and rounding. Most checks are plain computations compared
 * with values worked out beforehand. Two tests lean on shared state instead. The object test needs
 * a running TestApp and looks again after a Step, and the local-time test installs a ManualClock
 * through ScopedClock, so Now, Today and the zone conversions follow that clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

enum class Colour { Red = 1, Blue = 2 };
// Round is 1 while the stored Colour is 2, so a read that ignored the enumeration's type and
// converted the number would give 2 and be caught.
enum class Shape { Round = 1 };

TEST(ArgsTest, ReadersTakeDefaultsForMissingAndMistypedPositions) {
    Args a{7, "seven", 1.5f, 2.5, true, Colour::Blue, int64_t{1} << 40, nullptr};
    EXPECT_EQ(a.GetInt(0), 7);
    EXPECT_EQ(a.GetString(1), "seven");
    EXPECT_EQ(a.GetFloat(2), 1.5f);
    EXPECT_EQ(a.GetDouble(3), 2.5);
    EXPECT_TRUE(a.GetBool(4));
    EXPECT_EQ(a.GetEnum<Colour>(5), Colour::Blue);
    EXPECT_EQ(a.GetInt(5), 2) << "an enumeration reads as its number";
    EXPECT_EQ(a.GetEnum<Colour>(0, Colour::Red), static_cast<Colour>(7)) << "an int reads as an enumeration";
    EXPECT_EQ(a.GetInt64(6), int64_t{1} << 40);
    // Position 0 holds an int, yet it widens to 64 bits. The double at position 3, by contrast, is
    // refused as a float.
    EXPECT_EQ(a.GetInt64(0), 7);

    // Mistyped, null and missing positions give the default.
    EXPECT_EQ(a.GetInt(1, -1), -1);
    EXPECT_EQ(a.GetFloat(3, -1), -1) << "a double is not a float";
    EXPECT_EQ(a.GetString(0, "d"), "d");
    EXPECT_EQ(a.GetEnum<Shape>(5, Shape::Round), Shape::Round) << "another enumeration is mistyped";
    EXPECT_EQ(a.GetInt(7, -1), -1);
    EXPECT_FALSE(a.Has(7));
    EXPECT_EQ(a.GetInt(99, -1), -1);
    EXPECT_EQ(a.GetInt(-1, -1), -1);
}

TEST(ArgsTest, ObjectPositionsReadNullOnceDestroyed) {
    testkit::TestApp app;
    GameObject* go = GameObject::Create("x");
    Args a{go};
    EXPECT_EQ(a.GetObject<GameObject>(0), go);
    EXPECT_EQ(a.GetObject<Transform>(0), nullptr);
    Object::Destroy(go);
    // The next lookup comes after a whole step, so the test does not depend on whether destruction
    // is immediate or waits for the frame.
    app.Step();
    EXPECT_EQ(a.GetObject<GameObject>(0), nullptr);
}

TEST(DateTimeTest, CalendarFieldsAndTicks) {
    // Ticks count from the first day of year 1, ten million to the second, and doy starts at 1: 29
    // February 2000 is 31 + 29 = 60.
    struct Case { int y, mo, d, h, mi, s; int64_t ticks; DayOfWeek dow; int doy; };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, 630'874'655'990'000'000LL, DayOfWeek::Tuesday, 60},
        {2026, 12, 30, 6, 25, 0, 639'342'087'000'000'000LL, DayOfWeek::Wednesday, 364},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.GetDayOfWeek(), c.dow);
        EXPECT_EQ(t.DayOfYear(), c.doy);
    }
    // The day is cut to the length of the target month: 31 January plus one month lands on 29
    // February, as 2024 is a leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2026, 3, 5, 7, 8, 9).ToString("yyyy/MM/dd H:mm:ss 'at' fff"), "2026/03/05 7:08:09 at 000");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParse("2026-02-28 13:45:00", parsed));
    EXPECT_EQ(parsed, DateTime(2026, 2, 28, 13, 45, 0));
    for (const char* bad : {"2026-02-30", "2026-13-01", "yesterday", "2026-01-01 25:00:00", "2026-01-01x"})
        EXPECT_FALSE(DateTime::TryParse(bad, parsed)) << bad;
}

TEST(DateTimeTest, LocalAndUtcFollowTheInstalledClock) {
    // 23:30 UTC plus the eight-hour offset is 07:30 on the next day, so Today would give 1 June if
    // it used the UTC date.
    auto clock = std::make_shared<ManualClock>(DateTime(2026, 6, 1, 23, 30, 0, DateTimeKind::Utc), TimeSpan(8, 0, 0));
    ScopedClock guard(clock);
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2026, 6, 2, 7, 30, 0));
    // Both this UTC value and the Local one above equal a DateTime built without a kind, so
    // equality compares the time and not the kind.
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2026, 6, 1, 23, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 6, 2));
    clock->Advance(TimeSpan::FromMinutes(45));
    // 23:30 plus 45 minutes is 00:15 UTC on 2 June, which is 08:15 local.
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime().Hour(), 8);
    EXPECT_EQ(DateTime::UtcNow().ToUnixSeconds(), DateTime(2026, 6, 2, 0, 15, 0).Ticks() / TimeSpan::TicksPerSecond -
                                                      DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond);
    TimeSpan span = DateTime(2026, 1, 2, 3, 4, 5) - DateTime(2026, 1, 1);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
}

TEST(MathTest, RotationsAndRounding) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 r = Quaternion::Euler(c.euler) * c.in;
        EXPECT_NEAR(r.x, c.out.x, 1e-5);
        EXPECT_NEAR(r.y, c.out.y, 1e-5);
        EXPECT_NEAR(r.z, c.out.z, 1e-5);
        Vector3 back = Quaternion::Euler(c.euler).EulerAngles();
        // Several sets of Euler angles can describe one rotation, so the rotations are compared
        // and not the angles themselves.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c.euler)), 0, 1e-2);
    }
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    Vector3 p = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, 6, 7}));
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 6, 1e-4);
    EXPECT_NEAR(p.z, 7, 1e-4);
    // Halves go to the even neighbour: 42.5 gives 42 but 43.5 gives 44.
    for (auto [v, r] : {std::pair{42.5, 42}, {43.5, 44}, {-0.5, 0}, {1.49, 1}}) EXPECT_EQ(Mathf::RoundToInt(v), r) << v;
}

}  // namespace
