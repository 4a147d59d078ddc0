/*
 * Parses the tab-separated text source into keys and one list of texts per column, then writes a
 * single language out as JSON. Row numbers tie the parts together: entry i of keys_ belongs to
 * entry i of every column. Parse checks everything while reading and throws at the first problem,
 * so a caller never receives a partly filled table. Text and LanguageJson can therefore rely on
 * complete rows.
 */
#include "platform/TextTable.h"

#include "engine/io/Utf8.h"
#include "platform/JsonRecordImpl.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// The code and the resource ending can differ, as with es and sp, vn and vt or my and ms, so the
// name has to be looked up rather than built from the code. Parse demands a column for each entry,
// so adding a language here makes sources without that column fail.
constexpr TextTable::Language kLanguages[] = {
    {"kr", "Localization_kr"}, {"en", "Localization_en"}, {"cn", "Localization_cn"},
    {"jp", "Localization_jp"}, {"de", "Localization_de"}, {"fr", "Localization_fr"},
    {"es", "Localization_sp"}, {"it", "Localization_it"}, {"pt", "Localization_pt"},
    {"ru", "Localization_ru"}, {"ar", "Localization_ar"}, {"th", "Localization_th"},
    {"id", "Localization_id"}, {"vn", "Localization_vt"}, {"my", "Localization_ms"},
};

constexpr const char* kFallbackResource = "Localization_en";

// Empty fields are kept: two tabs in a row give an empty field between them, and an empty line
// gives one empty field. The result therefore has at least one element, which makes front() valid
// for callers. The views point into the caller's text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// A field for a message: quoted, with every control byte and every byte that is not part of a
// well-formed UTF-8 sequence written as \xNN.
std::string Quoted(std::string_view field) {
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size();) {
        // The length of the character starting here, or 0 when none starts here.
        std::size_t length = 0;
        // The shortest valid prefix is one character. For the bytes C3 A9 one byte fails and two
        // succeed, so the length is 2; a lone C3 finds no length and is escaped.
        for (std::size_t n = 1; n <= 4 && i + n <= field.size(); ++n) {
            if (engine::utf8::IsValid(field.substr(i, n))) {
                length = n;
                break;
            }
        }
        // A plain char may be signed: C3 would then widen to a negative number, pass the test
        // below 0x20 and print as FFFFFFC3.
        const auto byte = static_cast<unsigned char>(field[i]);
        if (length == 0 || byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            ++i;
        } else {
            out.append(field.substr(i, length));
            i += length;
        }
    }
    return out + "\"";
}

// Carries the source name and the current line, so that a failing check only has to say what is
// wrong. Parse must call SetLine before checking a line. Fail throws, so no code after it runs.
class SourceReader {
public:
    explicit SourceReader(std::string sourceName) : source_(std::move(sourceName)) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw TextTableError(source_ + ":" + std::to_string(line_) + ": " + what);
    }
    void SetLine(std::size_t line) { line_ = line; }

    std::string Unescape(std::string_view text, const std::string& key,
                         const std::string& column) const {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\') {
                out += text[i];
                continue;
            }
            // A backslash at the very end gets a zero character as its successor, which matches no
            // escape and so ends in the error.
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next == 'n') {
                out += '\n';
            } else if (next == 't') {
                out += '\t';
            } else if (next == '\\') {
                out += '\\';
            } else {
                Fail("the key " + key + " has, in its text for \"" + column +
                     "\", a backslash that is not followed by n, t or another backslash");
            }
            // Steps over the escaped character too. Otherwise the second of two backslashes would
            // be read as the start of another escape.
            ++i;
        }
        return out;
    }

private:
    std::string source_;
    std::size_t line_ = 0;
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const TextTable::Language> TextTable::Languages() {
    return kLanguages;
}

std::string TextTable::ResourceNameOf(std::string_view code) {
    for (const Language& language : kLanguages) {
        if (language.code == code) {
            return language.resource;
        }
    }
    return kFallbackResource;
}

TextTable TextTable::Parse(std::string_view text, const std::string& sourceName) {
    // If the mark stayed, it would become part of the first field, and a first column named "key"
    // would not be recognised.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    SourceReader reader(sourceName);
    TextTable table;
    std::vector<std::string> columns;
    std::unordered_map<std::string, std::size_t> lineOfKey;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // For a last line without a line break this moves past the end and stops the loop. A final
        // line break adds no extra empty line.
        start = end + 1;
        // Counted from 1 and before comments and blank lines are skipped, so the number matches
        // the one an editor shows.
        reader.SetLine(++lineNumber);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // This comes before any field is read, so a key cannot begin with "#". A line of only
        // spaces is not blank and is handled as a row.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto fields = SplitTabs(line);
        // No columns yet means this is the first real line. After it the list holds at least
        // "key", so the branch is taken once.
        if (columns.empty()) {
            for (const auto field : fields) {
                if (!engine::utf8::IsValid(field)) {
                    reader.Fail("the column name " + Quoted(field) + " is not valid UTF-8");
                }
            }
            if (fields.front() != "key") {
                reader.Fail("the first row must name the columns, \"key\" first");
            }
            columns.assign(fields.begin(), fields.end());
            for (const Language& language : kLanguages) {
                if (std::find(columns.begin(), columns.end(), language.code) == columns.end()) {
                    reader.Fail(std::string("no column for the language \"") + language.code +
                                "\"");
                }
            }
            // Starts at 1 because the keys are kept in keys_. Columns outside the shipped
            // languages get a list as well, so their texts are required in each row too.
            for (std::size_t i = 1; i < columns.size(); ++i) {
                if (!table.textsByColumn_.emplace(columns[i], std::vector<std::string>()).second) {
                    reader.Fail("the column \"" + columns[i] + "\" is named twice");
                }
            }
            continue;
        }
        // Made before the key is checked, so that even a key with invalid bytes can be shown in a
        // message.
        const std::string key = Quoted(fields.front());
        if (fields.front().empty()) {
            reader.Fail("a row without key");
        }
        if (!engine::utf8::IsValid(fields.front())) {
            reader.Fail("the key " + key + " is not valid UTF-8");
        }
        // On a duplicate, emplace leaves the first entry alone, so previous still gives the line
        // where the key first appeared.
        const auto [previous, fresh] = lineOfKey.emplace(fields.front(), lineNumber);
        if (!fresh) {
            reader.Fail("the key " + key + " is repeated (first on line " +
                        std::to_string(previous->second) + ")");
        }
        if (fields.size() > columns.size()) {
            reader.Fail("the key " + key + " has more texts than columns");
        }
        for (std::size_t i = 1; i < columns.size(); ++i) {
            // A short row is treated as if its missing fields were empty: with 16 columns and 15
            // fields, the last column is reported as having no text.
            const std::string_view value = i < fields.size() ? fields[i] : std::string_view();
            if (value.empty()) {
                reader.Fail("the key " + key + " has no text for \"" + columns[i] + "\"");
            }
            if (!engine::utf8::IsValid(value)) {
                reader.Fail("the key " + key + " has invalid UTF-8 in its text for \"" +
                            columns[i] + "\": " + Quoted(value));
            }
            // The lookup cannot miss, because the column row created an entry for each name. One
            // text per column and row keeps the lists in step with keys_.
            table.textsByColumn_.find(columns[i])
                ->second.push_back(reader.Unescape(value, key, columns[i]));
        }
        table.keys_.emplace_back(fields.front());
    }
    // Reached with an empty source or one of only comments and blank lines. The line reported is
    // the last one read, or 0 for an empty source.
    if (columns.empty()) {
        reader.SetLine(lineNumber);
        reader.Fail("no column row");
    }
    return table;
}

const std::string& TextTable::Text(std::string_view code, std::size_t row) const {
    const auto column = textsByColumn_.find(code);
    if (column == textsByColumn_.end()) {
        throw std::out_of_range("no column \"" + std::string(code) + "\"");
    }
    // A row past the end throws std::out_of_range as well, the same type as for an unknown column.
    return column->second.at(row);
}

std::string TextTable::LanguageJson(std::string_view code) const {
    auto items = nlohmann::ordered_json::array();
    for (std::size_t row = 0; row < keys_.size(); ++row) {
        // Each row becomes an object with "key" and "value". An unknown code throws from Text at
        // the first row; a table without rows never asks and gives an empty items list.
        items.push_back({{"key", keys_[row]}, {"value", Text(code, row)}});
    }
    const nlohmann::ordered_json table = {{"items", std::move(items)}};
    return DumpJson(table);
}

}  // namespace platform
