#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TimeSpan.h"

namespace platform {

// A calendar date and time of day on the device's wall clock, in 100-nanosecond ticks since
// 0001-01-01 00:00 (proleptic Gregorian calendar), from 0001-01-01 to 9999-12-31 23:59:59.9999999.
//
// The value carries no zone. Arithmetic and differences are wall-clock arithmetic: on a day on
// which the clocks change, midnight to midnight is still one day. Anything outside the range
// throws std::out_of_range.
//
// The device's time zone is the process's (TZ and the C library's zone rules) and is used only by
// Now(), ToFileTime() and FromFileTime(). A change of TZ at run time takes effect after tzset().
//
// Wall-clock times that a daylight-saving change skips or repeats map to file times as follows:
// - a skipped time (the hour the clocks spring forward over) is read with the offset in effect
//   before the change, so it lands after the change: in New York 02:30 on the spring-forward day
//   becomes 07:30 UTC, which reads back as 03:30;
// - a repeated time (the hour the clocks fall back over) is taken as its later occurrence, the one
//   in standard time: in New York 01:30 on the fall-back day becomes 06:30 UTC. A file time in the
//   first occurrence (05:30 UTC) therefore reads as 01:30 and goes back as 06:30.
//
// Parse() reads the texts servers send. Every form is read as a wall-clock time on the device's
// clock, exactly as written: a trailing "Z" or UTC offset is accepted and ignored, not applied.
// The game's server-side rules (a daily reset at 03:00, season and settlement windows, period
// labels) are written in the server's wall clock; converting them to the device's zone would move
// them with the device. Accepted forms, with blanks around the text ignored:
//   2026-12-27                      a date alone is 00:00:00
//   2026-12-27 15:04[:05]           also with "T" between date and time
//   12/27/2026 15:04[:05]           month/day/year, one or two digits for month, day and hour
//   12/27/2026 3:04:05 PM           a 12-hour clock with AM or PM (either case)
// Seconds may carry a fraction of one or more digits (ticks beyond the seventh digit are dropped),
// and any form with a time may end in "Z", "+09:00", "-0500" or "+09". Out-of-range parts
// (month 13, 30 February, 24:00) make the text unparsable, as does an empty one. Quotes are not
// removed here; the caller strips them.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;  // 0001-01-01 00:00:00
    // Throws std::out_of_range for a part outside its range (month 13, 30 February, hour 24, ...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static DateTime FromTicks(int64_t ticks);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    int DayOfYear() const;  // 1..366

    DateTime Date() const;          // 00:00 of the same day
    DateTime NextMidnight() const;  // 00:00 of the next day

    // Fractional amounts are rounded to the nearest whole millisecond (half away from zero).
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddTicks(int64_t value) const;
    // Keeps the time of day; a day past the end of the target month becomes its last day.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend bool operator==(DateTime, DateTime) = default;
    friend auto operator<=>(DateTime, DateTime) = default;

    // The device's wall clock now, or what the test provider returns.
    static DateTime Now();
    // Replaces the clock behind Now(); an empty function restores the real one.
    static void SetNowProviderForTests(std::function<DateTime()> provider);

    // 100-ns ticks since 1601-01-01 00:00 UTC of this wall-clock time in the device's zone, or
    // nothing when that instant is before 1601 UTC.
    std::optional<int64_t> ToFileTime() const;
    // The device's wall clock at a file time. 0 (used for "never") works and gives 1601-01-01
    // 00:00 UTC in the device's zone (1600-12-31 west of UTC). Negative file times, and ones past
    // the year 9999 locally, throw std::out_of_range.
    static DateTime FromFileTime(int64_t fileTime);

    static std::optional<DateTime> Parse(std::string_view text);

    // A custom date format: yyyy (4-digit year), yy (2-digit year), y (year of the century
    // without padding), MM/M month, dd/d day, HH/H hour 0-23, hh/h hour 1-12, mm/m minute, ss/s
    // second, f to fffffff fractions of a second, tt (AM/PM). Two letters pad with a zero, one
    // letter does not, also when the format is a single letter. Other characters are copied;
    // text in '...' or "..." and a character after \ are copied as they are. A date letter used
    // in any other way (MMM, ddd, z, ...) throws std::invalid_argument.
    std::string ToString(std::string_view customFormat) const;
    std::string ToString() const;  // yyyy-MM-dd HH:mm:ss

private:
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}

    int64_t ticks_ = 0;
};

}  // namespace platform
