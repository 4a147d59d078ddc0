#pragma once

// The text forms that web requests are built from, in one place: a value placed in a URL path, a
// form body, a JSON text value, and the integer read of a reply that mixes digits with other text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Percent-encodes a text as one URL path segment (RFC 3986): letters, digits and "-._~" stay,
/// every other byte of the UTF-8 text becomes "%XX" with upper-case hex digits, so a space is
/// "%20" and "/", "?", "#" and "%" can never start another segment, a query or a fragment. A
/// text that is exactly "." or ".." has its dots encoded ("%2E", "%2E%2E"), so it never reads as
/// a dot segment that names the current or the parent folder.
std::string PercentEncodePathSegment(std::string_view text);

/// Encodes a form as "application/x-www-form-urlencoded": "name=value" pairs in the order given,
/// joined by "&"; names and values keep letters, digits and "-._*", a space becomes "+", and every
/// other byte becomes "%XX" with upper-case hex digits.
std::string FormUrlEncode(const std::vector<std::pair<std::string, std::string>>& fields);

/// Writes a text as a JSON string value, with its double quotes: the double quote, the backslash
/// and the control characters below U+0020 are escaped ("\"", "\\", "\n", "\u001f", ...); every
/// other byte, UTF-8 sequences included, is written as it stands.
std::string JsonQuote(std::string_view text);

/// Reads the decimal digits of a text as one number, ignoring every other character (a sign
/// included): "idx: 0042\n" gives 42. No digit at all, or a value above the 64-bit range, gives
/// no number.
std::optional<std::int64_t> ParseDigitsOnly(std::string_view text);

}  // namespace platform
