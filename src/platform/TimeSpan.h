#pragma once

#include <compare>
#include <cstdint>

namespace platform {

// A signed length of time in 100-nanosecond ticks.
//
// Components (Days, Hours, ...) truncate toward zero and keep the sign of the whole span: a span
// of -90 minutes has Hours() == -1 and Minutes() == -30. Hours() is 0..23 (or -23..0), the whole
// days are in Days(). The totals are the exact tick count divided by the unit, as a double.
//
// The From* factories round to the nearest whole millisecond, half away from zero, as the
// original platform does; FromTicks is exact. Anything that leaves the 64-bit tick range, or a
// NaN argument, throws std::out_of_range.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;

    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(); }

    constexpr int64_t Ticks() const { return ticks_; }
    int Days() const;
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;

    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    int64_t ticks_ = 0;
};

}  // namespace platform
