// The wall clock. Every read of the date and time goes through the installed clock, so a test
// or a replay can set and advance time and choose the time zone exactly.
#pragma once

#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    // Offset of local time from UTC at the given UTC instant.
    virtual TimeSpan UtcOffsetAt(DateTime utc) const = 0;

    DateTime Now() const;

    // The installed clock (the system clock unless a test installed another).
    static Clock& Current();
    static std::shared_ptr<Clock> Install(std::shared_ptr<Clock> clock);
};

// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    DateTime UtcNow() const override;
    TimeSpan UtcOffsetAt(DateTime utc) const override;
};

// A clock that stands still until set or advanced, in a fixed time zone.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime utc = DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc), TimeSpan offset = {})
        : now_(utc.Ticks(), DateTimeKind::Utc), offset_(offset) {}
    DateTime UtcNow() const override { return now_; }
    TimeSpan UtcOffsetAt(DateTime) const override { return offset_; }
    void SetUtcNow(DateTime utc) { now_ = DateTime(utc.Ticks(), DateTimeKind::Utc); }
    // Sets the local time; the UTC time follows from the offset.
    void SetLocalNow(DateTime local) { now_ = DateTime(local.Ticks() - offset_.Ticks(), DateTimeKind::Utc); }
    void SetUtcOffset(TimeSpan offset) { offset_ = offset; }
    void Advance(TimeSpan span) { now_ = now_.Add(span); }

private:
    DateTime now_;
    TimeSpan offset_;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock) : previous_(Clock::Install(std::move(clock))) {}
    ~ScopedClock() { Clock::Install(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> previous_;
};

}  // namespace engine
