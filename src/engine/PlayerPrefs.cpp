/*
 * Keeps typed preferences in an in-memory map and mirrors that map to a JSON file. The file is
 * read once, in the constructor; lookups and setters then touch the map alone until Save writes
 * all of it back. The static PlayerPrefs calls forward to the current engine's store.
 */
#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

// The stored type must match exactly. A key last written by SetFloat yields defaultValue here, not
// a rounded number, just as a missing key does.
int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (auto* v = std::get_if<int>(&it->second))
        return *v;
    return defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (auto* v = std::get_if<float>(&it->second))
        return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second))
        return *v;
    return defaultValue;
}

// File format: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}.
FilePreferenceStore::FilePreferenceStore(std::string filePath) : path_(std::move(filePath)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions off, a syntax error gives a discarded value, which is not an object either,
    // so one check covers bad text and valid JSON of another kind.
    const auto doc = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object())
        return;  // damaged: start empty
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1)
            continue;
        // The member name picks the type. {"float": 1} loads as the float 1, since is_number also
        // accepts integers, while {"int": 1.5} matches no branch and is left out.
        if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer())
            values_[key] = i->get<int>();
        else if (auto f = entry.find("float"); f != entry.end() && f->is_number())
            values_[key] = f->get<float>();
        else if (auto s = entry.find("string"); s != entry.end() && s->is_string())
            values_[key] = s->get<std::string>();
    }
}

// Writes the whole map, so entries that the constructor skipped disappear from the file at the
// next successful save.
void FilePreferenceStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    const std::filesystem::path target(path_);
    // Takes the failure instead of an exception; if the folder cannot be made, the stream below
    // fails to open and Save returns.
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temp = target.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename, because some platforms refuse
        // to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
        // would throw.
        out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out.flush();
        if (!out)
            return;  // the old file stays as it was
    }
    std::filesystem::rename(temp, target, ec);
}

namespace {
PreferenceStore& P() {
    return Engine::Current().Preferences();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int d) {
    return P().GetInt(key, d);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return P().GetFloat(key, d);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return P().GetString(key, d);
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
    P().SetInt(key, v);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    P().SetFloat(key, v);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    P().SetString(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return P().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    P().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    P().DeleteAll();
}
void PlayerPrefs::Save() {
    P().Save();
}

}  // namespace engine
