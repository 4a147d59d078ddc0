#pragma once

// Text formatting as the game's texts expect it: composite format strings ("Lv.{0}",
// "X{0:#,##0}", localised texts used as formats), the numeric format specifiers those texts use,
// the plain text form of numbers and decimal integer parsing of reply texts. The culture is fixed
// and invariant: '.' separates decimals, ',' groups thousands.
//
// Composite format strings
//   "{index[,alignment][:format]}" is replaced by the argument `index` formatted with `format`.
//   Blanks are allowed after the index and around the alignment. A positive alignment pads on the
//   left, a negative one on the right, with blanks, counted in UTF-16 units. An alignment is at
//   most 1000 wide (a wider one makes the placeholder malformed), so a format text cannot make
//   an output much larger than itself.
//   "{{" and "}}" give "{" and "}".
//   Localised texts are used as formats, so a bad format never fails: a placeholder whose index has
//   no argument, a malformed placeholder, an unmatched "{" or "}" and a placeholder whose format
//   does not apply to its argument (an unknown standard specifier, "D" of a floating-point value)
//   are all kept in the output exactly as written.
//   Texts and booleans ("True", "False") ignore the format, as the original platform does.
//
// Rounding
//   A float is first rounded to 7 significant digits and a double to 15; the format then rounds
//   that decimal value half away from zero. Both steps round half away from zero, so
//   "{0:0.0}" gives "1.1" for 1.05f, "1.3" for 1.25 and "12.3" for 12.25f. Integers are formatted
//   exactly, 64-bit values included. No format ever yields a negative zero: a negative value that
//   rounds to zero is written without its sign ("{0:0}" of -0.3 gives "0", -0.0 gives "0").
//   NaN and infinities are written "NaN", "Infinity" and "-Infinity" whatever the format.
//
// Standard specifiers (a letter and at most two digits of precision, either letter case)
//   D[n]  integers only: at least n digits (and at least one: "{0:D}" of 0 is "0"), the minus sign
//         in front ("{0:D2}" of -1 is "-01").
//   N[n]  thousands groups and n decimals (default 2): "{0:N0}" of 1200000 is "1,200,000".
//   F[n]  n decimals (default 2), no groups.
//   G[n]  general: integers in plain decimal; floats with 7, doubles with 15 significant digits
//         (or n when given), trailing zeros dropped. A decimal exponent below -4 or not below the
//         precision switches to exponent notation with a signed exponent of at least two digits:
//         1e15 gives "1E+15", 1e7f gives "1E+07", 0.00001 gives "1E-05" ('e' with "g").
//   An empty format is "G".
//
// Custom patterns (anything that is not a standard specifier)
//   '0'   digit or a zero: the leftmost '0' before the point sets the minimum integer digits and
//         the rightmost '0' after it the minimum decimals ("0,0" of 5 is "05").
//   '#'   digit if there is one: "#,###" of 0 is the empty text; surplus integer digits are all
//         written at the first placeholder ("#" of 1234 is "1234").
//   '.'   decimal point, written only when a decimal digit follows it ("0." of 59.9999 is "60").
//   ','   between digit placeholders: thousands groups ("#,0", "#,##0", "#,###0" are alike);
//         right after the last integer placeholder: divides by 1000 per comma.
//   'text' and "text" are literal, '\' makes the next character literal, and every other character
//   is literal too; the minus sign of a negative value goes in front of the whole result.
//   Sections, percent, per mille and exponent patterns are not supported: ';', '%' and 'E' are
//   plain literal characters.
//
// Number text (FloatToText, DoubleToText, "{0}" of a float or double) is the "G" form above:
//   15.000001f gives "15", 0.5 gives "0.5", 1 gives "1".
//
// ParseInt accepts what the original platform's integer parser accepts by default: optional blanks
// around the number, one optional sign and decimal digits (leading zeros allowed: "+007" is 7). An
// empty or blank text, any other character and a value out of range give no number.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One argument of a composite format. Texts are not copied: the text must outlive the argument
// (which it always does in a call such as Format("{0}", name)).
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };

    FormatArg(int v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(float v) : kind_(Kind::Single), single_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), signed_(0), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), signed_(0), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), signed_(0), text_(v) {}
    // A temporary string would be gone before the argument is used.
    FormatArg(std::string&&) = delete;

    Kind GetKind() const { return kind_; }
    long long GetSigned() const { return signed_; }
    unsigned long long GetUnsigned() const { return unsigned_; }
    float GetSingle() const { return single_; }
    double GetDouble() const { return double_; }
    bool GetBool() const { return bool_; }
    std::string_view GetText() const { return text_; }

private:
    Kind kind_;
    union {
        long long signed_;
        unsigned long long unsigned_;
        float single_;
        double double_;
        bool bool_;
    };
    std::string_view text_;
};

// Fills the placeholders of `format` with `args`.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// Format("X{0:#,##0}", 1234567) == "X1,234,567".
template <class... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatArgs(format, std::span<const FormatArg>(list.data(), list.size()));
}

// One value with one format, as inside a placeholder ("N0", "#,##0", "" for the general form).
// Gives no text when the format does not apply to the value.
std::optional<std::string> FormatValue(const FormatArg& value, std::string_view format);

std::string FloatToText(float v);    // general form, 7 significant digits
std::string DoubleToText(double v);  // general form, 15 significant digits
std::string IntToText(long long v);

std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);

}  // namespace platform
