#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of UTF-8 text; each byte of a malformed sequence reads as U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
// The length of the text in UTF-16 code units (a code point above U+FFFF counts 2).
std::size_t Utf16Length(std::string_view text);
// True when the whole text is well-formed UTF-8 (no stray, overlong, surrogate or cut sequence).
bool IsValid(std::string_view text);
// The longest prefix of whole code points whose UTF-16 length is at most `units`.
std::string TruncateUtf16(std::string_view text, std::size_t units);

}  // namespace engine::utf8
