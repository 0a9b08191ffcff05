// DateTime and TimeSpan with 100-nanosecond ticks, counted from 0001-01-01 00:00:00 on the
// proleptic Gregorian calendar. A DateTime carries a kind (local, UTC, unspecified); converting
// between local and UTC uses the installed clock's time zone, so tests control both.
// Stored dates are their tick counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One signed tick count holds the whole span. Arithmetic works on it without range checks, and
// comparison orders by it, so negative spans sort before Zero().
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Parts may exceed their usual range: (0, 90, 0) makes 54,000,000,000 ticks, the same as one
    // hour and thirty minutes. The int64_t constants make each product 64-bit although the
    // arguments are int.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    // These factories multiply in double and cut the result toward zero, so less than one tick is
    // lost: FromMilliseconds(0.00005) is half a tick and gives 0. The product must fit in int64_t,
    // because the cast is undefined beyond that.
    static TimeSpan FromDays(double d) { return TimeSpan(static_cast<int64_t>(d * TicksPerDay)); }
    static TimeSpan FromHours(double h) { return TimeSpan(static_cast<int64_t>(h * TicksPerHour)); }
    static TimeSpan FromMinutes(double m) { return TimeSpan(static_cast<int64_t>(m * TicksPerMinute)); }
    static TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * TicksPerSecond)); }
    static TimeSpan FromMilliseconds(double ms) { return TimeSpan(static_cast<int64_t>(ms * TicksPerMillisecond)); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components (truncated toward zero, sign kept like the total).
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder takes the sign of the total, so the parts of a negative span are negative too:
    // minus 90 minutes gives Hours() -1 and Minutes() -30.
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // The cast comes before the division so that the fraction survives: 36 hours gives 1.5 here,
    // where Days() gives 1.
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
// Sunday must stay 0 and the order fixed, because GetDayOfWeek() casts a remainder of 0 to 6
// straight to this type.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    // Midnight on 1970-01-01, which is 719,162 whole days of 864,000,000,000 ticks after tick 0.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
    // The last tick of 9999-12-31; one more would begin the year 10000.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

    constexpr DateTime() = default;
    // Ticks are stored as given, without the clamping that Add() applies, so the caller must pass
    // a value from 0 to MaxTicks.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The installed clock's current time.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    // Negative seconds give moments before 1970, and 86,400 gives 1970-01-02 00:00:00 UTC. The sum
    // is not clamped.
    static DateTime FromUnixSeconds(int64_t seconds) { return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc); }
    static DateTime FromUnixMilliseconds(int64_t ms) { return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc); }
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Parses "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy/MM/dd HH:mm:ss" (and with 'T'); false otherwise.
    static bool TryParse(std::string_view text, DateTime& out, DateTimeKind kind = DateTimeKind::Unspecified);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    // Tick 0 falls on a Monday, hence the added 1. For the Unix epoch, 719,162 + 1 leaves 4 when
    // divided by 7, which is Thursday.
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // The sum is formed before Clamp() sees it, so it must itself fit in int64_t. The Add methods
    // that take a double come through here and also stop at the ends of the calendar.
    DateTime Add(TimeSpan span) const { return Clamp(ticks_ + span.Ticks()); }
    DateTime AddTicks(int64_t t) const { return Clamp(ticks_ + t); }
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The value is converted with ToUniversalTime() first because the epoch is a UTC moment.
    // Division cuts toward zero, so half a second before 1970 gives 0, not -1.
    int64_t ToUnixSeconds() const { return (ToUniversalTime().ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond; }
    int64_t ToUnixMilliseconds() const { return (ToUniversalTime().ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond; }

    // Custom formats with yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, fff; other characters are copied,
    // text in single quotes is literal. The default is "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

    // Subtracts raw ticks without looking at either kind, so a local value minus a UTC one also
    // contains the zone offset.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    // Comparison ignores the kind, as the game's stored dates do.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    // Pins a tick count to the calendar and keeps the kind: MinValue() minus one day would be
    // -864,000,000,000 ticks and becomes 0.
    DateTime Clamp(int64_t t) const {
        return DateTime(t < 0 ? 0 : (t > MaxTicks ? MaxTicks : t), kind_);
    }
    void Civil(int& y, int& m, int& d) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
