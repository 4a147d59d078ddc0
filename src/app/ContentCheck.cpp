#include "app/ContentCheck.h"

#include "app/ContentPacker.h"
#include "engine/io/Resources.h"
#include "platform/JsonRecordImpl.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A table's text, without the byte-order mark an editor may have put before it.
std::string ReadTableText(const fs::path& path) {
    std::string text = ReadContentFile(path);
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

std::vector<std::string> Split(const std::string& path, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(separator, start);
        parts.push_back(path.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// How a value is compared: numbers with a whole value by that value (so 100101 and 100101.0 name
// the same row), texts by their text. Other values compare by their JSON text.
std::string KeyOf(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) {
        return "n" + value.dump();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (number == static_cast<double>(static_cast<long long>(number))) {
            return "n" + std::to_string(static_cast<long long>(number));
        }
        return "n" + value.dump();
    }
    if (value.is_string()) {
        return "s" + value.get<std::string>();
    }
    return "j" + value.dump();
}

// A value as a message shows it.
std::string Shown(const Json& value) {
    return platform::DumpJson(value);
}

// The value as text for a resource pattern: a text as it stands, a number as written.
std::string TextOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Visits every value at a dotted path below `node`; "[]" segments walk arrays. `label` grows
// with the members and positions passed ("npcs[2].ID").
void Visit(Json& node, const std::vector<std::string>& segments, std::size_t at,
           const std::string& label, const std::function<void(Json&, const std::string&)>& visit) {
    if (at == segments.size()) {
        visit(node, label);
        return;
    }
    std::string name = segments[at];
    const bool each = name.ends_with("[]");
    if (each) {
        name.resize(name.size() - 2);
    }
    if (!node.is_object()) {
        return;
    }
    const auto found = node.find(name);
    if (found == node.end()) {
        return;
    }
    const std::string here = label.empty() ? name : label + "." + name;
    if (!each) {
        Visit(*found, segments, at + 1, here, visit);
        return;
    }
    if (!found->is_array()) {
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) {
        Visit((*found)[i], segments, at + 1, here + "[" + std::to_string(i) + "]", visit);
    }
}

}  // namespace

struct ContentCheck::List {
    enum class Kind { Target, Enumeration, Files };

    struct Entry {
        std::string where;  // "references[4]" in messages about the list itself
        std::string table;
        std::vector<std::string> field;
        std::string fieldText;
        Kind kind = Kind::Target;
        // The tables and fields a value may name (any one of them).
        std::vector<std::pair<std::string, std::string>> targets;
        std::string enumeration;
        std::vector<std::string> files;
        std::set<std::string> none;
        std::string whenField;
        std::vector<Json> whenValues;
    };

    struct Enumeration {
        // Member name -> value, and the set of values by their comparison key.
        std::map<std::string, Json> members;
        std::set<std::string> values;
    };

    std::string name;
    std::map<std::string, std::string> keys;
    std::map<std::string, Enumeration> enumerations;
    std::vector<Entry> entries;
};

ContentCheck::ContentCheck(std::shared_ptr<const List> list) : list_(std::move(list)) {}

ContentCheck ContentCheck::FromFile(const fs::path& file) {
    return FromText(ReadTableText(file), file.string());
}

ContentCheck ContentCheck::FromText(std::string_view text, const std::string& name) {
    auto list = std::make_shared<List>();
    list->name = name;
    Json json;
    try {
        json = platform::ParseJson(text);
    } catch (const platform::JsonError& error) {
        throw ContentPackError(name + ": " + error.what());
    }
    auto fail = [&](const std::string& where, const std::string& reason) -> ContentPackError {
        return ContentPackError(name + ": " + where + ": " + reason);
    };
    if (!json.is_object() || !json.contains("references") || !json["references"].is_array()) {
        throw fail("the list", "an object with the array \"references\" is expected");
    }
    if (json.contains("keys")) {
        if (!json["keys"].is_object()) {
            throw fail("keys", "an object of table names and key fields is expected");
        }
        for (const auto& [table, field] : json["keys"].items()) {
            if (!field.is_string() || field.get<std::string>().empty()) {
                throw fail("keys." + table, "the key field's name is expected");
            }
            list->keys[table] = field.get<std::string>();
        }
    }
    if (json.contains("enumerations")) {
        if (!json["enumerations"].is_object()) {
            throw fail("enumerations", "an object of enumerations is expected");
        }
        for (const auto& [enumName, members] : json["enumerations"].items()) {
            if (!members.is_object() || members.empty()) {
                throw fail("enumerations." + enumName, "an object of members is expected");
            }
            List::Enumeration& enumeration = list->enumerations[enumName];
            for (const auto& [member, value] : members.items()) {
                if (!value.is_number() && !value.is_string()) {
                    throw fail("enumerations." + enumName + "." + member,
                               "a member's value is a number or a text");
                }
                enumeration.members[member] = value;
                enumeration.values.insert(KeyOf(value));
            }
        }
    }
    const Json& references = json["references"];
    for (std::size_t i = 0; i < references.size(); ++i) {
        const Json& item = references[i];
        List::Entry entry;
        entry.where = "references[" + std::to_string(i) + "]";
        auto nameAt = [&](const char* member, bool required) -> std::string {
            if (!item.contains(member)) {
                if (required) {
                    throw fail(entry.where, std::string("\"") + member + "\" is missing");
                }
                return "";
            }
            if (!item[member].is_string() || item[member].get<std::string>().empty()) {
                throw fail(entry.where, std::string("\"") + member + "\" is a name");
            }
            return item[member].get<std::string>();
        };
        if (!item.is_object()) {
            throw fail(entry.where, "an object is expected");
        }
        entry.table = nameAt("table", true);
        entry.fieldText = nameAt("field", true);
        entry.field = Split(entry.fieldText, '.');
        const int kinds = (item.contains("target") ? 1 : 0) +
                          (item.contains("enumeration") ? 1 : 0) + (item.contains("files") ? 1 : 0);
        if (kinds != 1) {
            throw fail(entry.where, "one of \"target\", \"enumeration\" and \"files\" is expected");
        }
        if (item.contains("target")) {
            entry.kind = List::Kind::Target;
            // One table (with "targetField" when the field is not its key), or an array of
            // alternatives, each a table name or {"table", "field"}.
            auto add = [&](const std::string& table, std::string field) {
                if (table.empty()) {
                    throw fail(entry.where, "a target is a table name");
                }
                if (field.empty()) {
                    const auto key = list->keys.find(table);
                    if (key == list->keys.end()) {
                        throw fail(entry.where,
                                   "the target \"" + table + "\" has no key; name its field");
                    }
                    field = key->second;
                }
                entry.targets.emplace_back(table, std::move(field));
            };
            const Json& target = item["target"];
            if (target.is_array() && !target.empty()) {
                for (const Json& alternative : target) {
                    if (alternative.is_string()) {
                        add(alternative.get<std::string>(), "");
                    } else if (alternative.is_object() && alternative.contains("table") &&
                               alternative["table"].is_string()) {
                        add(alternative["table"].get<std::string>(),
                            alternative.contains("field") && alternative["field"].is_string()
                                ? alternative["field"].get<std::string>()
                                : "");
                    } else {
                        throw fail(entry.where,
                                   "a target is a table name or {\"table\", \"field\"}");
                    }
                }
            } else {
                add(nameAt("target", true), nameAt("targetField", false));
            }
        } else if (item.contains("enumeration")) {
            entry.kind = List::Kind::Enumeration;
            entry.enumeration = nameAt("enumeration", true);
            if (!list->enumerations.contains(entry.enumeration)) {
                throw fail(entry.where, "no enumeration is named \"" + entry.enumeration + "\"");
            }
        } else {
            entry.kind = List::Kind::Files;
            const Json& files = item["files"];
            if (!files.is_array() || files.empty()) {
                throw fail(entry.where, "\"files\" is an array of patterns");
            }
            for (const Json& pattern : files) {
                if (!pattern.is_string() ||
                    pattern.get<std::string>().find("{") == std::string::npos) {
                    throw fail(entry.where, "a file pattern is a text holding {} or {-1}");
                }
                entry.files.push_back(pattern.get<std::string>());
            }
        }
        if (item.contains("none")) {
            if (!item["none"].is_array()) {
                throw fail(entry.where, "\"none\" is an array of values");
            }
            for (const Json& value : item["none"]) {
                entry.none.insert(KeyOf(value));
            }
        }
        if (item.contains("when")) {
            const Json& when = item["when"];
            if (!when.is_object() || when.size() != 1 || !when.begin()->is_array()) {
                throw fail(entry.where, "\"when\" is one field with an array of values");
            }
            entry.whenField = when.begin().key();
            for (const Json& value : *when.begin()) {
                entry.whenValues.push_back(value);
            }
        }
        list->entries.push_back(std::move(entry));
    }
    return ContentCheck(std::move(list));
}

std::map<std::string, std::string> ContentCheck::Check(const fs::path& tablesFolder,
                                                       const fs::path& assetsFolder) const {
    const List& list = *list_;
    std::vector<std::string> faults;

    // The documents: every table of the folder, and each asset document the list names.
    struct Document {
        fs::path file;
        std::string text;
        Json json;
        bool isTable = false;
        bool replaced = false;
    };
    std::map<std::string, Document> documents;
    std::error_code error;
    std::vector<fs::path> tableFiles;
    for (const auto& entry : fs::directory_iterator(tablesFolder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            tableFiles.push_back(entry.path());
        }
    }
    if (error) {
        throw ContentPackError(tablesFolder.string() + ": " + error.message());
    }
    auto parse = [&](Document& document) {
        try {
            document.json = platform::ParseJson(document.text);
        } catch (const platform::JsonError& failure) {
            throw ContentPackError(document.file.string() + ": " + failure.what());
        }
    };
    for (const fs::path& file : tableFiles) {
        Document document;
        document.file = file;
        document.text = ReadTableText(file);
        document.isTable = true;
        parse(document);
        documents.emplace(file.stem().string(), std::move(document));
    }

    // A table's rows: the one member of a static table, or the array at the path after ":" in
    // an asset document. Null when the table does not exist.
    struct Rows {
        Document* document = nullptr;
        std::vector<Json*> rows;
        std::string label;    // "characters" or "list"
        bool single = false;  // the path names one object, the only row
    };
    std::map<std::string, Rows> tables;
    auto rowsOf = [&](const std::string& table, const std::string& where) -> Rows& {
        if (const auto found = tables.find(table); found != tables.end()) {
            return found->second;
        }
        Rows rows;
        const std::size_t colon = table.find(':');
        if (colon == std::string::npos) {
            const auto found = documents.find(table);
            if (found == documents.end()) {
                throw ContentPackError(list.name + ": " + where + ": the tables folder has no \"" +
                                       table + ".json\"");
            }
            Json& json = found->second.json;
            if (!json.is_object() || json.size() != 1 || !json.begin()->is_array()) {
                throw ContentPackError(
                    found->second.file.string() +
                    ": a table is one JSON object with one member holding the rows");
            }
            rows.document = &found->second;
            rows.label = json.begin().key();
            for (Json& row : *json.begin()) {
                rows.rows.push_back(&row);
            }
        } else {
            const std::string path = table.substr(0, colon);
            const std::string member = table.substr(colon + 1);
            const auto normalized = engine::Resources::Normalize(path);
            if (!normalized || member.empty()) {
                throw ContentPackError(list.name + ": " + where + ": \"" + table +
                                       "\" is not <document>:<rows>");
            }
            auto [it, added] = documents.try_emplace("asset:" + *normalized);
            Document& document = it->second;
            if (added) {
                document.file = assetsFolder / *normalized;
                document.text = ReadTableText(document.file);
                parse(document);
            }
            Json* node = &document.json;
            for (const std::string& segment : Split(member, '.')) {
                if (!node->is_object() || !node->contains(segment)) {
                    node = nullptr;
                    break;
                }
                node = &(*node)[segment];
            }
            if (node == nullptr || !(node->is_array() || node->is_object())) {
                throw ContentPackError(document.file.string() + ": \"" + member +
                                       "\" is neither an array of rows nor one row");
            }
            rows.document = &document;
            rows.label = member;
            rows.single = node->is_object();
            if (rows.single) {
                rows.rows.push_back(node);
            } else {
                for (Json& row : *node) {
                    rows.rows.push_back(&row);
                }
            }
        }
        return tables.emplace(table, rows).first->second;
    };

    auto rowName = [&](const std::string& table, const Rows& rows, std::size_t i) {
        std::string name = rows.document->file.string() + ": " + rows.label;
        if (!rows.single) {
            name += "[" + std::to_string(i) + "]";
        }
        const auto key = list.keys.find(table);
        const Json& row = *rows.rows[i];
        if (key != list.keys.end() && row.is_object() && row.contains(key->second)) {
            name += " (" + key->second + " " + Shown(row[key->second]) + ")";
        }
        return name;
    };

    // The enumeration of a (table, field) pair, when the list gives one.
    auto enumerationOf = [&](const std::string& table,
                             const std::string& field) -> const List::Enumeration* {
        for (const List::Entry& entry : list.entries) {
            if (entry.kind == List::Kind::Enumeration && entry.table == table &&
                entry.fieldText == field) {
                return &list.enumerations.at(entry.enumeration);
            }
        }
        return nullptr;
    };

    // Each entry's field must occur in some row (whatever its condition says).
    auto requireField = [&](const List::Entry& entry, const Rows& rows) {
        bool seen = false;
        for (Json* row : rows.rows) {
            Visit(*row, entry.field, 0, "", [&](Json&, const std::string&) { seen = true; });
            if (seen) {
                return;
            }
        }
        if (!rows.rows.empty()) {
            faults.push_back(list.name + ": " + entry.where + ": no row of \"" + entry.table +
                             "\" has the field \"" + entry.fieldText + "\"");
        }
    };

    // Enumerations first, so that references and conditions see the values.
    for (const List::Entry& entry : list.entries) {
        if (entry.kind != List::Kind::Enumeration) {
            continue;
        }
        Rows& rows = rowsOf(entry.table, entry.where);
        const List::Enumeration& enumeration = list.enumerations.at(entry.enumeration);
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            Visit(*rows.rows[i], entry.field, 0, "", [&](Json& value, const std::string& label) {
                if (enumeration.values.contains(KeyOf(value))) {
                    return;
                }
                if (value.is_string()) {
                    const auto member = enumeration.members.find(value.get<std::string>());
                    if (member != enumeration.members.end() && rows.document->isTable) {
                        value = member->second;
                        rows.document->replaced = true;
                        return;
                    }
                }
                faults.push_back(rowName(entry.table, rows, i) + ", " + label + ": " +
                                 Shown(value) + " is no value of the enumeration \"" +
                                 entry.enumeration + "\"");
            });
        }
        requireField(entry, rows);
    }

    // The values each target field holds.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> targets;
    auto targetValues = [&](const std::pair<std::string, std::string>& id,
                            const std::string& where) -> const std::set<std::string>& {
        if (const auto found = targets.find(id); found != targets.end()) {
            return found->second;
        }
        std::set<std::string> values;
        Rows& rows = rowsOf(id.first, where);
        const std::vector<std::string> segments = Split(id.second, '.');
        for (Json* row : rows.rows) {
            Visit(*row, segments, 0, "",
                  [&](Json& value, const std::string&) { values.insert(KeyOf(value)); });
        }
        return targets.emplace(id, std::move(values)).first->second;
    };
    auto targetNames = [](const List::Entry& entry) {
        std::string names;
        for (const auto& [table, field] : entry.targets) {
            names += (names.empty() ? "" : " or ") + ("\"" + table + "\" (" + field + ")");
        }
        return names;
    };

    for (const List::Entry& entry : list.entries) {
        if (entry.kind == List::Kind::Enumeration) {
            continue;
        }
        Rows& rows = rowsOf(entry.table, entry.where);
        std::vector<const std::set<std::string>*> values;
        for (const auto& target : entry.targets) {
            values.push_back(&targetValues(target, entry.where));
        }
        // The condition's values, names of the condition field's enumeration taken as values.
        std::set<std::string> when;
        if (!entry.whenField.empty()) {
            const List::Enumeration* enumeration = enumerationOf(entry.table, entry.whenField);
            for (const Json& value : entry.whenValues) {
                if (value.is_string() && enumeration != nullptr &&
                    enumeration->members.contains(value.get<std::string>())) {
                    when.insert(KeyOf(enumeration->members.at(value.get<std::string>())));
                } else {
                    when.insert(KeyOf(value));
                }
            }
        }
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            Json& row = *rows.rows[i];
            if (!entry.whenField.empty()) {
                if (!row.is_object() || !row.contains(entry.whenField) ||
                    !when.contains(KeyOf(row[entry.whenField]))) {
                    continue;
                }
            }
            Visit(row, entry.field, 0, "", [&](Json& value, const std::string& label) {
                if (entry.none.contains(KeyOf(value))) {
                    return;
                }
                const std::string where = rowName(entry.table, rows, i) + ", " + label + ": ";
                if (entry.kind == List::Kind::Target) {
                    const std::string key = KeyOf(value);
                    if (std::none_of(values.begin(), values.end(),
                                     [&](const auto* set) { return set->contains(key); })) {
                        faults.push_back(where + Shown(value) + " names no row of " +
                                         targetNames(entry));
                    }
                    return;
                }
                const std::string text = TextOf(value);
                for (const std::string& pattern : entry.files) {
                    std::string path = pattern;
                    const std::string shortened =
                        text.empty() ? text : text.substr(0, text.size() - 1);
                    for (const auto& [mark, with] :
                         {std::pair<std::string, const std::string*>{"{-1}", &shortened},
                          {"{}", &text}}) {
                        for (std::size_t at = path.find(mark); at != std::string::npos;
                             at = path.find(mark, at + with->size())) {
                            path.replace(at, mark.size(), *with);
                        }
                    }
                    const auto normalized = engine::Resources::Normalize(path);
                    std::error_code ignored;
                    if (!normalized || normalized->empty() ||
                        !fs::is_regular_file(assetsFolder / *normalized, ignored)) {
                        faults.push_back(where + Shown(value) + " names the file \"" + path +
                                         "\", which the asset folder lacks");
                    }
                }
            });
        }
        requireField(entry, rows);
    }

    if (!faults.empty()) {
        std::string message = "the content's references do not hold:";
        for (const std::string& fault : faults) {
            message += "\n  " + fault;
        }
        throw ContentPackError(message);
    }

    std::map<std::string, std::string> texts;
    for (auto& [name, document] : documents) {
        if (document.isTable) {
            texts.emplace(name,
                          document.replaced ? platform::DumpJson(document.json) : document.text);
        }
    }
    return texts;
}

}  // namespace app
