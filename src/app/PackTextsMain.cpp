// Packs the game's texts: reads the one readable table of every language (a row per text key, a
// column per language code) and writes one enciphered table per language,
// "<output>/json/Localization_<name>.bytes", shaped {"items":[{"key":...,"value":...}, ...]} in
// the row order of the source. Nothing is written unless the whole source is sound: a repeated
// key, a language column missing or a text missing for a key stops it with the key named.
//
//   zug_pack_texts <texts.tsv> <settings.json> <output folder>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"

namespace {

// `code` picks the column of the source and `resource` becomes the file name, so the texts of
// column "my" end up in Localization_ms.bytes.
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

// Carries a complete message for the user; main prints what() and exits with 1.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps empty fields, since a field's position decides its language: "a", two tabs and "b" give
// "a", "" and "b".
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const auto tab = line.find('\t');
        // Without a further tab the count is npos, and substr then takes the whole rest as the
        // last field.
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

// Replaces the three known escapes and throws on any other, so a mistyped one stops the packing
// instead of reaching a table.
std::string Unescape(const std::string& text, const std::string& where) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            throw PackError(where + ": a backslash must be followed by n, t or another backslash");
        }
        ++i;
    }
    return out;
}

// The texts are stored under the column names of the source. A column that kLanguages does not
// know is kept here too, but no table is made from it.
struct Row {
    std::string key;
    std::map<std::string, std::string> textByCode;
};

// Returns the rows in file order with each text present and unescaped, or throws at the first
// problem, so one run reports one problem.
std::vector<Row> ReadSource(const std::filesystem::path& path) {
    // Binary mode hands the bytes over unchanged on every platform; the loop below removes the
    // '\r' of Windows line ends itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw PackError("cannot read " + path.string());
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }

    std::vector<std::string> columns;
    std::vector<Row> rows;
    // Remembers where each key first stood, for the message about a repeated one.
    std::map<std::string, std::size_t> lineOfKey;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // Moves past the '\n'. A last line without one is still read, because its end was set to
        // the text's size and start then lies beyond it.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only a "#" in the first position marks a comment, so a key cannot begin with one, while
        // a text may.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string where = path.filename().string() + ":" + std::to_string(lineNumber);
        auto fields = SplitTabs(line);
        // Empty columns mean that the column row is still to come. SplitTabs never returns an
        // empty list, so this branch succeeds just once.
        if (columns.empty()) {
            if (fields.front() != "key") {
                throw PackError(where + ": the first row must name the columns, \"key\" first");
            }
            columns = std::move(fields);
            for (const auto& language : kLanguages) {
                // Searches by name, so the language columns may stand in any order after "key".
                if (std::find(columns.begin(), columns.end(), language.code) == columns.end()) {
                    throw PackError(where + ": no column for the language \"" + language.code +
                                    "\"");
                }
            }
            continue;
        }
        Row row;
        row.key = fields.front();
        if (row.key.empty()) {
            throw PackError(where + ": a row without key");
        }
        // emplace leaves an existing entry as it is, so `previous` still holds the line of the
        // first use when the key comes again.
        const auto [previous, fresh] = lineOfKey.emplace(row.key, lineNumber);
        if (!fresh) {
            throw PackError(where + ": the key \"" + row.key + "\" is repeated (first on line " +
                            std::to_string(previous->second) + ")");
        }
        if (fields.size() > columns.size()) {
            throw PackError(where + ": the key \"" + row.key + "\" has more texts than columns");
        }
        for (std::size_t i = 1; i < columns.size(); ++i) {
            // A row that is too short reads as empty texts, so a cell left out at the end and a
            // cell left blank meet the same check below.
            const std::string value = i < fields.size() ? fields[i] : std::string();
            if (value.empty()) {
                throw PackError(where + ": the key \"" + row.key + "\" has no text for \"" +
                                columns[i] + "\"");
            }
            row.textByCode[columns[i]] = Unescape(value, where);
        }
        rows.push_back(std::move(row));
    }
    if (columns.empty()) {
        throw PackError(path.string() + ": no column row");
    }
    return rows;
}

// Replaces an existing file. The stream is checked once, after close, because a failed open or
// write leaves its error state set and close flushes the last buffered bytes, which can fail as
// well.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw PackError("cannot write " + path.string());
    }
}

}  // namespace

// Exits with 0 when all tables are written, 2 for a wrong number of arguments and 1 for any
// failure after that, with the reason on stderr.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zug_pack_texts <texts.tsv> <settings.json> <output folder>\n");
        return 2;
    }
    try {
        const auto rows = ReadSource(argv[1]);
        const auto settings = platform::BuildSettings::LoadFile(argv[2]);
        const auto& key = settings.GetString("privateKey");
        const auto& vector = settings.GetString("vectorKey");

        // Every table is enciphered before any is written.
        std::vector<std::pair<std::filesystem::path, std::vector<std::uint8_t>>> tables;
        const auto folder = std::filesystem::path(argv[3]) / "json";
        for (const auto& language : kLanguages) {
            // The ordered JSON type keeps members in the order they are added, so "key" stays
            // before "value" in the output.
            auto items = nlohmann::ordered_json::array();
            for (const auto& row : rows) {
                items.push_back({{"key", row.key}, {"value", row.textByCode.at(language.code)}});
            }
            const nlohmann::ordered_json table = {{"items", std::move(items)}};
            // The JSON text exists only in memory; what is kept for writing is the result of
            // Encrypt.
            tables.emplace_back(folder / (std::string(language.resource) + ".bytes"),
                                platform::Aes256Cbc::Encrypt(table.dump(), key, vector));
        }
        // Runs only after every table has been built, so a bad source or bad settings do not even
        // create the folder. A folder that already exists is no error.
        std::filesystem::create_directories(folder);
        // Files are written in the order of kLanguages. The first failed write leaves the loop
        // through the catch, and the files before it stay on disk.
        for (const auto& [path, bytes] : tables) {
            WriteFile(path, bytes);
        }
    } catch (const std::exception& error) {
        // Catching std::exception covers the JSON and filesystem libraries' errors along with
        // PackError.
        std::fprintf(stderr, "zug_pack_texts: %s\n", error.what());
        return 1;
    }
    return 0;
}
