/*
 * Turns calendar fields into a single tick count and back, and reads the time through one
 * process-wide clock. A date is a count of 100 ns ticks from 0001-01-01 plus a kind; the
 * constructors go through DaysFromCivil, and the year, month and day getters undo it with
 * CivilFromDays. Current time and zone conversions both ask the installed Clock, so replacing it
 * changes them together.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/core/Clock.h"

namespace engine {

namespace {
// Days since 0001-01-01 for a proleptic Gregorian date (after H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are taken to start in March, so January and February belong to the year before and the
    // leap day falls last, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February 11; (153 * month + 2) / 5 gives the days before it, 31
    // for April and 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    // Moves day 0 to 0001-01-01: for that date doy and doe are both 306, and 306 - 719468 + 719162
    // = 0.
    return daysSince1970 + 719162;
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; the last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // The fields are summed without range checks, so hour 24 lands on the next day at 00:00.
    // TryParse checks its ranges before it gets here.
    ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TicksPerDay +
             hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() { return Clock::Current().Now(); }
DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void DateTime::Civil(int& y, int& m, int& d) const { CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d); }
int DateTime::Year() const { int y, m, d; Civil(y, m, d); return y; }
int DateTime::Month() const { int y, m, d; Civil(y, m, d); return m; }
int DateTime::Day() const { int y, m, d; Civil(y, m, d); return d; }

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Counting in months lets one division carry the year: January 2024 minus 1 is 24287, giving
    // 2023 and month 12. The total must not be negative, since / and % round towards zero.
    int total = y * 12 + (m - 1) + months;
    int ny = total / 12, nm = total % 12 + 1;
    // The day is cut to the length of the new month, so 31 January 2024 plus one month is 29
    // February; the time of day is kept.
    int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const Clock& c = Clock::Current();
    // The offset is a function of the UTC instant; one refinement step settles it outside DST gaps.
    TimeSpan off = c.UtcOffsetAt(DateTime(ticks_, DateTimeKind::Utc));
    // The first offset was looked up as if the local time were UTC. Say a zone goes from -5 to -4
    // hours at 07:00 UTC: local 03:30 first yields -5, hence 08:30 UTC, where the offset is -4,
    // and the result is 07:30 UTC.
    off = c.UtcOffsetAt(DateTime(ticks_ - off.Ticks(), DateTimeKind::Utc));
    return DateTime(ticks_ - off.Ticks(), DateTimeKind::Utc).Clamp(ticks_ - off.Ticks());
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    TimeSpan off = Clock::Current().UtcOffsetAt(DateTime(ticks_, DateTimeKind::Utc));
    DateTime r(ticks_, DateTimeKind::Local);
    return r.AddTicks(off.Ticks());
}

std::string DateTime::ToString(std::string_view f) const {
    int y, mo, d;
    Civil(y, mo, d);
    std::string out;
    char buf[16];
    auto count = [&](std::size_t i, char c) {
        std::size_t n = 0;
        while (i + n < f.size() && f[i + n] == c) ++n;
        return n;
    };
    for (std::size_t i = 0; i < f.size();) {
        char c = f[i];
        if (c == '\'') {
            std::size_t end = f.find('\'', i + 1);
            if (end == std::string_view::npos) end = f.size();
            out.append(f.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t n = count(i, c);
        int value = -1, width = static_cast<int>(n > 2 ? 2 : n);
        switch (c) {
            // One or two letters print the year modulo 100; more print all of it, padded to the
            // run length, so 987 under yyyy is 0987.
            case 'y': value = n <= 2 ? y % 100 : y; width = n <= 2 ? static_cast<int>(n) : static_cast<int>(n); break;
            case 'M': value = mo; break;
            case 'd': value = d; break;
            case 'H': value = Hour(); break;
            case 'm': value = Minute(); break;
            case 's': value = Second(); break;
            case 'f': {
                int ms = Millisecond();
                std::snprintf(buf, sizeof buf, "%03d", ms);
                // Fractions are cut, not rounded: 47 ms is 047, so ff prints 04.
                out.append(buf, n < 3 ? n : 3);
                i += n;
                continue;
            }
            default: break;
        }
        if (value < 0) {
            out.append(n, c);
        } else {
            std::snprintf(buf, sizeof buf, "%0*d", width, value);
            out += buf;
        }
        i += n;
    }
    return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& out, DateTimeKind kind) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string t(text);
    for (char& c : t)
        if (c == '/' ) c = '-';
        else if (c == 'T') c = ' ';
    int consumed = 0;
    int n = std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &consumed);
    // A date alone stops the first scan before its %n, so it is scanned again to learn where it
    // ended.
    if (n == 3) {
        consumed = 0;
        std::sscanf(t.c_str(), "%d-%d-%d%n", &y, &mo, &d, &consumed);
        h = mi = s = 0;
    } else if (n != 6) {
        return false;
    }
    // The whole text must be used up, which rejects a trailing zone or a fraction such as
    // 12:30:45.5. On failure out keeps its old value.
    if (consumed != static_cast<int>(t.size())) return false;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return false;
    out = DateTime(y, mo, d, h, mi, s, kind);
    return true;
}

DateTime Clock::Now() const {
    DateTime utc = UtcNow();
    return DateTime(utc.Ticks() + UtcOffsetAt(utc).Ticks(), DateTimeKind::Local);
}

Clock& Clock::Current() { return *Installed(); }

std::shared_ptr<Clock> Clock::Install(std::shared_ptr<Clock> clock) {
    auto previous = Installed();
    // Null brings back the system clock, so the installed pointer is never null and Current can
    // dereference it. A reference from Current stays valid only while something still owns that
    // clock.
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    return previous;
}

DateTime SystemClock::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

TimeSpan SystemClock::UtcOffsetAt(DateTime utc) const {
    std::time_t t = static_cast<std::time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is seconds east of UTC with daylight saving included, so the result can differ
    // between two instants.
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

}  // namespace engine
