/*
 * Converts between units of time and a 64-bit tick count, and does checked arithmetic on it. The
 * factories taking a double share one helper that rounds to whole milliseconds and scales to
 * ticks. Component getters divide the count and take a remainder, while the totals divide as
 * floating point. Addition, subtraction and negation throw when the result does not fit, leaving
 * the operands unchanged.
 */
#include "platform/TimeSpan.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

constexpr int64_t kMaxMilliseconds =
    std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMinMilliseconds =
    std::numeric_limits<int64_t>::min() / TimeSpan::TicksPerMillisecond;

// value units of millisecondsPerUnit each, rounded to whole milliseconds, half away from zero.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN would also fail the range test below; testing it first gives it a message of its own.
    if (std::isnan(value)) {
        throw std::out_of_range("TimeSpan: NaN is not a length of time");
    }
    // The added half turns the truncating cast below into rounding: 1.5 ms becomes 2.0, then 2, or
    // 20,000 ticks; -1.5 becomes -2.0, then -2.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Compared as doubles: the bounds are not exactly representable, so stay strictly inside.
    if (!(milliseconds < static_cast<double>(kMaxMilliseconds) &&
          milliseconds > static_cast<double>(kMinMilliseconds))) {
        throw std::out_of_range("TimeSpan: length of time out of range");
    }
    return TimeSpan::FromTicks(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1'000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

int TimeSpan::Days() const {
    // The whole tick range is under 10.7 million days, so the int cast cannot overflow.
    return static_cast<int>(ticks_ / TicksPerDay);
}
int TimeSpan::Hours() const {
    // 25.5 hours gives 25 % 24 = 1 here, with 1 in Days() and 1530 % 60 = 30 in Minutes().
    return static_cast<int>(ticks_ / TicksPerHour % 24);
}
int TimeSpan::Minutes() const {
    return static_cast<int>(ticks_ / TicksPerMinute % 60);
}
int TimeSpan::Seconds() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}
int TimeSpan::Milliseconds() const {
    return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
}

double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) / TicksPerDay;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) / TicksPerHour;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) / TicksPerMinute;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) / TicksPerSecond;
}
double TimeSpan::TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) {
        throw std::out_of_range("TimeSpan: sum out of range");
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
        throw std::out_of_range("TimeSpan: difference out of range");
    }
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // The smallest int64_t has no positive counterpart, so negating it would be undefined.
    if (ticks_ == std::numeric_limits<int64_t>::min()) {
        throw std::out_of_range("TimeSpan: negation out of range");
    }
    return TimeSpan(-ticks_);
}

}  // namespace platform
