/*
 * Keeps a date and time as one count of ticks since 0001-01-01 00:00 on the device's wall clock,
 * and converts that count to and from calendar parts, file times and text. Calendar work goes
 * through day numbers relative to 1970-01-01, so construction, month arithmetic, parsing and
 * formatting share one pair of day and date conversions. Only the current time and file times
 * consult the device's time zone; the zone is not stored in the value, and a zone in parsed text
 * is not applied. The replaceable clock is the state shared between threads, and a mutex guards
 * it.
 */
#include "platform/DateTime.h"

#include "engine/core/TeardownHook.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kSecondsPerDay = 86'400;
// Days from 1970-01-01 back to 0001-01-01.
constexpr int64_t kUnixEpochDays = 719'162;
constexpr int64_t kUnixEpochSeconds = kUnixEpochDays * kSecondsPerDay;
// Seconds from 1601-01-01 (file time zero) to 1970-01-01.
constexpr int64_t kFileTimeToUnixSeconds = 11'644'473'600;

// Rounds towards minus infinity where plain division rounds towards zero: FloorDiv(-1, 400) is -1,
// not 0. The remainder taken from it is therefore never negative for a positive divisor, which the
// era and month steps depend on.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (any year).
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at the very end, where it shifts no other month.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m. January is m = 10:
    // 1532 / 5 = 306.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, or 146097 days, after which the calendar repeats. For 1970-01-01 the
    // March year is 1969, era 4, year of era 369 and day of era 135080; 4 * 146097 + 135080 =
    // 719468, so the result is 0.
    return era * 146'097 + dayOfEra - 719'468;
}

// A calendar date with month from 1 to 12 and day from 1, as CivilFromDays fills it. The fields
// are set by position there, so their order matters.
struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, with the same March-based eras.
Civil CivilFromDays(int64_t days) {
    days += 719'468;
    const int64_t era = FloorDiv(days, 146'097);
    const int64_t dayOfEra = days - era * 146'097;
    // Taking out the leap days passed so far makes each year 365 days long, so the division cannot
    // slip by a year near a leap day. For day of era 135080: (135080 - 92 + 3 - 0) / 365 = 369.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Turns the March-based month back: 0 to 9 are March to December, 10 and 11 are January and
    // February, which also need the year raised by one below.
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

// The month is tested before DaysInMonth is called, because that throws on a bad month; this order
// lets Parse refuse month 13 without an exception. Second 60 is refused.
bool ValidParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

// Ticks of valid parts; the caller checks them first.
int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
    return (days * kSecondsPerDay + hour * 3600 + minute * 60 + second) * kTicksPerSecond;
}

Civil CivilOf(int64_t ticks) {
    // Ticks are never negative here, so plain division already rounds down to the day.
    return CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays);
}

// The device's wall clock at a Unix time, in seconds since 0001-01-01 00:00.
std::optional<int64_t> LocalWallSeconds(time_t unixSeconds) {
    tm parts{};
    // localtime_r fails when the year does not fit its int field; callers get nullopt instead of a
    // made-up time.
    if (localtime_r(&unixSeconds, &parts) == nullptr) {
        return std::nullopt;
    }
    // tm_year counts from 1900 and tm_mon from 0. Widening the year first keeps the addition from
    // overflowing an int.
    const int64_t days =
        DaysFromCivil(int64_t{parts.tm_year} + 1900, parts.tm_mon + 1, parts.tm_mday) +
        kUnixEpochDays;
    // A leap second (tm_sec 60) simply counts on into the next minute.
    return days * kSecondsPerDay + parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
}

// The device zone's offset from UTC at a Unix time, in seconds.
std::optional<int64_t> UtcOffsetAt(int64_t unixSeconds) {
    const auto wall = LocalWallSeconds(static_cast<time_t>(unixSeconds));
    if (!wall) {
        return std::nullopt;
    }
    // Both clocks are brought to the 1970 epoch before subtracting, so a zone one hour ahead of
    // UTC gives 3600.
    return *wall - kUnixEpochSeconds - unixSeconds;
}

// The Unix time of a wall-clock second (in seconds since 1970-01-01 as if it were UTC) on the
// device's clock, with the rule for skipped and repeated times given in the header.
std::optional<int64_t> UnixSecondsOfWall(int64_t wall) {
    // The offsets a day either side cover the change, if any, that applies to this wall time;
    // zones change their offset weeks apart at the closest.
    const auto before = UtcOffsetAt(wall - kSecondsPerDay);
    const auto after = UtcOffsetAt(wall + kSecondsPerDay);
    if (!before || !after) {
        return std::nullopt;
    }
    std::optional<int64_t> chosen;
    // An offset counts only if it is really in effect at the instant it leads to. When clocks go
    // back from +2 h to +1 h, a repeated 02:30 passes with both offsets, as 00:30 and 01:30 UTC,
    // and 01:30 is kept.
    for (const int64_t offset : {*before, *after}) {
        const int64_t candidate = wall - offset;
        const auto actual = UtcOffsetAt(candidate);
        if (actual && *actual == offset && (!chosen || candidate > *chosen)) {
            chosen = candidate;  // the later of two occurrences wins
        }
    }
    // When clocks go forward from +1 h to +2 h at 02:00, neither offset fits 02:30. The earlier
    // one gives 01:30 UTC, which the device then shows as 03:30.
    if (!chosen) {
        // Skipped by a change: read with the offset in effect before it.
        chosen = wall - *before;
    }
    return chosen;
}

// The device's wall clock at a Unix time plus a sub-second tick count.
DateTime LocalFromUnix(int64_t unixSeconds, int64_t subSecondTicks) {
    const auto wall = LocalWallSeconds(static_cast<time_t>(unixSeconds));
    // The seconds are bounded before they are multiplied, so the product cannot overflow;
    // FromTicks makes the final check once the sub-second part is added.
    if (!wall || *wall < 0 || *wall > DateTime::MaxTicks / kTicksPerSecond) {
        throw std::out_of_range("DateTime: instant outside the calendar range");
    }
    return DateTime::FromTicks(*wall * kTicksPerSecond + subSecondTicks);
}

// Held for every read and write of the provider below. Being a function-local static, it is made
// on first use, so start-up code may call in before this file's own globals exist.
std::mutex& NowMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means the device's real clock. Access it only with NowMutex held.
std::function<DateTime()>& NowProvider() {
    static std::function<DateTime()> provider;
    return provider;
}

// A replaced clock lives as long as the engine.
const engine::TeardownHook kForgetNowProvider([] { DateTime::SetNowProviderForTests(nullptr); });

DateTime RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A tick is 100 ns, so 123456789 ns become 1234567 ticks; the rest is cut off, not rounded.
    return LocalFromUnix(now.tv_sec, now.tv_nsec / 100);
}

// ----- parsing -----

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // The end reads as '\0', which matches no digit, blank or separator, so callers need no
    // separate end test. For the same reason Take must not be asked for '\0'.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    bool Take(char c) {
        if (Peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // The argument must be an upper-case ASCII letter, from which the lower-case one is worked
    // out.
    bool TakeAnyCase(char upper) {
        const char c = Peek();
        if (c != upper && c != upper - 'A' + 'a') {
            return false;
        }
        ++pos_;
        return true;
    }

    // Skips blanks; tells whether there were any.
    bool SkipBlanks() {
        const size_t start = pos_;
        while (!AtEnd() && IsBlank(text_[pos_])) {
            ++pos_;
        }
        return pos_ != start;
    }

    // A number of minDigits..maxDigits decimal digits.
    std::optional<int> Number(size_t minDigits, size_t maxDigits) {
        size_t count = 0;
        int value = 0;
        // Stops at maxDigits even if more digits follow; the caller's next expected character then
        // fails. "123/" read with at most two digits gives 12 and leaves "3/". The callers ask for
        // four digits at most, so the value stays far inside an int.
        while (count < maxDigits && IsDigit(Peek())) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        if (count < minDigits) {
            return std::nullopt;
        }
        return value;
    }

    // The digits of a fraction of a second as ticks; digits past the seventh are dropped.
    std::optional<int64_t> FractionTicks() {
        int64_t ticks = 0;
        int64_t scale = kTicksPerSecond;
        size_t count = 0;
        while (IsDigit(Peek())) {
            if (scale > 1) {
                // Each digit is worth a tenth of the one before: "5" gives 5000000 ticks and
                // "12345678" gives 1234567. Once the scale reaches 1, further digits are read but
                // add nothing, so the scan still ends after the whole fraction.
                scale /= 10;
                ticks += (text_[pos_] - '0') * scale;
            }
            ++pos_;
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        return ticks;
    }

    static bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Digits as read, not yet checked against the calendar; Parse does that with ValidParts. Parse
// also unpacks the fields by position, so keep the order year, month, day.
struct ParsedDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// yyyy-M-d
std::optional<ParsedDate> ParseIsoDate(Scanner& in) {
    // Exactly four digits are needed, so "3/5/2024" fails here and Parse goes on to the other
    // form.
    const auto year = in.Number(4, 4);
    if (!year || !in.Take('-')) {
        return std::nullopt;
    }
    const auto month = in.Number(1, 2);
    if (!month || !in.Take('-')) {
        return std::nullopt;
    }
    const auto day = in.Number(1, 2);
    if (!day) {
        return std::nullopt;
    }
    return ParsedDate{*year, *month, *day};
}

// M/d/yyyy
std::optional<ParsedDate> ParseMonthFirstDate(Scanner& in) {
    const auto month = in.Number(1, 2);
    if (!month || !in.Take('/')) {
        return std::nullopt;
    }
    const auto day = in.Number(1, 2);
    if (!day || !in.Take('/')) {
        return std::nullopt;
    }
    const auto year = in.Number(4, 4);
    if (!year) {
        return std::nullopt;
    }
    return ParsedDate{*year, *month, *day};
}

// The defaults are midnight, which is what a text with a date alone gets. The fraction is in ticks
// and less than one second.
struct ParsedTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
};

// H:mm[:ss[.fraction]] with one or two digits per part.
std::optional<ParsedTime> ParseClock(Scanner& in) {
    ParsedTime time;
    const auto hour = in.Number(1, 2);
    if (!hour || !in.Take(':')) {
        return std::nullopt;
    }
    const auto minute = in.Number(1, 2);
    if (!minute) {
        return std::nullopt;
    }
    time.hour = *hour;
    time.minute = *minute;
    // Seconds may be left out, but a colon or a point promises digits: "7:5" is accepted as 07:05,
    // while "7:05:" and "7:05:09." are refused.
    if (in.Take(':')) {
        const auto second = in.Number(1, 2);
        if (!second) {
            return std::nullopt;
        }
        time.second = *second;
        if (in.Take('.')) {
            const auto fraction = in.FractionTicks();
            if (!fraction) {
                return std::nullopt;
            }
            time.fraction = *fraction;
        }
    }
    return time;
}

// An optional "Z" or UTC offset (+HH, +HH:mm, +HHmm), accepted and not applied.
bool SkipZone(Scanner& in) {
    // Kept so that, when no zone follows, the blanks skipped here are given back. No zone counts
    // as success; false means a zone was begun and is malformed, such as "+5" or "+15".
    const Scanner start = in;
    in.SkipBlanks();
    if (in.TakeAnyCase('Z')) {
        return true;
    }
    if (in.Take('+') || in.Take('-')) {
        const auto hours = in.Number(2, 2);
        if (!hours || *hours > 14) {
            return false;
        }
        const bool colon = in.Take(':');
        // After a colon the minutes are required, and without one they are read only if a digit
        // follows. This accepts "+05", "+05:30" and "+0530".
        if (colon || Scanner::IsDigit(in.Peek())) {
            const auto minutes = in.Number(2, 2);
            if (!minutes || *minutes > 59) {
                return false;
            }
        }
        return true;
    }
    in = start;
    return true;
}

// Reads an optional AM/PM marker and turns a 12-hour clock into 0..23; false when the hour does
// not fit the marker.
bool ApplyMeridiem(Scanner& in, ParsedTime& time) {
    // Reads ahead on a copy, so a time without a marker leaves the caller's position alone and
    // keeps its 24-hour value.
    Scanner probe = in;
    probe.SkipBlanks();
    bool pm = false;
    if (probe.TakeAnyCase('A')) {
        pm = false;
    } else if (probe.TakeAnyCase('P')) {
        pm = true;
    } else {
        return true;
    }
    if (!probe.TakeAnyCase('M')) {
        return false;
    }
    in = probe;
    if (time.hour < 1 || time.hour > 12) {
        return false;
    }
    // 12 counts as 0 within its half of the day: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
    // 13.
    time.hour = time.hour % 12 + (pm ? 12 : 0);
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Scanner::IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Scanner::IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// ----- formatting -----

void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    // The width is a minimum; a longer number is never cut.
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

// Never returns, so the switch in ToString can call it without a break after it.
[[noreturn]] void BadFormat(std::string_view format) {
    throw std::invalid_argument("DateTime: unsupported date format \"" + std::string(format) +
                                "\"");
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // TicksOf does not check its parts and would turn February 30 into a date in March, so they
    // are refused first.
    if (!ValidParts(year, month, day, hour, minute, second, millisecond)) {
        throw std::out_of_range("DateTime: date or time part out of range");
    }
    ticks_ = TicksOf(year, month, day, hour, minute, second) +
             int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
}

// The checked way from a raw count to a value; tick arithmetic and clock conversion rely on it to
// throw at both ends of the range.
DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime: ticks out of range");
    }
    return DateTime(ticks);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Throws on a month outside 1 to 12, but takes the year as given.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw std::out_of_range("DateTime: month out of range");
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Year, Month and Day each repeat the whole date conversion; code that needs several parts does
// better to convert once, as ToString does.
int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1 for Monday, so Sunday is 0 and Saturday 6.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    const Civil civil = CivilOf(ticks_);
    // Counts from January 1 of the same year, which is day 1; March 1 is 61 in a leap year and 60
    // otherwise.
    return static_cast<int>(DaysFromCivil(civil.year, civil.month, civil.day) -
                            DaysFromCivil(civil.year, 1, 1)) +
           1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay);
}
DateTime DateTime::NextMidnight() const {
    // Throws on the last day of the range, which has no next midnight.
    return Date().AddTicks(kTicksPerDay);
}

DateTime DateTime::AddDays(double value) const {
    // Turning a fractional count into ticks is left to TimeSpan, here and in the four methods
    // below.
    return *this + TimeSpan::FromDays(value);
}
DateTime DateTime::AddHours(double value) const {
    return *this + TimeSpan::FromHours(value);
}
DateTime DateTime::AddMinutes(double value) const {
    return *this + TimeSpan::FromMinutes(value);
}
DateTime DateTime::AddSeconds(double value) const {
    return *this + TimeSpan::FromSeconds(value);
}
DateTime DateTime::AddMilliseconds(double value) const {
    return *this + TimeSpan::FromMilliseconds(value);
}

DateTime DateTime::AddTicks(int64_t value) const {
    // ticks_ is within 0..MaxTicks, so only a sum past either end can overflow, and that is out
    // of range anyway.
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, value, &sum)) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return FromTicks(sum);
}

DateTime DateTime::operator-(TimeSpan span) const {
    int64_t difference = 0;
    // Subtracting directly also covers a span of the smallest int64_t, whose negation would itself
    // overflow.
    if (__builtin_sub_overflow(ticks_, span.Ticks(), &difference)) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return FromTicks(difference);
}

DateTime DateTime::AddMonths(int months) const {
    const Civil civil = CivilOf(ticks_);
    // Counts months from year 0 in 64 bits, so no int argument can overflow it. January 2024 less
    // one month is 24287, which splits into year 2023 and remainder 11, December.
    const int64_t monthIndex = int64_t{civil.year} * 12 + (civil.month - 1) + months;
    const int64_t year = FloorDiv(monthIndex, 12);
    if (year < 1 || year > 9999) {
        throw std::out_of_range("DateTime: result out of range");
    }
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    // A day the target month lacks becomes its last day: 2024-01-31 plus one month is 2024-02-29.
    // Going back a month then gives January 29, so the step cannot be undone in general.
    const int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(TicksOf(static_cast<int>(year), month, day, 0, 0, 0) + ticks_ % kTicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    // Any larger step would leave years 1 to 9999 anyway, and the bound keeps the multiplication
    // by 12 inside an int. February 29 moves to February 28 in a common year.
    if (years < -10'000 || years > 10'000) {
        throw std::out_of_range("DateTime: result out of range");
    }
    return AddMonths(years * 12);
}

DateTime DateTime::Now() {
    std::function<DateTime()> provider;
    {
        const std::lock_guard<std::mutex> lock(NowMutex());
        // Copied under the lock and called after its release, so a provider may itself call Now or
        // replace the clock without a deadlock.
        provider = NowProvider();
    }
    return provider ? provider() : RealNow();
}

// An empty function brings back the device's clock.
void DateTime::SetNowProviderForTests(std::function<DateTime()> provider) {
    const std::lock_guard<std::mutex> lock(NowMutex());
    NowProvider() = std::move(provider);
}

std::optional<int64_t> DateTime::ToFileTime() const {
    // Whole seconds go through the zone rules; the sub-second ticks are added back unchanged at
    // the end, since zone offsets are whole seconds.
    const int64_t wall = ticks_ / kTicksPerSecond - kUnixEpochSeconds;
    const auto unixSeconds = UnixSecondsOfWall(wall);
    if (!unixSeconds) {
        return std::nullopt;
    }
    const int64_t fileSeconds = *unixSeconds + kFileTimeToUnixSeconds;
    // Instants before 1601 have no file time, so they give nullopt, as does a failed zone lookup.
    if (fileSeconds < 0) {
        return std::nullopt;
    }
    return fileSeconds * kTicksPerSecond + ticks_ % kTicksPerSecond;
}

DateTime DateTime::FromFileTime(int64_t fileTime) {
    // Refused before the split, so both the seconds and the remainder below are non-negative. An
    // instant in the first pass of a repeated hour does not survive a round trip, because
    // ToFileTime picks the second pass.
    if (fileTime < 0) {
        throw std::out_of_range("DateTime: negative file time");
    }
    const int64_t fileSeconds = fileTime / kTicksPerSecond;
    return LocalFromUnix(fileSeconds - kFileTimeToUnixSeconds, fileTime % kTicksPerSecond);
}

// Text that does not fit gives nullopt, not an exception. The date form decides what may follow:
// "2024-03-05T13:07Z" may use a T, while "3/5/2024 1:07 PM" needs a blank and may carry AM or PM.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner in(Trim(text));
    if (in.AtEnd()) {
        return std::nullopt;
    }
    const Scanner start = in;
    bool monthFirst = false;
    auto date = ParseIsoDate(in);
    if (!date) {
        in = start;
        date = ParseMonthFirstDate(in);
        monthFirst = true;
    }
    if (!date) {
        return std::nullopt;
    }

    ParsedTime time;
    if (!in.AtEnd()) {
        // The T is tried first and replaces the blank; a blank after the T makes ParseClock fail.
        const bool separated = (!monthFirst && in.TakeAnyCase('T')) || in.SkipBlanks();
        if (!separated) {
            return std::nullopt;
        }
        const auto clock = ParseClock(in);
        if (!clock) {
            return std::nullopt;
        }
        time = *clock;
        // The marker must be read before the zone, as in "1:07 PM +02:00", and before ValidParts
        // sees the hour.
        if (monthFirst && !ApplyMeridiem(in, time)) {
            return std::nullopt;
        }
        // Anything left after the zone refuses the whole text.
        if (!SkipZone(in) || !in.AtEnd()) {
            return std::nullopt;
        }
    }
    const auto [year, month, day] = *date;
    // TicksOf needs checked parts. The fraction needs no check, as FractionTicks always yields
    // less than a second.
    if (!ValidParts(year, month, day, time.hour, time.minute, time.second, 0)) {
        return std::nullopt;
    }
    return DateTime(TicksOf(year, month, day, time.hour, time.minute, time.second) + time.fraction);
}

// Works through the format in runs of one repeated character, where the run's length picks the
// width. Unsupported or unfinished formats throw invalid_argument.
std::string DateTime::ToString(std::string_view format) const {
    const Civil civil = CivilOf(ticks_);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) {
            ++run;
        }
        const size_t padTo = run >= 2 ? 2 : 1;
        switch (c) {
            case 'y':
                // One or two letters give the year within the century, so 2005 is "5" or "05";
                // longer runs give the full year padded to the run's length.
                if (run <= 2) {
                    AppendPadded(out, civil.year % 100, padTo);
                } else {
                    AppendPadded(out, civil.year, run);
                }
                break;
            case 'M':
                if (run > 2) {
                    BadFormat(format);
                }
                AppendPadded(out, civil.month, padTo);
                break;
            case 'd':
                if (run > 2) {
                    BadFormat(format);
                }
                AppendPadded(out, civil.day, padTo);
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) {
                    BadFormat(format);
                }
                int value = c == 'H' ? Hour() : c == 'm' ? Minute() : c == 's' ? Second() : 0;
                if (c == 'h') {
                    // The 12-hour clock has no 0: hours 0 and 12 both show as 12, and 13 shows as
                    // 1.
                    value = Hour() % 12 == 0 ? 12 : Hour() % 12;
                }
                AppendPadded(out, value, padTo);
                break;
            }
            case 'f': {
                // Seven digits bring the divisor down to 1; an eighth would make it 0 and the
                // division below would fail.
                if (run > 7) {
                    BadFormat(format);
                }
                int64_t divisor = kTicksPerSecond;
                for (size_t k = 0; k < run; ++k) {
                    divisor /= 10;
                }
                // Cut, not rounded: 1234567 ticks with "fff" are divided by 10000 and give "123".
                AppendPadded(out, ticks_ % kTicksPerSecond / divisor, run);
                break;
            }
            case 't': {
                const std::string_view marker = Hour() < 12 ? "AM" : "PM";
                out += run == 1 ? marker.substr(0, 1) : marker;
                break;
            }
            // Refused outright, so they are not copied into the result as plain letters.
            case 'F':
            case 'g':
            case 'K':
            case 'z':
            case '%':
                BadFormat(format);
            case '\'':
            case '"': {
                // Copies up to the next quote of the same kind, with a backslash making the
                // following character literal. The run counted above is ignored here, so an empty
                // pair of quotes adds nothing.
                size_t k = i + 1;
                while (k < format.size() && format[k] != c) {
                    if (format[k] == '\\' && k + 1 < format.size()) {
                        ++k;
                    }
                    out += format[k];
                    ++k;
                }
                // The end was reached without a closing quote.
                if (k == format.size()) {
                    BadFormat(format);
                }
                // Covers both quotes and what lies between: for 'T' at i = 0 the scan stops at k =
                // 2, giving 3.
                run = k + 1 - i;
                break;
            }
            case '\\':
                if (i + 1 == format.size()) {
                    BadFormat(format);
                }
                out += format[i + 1];
                // Only the backslash and the character after it are used up, however many
                // backslashes follow each other.
                run = 2;
                break;
            default:
                // Separators, blanks and letters without a meaning here are copied as they stand.
                out.append(run, c);
                break;
        }
        // By now the run is the number of format characters used, which the quote and backslash
        // cases have set themselves.
        i += run;
    }
    return out;
}

std::string DateTime::ToString() const {
    // Parse reads this form back, but the fraction of a second is lost.
    return ToString("yyyy-MM-dd HH:mm:ss");
}

}  // namespace platform
