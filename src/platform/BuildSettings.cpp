/*
 * Holds the build's named text values and one process-wide set of them. LoadFile turns a JSON file
 * into a map from key to text, the lookups read that map, and Set and Overlay change it.
 * SetCurrent stores a set in an optional that Current reads and the teardown hook empties; Current
 * throws while no set is stored.
 */
#include "platform/BuildSettings.h"

#include "platform/JsonRecordImpl.h"

#include "engine/core/TeardownHook.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace platform {

namespace {

std::optional<BuildSettings>& CurrentSettings() {
    // A function-local static exists from its first use, so code run during static initialisation
    // can reach it in whatever order the files start.
    static std::optional<BuildSettings> current;
    return current;
}

// The current settings live as long as the engine.
const engine::TeardownHook kForgetSettings([] { BuildSettings::ResetCurrent(); });

// "line L, column C" of the byte at a 1-based offset (the parser's count; past the end for a text
// that stops too early).
std::string Position(const std::string& text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

BuildSettings::BuildSettings(std::map<std::string, std::string, std::less<>> values,
                             std::string source)
    : values_(std::move(values)), source_(std::move(source)) {}

BuildSettings BuildSettings::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw BuildSettingsError("cannot open the build settings file \"" + path.string() + "\"");
    }
    std::string text;
    try {
        // The iterators read the buffer directly and leave the stream's state alone, so a read
        // error arrives as an exception; the handler turns it into badbit for the check below.
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        file.setstate(std::ios::badbit);  // a folder, or a read error
    }
    if (file.bad()) {
        throw BuildSettingsError("cannot read the build settings file \"" + path.string() + "\"");
    }
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        // Where the text stops being JSON, and nothing of the text itself: the parser's own
        // message quotes what it read, which may be a piece of the cipher key or vector.
        const auto* parse = dynamic_cast<const nlohmann::ordered_json::parse_error*>(&error);
        // A library error other than a parse error has no position, and the message then ends at
        // "not a JSON text".
        throw BuildSettingsError("the build settings file \"" + path.string() +
                                 "\" is damaged: not a JSON text" +
                                 (parse ? ", " + Position(text, parse->byte) : std::string()));
    }
    if (!json.is_object()) {
        throw BuildSettingsError("the build settings file \"" + path.string() +
                                 "\" is damaged: it must hold one JSON object");
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : json.items()) {
        values[key] = value.is_string() ? value.get<std::string>() : DumpJson(value);
    }
    return BuildSettings(std::move(values), "\"" + path.string() + "\"");
}

bool BuildSettings::Has(std::string_view key) const {
    // The map's std::less<> comparison allows a search by string_view without building a string.
    return values_.find(key) != values_.end();
}

const std::string& BuildSettings::GetString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        throw BuildSettingsError("build setting \"" + std::string(key) + "\" is missing from " +
                                 source_);
    }
    return it->second;
}

std::string BuildSettings::GetString(std::string_view key, std::string_view fallback) const {
    // A setting present with an empty value returns that empty text, not the fallback.
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void BuildSettings::Set(std::string key, std::string value) {
    values_[std::move(key)] = std::move(value);
}

void BuildSettings::Overlay(const BuildSettings& overlay) {
    // Keys absent from the overlay keep their values, and source_ stays, so later errors still
    // name this set's own source.
    for (const auto& [key, value] : overlay.values_) {
        values_[key] = value;
    }
}

const BuildSettings& BuildSettings::Current() {
    const auto& current = CurrentSettings();
    if (!current) {
        throw BuildSettingsError("no build settings are loaded");
    }
    return *current;
}

bool BuildSettings::HasCurrent() {
    return CurrentSettings().has_value();
}

void BuildSettings::SetCurrent(BuildSettings settings) {
    CurrentSettings() = std::move(settings);
}

void BuildSettings::ResetCurrent() {
    CurrentSettings().reset();
}

}  // namespace platform
