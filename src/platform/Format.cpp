/*
 * Formats numbers, booleans and text from composite strings such as "{0,8:N2}", and parses
 * integers from text. FormatArgs copies literal text and, at each opening brace, has
 * ReadPlaceholder split the placeholder, FormatValue produce the text and AppendAligned pad it.
 * Finite numbers first become a Decimal, a string of digits plus a power of ten, so rounding and
 * layout work on decimal digits and do not depend on the locale. Fixed, General and Custom then
 * lay those digits out. A format that does not suit the value travels back as nullopt, and
 * FormatArgs then leaves the placeholder in the output as written.
 */
#include "platform/Format.h"

#include "engine/io/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace platform {
namespace {

// Rounding to these digits hides the noise of binary fractions: 0.1f widened to double is
// 0.10000000149..., which at 7 digits is 0.1 again.
constexpr int kSinglePrecision = 7;
constexpr int kDoublePrecision = 15;
// Enough digits to tell every double from the decimal tie points it is rounded against.
constexpr int kExactDigits = 40;
// The widest alignment a placeholder may ask for; a wider one is malformed and stays as written.
// It bounds what a short format can produce (each placeholder of a few characters pads to at most
// this many), whatever a translated text holds.
constexpr long kMaxAlignment = 1000;
// The largest argument index a placeholder may name.
constexpr long kMaxIndex = 1000000;

// A decimal value 0.d1d2d3... x 10^scale. `digits` holds no leading and no trailing zeros; zero
// has no digits.
struct Decimal {
    // May be true for zero, as after -0.0 or when a small negative is rounded away, so the writers
    // test IsZero() before they print a minus.
    bool negative = false;
    std::string digits;
    // 123.45 is "12345" with scale 3, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    int scale = 0;

    // Relies on trailing zeros being gone; a Decimal holding "000" would not count as zero.
    bool IsZero() const { return digits.empty(); }
};

// Restores the invariant of Decimal after a step that can leave zeros at the end. Zero also gets
// scale 0; with a leftover scale of 3, IntegerDigits would pad it to "000".
void TrimTrailingZeros(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
    }
    if (n.digits.empty()) {
        n.scale = 0;
    }
}

// Keeps the first `count` digits, rounding half away from zero.
void RoundAt(Decimal& n, int count) {
    // The rounding place lies more than one position left of the first digit, so the value is
    // below half a unit there: 0.004 to one decimal has scale -2 and count -1, and becomes zero. A
    // count of 0 goes on below, because 0.05 to one decimal must still round up to 0.1.
    if (count < 0) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    const auto keep = static_cast<std::size_t>(count);
    if (keep >= n.digits.size()) {
        return;
    }
    const bool up = n.digits[keep] >= '5';
    n.digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        // Carries through the nines. 9.96 kept to two digits goes from "99" to "00", gets a
        // leading 1 and scale 2, and is trimmed to "1", which is 10.
        while (i > 0 && n.digits[i - 1] == '9') {
            n.digits[i - 1] = '0';
            --i;
        }
        // Also reached when count is 0 and no digit is kept: the 1 then stands one place above the
        // digit that was dropped.
        if (i == 0) {
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        } else {
            ++n.digits[i - 1];
        }
    }
    TrimTrailingZeros(n);
}

Decimal FromUnsigned(unsigned long long magnitude, bool negative) {
    Decimal n;
    n.negative = negative;
    if (magnitude == 0) {
        return n;
    }
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    n.digits.assign(buf, end);
    // Taken before trimming, since the scale counts the zeros that are about to go: 1200 ends as
    // "12" with scale 4.
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

// Negates in unsigned arithmetic, because the smallest long long has no positive counterpart in
// its own type; here it gives 9223372036854775808.
unsigned long long Magnitude(long long v) {
    return v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

Decimal FromSigned(long long v) {
    return FromUnsigned(Magnitude(v), v < 0);
}

// A finite double rounded to `precision` significant digits.
Decimal FromDouble(double v, int precision) {
    Decimal n;
    n.negative = std::signbit(v);
    // True for -0.0 as well. Zero must leave here, as its scientific form would start with a '0'
    // digit, which Decimal does not allow.
    if (v == 0) {
        return n;
    }
    // Scientific form "d.ddd...e+xx", exactly rounded, independent of the locale.
    char buf[96];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                   std::chars_format::scientific, kExactDigits)
                         .ptr;
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = text.find('e');
    n.digits.push_back(text[0]);
    // Skips the first digit and the point after it; the point is present because kExactDigits asks
    // for decimals.
    n.digits.append(text.substr(2, e - 2));
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    // std::from_chars accepts a leading minus but not a plus.
    if (*expBegin == '+') {
        ++expBegin;
    }
    std::from_chars(expBegin, end, exponent);
    // Scientific form has one digit before the point and Decimal has none, so 1.5e+02 gets scale
    // 3.
    n.scale = exponent + 1;
    // Later rounding starts from these digits, not from the binary value. The double nearest 2.675
    // lies slightly below it, but at 15 digits it is 2.675 again, and two decimals then give 2.68.
    RoundAt(n, precision);
    // RoundAt returns early without trimming when precision covers all the digits, as "G50" does.
    TrimTrailingZeros(n);
    return n;
}

// The integer digits of `n` (empty for a value below one).
std::string IntegerDigits(const Decimal& n) {
    if (n.scale <= 0) {
        return {};
    }
    const auto scale = static_cast<std::size_t>(n.scale);
    std::string out = n.digits.substr(0, scale);
    // Puts back the zeros that trimming removed: "12" with scale 4 becomes "1200".
    out.append(scale - out.size(), '0');
    return out;
}

// Index 0 is the tenths. Positions before the first stored digit or after the last one read as
// zero: for 0.05, index 0 maps to position -1 and gives '0', index 1 gives '5'.
char FractionDigit(const Decimal& n, int index) {
    const long pos = static_cast<long>(n.scale) + index;
    if (pos < 0 || pos >= static_cast<long>(n.digits.size())) {
        return '0';
    }
    return n.digits[static_cast<std::size_t>(pos)];
}

void AppendGrouped(std::string& out, const std::string& digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets them at i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
}

std::string Fixed(Decimal n, int decimals, bool grouped) {
    // The scale counts the integer digits, so this sum is the number of significant digits to
    // keep: 1234.567 to two decimals keeps 4 + 2 and becomes 1234.57.
    RoundAt(n, n.scale + decimals);
    std::string out;
    // Tested after rounding, so -0.001 to two decimals prints 0.00 without a sign.
    if (n.negative && !n.IsZero()) {
        out.push_back('-');
    }
    std::string integer = IntegerDigits(n);
    if (integer.empty()) {
        integer = "0";
    }
    if (grouped) {
        AppendGrouped(out, integer);
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) {
            out.push_back(FractionDigit(n, i));
        }
    }
    return out;
}

// General form of `n`, already rounded to `precision` significant digits.
std::string General(const Decimal& n, int precision, char exponentChar) {
    if (n.IsZero()) {
        return "0";
    }
    std::string out;
    if (n.negative) {
        out.push_back('-');
    }
    const int exponent = n.scale - 1;
    // Plain notation for exponents from -4 up to precision - 1. 0.0001 stays as it is and 0.00001
    // becomes 1E-05; 123456 at precision 3 has exponent 5 and becomes 1.23E+05.
    if (exponent > -5 && exponent < precision) {
        std::string integer = IntegerDigits(n);
        out += integer.empty() ? "0" : integer;
        // The decimals that carry information. It is negative when the number ends in integer
        // zeros, and then no point is written.
        const int fraction = static_cast<int>(n.digits.size()) - n.scale;
        if (fraction > 0) {
            out.push_back('.');
            for (int i = 0; i < fraction; ++i) {
                out.push_back(FractionDigit(n, i));
            }
        }
        return out;
    }
    out.push_back(n.digits[0]);
    if (n.digits.size() > 1) {
        out.push_back('.');
        out.append(n.digits, 1);
    }
    out.push_back(exponentChar);
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string digits = std::to_string(std::abs(exponent));
    // The exponent has at least two digits.
    if (digits.size() < 2) {
        out.push_back('0');
    }
    out += digits;
    return out;
}

// Custom patterns made of '0', '#', '.', ',' and literal text.
std::string Custom(Decimal n, std::string_view format) {
    // First pass: the shape of the number.
    int integerSlots = 0;
    int firstIntegerZero = -1;
    int fractionSlots = 0;
    int lastFractionZero = -1;
    bool seenPoint = false;
    bool grouped = false;
    // Commas seen since the last integer placeholder. A further placeholder turns them into
    // grouping, as in "#,##0"; those still pending at the end of the pass scale the number, as in
    // "0,,".
    int pendingCommas = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Quoted text is skipped here so that a '0' or '#' inside it is not counted as a slot. An
        // unclosed quote runs to the end of the format. The second pass must split the format the
        // same way.
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            if (seenPoint) {
                if (c == '0') {
                    lastFractionZero = fractionSlots;
                }
                ++fractionSlots;
            } else {
                if (pendingCommas > 0) {
                    grouped = true;
                    pendingCommas = 0;
                }
                if (c == '0' && firstIntegerZero < 0) {
                    firstIntegerZero = integerSlots;
                }
                ++integerSlots;
            }
        } else if (c == ',' && !seenPoint && integerSlots > 0) {
            ++pendingCommas;
        } else if (c == '.') {
            seenPoint = true;
        }
    }
    // Commas after the last integer placeholder divide by 1000 each.
    if (!n.IsZero()) {
        // 1234567 with "0,,.0" drops from scale 7 to 1 and prints 1.2. Zero has to keep scale 0;
        // with -3 it would seem to have three decimals, and "0,.###" would print 0.000.
        n.scale -= 3 * pendingCommas;
    }
    RoundAt(n, n.scale + fractionSlots);

    // Every slot from the first '0' to the units is mandatory, '#' or not: "#0##" needs three
    // digits, so 5 prints as 005.
    const int minInteger = firstIntegerZero < 0 ? 0 : integerSlots - firstIntegerZero;
    std::string integer = IntegerDigits(n);
    if (static_cast<int>(integer.size()) < minInteger) {
        integer.insert(0, static_cast<std::size_t>(minInteger) - integer.size(), '0');
    }
    const int integerCount = static_cast<int>(integer.size());
    // Slots up to the last '0' are always filled, and later '#' slots only while digits remain.
    // With "0.0##", 1.5 needs one decimal and 1.25 needs two.
    const int fractionCount =
        std::max(lastFractionZero + 1,
                 std::min(fractionSlots, std::max(0, static_cast<int>(n.digits.size()) - n.scale)));

    std::string out;
    // The sign precedes everything the format writes, literal text in front of the digits
    // included.
    if (n.negative && !n.IsZero()) {
        out.push_back('-');
    }
    // Digit `position` counts from the units (0) to the left.
    const auto emitDigit = [&](int position) {
        out.push_back(integer[static_cast<std::size_t>(integerCount - 1 - position)]);
        // Commas depend on the digit's position, not on where the format has its comma, so "#,##0"
        // groups a number of any length.
        if (grouped && position > 0 && position % 3 == 0) {
            out.push_back(',');
        }
    };
    int integerSlot = 0;
    int fractionSlot = 0;
    bool pointDone = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            const std::size_t stop = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\') {
            // A backslash at the very end has nothing to escape and is dropped.
            if (i + 1 < format.size()) {
                out.push_back(format[++i]);
            }
        } else if (c == '0' || c == '#') {
            if (pointDone) {
                if (fractionSlot < fractionCount) {
                    out.push_back(FractionDigit(n, fractionSlot));
                }
                ++fractionSlot;
                continue;
            }
            const int position = integerSlots - 1 - integerSlot;
            // The first slot also writes the digits that have no slot of their own, so a short
            // format cuts nothing off: 12345 with "00-00" gives 123-45.
            if (integerSlot == 0) {
                for (int p = integerCount - 1; p > position; --p) {
                    emitDigit(p);
                }
            }
            // False for a '#' slot beyond the number's length, which then prints nothing.
            // Mandatory slots pass, since the integer was padded to minInteger.
            if (position < integerCount) {
                emitDigit(position);
            }
            ++integerSlot;
        } else if (c == '.') {
            if (pointDone) {
                continue;
            }
            pointDone = true;
            // Without integer slots the integer part is written at the point: with ".00", 12.5
            // gives 12.50 and 0.5 gives .50.
            if (integerSlots == 0) {
                for (int p = integerCount - 1; p >= 0; --p) {
                    emitDigit(p);
                }
            }
            // 5 with "0.##" prints 5, without a dangling point.
            if (fractionCount > 0) {
                out.push_back('.');
            }
        } else if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

// Tells by shape alone: one ASCII letter and up to two digits, as in "N2" or "D10". A letter
// FormatNumber does not know still counts as standard and yields nullopt there, while other shapes
// go to Custom.
bool IsStandard(std::string_view format) {
    if (format.empty() || format.size() > 3) {
        return false;
    }
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!isLetter(format[0])) {
        return false;
    }
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    return v < 0 ? "-Infinity" : "Infinity";
}

std::optional<std::string> FormatNumber(const FormatArg& value, std::string_view format) {
    const bool integral =
        value.GetKind() == FormatArg::Kind::Signed || value.GetKind() == FormatArg::Kind::Unsigned;
    const bool single = value.GetKind() == FormatArg::Kind::Single;
    const double real = single ? static_cast<double>(value.GetSingle()) : value.GetDouble();
    // Decided before the format is looked at, so NaN prints as NaN even with "D".
    if (!integral && !std::isfinite(real)) {
        return NonFinite(real);
    }
    const int defaultPrecision = single ? kSinglePrecision : kDoublePrecision;
    // Integers do not pass through double, which would lose digits above 2^53: 9007199254740993
    // would become 9007199254740992.
    const auto exact = [&]() {
        return value.GetKind() == FormatArg::Kind::Signed
                   ? FromSigned(value.GetSigned())
                   : FromUnsigned(value.GetUnsigned(), false);
    };
    const auto number = [&]() { return integral ? exact() : FromDouble(real, defaultPrecision); };

    if (format.empty()) {
        format = "G";
    }
    if (!IsStandard(format)) {
        return Custom(number(), format);
    }
    const char letter = format[0];
    const bool hasPrecision = format.size() > 1;
    int precision = 0;
    // Leaves precision at 0 when there are no digits. hasPrecision therefore has to separate "N",
    // with two decimals, from "N0"; for "G" and "G0" the result is the same.
    std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    switch (letter) {
        case 'D':
        case 'd': {
            if (!integral) {
                return std::nullopt;
            }
            const Decimal n = exact();
            std::string digits = IntegerDigits(n);
            if (digits.empty()) {
                digits = "0";  // zero has no digits of its own, but "D" always writes one
            }
            // The sign is not part of the width: -5 with "D3" gives -005.
            if (static_cast<int>(digits.size()) < precision) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return (n.negative && !n.IsZero() ? "-" : "") + digits;
        }
        case 'N':
        case 'n':
            return Fixed(number(), hasPrecision ? precision : 2, true);
        case 'F':
        case 'f':
            return Fixed(number(), hasPrecision ? precision : 2, false);
        case 'G':
        case 'g': {
            const char exponentChar = letter == 'G' ? 'E' : 'e';
            if (integral) {
                Decimal n = exact();
                // Plain "G" writes all digits of an integer. Only an explicit precision can
                // shorten it to scientific form: 12345 with "G2" gives 1.2E+04.
                if (precision == 0) {
                    std::string out = n.negative && !n.IsZero() ? "-" : "";
                    std::string digits = IntegerDigits(n);
                    return out + (digits.empty() ? "0" : digits);
                }
                RoundAt(n, precision);
                return General(n, precision, exponentChar);
            }
            if (precision == 0) {
                return General(FromDouble(real, defaultPrecision), defaultPrecision, exponentChar);
            }
            // A precision above the type's own digits reads them from the exact value.
            Decimal n =
                FromDouble(real, precision > defaultPrecision ? precision : defaultPrecision);
            // For a precision below the default this is a second rounding, of the default digits:
            // 0.125 with "G2" gives 0.13.
            RoundAt(n, precision);
            return General(n, precision, exponentChar);
        }
        default:
            return std::nullopt;
    }
}

// A positive alignment pads on the left and a negative one on the right; longer text is not cut.
// The width counts UTF-16 units rather than bytes, so a two-byte "é" takes one column.
void AppendAligned(std::string& out, const std::string& text, long alignment) {
    const long width = alignment < 0 ? -alignment : alignment;
    const auto length = static_cast<long>(engine::utf8::Utf16Length(text));
    const auto padding = static_cast<std::size_t>(length < width ? width - length : 0);
    if (alignment > 0) {
        out.append(padding, ' ');
    }
    out += text;
    if (alignment < 0) {
        out.append(padding, ' ');
    }
}

struct Placeholder {
    std::size_t end = 0;  // one past the closing brace
    std::size_t index = 0;
    long alignment = 0;
    // Views the string given to ReadPlaceholder, which must outlive it. Empty both for "{0}" and
    // for "{0:}".
    std::string_view format;
};

// Reads "{index[,alignment][:format]}" starting at the opening brace.
std::optional<Placeholder> ReadPlaceholder(std::string_view s, std::size_t start) {
    Placeholder p;
    std::size_t i = start + 1;
    const auto skipBlanks = [&]() {
        while (i < s.size() && s[i] == ' ') {
            ++i;
        }
    };
    // Fails when there is no digit at all. The limit is checked after each digit, which keeps the
    // number small enough not to overflow however many digits follow.
    const auto readNumber = [&](auto& value, long limit) {
        const std::size_t first = i;
        long long number = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number = number * 10 + (s[i] - '0');
            if (number > limit) {
                return false;
            }
            ++i;
        }
        value = static_cast<std::remove_reference_t<decltype(value)>>(number);
        return i > first;
    };
    // The index must follow the brace directly: "{ 0}" is malformed, while "{0 ,5}" is accepted.
    if (!readNumber(p.index, kMaxIndex)) {
        return std::nullopt;
    }
    skipBlanks();
    if (i < s.size() && s[i] == ',') {
        ++i;
        skipBlanks();
        const bool negative = i < s.size() && s[i] == '-';
        if (negative) {
            ++i;
        }
        if (!readNumber(p.alignment, kMaxAlignment)) {
            return std::nullopt;
        }
        if (negative) {
            p.alignment = -p.alignment;
        }
        skipBlanks();
    }
    if (i < s.size() && s[i] == ':') {
        // The format ends at the first closing brace, even one inside quotes.
        const std::size_t close = s.find('}', i + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        p.format = s.substr(i + 1, close - i - 1);
        // Rejecting a nested brace lets the inner placeholder work: in "{0:N2 {1}" the first brace
        // is copied as text and "{1}" is still filled in.
        if (p.format.find('{') != std::string_view::npos) {
            return std::nullopt;
        }
        i = close;
    }
    if (i >= s.size() || s[i] != '}') {
        return std::nullopt;
    }
    p.end = i + 1;
    return p;
}

}  // namespace

std::optional<std::string> FormatValue(const FormatArg& value, std::string_view format) {
    // Text and booleans ignore the format, so "{0:N2}" with a text argument prints the text.
    switch (value.GetKind()) {
        case FormatArg::Kind::Text:
            return std::string(value.GetText());
        case FormatArg::Kind::Bool:
            return std::string(value.GetBool() ? "True" : "False");
        default:
            return FormatNumber(value, format);
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces come before placeholders, so "{{0}}" prints {0} and does not look up an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::optional<Placeholder> p = ReadPlaceholder(format, i);
        // Copies only the brace and goes on right after it, so later placeholders in the same
        // string are still expanded.
        if (!p) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::optional<std::string> text;
        // An index past the arguments leaves `text` empty, and the whole placeholder is then
        // copied unchanged, its alignment included.
        if (p->index < args.size()) {
            text = FormatValue(args[p->index], p->format);
        }
        if (text) {
            AppendAligned(out, *text, p->alignment);
        } else {
            out.append(format.substr(i, p->end - i));
        }
        i = p->end;
    }
    return out;
}

std::string FloatToText(float v) {
    // An empty format is treated as "G", which gives a result for every numeric kind, so the
    // optional holds a value.
    return *FormatValue(FormatArg(v), "");
}

std::string DoubleToText(double v) {
    return *FormatValue(FormatArg(v), "");
}

std::string IntToText(long long v) {
    return *FormatValue(FormatArg(v), "");
}

// Accepts blanks at both ends, one optional sign and decimal digits. Anything else gives nullopt:
// empty text, a lone sign, a blank after the sign, a thousands comma, or a value outside 64 bits.
std::optional<long long> ParseInt64(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    // The negative side reaches one further, to 9223372036854775808.
    const unsigned long long limit =
        negative ? Magnitude(std::numeric_limits<long long>::min())
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<unsigned long long>(c - '0');
        // Tests magnitude * 10 + digit > limit without computing it, as the product could
        // overflow. For the positive limit, 922337203685477580 may be followed by a 7 but not by
        // an 8.
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // The largest magnitude does not fit a long long, so it is negated one short and the last
        // 1 is subtracted afterwards. Zero is handled apart, because magnitude - 1 would wrap
        // around for "-0".
        return magnitude == 0 ? 0 : -static_cast<long long>(magnitude - 1) - 1;
    }
    return static_cast<long long>(magnitude);
}

std::optional<int> ParseInt(std::string_view text) {
    const std::optional<long long> value = ParseInt64(text);
    // A number that fits 64 bits but not int is refused rather than truncated: "3000000000" gives
    // nullopt.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace platform
