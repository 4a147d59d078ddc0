#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A settings file that is missing or damaged, a setting that is absent, or no current settings.
class BuildSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The build's settings (cipher key and vector, server hosts, pinned keys, SDK keys): one flat JSON
/// object of named values, shipped in the resource folder as "settings.json". The program loads it
/// at start and makes it current; tests replace the current instance with their own.
class BuildSettings {
public:
    BuildSettings() = default;
    /// Settings from given values; `source` names them in error messages.
    explicit BuildSettings(std::map<std::string, std::string, std::less<>> values,
                           std::string source = "build settings");

    /// Reads a settings file. A missing, unreadable or damaged file (not JSON, not one object) is a
    /// BuildSettingsError whose message holds the path and, for a text that is not JSON, the line
    /// and column where it stops being JSON, never any part of the text (the file holds the cipher
    /// key and vector). A member that is not a text is kept as its compact JSON text (a port 443
    /// reads as "443").
    static BuildSettings LoadFile(const std::filesystem::path& path);

    bool Has(std::string_view key) const;
    /// The value of a setting; an absent one is a BuildSettingsError naming the key and the source.
    const std::string& GetString(std::string_view key) const;
    /// The value of a setting, or `fallback` when it is absent.
    std::string GetString(std::string_view key, std::string_view fallback) const;
    void Set(std::string key, std::string value);
    /// Takes every setting of `overlay` in place of its own (the local server's overlay in the
    /// client's local profile).
    void Overlay(const BuildSettings& overlay);

    /// The process-wide settings. Throws BuildSettingsError when none were made current.
    static const BuildSettings& Current();
    static bool HasCurrent();
    /// Makes `settings` current; references obtained from Current() before stay valid only until
    /// the next SetCurrent or ResetCurrent.
    static void SetCurrent(BuildSettings settings);
    static void ResetCurrent();

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string source_ = "build settings";
};

}  // namespace platform
