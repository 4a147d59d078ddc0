/*
 * Checks text against the banned words in two ways. IsFobidden upper-cases both sides and only
 * reports a match, while IsFobiddenChat compares exact case and returns the text with a word
 * masked. Both look for the word anywhere, also inside longer words, and pass over empty words.
 */
#include "tables/BanwordData.h"

#include "engine/io/Utf8.h"
#include "platform/JsonRecordImpl.h"

#include <algorithm>

ZUG_JSON_DEFINE(Banword, word)
ZUG_JSON_DEFINE(BanwordData, banwords)

namespace {

// The culture-free simple upper case of the scripts with letter case that names use: Latin
// (ASCII, Latin-1, Extended-A), Greek, Cyrillic and the full-width Latin letters. Hangul, kana and
// the ideographs have no case.
char32_t BanwordSimpleUpper(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c == 0xB5)
        return 0x39C;  // micro sign: Greek capital mu
    // 0xF7 is the division sign, which has no case; 0xFF follows separately because its capital
    // lies outside this block.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    // Capitals are even here and small letters odd, so 0x101 becomes 0x100. In the next group it
    // is the reverse: 0x13A becomes 0x139.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    if (c == 0x131)
        return U'I';  // dotless i
    if (c == 0x17F)
        return U'S';  // long s
    // Final sigma is kept out because subtracting 0x20 would give 0x3A2, which is no letter; it
    // shares the capital of the ordinary sigma.
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2)
        return c - 0x20;
    if (c == 0x3C2)
        return 0x3A3;  // final sigma
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 0x25;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return (c & 1) ? c - 1 : c;
    if (c >= 0xFF41 && c <= 0xFF5A)
        return c - 0x20;
    return c;
}

std::u32string BanwordUpperText(std::string_view text) {
    std::u32string out;
    for (const char32_t c : engine::utf8::Decode(text))
        out.push_back(BanwordSimpleUpper(c));
    return out;
}

}  // namespace

bool BanwordData::IsFobidden(std::string_view target) const {
    const std::u32string upper = BanwordUpperText(target);
    return std::any_of(banwords.begin(), banwords.end(), [&](const Banword& banword) {
        return !banword.word.empty() &&
               upper.find(BanwordUpperText(banword.word)) != std::u32string::npos;
    });
}

std::string BanwordData::IsFobiddenChat(std::string_view target) const {
    // Comparing UTF-8 bytes is comparing the code points ordinally.
    const auto first = std::find_if(banwords.begin(), banwords.end(), [&](const Banword& b) {
        return !b.word.empty() && target.find(b.word) != std::string_view::npos;
    });
    if (first == banwords.end())
        return std::string(target);
    const std::string_view word = first->word;
    std::string out;
    std::size_t from = 0;
    // Resuming after each match keeps matches from overlapping. With the word "bad", "a bad badge"
    // is cut at 2 and 6 and becomes "a **** ****ge". An empty word would match without advancing
    // and never end the loop, hence the check above.
    for (std::size_t at = target.find(word); at != std::string_view::npos;
         at = target.find(word, from)) {
        out.append(target.substr(from, at - from));
        out += "****";
        from = at + word.size();
    }
    out.append(target.substr(from));
    return out;
}

void BanwordData::DropEmptyWords() {
    std::erase_if(banwords, [](const Banword& b) { return b.word.empty(); });
}
