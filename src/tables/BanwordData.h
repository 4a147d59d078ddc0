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

/// The banned-word table ("json/banwords") and its two filters. Names the player chooses are
/// refused when they contain a banned word in any letter case; free text other players read is
/// masked for the first banned word it contains. The loader drops empty words (every text
/// would contain one).
class BanwordData {
public:
    std::vector<Banword> banwords;

    /// True when `target` contains any banned word, each character compared after its
    /// culture-free simple upper-casing (no normalisation).
    bool IsFobidden(std::string_view target) const;
    /// `target` with every occurrence of the first banned word it contains (table order, exact
    /// case) replaced by "****", left to right without overlaps; later words are not looked for
    /// and the asterisks are not scanned again. Unchanged when it contains none.
    std::string IsFobiddenChat(std::string_view target) const;
    /// Drops the empty words (the loader's step).
    void DropEmptyWords();
};
ZUG_JSON_DECLARE(BanwordData)
