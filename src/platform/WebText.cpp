/*
 * Turns raw text into the escaped forms a request needs and reads a number out of a mixed reply.
 * The encoders work byte by byte and know nothing of characters, so a multi-byte UTF-8 character
 * becomes several "%XX" groups in a path or form but passes through JsonQuote unchanged. The
 * functions share only constant digit tables and keep no state between calls.
 */
#include "platform/WebText.h"

#include <limits>

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";

bool IsAlphaNumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The high four bits give the first digit and the low four the second: '/' is 0x2F and becomes
// "%2F". The byte must be unsigned, since a negative char would index outside the table.
void AppendPercent(std::string& out, unsigned char c) {
    out += '%';
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0x0F];
}

void AppendFormPart(std::string& out, std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            AppendPercent(out, c);
        }
    }
}

}  // namespace

std::string PercentEncodePathSegment(std::string_view text) {
    // "." and ".." would stay as they are and then be read as the current or the parent folder:
    // the dots of such a segment are encoded too, so the text remains one segment of its own.
    if (text == "." || text == "..") {
        return text.size() == 1 ? "%2E" : "%2E%2E";
    }
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsAlphaNumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Empty output marks the first pair. Each pair writes at least its "=", so even an empty
        // name and value leave text behind and the next pair gets its "&".
        if (!out.empty()) {
            out += '&';
        }
        AppendFormPart(out, name);
        out += '=';
        AppendFormPart(out, value);
    }
    return out;
}

std::string JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Tested on the unsigned value: where char is signed, UTF-8 bytes from 0x80 up
                // would be negative and be escaped as control characters.
                if (c < 0x20) {
                    out += "\\u00";
                    out += kLowerHexDigits[c >> 4];
                    out += kLowerHexDigits[c & 0x0F];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

std::optional<std::int64_t> ParseDigitsOnly(std::string_view text) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    // Tells a text without digits from one whose number is 0, as value is 0 in both cases.
    bool any = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        const int digit = c - '0';
        // Checked before the multiplication, because signed overflow is undefined. With value
        // 922337203685477580 a next digit 7 still fits and gives the maximum; with 8 the limit
        // drops to 922337203685477579 and the text is refused.
        if (value > (kMax - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
        any = true;
    }
    return any ? std::optional<std::int64_t>(value) : std::nullopt;
}

}  // namespace platform
