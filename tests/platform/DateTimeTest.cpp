/*
 * Checks the tick arithmetic, calendar rules, text forms and time-zone conversions of TimeSpan and
 * DateTime against literal expected values. Many tests loop over a local table of cases, with
 * SCOPED_TRACE putting the current case into any failure message. Time is counted in ticks of 100
 * ns, and a DateTime is a wall-clock reading that carries no zone; a zone matters just when
 * converting to or from a file time. Tests that depend on the device zone or on the replaceable
 * clock share a fixture, because both are process-wide state that must be put back after the test.
 * Within those tests the zone has to be chosen before a conversion is made.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace platform {
namespace {

// These aliases are 64-bit, so products in the tables are computed in 64 bits. One second is
// 10,000,000 ticks and a day 864,000,000,000, so even a single day would not fit in a 32-bit int.
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kTicksPerMinute = TimeSpan::TicksPerMinute;
constexpr int64_t kTicksPerHour = TimeSpan::TicksPerHour;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;

// Zones as POSIX rules, so the tests need no zone database.
constexpr const char* kUtc = "UTC0";
// POSIX zone strings give the hours to add to local time to reach UTC, so the sign is the reverse
// of the usual notation: "-9" is nine hours ahead of UTC, and "EST5" is five hours behind it.
constexpr const char* kSeoul = "KST-9";
// Daylight time runs from the second Sunday of March to the first Sunday of November. No switch
// time is given, so POSIX takes 02:00 local time for both: 8 March and 1 November in 2026.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
// An offset with a half hour catches code that handles offsets in whole hours.
constexpr const char* kIndia = "IST-5:30";
// In the south daylight time spans the new year: it begins on the first Sunday of October at 02:00
// and ends on the first Sunday of April at 03:00 daylight time. January is therefore at +11 and
// July at +10.
constexpr const char* kSydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";

// Builds the wall times used in the tables. The last argument is in ticks, not milliseconds as in
// the seventh constructor parameter: 123'456 means 0.0123456 s. It goes through AddTicks, so a
// value one tick short of the next second can be written as kTicksPerSecond - 1.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t extraTicks = 0) {
    return DateTime(y, mo, d, h, mi, s).AddTicks(extraTicks);
}

// ----- TimeSpan -----

TEST(TimeSpanTest, ComponentsTruncateTowardZeroKeepingTheSign) {
    struct Case {
        const char* name;
        int64_t ticks;
        int days, hours, minutes, seconds, milliseconds;
    };
    // Each unit gets a different count, so a component that reads the wrong unit shows up as a
    // wrong number.
    const int64_t dhmsm = kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute +
                          4 * kTicksPerSecond + 5 * TimeSpan::TicksPerMillisecond;
    // A negative span carries its sign in every nonzero component: -90 minutes is -1 hour and -30
    // minutes, not -2 hours and +30. What is smaller than a millisecond is dropped, not rounded,
    // so a day less one tick gives 999 ms, and one tick below zero gives 0 everywhere, where
    // flooring would give -1 day.
    const std::vector<Case> cases = {
        {"zero", 0, 0, 0, 0, 0, 0},
        {"one of each", dhmsm, 1, 2, 3, 4, 5},
        {"minus one of each", -dhmsm, -1, -2, -3, -4, -5},
        {"25 hours wraps the hour into days", 25 * kTicksPerHour, 1, 1, 0, 0, 0},
        {"23:59:59.9999999 is not a day", kTicksPerDay - 1, 0, 23, 59, 59, 999},
        {"-90 minutes", -90 * kTicksPerMinute, 0, -1, -30, 0, 0},
        {"one tick below zero", -1, 0, 0, 0, 0, 0},
        {"45 days", 45 * kTicksPerDay, 45, 0, 0, 0, 0},
        {"-1 minute", -kTicksPerMinute, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeSpan span = TimeSpan::FromTicks(c.ticks);
        // The full count must survive even where the components lose part of it, as with the
        // single negative tick.
        EXPECT_EQ(span.Ticks(), c.ticks);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_EQ(span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, TotalsAreTheExactTickCountInTheUnit) {
    struct Case {
        const char* name;
        int64_t ticks;
        double days, hours, minutes, seconds, milliseconds;
    };
    const std::vector<Case> cases = {
        {"90 minutes", 90 * kTicksPerMinute, 0.0625, 1.5, 90, 5400, 5'400'000},
        {"-36 hours", -36 * kTicksPerHour, -1.5, -36, -2160, -129'600, -129'600'000},
        {"one tick", 1, 1.0 / kTicksPerDay, 1.0 / kTicksPerHour, 1.0 / kTicksPerMinute, 1e-7, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeSpan span = TimeSpan::FromTicks(c.ticks);
        // EXPECT_DOUBLE_EQ accepts a difference of up to 4 units in the last place. Values such as
        // one tick in days have no exact binary form, so plain equality could fail on the last
        // bit.
        EXPECT_DOUBLE_EQ(span.TotalDays(), c.days);
        EXPECT_DOUBLE_EQ(span.TotalHours(), c.hours);
        EXPECT_DOUBLE_EQ(span.TotalMinutes(), c.minutes);
        EXPECT_DOUBLE_EQ(span.TotalSeconds(), c.seconds);
        EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), c.milliseconds);
    }
    // Whole multiples come out exact, so truncating a total never loses a unit.
    EXPECT_EQ(TimeSpan::FromTicks(90 * kTicksPerMinute).TotalMinutes(), 90.0);
    // 90.9 minutes is 5,454,000 ms, and its total is cut to 90. The negative case must give -90,
    // not -91, since the cast truncates toward zero.
    EXPECT_EQ(static_cast<int64_t>(TimeSpan::FromMinutes(90.9).TotalMinutes()), 90);
    EXPECT_EQ(static_cast<int64_t>(TimeSpan::FromMinutes(-90.9).TotalMinutes()), -90);
}

TEST(TimeSpanTest, FactoriesRoundToWholeMillisecondsHalfAwayFromZero) {
    struct Case {
        const char* name;
        // The factories share one signature, so a plain function pointer lets a single table cover
        // all the units.
        TimeSpan (*factory)(double);
        double value;
        int64_t ticks;
    };
    const int64_t ms = TimeSpan::TicksPerMillisecond;
    const std::vector<Case> cases = {
        {"days 0.5", &TimeSpan::FromDays, 0.5, 12 * kTicksPerHour},
        {"days -1.25", &TimeSpan::FromDays, -1.25, -30 * kTicksPerHour},
        {"hours 1.5", &TimeSpan::FromHours, 1.5, 90 * kTicksPerMinute},
        {"minutes 90.9", &TimeSpan::FromMinutes, 90.9, 5'454'000 * ms},
        {"seconds 3600 * 0.7", &TimeSpan::FromSeconds, 3600 * 0.7, 2520 * kTicksPerSecond},
        {"seconds 0.0004 is nothing", &TimeSpan::FromSeconds, 0.0004, 0},
        {"seconds 0.0005 is a millisecond", &TimeSpan::FromSeconds, 0.0005, ms},
        {"seconds -0.0005", &TimeSpan::FromSeconds, -0.0005, -ms},
        {"milliseconds 1.5", &TimeSpan::FromMilliseconds, 1.5, 2 * ms},
        {"milliseconds -1.5", &TimeSpan::FromMilliseconds, -1.5, -2 * ms},
        {"milliseconds 0.4999", &TimeSpan::FromMilliseconds, 0.4999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.factory(c.value).Ticks(), c.ticks);
    }
    // FromTicks does no rounding: 7 ticks are far below a millisecond and still come back as 7.
    EXPECT_EQ(TimeSpan::FromTicks(7).Ticks(), 7);
}

TEST(TimeSpanTest, ArithmeticAndOrder) {
    const TimeSpan hour = TimeSpan::FromHours(1);
    const TimeSpan minute = TimeSpan::FromMinutes(1);
    EXPECT_EQ((hour + minute).TotalMinutes(), 61);
    EXPECT_EQ((minute - hour).TotalMinutes(), -59);
    EXPECT_EQ((-hour).Hours(), -1);
    EXPECT_LT(minute, hour);
    EXPECT_LT(-hour, TimeSpan::Zero());
    // A default-constructed span is zero, so it can serve as a neutral start for a sum.
    EXPECT_EQ(TimeSpan(), TimeSpan::Zero());
    TimeSpan span = hour;
    span -= minute;
    span += minute;
    EXPECT_EQ(span, hour);
}

// Results that do not fit in 64-bit ticks must throw. Signed overflow is undefined behaviour in
// C++, so an implementation has to detect it before doing the operation, not by looking at the
// result.
TEST(TimeSpanTest, OutOfRangeThrows) {
    const TimeSpan max = TimeSpan::FromTicks(std::numeric_limits<int64_t>::max());
    const TimeSpan min = TimeSpan::FromTicks(std::numeric_limits<int64_t>::min());
    // NaN compares false with every bound, so a check that merely asks "too small or too large?"
    // would let it through to the integer conversion.
    EXPECT_THROW(TimeSpan::FromDays(std::nan("")), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()),
                 std::out_of_range);
    EXPECT_THROW(max + TimeSpan::FromTicks(1), std::out_of_range);
    EXPECT_THROW(min - TimeSpan::FromTicks(1), std::out_of_range);
    // The int64_t range has one more negative value than positive ones, so the minimum has no
    // negated counterpart.
    EXPECT_THROW(-min, std::out_of_range);
}

// ----- DateTime: calendar -----

TEST(DateTimeTest, PartsTicksAndWeekdays) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        int64_t ticks;
        int dayOfWeek, dayOfYear;
    };
    // Tick 0 is midnight on 1 January of year 1, and weekdays count from Sunday as 0, so that
    // first day, a Monday, is 1. The rows around February test the leap rule: 1 March 1900 is day
    // 60 (31 + 28 + 1) because 1900 is a common year, while 29 February 2024 is also day 60 (31 +
    // 29), and the last day of 2000 is day 366.
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
        {1900, 3, 1, 12, 0, 0, 0, 599'317'488'000'000'000, 4, 60},
        {2000, 12, 31, 0, 0, 0, 0, 631'138'176'000'000'000, 0, 366},
        {2024, 2, 29, 23, 59, 59, 999, 638'448'479'999'990'000, 4, 60},
        {2026, 12, 27, 15, 4, 5, 0, 639'339'806'450'000'000, 0, 361},
        {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, 5, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(value.Ticks(), c.ticks);
        // Reading the parts back from the expected ticks, not from the value just built, keeps the
        // two directions independent: an error in the constructor cannot hide a matching one in
        // the accessors.
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.millisecond);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime().Ticks(), 0);
    // MaxTicks is the last valid tick itself, not one past it, so the fraction shows all seven
    // nines.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).ToString("yyyy-MM-dd HH:mm:ss.fffffff"),
              "9999-12-31 23:59:59.9999999");
}

TEST(DateTimeTest, InvalidPartsThrow) {
    struct Case {
        const char* name;
        int year, month, day, hour, minute, second, millisecond;
    };
    // Each row breaks a single part and keeps the others valid, so the exception can be put down
    // to that part. The upper limits are exclusive: hour 24, second 60 and millisecond 1000 are
    // refused and not carried into the next unit.
    const std::vector<Case> cases = {
        {"year 0", 0, 1, 1, 0, 0, 0, 0},          {"year 10000", 10000, 1, 1, 0, 0, 0, 0},
        {"month 0", 2026, 0, 1, 0, 0, 0, 0},      {"month 13", 2026, 13, 1, 0, 0, 0, 0},
        {"day 0", 2026, 1, 0, 0, 0, 0, 0},        {"31 April", 2026, 4, 31, 0, 0, 0, 0},
        {"29 Feb 2023", 2023, 2, 29, 0, 0, 0, 0}, {"29 Feb 1900", 1900, 2, 29, 0, 0, 0, 0},
        {"30 Feb 2024", 2024, 2, 30, 0, 0, 0, 0}, {"hour 24", 2026, 1, 1, 24, 0, 0, 0},
        {"hour -1", 2026, 1, 1, -1, 0, 0, 0},     {"minute 60", 2026, 1, 1, 0, 60, 0, 0},
        {"second 60", 2026, 1, 1, 0, 0, 60, 0},   {"millisecond 1000", 2026, 1, 1, 0, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::out_of_range);
    }
    // 2000 is divisible by 400 and so is a leap year, unlike 1900 in the table above.
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    // Both ends of the tick range are inclusive, so the first rejected values are -1 and MaxTicks
    // + 1.
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, DateAndNextMidnight) {
    struct Case {
        const char* name;
        DateTime value;
        DateTime date;
        DateTime nextMidnight;
    };
    // NextMidnight is strictly later than its input: midnight on 1 May gives 2 May, not itself.
    // Code that waits until the next midnight would otherwise get a zero wait. Date() goes the
    // other way and leaves a value that is already midnight unchanged.
    const std::vector<Case> cases = {
        {"afternoon", At(2026, 12, 27, 15, 4, 5, 1234), At(2026, 12, 27), At(2026, 12, 28)},
        {"midnight itself moves a whole day", At(2026, 5, 1), At(2026, 5, 1), At(2026, 5, 2)},
        {"month end", At(2026, 1, 31, 23, 0), At(2026, 1, 31), At(2026, 2, 1)},
        {"February of a common year", At(2023, 2, 28, 12), At(2023, 2, 28), At(2023, 3, 1)},
        {"February of a leap year", At(2024, 2, 28, 12), At(2024, 2, 28), At(2024, 2, 29)},
        {"last tick of the year", At(2026, 12, 31, 23, 59, 59, kTicksPerSecond - 1),
         At(2026, 12, 31), At(2027, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.Date(), c.date);
        EXPECT_EQ(c.value.NextMidnight(), c.nextMidnight);
    }
    // A span to midnight counts in wall-clock time.
    EXPECT_EQ((At(2026, 3, 31, 20, 30).NextMidnight() - At(2026, 3, 31, 20, 30)).TotalHours(), 3.5);
    // The midnight after the last day would fall in year 10000, outside the calendar.
    EXPECT_THROW(At(9999, 12, 31, 1).NextMidnight(), std::out_of_range);
}

TEST(DateTimeTest, AddingTime) {
    struct Case {
        const char* name;
        DateTime start;
        // The additions return a new DateTime, which is why every row can start from the same
        // const value.
        std::function<DateTime(DateTime)> add;
        DateTime expected;
    };
    const DateTime noon = At(2026, 12, 27, 12);
    // Fractional amounts are rounded to milliseconds before being added: 2519.9996 s is
    // 2,519,999.6 ms, which becomes 2,520,000 ms or 42 minutes, and a third of a day lands exactly
    // on eight hours. Month and year steps keep the day where possible and otherwise use the last
    // day of the target month, so 31 January plus one month is 28 February. Month counts carry in
    // both directions: January 2026 minus 13 is December 2024.
    const std::vector<Case> cases = {
        {"1.5 days", noon, [](DateTime t) { return t.AddDays(1.5); }, At(2026, 12, 29)},
        {"-0.25 days", noon, [](DateTime t) { return t.AddDays(-0.25); }, At(2026, 12, 27, 6)},
        {"days across the year", noon, [](DateTime t) { return t.AddDays(5); }, At(2027, 1, 1, 12)},
        {"a third of a day", noon, [](DateTime t) { return t.AddDays(1.0 / 3); },
         At(2026, 12, 27, 20)},
        {"0.5 hours", noon, [](DateTime t) { return t.AddHours(0.5); }, At(2026, 12, 27, 12, 30)},
        {"-60 minutes", noon, [](DateTime t) { return t.AddMinutes(-60); }, At(2026, 12, 27, 11)},
        {"fractional seconds", noon, [](DateTime t) { return t.AddSeconds(2519.9996); },
         At(2026, 12, 27, 12, 42)},
        {"sub-millisecond seconds vanish", noon, [](DateTime t) { return t.AddSeconds(0.0004); },
         noon},
        {"milliseconds round half away", noon, [](DateTime t) { return t.AddMilliseconds(1.5); },
         noon.AddTicks(20'000)},
        {"ticks", noon, [](DateTime t) { return t.AddTicks(-1); },
         At(2026, 12, 27, 11, 59, 59, kTicksPerSecond - 1)},
        {"span", noon, [](DateTime t) { return t + TimeSpan::FromDays(1); }, At(2026, 12, 28, 12)},
        {"minus span", noon, [](DateTime t) { return t - TimeSpan::FromHours(13); },
         At(2026, 12, 26, 23)},
        {"month end clamps", At(2026, 1, 31, 8), [](DateTime t) { return t.AddMonths(1); },
         At(2026, 2, 28, 8)},
        {"month end clamps in a leap year", At(2024, 3, 31),
         [](DateTime t) { return t.AddMonths(-1); }, At(2024, 2, 29)},
        {"months across years", At(2026, 11, 15), [](DateTime t) { return t.AddMonths(14); },
         At(2028, 1, 15)},
        {"months back across years", At(2026, 1, 15), [](DateTime t) { return t.AddMonths(-13); },
         At(2024, 12, 15)},
        {"leap day plus a year", At(2024, 2, 29, 1), [](DateTime t) { return t.AddYears(1); },
         At(2025, 2, 28, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default text has no fraction, so the failure message uses the seven-digit pattern;
        // otherwise two values a few ticks apart would print alike.
        EXPECT_EQ(c.add(c.start), c.expected)
            << c.add(c.start).ToString("yyyy-MM-dd HH:mm:ss.fffffff");
    }
}

TEST(DateTimeTest, AddingPastTheCalendarThrows) {
    const DateTime first;
    const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    EXPECT_THROW(first.AddTicks(-1), std::out_of_range);
    EXPECT_THROW(last.AddTicks(1), std::out_of_range);
    EXPECT_THROW(last.AddDays(1), std::out_of_range);
    EXPECT_THROW(first.AddSeconds(-1), std::out_of_range);
    // The two extreme spans test different things. Subtracting from tick 0 gives a number that
    // fits in int64_t but lies before the calendar, while adding to the last tick would overflow
    // int64_t itself, so the check must come before the raw sum.
    EXPECT_THROW(first - TimeSpan::FromTicks(std::numeric_limits<int64_t>::max()),
                 std::out_of_range);
    EXPECT_THROW(last + TimeSpan::FromTicks(std::numeric_limits<int64_t>::max()),
                 std::out_of_range);
    EXPECT_THROW(first.AddMonths(-1), std::out_of_range);
    EXPECT_THROW(At(9999, 12, 1).AddMonths(1), std::out_of_range);
    // Turning this many years into months by multiplying by 12 would overflow an int, so the size
    // has to be checked first or the product computed in a wider type.
    EXPECT_THROW(first.AddYears(std::numeric_limits<int>::max()), std::out_of_range);
    EXPECT_THROW(first.AddDays(std::nan("")), std::out_of_range);
}

TEST(DateTimeTest, DifferencesAreSpans) {
    struct Case {
        const char* name;
        DateTime later;
        DateTime earlier;
        int days, hours, minutes, seconds;
        double totalSeconds;
    };
    // Subtraction gives a signed span: 02:00 minus 03:20 is -1 hour and -20 minutes, or -4800 s in
    // total. The second row checks components against the total: 86,400 + 7,200 + 300 + 6 = 93,906
    // s.
    const std::vector<Case> cases = {
        {"one second to the 03:00 reset", At(2026, 5, 1, 3), At(2026, 5, 1, 2, 59, 59), 0, 0, 0, 1,
         1},
        {"a day and a bit", At(2026, 5, 2, 4, 5, 6), At(2026, 5, 1, 2), 1, 2, 5, 6, 93'906},
        {"already past", At(2026, 5, 1, 2), At(2026, 5, 1, 3, 20), 0, -1, -20, 0, -4800},
        {"across a leap day", At(2024, 3, 1), At(2024, 2, 28), 2, 0, 0, 0, 172'800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeSpan span = c.later - c.earlier;
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        // Exact comparison works here because the totals are whole numbers of seconds, which a
        // double holds without error.
        EXPECT_EQ(span.TotalSeconds(), c.totalSeconds);
        EXPECT_EQ(c.earlier + span, c.later);
    }
    EXPECT_LT(At(2026, 5, 1), At(2026, 5, 1, 0, 0, 0, 1));
    EXPECT_GT(At(2027, 1, 1), At(2026, 12, 31, 23, 59, 59));
}

// ----- DateTime: text -----

TEST(DateTimeTest, ParsesTheServersForms) {
    // An empty expected value means that Parse must refuse the text by returning nullopt, not by
    // throwing.
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const DateTime full = At(2026, 12, 27, 15, 4, 5);
    // A trailing zone or offset is checked for form and then ignored, so "Z", "+09:00" and "-0500"
    // all leave 15:04:05 as it is, while "+25:00" is refused. Slash dates are month first:
    // 1/2/2026 is 2 January. With AM or PM the hour must be 1 to 12, and 12 AM is hour 0. Fraction
    // digits count from the left, so ".1" is 1,000,000 ticks, and digits after the seventh are
    // cut. A date may stand alone, but an hour needs minutes and a zone needs a time.
    const std::vector<Case> cases = {
        {"2026-12-27 15:04:05", full},
        {"2026-12-27T15:04:05", full},
        {"2026-12-27t15:04:05", full},
        {"2026-12-27 15:04", At(2026, 12, 27, 15, 4)},
        {"2026-1-2 3:04:05", At(2026, 1, 2, 3, 4, 5)},
        {"2026-12-27", At(2026, 12, 27)},
        {"2026-12-27 15:04:05.1", full.AddTicks(1'000'000)},
        {"2026-12-27T15:04:05.123", full.AddTicks(1'230'000)},
        {"2026-12-27T15:04:05.9999999", full.AddTicks(9'999'999)},
        {"2026-12-27T15:04:05.123456789", full.AddTicks(1'234'567)},
        {"2026-12-27T15:04:05Z", full},
        {"2026-12-27T15:04:05.5z", full.AddTicks(5'000'000)},
        {"2026-12-27T15:04:05+09:00", full},
        {"2026-12-27T15:04:05-0500", full},
        {"2026-12-27 15:04:05 +09", full},
        {"2026-12-27T15:04:05.000+00:00", full},
        {"12/27/2026 15:04:05", full},
        {"1/2/2026 3:04:05", At(2026, 1, 2, 3, 4, 5)},
        {"01/02/2026 03:04:05", At(2026, 1, 2, 3, 4, 5)},
        {"12/27/2026", At(2026, 12, 27)},
        {"12/27/2026 3:04:05 PM", full},
        {"12/27/2026 3:04:05 pm", full},
        {"12/27/2026 3:04:05PM", full},
        {"12/27/2026 12:00:00 AM", At(2026, 12, 27)},
        {"12/27/2026 12:30:00 PM", At(2026, 12, 27, 12, 30)},
        {"12/27/2026 11:59:59 PM", At(2026, 12, 27, 23, 59, 59)},
        {"  2026-12-27 15:04:05\t\r\n", full},
        {"2024-02-29 00:00:00", At(2024, 2, 29)},
        {"0001-01-01 00:00:00", DateTime()},
        {"9999-12-31 23:59:59.9999999", DateTime::FromTicks(DateTime::MaxTicks)},
        // unparsable
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\"2026-12-27 15:04:05\"", std::nullopt},
        {"2026-13-01 00:00:00", std::nullopt},
        {"2026-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2026-00-10", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2026-12-27 24:00:00", std::nullopt},
        {"2026-12-27 15:60:00", std::nullopt},
        {"2026-12-27 15:04:60", std::nullopt},
        {"2026-12-27 15", std::nullopt},
        {"2026-12-27 15:04:05.", std::nullopt},
        {"2026-12-27 15:04:05 PM", std::nullopt},
        {"2026-12-27 15:04:05+25:00", std::nullopt},
        {"2026-12-27 15:04:05+09:", std::nullopt},
        {"2026-12-27 15:04:05 junk", std::nullopt},
        {"2026-12-27X15:04:05", std::nullopt},
        {"2026-12-27Z", std::nullopt},
        {"13/27/2026 00:00:00", std::nullopt},
        {"12/27/26 00:00:00", std::nullopt},
        {"12/27/2026 13:00:00 PM", std::nullopt},
        {"12/27/2026 0:30:00 AM", std::nullopt},
        {"12/27/2026 3:04:05 PX", std::nullopt},
        {"12/27/2026T15:04:05", std::nullopt},
        {"27.12.2026", std::nullopt},
        {"1735311845", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::Parse(c.text);
        // The assertion must come before the dereferences below: once both sides agree on having a
        // value, a present result implies a present expectation. A mismatch ends the whole test,
        // so later rows are not tried.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected) << parsed->ToString("yyyy-MM-dd HH:mm:ss.fffffff");
        }
    }
    // Embedded NUL and text after it is not a date.
    EXPECT_FALSE(DateTime::Parse(std::string_view("2026-12-27\0 15:04:05", 20)));
}

TEST(DateTimeTest, FormatsCustomPatterns) {
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    const DateTime morning = At(2026, 3, 5, 9, 5, 7, 123'456);
    const DateTime evening = At(2005, 11, 25, 21, 30);
    // The letter count sets the padding, and fractions are cut, not rounded: 123,456 ticks are
    // .0123456, so "f" gives 0 and "fff" gives 012. On the 12-hour clock hour 0 shows as 12 AM.
    // Text in single or double quotes is copied as is, and a backslash does the same for one
    // character. A doubled quote is not an escape: 'it''s' is two quoted runs side by side and
    // gives "its".
    const std::vector<Case> cases = {
        {morning, "MM-dd HH:mm", "03-05 09:05"},
        {morning, "M/d", "3/5"},
        {morning, "H:m:s", "9:5:7"},
        {morning, "yyyy-MM-dd HH:mm:ss", "2026-03-05 09:05:07"},
        {morning, "yy.M.d", "26.3.5"},
        {evening, "y", "5"},
        {evening, "yy", "05"},
        {evening, "d", "25"},
        {evening, "M", "11"},
        {morning, "d", "5"},
        {morning, "HH:mm:ss.fff", "09:05:07.012"},
        {morning, "f ff fffffff", "0 01 0123456"},
        {evening, "h:mm tt", "9:30 PM"},
        {morning, "hh t", "09 A"},
        {At(2026, 1, 1, 0, 15), "h:mm tt", "12:15 AM"},
        {At(2026, 1, 1, 12, 15), "h:mm tt", "12:15 PM"},
        {morning, "M/d'(UTC +9)'", "3/5(UTC +9)"},
        {morning, "yyyy\"y\"M\"m\"", "2026y3m"},
        {morning, "\\d d", "d 5"},
        {morning, "'it''s' H", "its 9"},
        {morning, "", ""},
        {DateTime(), "yyyy-MM-dd", "0001-01-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.value.ToString(c.format), c.expected);
    }
    // The default format drops the fraction without rounding, so one tick before the next second
    // still shows 05.
    EXPECT_EQ(At(2026, 12, 27, 15, 4, 5, 9'999'999).ToString(), "2026-12-27 15:04:05");

    // A pattern that cannot be honoured throws and is not echoed into the output. That covers runs
    // longer than the supported ones, unsupported letters, a quote left open and a final backslash
    // with nothing after it to escape.
    for (const char* bad : {"MMM", "dddd", "HHH", "mmm", "sss", "ffffffff", "zzz", "K", "F", "g",
                            "%d", "'open", "yyyy\\"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(morning.ToString(bad), std::invalid_argument);
    }
}

TEST(DateTimeTest, TextRoundTrip) {
    const DateTime value = At(2026, 7, 4, 8, 9, 10);
    // Parse returns an optional, and an empty one compares unequal to any value, so a failed parse
    // fails the check without a dereference. The value has whole seconds because the default
    // format would lose anything finer.
    EXPECT_EQ(DateTime::Parse(value.ToString()), value);
    EXPECT_EQ(DateTime::Parse(value.ToString("M/d/yyyy h:mm:ss tt")), value);
    // The seven fraction digits keep every tick: 4321 ticks are written as .0004321 and read back
    // exactly. The T in the pattern is copied as plain text.
    EXPECT_EQ(DateTime::Parse(value.AddTicks(4321).ToString("yyyy-MM-ddTHH:mm:ss.fffffff")),
              value.AddTicks(4321));
}

// ----- DateTime: device clock and zone -----

// Runs each test in a chosen device zone and puts the process's zone and clock back afterwards.
class DeviceZoneTest : public ::testing::Test {
protected:
    // The text is copied into a string because the pointer from getenv may become invalid once
    // UseZone calls setenv.
    void SetUp() override {
        const char* saved = std::getenv("TZ");
        hadZone_ = saved != nullptr;
        if (hadZone_) {
            savedZone_ = saved;
        }
    }

    // GoogleTest runs this even when the test body stopped at a failed assertion or a skip, so the
    // next test does not inherit the zone or the clock.
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            // Setting TZ to an empty string would not restore the earlier state, since an unset
            // variable and an empty one can select different zones.
            unsetenv("TZ");
        }
        // The C library keeps its own copy of the zone rules, so a changed TZ needs tzset to take
        // effect reliably.
        tzset();
        DateTime::SetNowProviderForTests({});
    }

    // Affects the whole process, so it must run before the conversions it is meant for, and tests
    // in this fixture cannot share a process with threads that use local time.
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    // Tells an unset TZ from one set to an empty string, which savedZone_ alone could not do.
    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(DeviceZoneTest, FileTimesGoThroughTheDeviceZone) {
    struct Case {
        const char* zone;
        DateTime local;
        int64_t fileTime;
    };
    const int64_t sub = 1'234'567;
    // A file time counts the same 100 ns ticks from 1601 in UTC, so fractions pass through
    // unchanged and the zone shifts just the whole part. The Seoul value is 324,000,000,000 ticks,
    // or nine hours, below the UTC one for the same wall time. New York and Sydney appear in both
    // halves of the year to show that the offset in force on the given date is used, not today's.
    const std::vector<Case> cases = {
        {kUtc, At(2026, 12, 27, 15, 4, 5), 134'428'574'450'000'000},
        {kUtc, At(2026, 12, 27, 15, 4, 5, sub), 134'428'574'450'000'000 + sub},
        {kSeoul, At(2026, 12, 27, 15, 4, 5), 134'428'250'450'000'000},
        {kSeoul, At(2026, 12, 27, 15, 4, 5, kTicksPerSecond - 1),
         134'428'250'450'000'000 + kTicksPerSecond - 1},
        {kNewYork, At(2026, 12, 27, 15, 4, 5), 134'428'754'450'000'000},
        {kNewYork, At(2026, 7, 1, 12), 134'273'952'000'000'000},
        {kIndia, At(2026, 12, 27, 15, 4, 5, sub), 134'428'376'450'000'000 + sub},
        {kSydney, At(2026, 1, 15, 8), 134'128'980'000'000'000},
        {kSydney, At(2026, 7, 15, 8), 134'285'400'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local.ToString());
        UseZone(c.zone);
        EXPECT_EQ(c.local.ToFileTime(), c.fileTime);
        EXPECT_EQ(DateTime::FromFileTime(c.fileTime), c.local);
    }
}

TEST_F(DeviceZoneTest, SkippedAndRepeatedWallTimes) {
    struct Case {
        const char* name;
        const char* zone;
        DateTime local;
        int64_t fileTime;
        // Differs from local just for skipped times, which do not exist on the clock and so come
        // back an hour later.
        DateTime readBack;
    };
    // A skipped time is converted with the standard offset: 02:30 in New York becomes 07:30 UTC,
    // which reads back as 03:30 daylight time. A repeated time is also taken as standard time, the
    // later of the two: 01:30 becomes 06:30 UTC, not 05:30. Sydney follows the same rules with the
    // seasons reversed. The rows one tick before and exactly at the switch pin down its edge.
    const std::vector<Case> cases = {
        {"last tick before spring forward", kNewYork,
         At(2026, 3, 8, 1, 59, 59, kTicksPerSecond - 1),
         134'174'267'990'000'000 + kTicksPerSecond - 1,
         At(2026, 3, 8, 1, 59, 59, kTicksPerSecond - 1)},
        {"skipped 02:30 is read in standard time", kNewYork, At(2026, 3, 8, 2, 30),
         134'174'286'000'000'000, At(2026, 3, 8, 3, 30)},
        {"skipped 02:00 is 03:00", kNewYork, At(2026, 3, 8, 2), 134'174'268'000'000'000,
         At(2026, 3, 8, 3)},
        {"03:00 after spring forward", kNewYork, At(2026, 3, 8, 3), 134'174'268'000'000'000,
         At(2026, 3, 8, 3)},
        {"repeated 01:30 is the later one", kNewYork, At(2026, 11, 1, 1, 30),
         134'379'882'000'000'000, At(2026, 11, 1, 1, 30)},
        {"skipped 02:30 in the south", kSydney, At(2026, 10, 4, 2, 30), 134'355'186'000'000'000,
         At(2026, 10, 4, 3, 30)},
        {"repeated 02:30 in the south", kSydney, At(2026, 4, 5, 2, 30), 134'197'938'000'000'000,
         At(2026, 4, 5, 2, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseZone(c.zone);
        EXPECT_EQ(c.local.ToFileTime(), c.fileTime);
        EXPECT_EQ(DateTime::FromFileTime(c.fileTime), c.readBack);
    }

    // The first 01:30 of the fall-back night reads as 01:30 and is stored back as the second.
    UseZone(kNewYork);
    const int64_t firstOccurrence = 134'379'846'000'000'000;
    const DateTime local = DateTime::FromFileTime(firstOccurrence);
    EXPECT_EQ(local, At(2026, 11, 1, 1, 30));
    // The wall time cannot say which of the two it was, so a round trip through it moves the first
    // occurrence an hour forward.
    EXPECT_EQ(local.ToFileTime(), firstOccurrence + kTicksPerHour);
    // Subtracting an hour in wall-clock time lands on 00:30 daylight time: two real hours back.
    EXPECT_EQ(local.AddMinutes(-60).ToFileTime(), firstOccurrence - kTicksPerHour);
}

TEST_F(DeviceZoneTest, FileTimesRoundTripThroughAYear) {
    // Every file time reads as a wall time that goes back to it, except in the repeated hour,
    // whose first occurrence goes back as the second one.
    const int64_t start = 134'116'992'000'000'000;  // 2026-01-01 00:00 UTC
    // The step is shorter than an hour, so at least one sample falls within the repeated hour, and
    // its odd size spreads the samples over different minutes, seconds and fractions.
    const int64_t step = 37 * kTicksPerMinute + 13 * kTicksPerSecond + 1'234'567;
    for (const char* zone : {kSeoul, kNewYork, kSydney}) {
        SCOPED_TRACE(zone);
        UseZone(zone);
        int mismatches = 0;
        for (int64_t fileTime = start; fileTime < start + 366 * kTicksPerDay; fileTime += step) {
            const auto back = DateTime::FromFileTime(fileTime).ToFileTime();
            ASSERT_TRUE(back.has_value());
            if (*back != fileTime) {
                // The only difference allowed is exactly one hour forward; anything else stops the
                // test and prints the file time.
                ASSERT_EQ(*back, fileTime + kTicksPerHour) << fileTime;
                ++mismatches;
            }
        }
        // Only the zones with daylight saving have a repeated hour.
        EXPECT_EQ(mismatches > 0, std::string(zone) != kSeoul);
    }
}

TEST_F(DeviceZoneTest, FileTimeZeroAndTheEdgesOfTheRange) {
    struct Case {
        const char* zone;
        DateTime never;
    };
    // File time 0 is midnight UTC on 1 January 1601, so its local reading moves with the zone and
    // falls in 1600 for New York.
    const std::vector<Case> cases = {
        {kUtc, At(1601, 1, 1)},
        {kSeoul, At(1601, 1, 1, 9)},
        {kNewYork, At(1600, 12, 31, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        UseZone(c.zone);
        EXPECT_EQ(DateTime::FromFileTime(0), c.never);
        EXPECT_EQ(c.never.ToFileTime(), 0);
        // The two directions report failure differently. A wall time before the 1601 start yields
        // nullopt from ToFileTime, while FromFileTime throws for a count it cannot represent. The
        // largest int64_t also checks that adding the distance from year 1 to 1601 does not
        // overflow.
        EXPECT_EQ(c.never.AddTicks(-1).ToFileTime(), std::nullopt);
        EXPECT_EQ(DateTime().ToFileTime(), std::nullopt);
        EXPECT_THROW(DateTime::FromFileTime(-1), std::out_of_range);
        EXPECT_THROW(DateTime::FromFileTime(std::numeric_limits<int64_t>::max()),
                     std::out_of_range);
    }
    // With a zero offset the last local tick is also the last UTC tick, so the upper edge can be
    // tested to the tick.
    UseZone(kUtc);
    const DateTime last = DateTime::FromTicks(DateTime::MaxTicks);
    ASSERT_TRUE(last.ToFileTime().has_value());
    EXPECT_EQ(DateTime::FromFileTime(*last.ToFileTime()), last);
    EXPECT_THROW(DateTime::FromFileTime(*last.ToFileTime() + 1), std::out_of_range);
}

TEST_F(DeviceZoneTest, NamedZonesFromTheZoneDatabase) {
    struct Case {
        const char* zone;
        DateTime local;
        int64_t fileTime;
        DateTime readBack;
    };
    const std::vector<Case> cases = {
        {"UTC", At(2026, 12, 27, 15, 4, 5, 7), 134'428'574'450'000'007,
         At(2026, 12, 27, 15, 4, 5, 7)},
        {"Asia/Seoul", At(2026, 12, 27, 15, 4, 5), 134'428'250'450'000'000,
         At(2026, 12, 27, 15, 4, 5)},
        {"America/New_York", At(2026, 12, 27, 15, 4, 5), 134'428'754'450'000'000,
         At(2026, 12, 27, 15, 4, 5)},
        {"America/New_York", At(2026, 3, 8, 2, 30), 134'174'286'000'000'000, At(2026, 3, 8, 3, 30)},
        {"America/New_York", At(2026, 11, 1, 1, 30), 134'379'882'000'000'000,
         At(2026, 11, 1, 1, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local.ToString());
        // Without its zone file a name may quietly be treated as UTC, and the expected values
        // would then be wrong. The skip leaves the test at the first missing entry, so the
        // remaining rows are not run.
        if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / c.zone)) {
            GTEST_SKIP() << "no zone database entry for " << c.zone;
        }
        UseZone(c.zone);
        EXPECT_EQ(c.local.ToFileTime(), c.fileTime);
        EXPECT_EQ(DateTime::FromFileTime(c.fileTime), c.readBack);
        // "Never" reads as a local time on the 1601 boundary (local mean time in old zones) and
        // goes back to 0.
        const DateTime never = DateTime::FromFileTime(0);
        EXPECT_EQ(never.ToFileTime(), 0);
        // Only a zone behind UTC reads the 1601 start as a time in the previous year.
        EXPECT_EQ(never.Year() == 1600, std::string(c.zone) == "America/New_York");
    }
}

TEST_F(DeviceZoneTest, ParsedTextsKeepTheirWallClockInEveryZone) {
    for (const char* zone : {kUtc, kSeoul, kNewYork}) {
        SCOPED_TRACE(zone);
        UseZone(zone);
        // Neither the zone in the text nor the device zone shifts the result: 03:00 stays 03:00.
        // Converting to the device zone would give noon in Seoul for the first text.
        EXPECT_EQ(DateTime::Parse("2026-12-27T03:00:00Z"), At(2026, 12, 27, 3));
        EXPECT_EQ(DateTime::Parse("2026-12-27T03:00:00+09:00"), At(2026, 12, 27, 3));
    }
}

TEST_F(DeviceZoneTest, NowIsReplaceable) {
    const DateTime fixed = At(2001, 2, 3, 4, 5, 6);
    DateTime current = fixed;
    // The lambda captures by reference, so changing current moves the clock without installing a
    // new provider, and the second check shows that Now asks the provider again and does not reuse
    // an earlier answer. The captured variable must outlive its use as a provider.
    DateTime::SetNowProviderForTests([&current] { return current; });
    EXPECT_EQ(DateTime::Now(), fixed);
    current = current.AddSeconds(1);
    EXPECT_EQ(DateTime::Now(), fixed.AddSeconds(1));

    // An empty function brings back the real clock, which cannot plausibly still read 2001. Doing
    // this in the body also drops the reference to current before that variable goes out of scope.
    DateTime::SetNowProviderForTests({});
    EXPECT_NE(DateTime::Now(), current);
}

}  // namespace
}  // namespace platform
