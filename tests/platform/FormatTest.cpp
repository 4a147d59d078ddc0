/*
 * Table-driven tests pin down the exact text that the platform formatting functions produce and
 * the integers that its parsers accept. Composite strings go through FormatArgs and Format, which
 * find the placeholders, while single format specifiers go straight to FormatValue through a
 * shared helper. The plain number conversions are compared with what "{0}" gives for the same
 * float or double, so the two routes cannot drift apart. The tests share only the limit constants
 * and keep no state, so they can run in any order.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FormatArg;

constexpr long long kInt64Max = std::numeric_limits<long long>::max();
// The magnitude of this value is one more than kInt64Max, so code that negates it as a long long
// overflows. The rows using it check that the sign is split off without that step.
constexpr long long kInt64Min = std::numeric_limits<long long>::min();
// Lies above the signed range: a route through long long would turn it into -1 instead of
// 18446744073709551615.
constexpr unsigned long long kUInt64Max = std::numeric_limits<unsigned long long>::max();

// The two pointers refer to string literals, which outlive the table, so a row has nothing to
// free.
struct CompositeRow {
    const char* format;
    // Position in the list is the placeholder index. An empty list is valid and leaves "{0}" as
    // written.
    std::vector<FormatArg> args;
    const char* expected;
};

// Doubled braces are consumed in pairs from the left. "{{{0}}}" with 5 gives "{" from the first
// pair, 5 from the placeholder and "}" from the last pair. In "{{0}" the pair is used up first, so
// the remaining "}" is a stray one and stays, giving "{0}" without reading the argument.
TEST(Format, CompositeFormatStrings) {
    // Inner braces build a list of arguments, so {7} is one argument with the value 7 and not a
    // list of seven. Blanks are accepted around the comma, as in "{0 , 3}", but not before the
    // index, as in "{ 0}". Width is not a byte count: "한국" takes six UTF-8 bytes but two UTF-16
    // units, so width 3 adds one blank, and the emoji is a single character of two units and also
    // gets one.
    const std::vector<CompositeRow> rows = {
        // Plain placeholders around literal text; texts are placed as they are.
        {"Lv.{0}", {7}, "Lv.7"},
        {"{0}/{1}", {"1,234", "5,000"}, "1,234/5,000"},
        {"X{0:#,##0}", {1234567}, "X1,234,567"},
        {"x{0:#,###0}", {0}, "x0"},
        {"x{0:#,###0}", {12500}, "x12,500"},
        {"{0} x {1:#,###0}", {"Gold", 12500}, "Gold x 12,500"},
        {"{0:D2}:{1:D2}:{2:D2}", {1, 5, 9}, "01:05:09"},
        {"{0:0} / 1000", {499.6f}, "500 / 1000"},
        {"{0:0} / 1000", {1000.0}, "1000 / 1000"},
        {"{0:0.0} ms ({1:0.} fps)", {16.6667f, 59.9999f}, "16.7 ms (60 fps)"},
        {"[Wave : {0:G}]", {7}, "[Wave : 7]"},
        {"U00{0}", {"123"}, "U00123"},
        {"{0},{1}", {"3,7", 12}, "3,7,12"},
        {"{0}/{1}.json", {"d", "a"}, "d/a.json"},
        {"{0}%", {30 * 100 / 120}, "25%"},
        {"{0}% ~ {1}%", {10, 20}, "10% ~ 20%"},
        {"{0}%", {0.6f * 100}, "60%"},
        {"{0}", {1500}, "1500"},
        {"{0}", {1234567}, "1234567"},
        {"{0}{0}", {1}, "11"},
        // Localised texts used as formats, arguments in any order.
        {"{0} gold for {1}", {"1,500", "Mina"}, "1,500 gold for Mina"},
        {"{1} gets {0}", {"1,500", "Mina"}, "Mina gets 1,500"},
        {"골드 {0}개", {"1,500"}, "골드 1,500개"},
        // A placeholder without its argument stays as written.
        {"{0} and {1}", {"a"}, "a and {1}"},
        {"{1:N0}!", {5}, "{1:N0}!"},
        {"{0}", {}, "{0}"},
        // Escaped braces.
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"}}{{", {}, "}{"},
        // Malformed placeholders and stray braces are kept literally.
        {"50% {", {1}, "50% {"},
        {"a } b", {1}, "a } b"},
        {"{0", {1}, "{0"},
        {"{x}", {1}, "{x}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{0:N0", {1}, "{0:N0"},
        {"{-1}", {1}, "{-1}"},
        {"{0,}", {1}, "{0,}"},
        {"{99999999999}", {1}, "{99999999999}"},
        {"{{0}", {1}, "{0}"},
        // A format that does not apply to the argument stays as written.
        {"{0:X}", {255}, "{0:X}"},
        {"{0:D2}", {2.5}, "{0:D2}"},
        // Texts and booleans ignore the format.
        {"{0:N0}", {"abc"}, "abc"},
        {"{0}|{1:D2}", {true, false}, "True|False"},
        {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
        // Alignment pads with blanks, counted in UTF-16 units.
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0 , 3}]", {5}, "[  5]"},
        {"[{0,5:N0}]", {1234}, "[1,234]"},
        {"[{0,3}]", {"한국"}, "[ 한국]"},
        {"[{0,3}]", {"😀"}, "[ 😀]"},
        {"[{0,2}]", {"long"}, "[long]"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, and the
    // streamed format tells which row it was.
    for (const CompositeRow& row : rows) {
        EXPECT_EQ(platform::FormatArgs(row.format, row.args), row.expected)
            << "format \"" << row.format << "\"";
    }
}

// A width of 1000 is the largest accepted on either side. Beyond it the whole placeholder is kept
// literally, instead of being cut down to 1000 or printed without padding.
TEST(Format, AlignmentIsBoundedSoAShortTextCannotAskForAHugeOutput) {
    // The width covers the text as well as the padding: 999 blanks and one digit make 1000.
    EXPECT_EQ(platform::Format("{0,1000}", 7), std::string(999, ' ') + "7");
    EXPECT_EQ(platform::Format("{0,-1000}", 7), "7" + std::string(999, ' '));
    // The last entry also has a blank after the comma and a valid D2 format. Neither rescues the
    // placeholder, and its format part is kept in the output too.
    for (const char* format : {"{0,1001}", "{0,-1001}", "{0,999999}", "{0, 999999:D2}"}) {
        EXPECT_EQ(platform::Format(format, 7), format);
    }
}

// Mixes owned text, a view and several number types in one call to show that each converts to an
// argument without a cast at the call site.
TEST(Format, VariadicFormMatchesArgumentList) {
    const std::string name = "Mina";
    const std::string_view title = "Lord";
    EXPECT_EQ(platform::Format("X{0:#,##0}", 1234567), "X1,234,567");
    EXPECT_EQ(platform::Format("{0} {1} {2} {3} {4}", name, title, 3LL, 4U, 0.5f),
              "Mina Lord 3 4 0.5");
    // The temporary string lives until the end of the full expression, so its characters are still
    // valid while Format runs.
    EXPECT_EQ(platform::Format("{0}!", std::string("temporary")), "temporary!");
    EXPECT_EQ(platform::Format("plain"), "plain");
}

// Here the format is the bare specifier, the part that follows the colon in a placeholder, without
// braces, index or alignment.
struct ValueRow {
    const char* format;
    FormatArg value;
    const char* expected;
};

// The ASSERT leaves only this helper and skips the rows after the failing one, while a mere text
// mismatch is recorded and the loop goes on. The helper must return void, because a fatal gtest
// assertion returns without a value.
void ExpectValues(const std::vector<ValueRow>& rows) {
    for (const ValueRow& row : rows) {
        const std::optional<std::string> text = platform::FormatValue(row.value, row.format);
        // Guards the dereference below: reading an empty optional is undefined behaviour.
        ASSERT_TRUE(text.has_value()) << "format \"" << row.format << "\"";
        EXPECT_EQ(*text, row.expected) << "format \"" << row.format << "\"";
    }
}

// In D formats the sign does not count towards the digits, so D2 turns -1 into "-01". In custom
// patterns "0" forces a digit and "#" drops a leading zero, which is why "#,###" gives an empty
// text for 0 while "0,0" gives "00". Digits fill the placeholders from the right, so "00-00"
// splits 1234 into "12-34". The minus sign goes before the whole pattern, literals included: "Lv0"
// with -5 gives "-Lv5".
TEST(Format, IntegerFormats) {
    // Trailing commas scale before rounding and grouping. For "#,##0,K", 1234567 becomes 1234.567,
    // rounds to 1235 and is then grouped as "1,235K". Two commas divide by a million, so -2500000
    // becomes -2.5 and rounds away from zero to -3.
    ExpectValues({
        {"N0", 1200000, "1,200,000"},
        {"N0", -1234, "-1,234"},
        {"N0", 0, "0"},
        {"N0", 999, "999"},
        {"N0", 1000, "1,000"},
        {"N0", kInt64Max, "9,223,372,036,854,775,807"},
        {"N0", kInt64Min, "-9,223,372,036,854,775,808"},
        {"N0", kUInt64Max, "18,446,744,073,709,551,615"},
        {"n0", 1234, "1,234"},
        {"N", 1234, "1,234.00"},
        {"N2", -5, "-5.00"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 0, "0"},
        {"#,##0", 12, "12"},
        {"#,##0", -1234567, "-1,234,567"},
        {"#,###0", 0, "0"},
        {"#,###0", 12500, "12,500"},
        {"#,###", 0, ""},
        {"#,###", 5, "5"},
        {"#,###", 12500, "12,500"},
        {"#,0", 0, "0"},
        {"#,0", 1500, "1,500"},
        {"#,0", 1000, "1,000"},
        {"#,0", 1234567, "1,234,567"},
        {"#,0", -5, "-5"},
        {"#,0", 999999, "999,999"},
        {"0,0", 5, "05"},
        {"0,0", 0, "00"},
        {"0,0", 1500, "1,500"},
        {"0,0", -5, "-05"},
        {"D2", 1, "01"},
        {"D2", 0, "00"},
        {"D2", 123, "123"},
        {"D2", -1, "-01"},
        {"D2", -123, "-123"},
        {"D", 0, "0"},
        {"D0", 0, "0"},
        {"d1", 0U, "0"},
        {"D", -42, "-42"},
        {"d5", 42U, "00042"},
        {"D", kInt64Min, "-9223372036854775808"},
        {"D", kUInt64Max, "18446744073709551615"},
        {"G", 7, "7"},
        {"G", -7, "-7"},
        {"G", kInt64Max, "9223372036854775807"},
        {"", kInt64Min, "-9223372036854775808"},
        {"G2", 12345, "1.2E+04"},
        {"F", 5, "5.00"},
        {"F0", 5, "5"},
        // Custom patterns beyond the grouped ones.
        {"0", 1234, "1234"},
        {"#", 0, ""},
        {"#", 1234, "1234"},
        {"000", 7, "007"},
        {"00-00", 1234, "12-34"},
        {"Lv0", -5, "-Lv5"},
        {"0.0", 5, "5.0"},
        {"0' pts'", 5, "5 pts"},
        {"\"#\"0", 5, "#5"},
        {"\\#0", 5, "#5"},
        {"'{0'0", 5, "{05"},
        {"#,#00", 5, "05"},
        // Commas after the last digit placeholder divide by 1000, rounding half away from zero.
        {"#,", 1500, "2"},
        {"#,##0,K", 1234567, "1,235K"},
        {"0,,", -2500000, "-3"},
        {"abc", 5, "abc"},
    });
}

// Rounding happens twice: first to 7 significant digits for a float or 15 for a double, then to
// the decimals asked for. The double nearest to 1.005 lies slightly below it, so rounding it
// directly to two places would give 1.00. The first step restores 1.00500000000000, and the second
// then gives 1.01.
TEST(Format, RealFormatsRoundHalfAwayFromZeroAfterSignificantDigits) {
    // The sign is decided after rounding, so -0.04 with one decimal is "0.0" and not "-0.0". The
    // argument type matters as well as the value: 123456789.0f keeps only seven digits and prints
    // as 123456800.
    ExpectValues({
        // Whole numbers.
        {"0", 59.5, "60"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0", 0.49, "0"},
        {"0", 499.6, "500"},
        // No negative zero.
        {"0", -0.3, "0"},
        {"0", -0.3f, "0"},
        {"0", -0.0, "0"},
        {"0.0", -0.04, "0.0"},
        {"#,##0", -0.4f, "0"},
        {"F0", -0.3, "0"},
        {"N1", -0.04, "0.0"},
        {"G", -0.0f, "0"},
        // One decimal place: the float is read as 7 significant digits first.
        {"0.0", 9.96f, "10.0"},
        {"0.0", 2345678 / 1e6f, "2.3"},
        {"0.0", 1050000 / 1e6f, "1.1"},
        {"0.0", 1.05f, "1.1"},
        {"0.0", 12.25f, "12.3"},
        {"0.0", 1.25, "1.3"},
        {"0.0", 0.15, "0.2"},
        {"0.0", 0.05, "0.1"},
        {"0.0", -1.25, "-1.3"},
        {"0.0", 16.6667f, "16.7"},
        {"0.0", 7.0f, "7.0"},
        // "0." is a whole number with no point.
        {"0.", 59.9999f, "60"},
        {"0.", 2.5, "3"},
        {"0.", 12.0, "12"},
        // Optional decimals.
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.0, "1"},
        {"0.##", 1.456, "1.46"},
        {"#.##", 0.5, ".5"},
        {"0.0#", 2.0, "2.0"},
        {".00", 1.5, "1.50"},
        // Grouped patterns of floats.
        {"#,##0", 1234.5f, "1,235"},
        {"#,0", 1234567.0, "1,234,567"},
        {"0,0", 4.5f, "05"},
        {"N0", 1234.5, "1,235"},
        {"N0", -1234.5f, "-1,235"},
        {"N2", 1234.565, "1,234.57"},
        {"F2", 1.005, "1.01"},
        {"F2", 2.675, "2.68"},
        {"F", 2.5f, "2.50"},
        {"F1", 0.05f, "0.1"},
        // Digits beyond the type's precision are zeros.
        {"F10", 0.1f, "0.1000000000"},
        {"0", 123456789.0f, "123456800"},
        {"#,##0", 12345678901234567.0, "12,345,678,901,234,600"},
        // Not a number and the infinities, whatever the format.
        {"0.0", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"N0", std::numeric_limits<float>::infinity(), "Infinity"},
        {"#,##0", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"", std::numeric_limits<float>::quiet_NaN(), "NaN"},
    });
}

// Without a format, fixed notation covers exponents from -4 up to the precision of the type. A
// float therefore switches to E notation at 1E+07 and a double at 1E+15, and both do so below
// 0.0001. Trailing zeros are dropped, and the exponent has a sign and at least two digits.
TEST(Format, NumberText) {
    struct FloatRow {
        float value;
        const char* expected;
    };
    // Several values are computed so that they carry real binary error. 0.6f * 100 may land a
    // little above 60, and seven digits bring it back to "60". The row 250 / 10 + 10 is integer
    // arithmetic, converted to a float only after it gives 35.
    const std::vector<FloatRow> floats = {
        {15.000001f, "15"},
        {12.5f, "12.5"},
        {0.6f * 100, "60"},
        {12 / 10.0f, "1.2"},
        {250 / 10 + 10, "35"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {-5.0f, "-5"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        // The first rounding step is half away from zero too (the value is exact).
        {1234568.5f, "1234569"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-1.5e-5f, "-1.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const FloatRow& row : floats) {
        EXPECT_EQ(platform::FloatToText(row.value), row.expected) << "float " << row.expected;
        // Checks that a placeholder without a format takes the float precision. An argument
        // widened to double and printed with 15 digits would show 0.1f as 0.100000001490116.
        EXPECT_EQ(platform::Format("{0}", row.value), row.expected) << "float " << row.expected;
    }

    struct DoubleRow {
        double value;
        const char* expected;
    };
    // The sum 0.1 + 0.2 is stored slightly above 0.3, and the error lies beyond the 15th digit, so
    // it disappears from the text.
    const std::vector<DoubleRow> doubles = {
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-12.5, "-12.5"},
        {123456789012345.6, "123456789012346"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
    };
    for (const DoubleRow& row : doubles) {
        EXPECT_EQ(platform::DoubleToText(row.value), row.expected) << "double " << row.expected;
        EXPECT_EQ(platform::Format("{0}", row.value), row.expected) << "double " << row.expected;
    }

    struct IntRow {
        long long value;
        const char* expected;
    };
    // Integers keep all their digits at any size. The 18-digit row would lose its plain form if it
    // passed through the double conversion, which uses an exponent from 1E+15.
    const std::vector<IntRow> ints = {
        {0, "0"},
        {1, "1"},
        {-5, "-5"},
        {1500, "1500"},
        {1234567, "1234567"},
        {133497600000000000LL, "133497600000000000"},
        {kInt64Max, "9223372036854775807"},
        {kInt64Min, "-9223372036854775808"},
    };
    for (const IntRow& row : ints) {
        EXPECT_EQ(platform::IntToText(row.value), row.expected);
    }
}

// The whole text has to be one number. White space is allowed at the ends but not between sign and
// digits, and a valid start such as "12" in "12a" does not count. Grouping commas are refused, so
// text made with N0 cannot be read back here.
TEST(Format, ParsesDecimalIntegers) {
    struct Row {
        const char* text;
        // An empty optional means that the text is refused, which keeps a failure distinct from a
        // parsed 0.
        std::optional<long long> expected;
    };
    // Overflow depends on the value and not on the length: 22 zeros before a 1 still give 1, while
    // one step past either 64-bit limit is refused. The full-width digit near the end shows that
    // only ASCII digits count.
    const std::vector<Row> rows = {
        {"7", 7},
        {"+007", 7},
        {"-15", -15},
        {"0", 0},
        {"-0", 0},
        {"000", 0},
        {" 42 ", 42},
        {"\t9\r\n", 9},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", 2147483648LL},
        {"9223372036854775807", kInt64Max},
        {"-9223372036854775808", kInt64Min},
        {"00000000000000000000001", 1},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"4 2", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"[5]", std::nullopt},
        {"\"5\"", std::nullopt},
        {"１", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(platform::ParseInt64(row.text), row.expected) << "text \"" << row.text << "\"";
        // The expected int result is derived from the 64-bit one, so one table serves both
        // parsers. Testing row.expected asks whether a value is present, not whether it is
        // nonzero, so "0" still counts as fitting. 2147483648 is present but one above the int
        // maximum, so ParseInt has to refuse it.
        const bool fitsInt = row.expected && *row.expected >= std::numeric_limits<int>::min() &&
                             *row.expected <= std::numeric_limits<int>::max();
        const std::optional<int> expectedInt =
            fitsInt ? std::optional<int>(static_cast<int>(*row.expected)) : std::nullopt;
        EXPECT_EQ(platform::ParseInt(row.text), expectedInt) << "text \"" << row.text << "\"";
    }
}

}  // namespace
