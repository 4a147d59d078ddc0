#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A text source that cannot be read; the message names the source, the line and the key.
class TextTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's texts: one readable source of every language, and the per-language tables the
/// client loads. The packer builds the tables from the source; the client finds a language's
/// table by its resource name; tests read the source to check the tables. All three use this one
/// class.
///
/// Source: UTF-8 text (a leading byte-order mark is dropped), one line per row, fields separated
/// by tabs. Blank lines and lines starting with "#" are comments. The first row names the
/// columns, "key" first, and must hold a column for every language the game ships (other columns
/// are read and never shipped). Every further row is a key followed by its text for each column;
/// in a text "\n", "\t" and "\\" stand for a line break, a tab and a backslash. A key must be
/// unique and every text present; every field must be valid UTF-8.
///
/// Table of one language: {"items":[{"key":"20001","value":"..."}, ...]}, rows in source order,
/// shipped as "json/<resource name>".
class TextTable {
public:
    /// A language the game ships: its code (as the settings record stores it) and the name of its
    /// table ("es" -> "Localization_sp").
    struct Language {
        const char* code;
        const char* resource;
    };

    /// Every shipped language, Korean first.
    static std::span<const Language> Languages();

    /// The resource name of a language code; any code outside the list, "en" included, gives
    /// "Localization_en".
    static std::string ResourceNameOf(std::string_view code);

    /// Reads a source text. `sourceName` names it in errors ("localization.tsv"); every error
    /// message also gives the line number and, for a row, its key. Throws TextTableError.
    static TextTable Parse(std::string_view text, const std::string& sourceName);

    /// The keys in source order.
    const std::vector<std::string>& Keys() const { return keys_; }

    /// The text of the row's key in the column `code`; an unknown column is an std::out_of_range.
    const std::string& Text(std::string_view code, std::size_t row) const;

    /// The table of one language, as JSON text (see above).
    std::string LanguageJson(std::string_view code) const;

private:
    std::vector<std::string> keys_;
    std::map<std::string, std::vector<std::string>, std::less<>> textsByColumn_;
};

}  // namespace platform
