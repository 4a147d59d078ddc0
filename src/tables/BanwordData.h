#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <string_view>
#include <vector>

/// One banned word.
class Banword {
public:
    std::string word;
};
ZUG_JSON_DECLARE(Banword)

/// The banned-word table ("json/banwords") and its two filters: names the player chooses are
/// refused when they hold a banned word in any letter case, free text other players read is
/// masked. An empty word, which every text would contain, is passed over by both filters.
class BanwordData {
public:
    std::vector<Banword> banwords;

    /// True when `target` contains any banned word, compared code point by code point after
    /// upper-casing both by the invariant (culture-free) simple case rules.
    bool IsFobidden(std::string_view target) const;
    /// `target` with every occurrence of the first banned word it contains (table order, exact
    /// case) replaced by "****", scanned left to right without overlaps; unchanged when it
    /// contains none. Later words of the table are not looked for.
    std::string IsFobiddenChat(std::string_view target) const;
};
ZUG_JSON_DECLARE(BanwordData)
