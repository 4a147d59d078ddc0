/*
 * Tests a guild name, its short name and the gems held in a fixed order and returns the first
 * refusal, with the text key and the kind of notice to show. It changes nothing, so it can be run
 * again on each press.
 */
#include "guild/GuildNameRules.h"

#include "engine/io/Utf8.h"
#include "tables/BanwordData.h"
#include "tables/GameBalance.h"

namespace {

// The characters a guild name may hold (a space too: the white-space rule refuses it after).
bool GuildNameCharacter(char32_t c) {
    // 0xAC00 to 0xD7A3 are the composed Hangul syllables; a lone consonant or vowel letter lies
    // outside them and is refused.
    return c == U' ' || c == U'^' || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'0' && c <= U'9') || (c >= 0xAC00 && c <= 0xD7A3);
}

// The Unicode White_Space property.
bool GuildNameWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::optional<GuildNameRules::Refusal> GuildNameRules::Check(std::string_view name,
                                                             std::string_view shortName,
                                                             std::int64_t gems) {
    // Without a loaded banned-word table this rule is skipped and the others still apply.
    if (const BanwordData* banwords = GameBalance::banwordData.get()) {
        if (banwords->IsFobidden(name) || banwords->IsFobidden(shortName))
            return Refusal{"20166", false};
    }
    // Exactly 500 gems pass, 499 do not.
    if (gems < kGemsNeeded)
        return Refusal{"20460", true};
    // A Hangul syllable counts as one unit, so a name of three syllables is too short and one of
    // eight still fits. A character beyond U+FFFF counts as two.
    const std::size_t nameLength = engine::utf8::Utf16Length(name);
    if (nameLength < 4)
        return Refusal{"20461", true};
    if (nameLength > 8)
        return Refusal{"20465", true};
    const std::vector<char32_t> points = engine::utf8::Decode(name);
    for (const char32_t c : points) {
        if (!GuildNameCharacter(c))
            return Refusal{"20465", false};
    }
    // Of the characters the loop above lets through, the plain space is the one that counts as
    // white space. "ab cd" therefore passes there and is refused here, with the same key and
    // notice.
    for (const char32_t c : points) {
        if (GuildNameWhiteSpace(c))
            return Refusal{"20465", false};
    }
    // The short name has no character test, just the banned-word and length rules; one character
    // beyond U+FFFF already makes the two units needed.
    const std::size_t shortLength = engine::utf8::Utf16Length(shortName);
    if (shortLength < 2)
        return Refusal{"20462", true};
    if (shortLength > 3)
        return Refusal{"20459", true};
    return std::nullopt;
}
