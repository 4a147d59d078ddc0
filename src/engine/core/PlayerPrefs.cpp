/*
 * Keeps typed settings in a map in memory and carries them to and from a JSON file. Getters answer
 * from the map and fall back to the caller's default, while setters refuse what the file could not
 * give back unchanged. The file store reads its file once, in the constructor, and writes the
 * whole map back when Save is called. A file that was there but could be neither read nor moved
 * aside locks the store, and Save then refuses. The static calls at the end forward to the store
 * of the current engine.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Utf8.h"

namespace engine {

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Kinds are not converted into one another: after SetInt("a", 1), GetFloat("a", 0.5f) finds an
    // int under the key and gives 0.5.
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

bool PreferenceStore::SetInt(const std::string& key, int value) {
    if (!utf8::IsValid(key))
        return false;
    values_[key] = value;
    return true;
}

bool PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no number for NaN or infinity, so such a value would be written as null and read
    // back as absent.
    if (!utf8::IsValid(key) || !std::isfinite(value))
        return false;
    values_[key] = value;
    return true;
}

bool PreferenceStore::SetString(const std::string& key, std::string value) {
    if (!utf8::IsValid(key) || !utf8::IsValid(value))
        return false;
    values_[key] = std::move(value);
    return true;
}

namespace {

// The value of one file entry, when it holds one exactly.
std::optional<PreferenceStore::Value> ReadEntry(const nlohmann::json& entry) {
    // With exactly one member, begin() below is both the kind and the value. {"int": 1, "float":
    // 2} would be ambiguous and reads as absent.
    if (!entry.is_object() || entry.size() != 1)
        return std::nullopt;
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const nlohmann::json& value = only.value();
    if (kind == "int") {
        // Unsigned comes first because is_number_integer is true for unsigned numbers as well.
        // Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the
        // range check.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (std::in_range<int>(v))
                return static_cast<int>(v);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (std::in_range<int>(v))
                return static_cast<int>(v);
        }
        return std::nullopt;
    }
    if (kind == "float") {
        if (!value.is_number())
            return std::nullopt;
        const double v = value.get<double>();
        // Must come before the cast: converting a double beyond the float range, such as 1e39, is
        // undefined behaviour.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return std::nullopt;
        const auto f = static_cast<float>(v);
        // 0.5 passes, but a hand-written 0.1 does not: the nearest float is about 0.10000000149,
        // so the entry reads as absent.
        if (static_cast<double>(f) != v)
            return std::nullopt;  // the writer writes floats exactly; anything else is damage
        return f;
    }
    if (kind == "string" && value.is_string())
        return value.get<std::string>();
    return std::nullopt;
}

// How reading a file went; after Read, `text` holds its whole content.
enum class FileRead { Read, Missing, Unreadable };
// Appends to `text` chunk by chunk, so after a failed read it may hold the first part of the file.
// Use it only when the result is Read.
FileRead ReadWhole(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only these two errors mean that there is no file at the path. Any other, such as a refused
    // permission, may hide existing values and has to lock the store.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any data was read is no failure; the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return FileRead::Unreadable;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return FileRead::Read;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string filePath) : path_(std::move(filePath)) {
    std::string text;
    const FileRead read = ReadWhole(path_, text);
    if (read == FileRead::Missing)
        return;
    if (read == FileRead::Unreadable) {
        locked_ = true;  // its values may be whole on disk: never written over
        return;
    }
    // With exceptions off, broken syntax gives a discarded value, which is not an object. An empty
    // file, cut-off text and a valid array therefore all count as damage below.
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
        // Damaged: kept aside, and the store starts empty; a file that cannot be moved aside
        // is left as it is.
        locked_ = !AtomicFile::KeepDamaged(path_);
        return;
    }
    for (const auto& [key, entry] : doc.items()) {
        // Entries are judged one by one, so a bad one does not cost the others. It is not in the
        // map, though, and the next successful Save drops it from the file.
        if (auto value = ReadEntry(entry))
            values_[key] = std::move(*value);
    }
}

bool FilePreferenceStore::Save() {
    if (locked_)
        return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // Each value becomes an object with one member, the shape ReadEntry accepts. A float
        // widens to double without loss, so 0.1f is written as 0.10000000149011612 and passes the
        // exactness check when read back.
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", static_cast<double>(*f)}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    const std::filesystem::path target(path_);
    // With an error code, a directory that cannot be made does not throw here, outside the try
    // block.
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    try {
        // The replace handler keeps dump from throwing on text that is not UTF-8; the catch below
        // takes only filesystem errors.
        AtomicFile::Replace(target,
                            doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::filesystem::filesystem_error&) {
        return false;  // the old file stays as it was
    }
    return true;
}

namespace {
// Asks for the engine on each call and keeps no reference, so the static calls follow whichever
// engine is current.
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
bool PlayerPrefs::SetInt(const std::string& key, int v) {
    return P().SetInt(key, v);
}
bool PlayerPrefs::SetFloat(const std::string& key, float v) {
    return P().SetFloat(key, v);
}
bool PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    return P().SetString(key, v);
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
bool PlayerPrefs::Save() {
    return P().Save();
}

}  // namespace engine
