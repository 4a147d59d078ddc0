/*
 * Walks UTF-8 text one code point at a time to decode, measure, validate or cut it. Each public
 * function advances by the length Next returns, which is at least 1, so the loops end even on
 * malformed input.
 */
#include "engine/io/Utf8.h"

namespace engine::utf8 {

namespace {
// Reads one code point at `i`; returns its byte length (1 for a malformed byte).
std::size_t Next(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // Checked before the continuation bytes are read, so s[i + k] stays inside the view.
    if (i + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum for each length refuses overlong forms: C0 80 gives 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    return len;
}
}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += Next(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += Next(text, i, cp);
        n += cp > 0xFFFF ? 2 : 1;
    }
    return n;
}

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t length = Next(text, i, cp);
        // A one-byte step over a non-ASCII byte marks malformed input. Testing for U+FFFD instead
        // would refuse a properly encoded one, which is three bytes long.
        if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
        i += length;
    }
    return true;
}

std::string TruncateUtf16(std::string_view text, std::size_t units) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        const std::size_t len = Next(text, i, cp);
        const std::size_t w = cp > 0xFFFF ? 2 : 1;
        // With one unit left, a code point needing two ends the prefix, so a surrogate pair is not
        // split.
        if (n + w > units)
            break;
        n += w;
        i += len;
    }
    return std::string(text.substr(0, i));
}

}  // namespace engine::utf8
