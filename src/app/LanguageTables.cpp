/*
 * Turns the tab-separated text source into one JSON string per language. ReadSource loads the
 * whole file, checks it row by row and returns rows whose texts are already unescaped and filed by
 * column name; ReadLanguageTables then goes through kLanguages and picks that language's text out
 * of each row. The row checks come first, so the building step can look a text up without handling
 * a missing one. A ContentPackError from them leaves before a table is built.
 */
#include "app/LanguageTables.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/ContentPacker.h"

namespace app {

namespace {

// `code` must equal a column name of the source, while `resource` only names the result, so the
// two may differ: "vn" is read from the column "vn" and comes out as "Localization_vt".
struct Language {
    const char* code;
    const char* resource;
};

// Every language the game ships, with the name its table is loaded under.
constexpr Language kLanguages[] = {
    {"kr", "Localization_kr"}, {"en", "Localization_en"}, {"cn", "Localization_cn"},
    {"jp", "Localization_jp"}, {"de", "Localization_de"}, {"fr", "Localization_fr"},
    {"es", "Localization_sp"}, {"it", "Localization_it"}, {"pt", "Localization_pt"},
    {"ru", "Localization_ru"}, {"ar", "Localization_ar"}, {"th", "Localization_th"},
    {"id", "Localization_id"}, {"vn", "Localization_vt"}, {"my", "Localization_ms"},
};

// Gives at least one field, so callers may use front() unchecked: an empty line yields one empty
// string, and a trailing tab yields an empty last field.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// Runs after the source is cut at line ends and tabs, which is why a text can hold either only in
// its escaped form. `where` serves the error message alone.
std::string Unescape(const std::string& text, const std::string& where) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash that ends the text gives '\0' here, which matches no escape and so throws
        // instead of reading past the end.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            throw ContentPackError(where +
                                   ": a backslash must be followed by n, t or another backslash");
        }
        // Steps over the escape's second character, so two backslashes followed by n give one
        // backslash and an n, not a line break.
        ++i;
    }
    return out;
}

struct Row {
    std::string key;
    std::map<std::string, std::string> textByCode;
};

std::vector<Row> ReadSource(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ContentPackError("cannot read " + path.string());
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first field and make the
    // "key" check fail.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }

    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::map<std::string, std::size_t> lineOfKey;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and "#" lines are skipped, so the number in a message is the line's
        // real place in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = path.filename().string() + ":" + std::to_string(lineNumber);
        auto fields = SplitTabs(line);
        if (columns.empty()) {
            if (fields.front() != "key") {
                throw ContentPackError(where +
                                       ": the first row must name the columns, \"key\" first");
            }
            columns = std::move(fields);
            for (const auto& language : kLanguages) {
                if (std::find(columns.begin(), columns.end(), language.code) == columns.end()) {
                    throw ContentPackError(where + ": no column for the language \"" +
                                           language.code + "\"");
                }
            }
            continue;
        }
        Row row;
        row.key = fields.front();
        if (row.key.empty()) {
            throw ContentPackError(where + ": a row without key");
        }
        const auto [previous, fresh] = lineOfKey.emplace(row.key, lineNumber);
        if (!fresh) {
            throw ContentPackError(where + ": the key \"" + row.key +
                                   "\" is repeated (first on line " +
                                   std::to_string(previous->second) + ")");
        }
        // Counts empty fields too: with "key" and fifteen language columns, a row ending in one
        // extra tab has 17 fields and is refused.
        if (fields.size() > columns.size()) {
            throw ContentPackError(where + ": the key \"" + row.key +
                                   "\" has more texts than columns");
        }
        for (std::size_t i = 1; i < columns.size(); ++i) {
            const std::string value = i < fields.size() ? fields[i] : std::string();
            if (value.empty()) {
                throw ContentPackError(where + ": the key \"" + row.key + "\" has no text for \"" +
                                       columns[i] + "\"");
            }
            row.textByCode[columns[i]] = Unescape(value, where);
        }
        rows.push_back(std::move(row));
    }
    // Reached with no columns when the file is empty or holds nothing but blank and "#" lines. A
    // column row without text rows passes and gives tables with empty items.
    if (columns.empty()) {
        throw ContentPackError(path.string() + ": no column row");
    }
    return rows;
}

}  // namespace

std::vector<LanguageTable> ReadLanguageTables(const std::filesystem::path& source) {
    const auto rows = ReadSource(source);
    std::vector<LanguageTable> tables;
    for (const auto& language : kLanguages) {
        auto items = nlohmann::ordered_json::array();
        for (const auto& row : rows) {
            // at() finds its entry because the column row must name each code of kLanguages and
            // each row must fill each column.
            items.push_back({{"key", row.key}, {"value", row.textByCode.at(language.code)}});
        }
        const nlohmann::ordered_json table = {{"items", std::move(items)}};
        tables.push_back({language.resource, table.dump()});
    }
    return tables;
}

}  // namespace app
