#pragma once

// The game's texts: one readable table (a row per text key, a tab-separated column per language
// code, "key" first; "#" lines are comments; "\\n", "\\t" and "\\\\" are escapes) becomes one table
// per language, {"items":[{"key":...,"value":...}, ...]} in the row order of the source, named
// as the client loads it ("Localization_kr", "Localization_sp" for "es", ...).

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct LanguageTable {
    std::string resource;  // "Localization_kr"
    std::string json;      // the table's JSON text
};

/// Reads the text source and builds every language's table. The whole source must be sound: a
/// repeated key, a language column missing or a text missing for a key is a ContentPackError
/// naming the line and the key.
std::vector<LanguageTable> ReadLanguageTables(const std::filesystem::path& source);

}  // namespace app
