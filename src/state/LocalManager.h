#pragma once

#include "engine/core/Application.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

/// The visible texts of the chosen language, looked up by key. One language table is loaded at a
/// time from the enciphered resource "json/<resource name>" and stays until a forced reload.
class LocalManager {
public:
    /// The text of the key. Loads a table first (not forced, no explicit language) when none is
    /// ready. A key the table lacks reads "None_" followed by the key, so a missing text stands
    /// out on screen; so does every key while no table could be loaded (the load is tried again
    /// on the next lookup).
    static std::string GetStr(const std::string& key);

    /// Loads the table of `initLang`, else of the settings record's language when GameData holds
    /// a record, else of the device's language. Does nothing when a table is ready and the load
    /// is not forced. The new table is built aside and replaces the old one only when it loaded
    /// whole: a missing or unreadable resource, or a key repeated in it, is thrown to the caller
    /// and leaves the previous table and the ready flag as they were.
    static void LoadLocalizedText(bool isForceReload,
                                  const std::optional<std::string>& initLang = std::nullopt);

    static bool GetIsReady();

    /// The resource name of a language code ("vn" -> "Localization_vt"); any code outside the
    /// table, "en" included, gives "Localization_en".
    static std::string ResourceNameOf(std::string_view languageCode);

    /// The language code for a device language ("kr", "cn", ...); a language without its own
    /// table gives "en".
    static std::string LanguageCodeOf(engine::SystemLanguage language);

    /// Drops the loaded table; the next lookup loads again.
    static void Unload();

private:
    static inline std::unordered_map<std::string, std::string> localizedText;
    static inline bool isReady = false;
};

/// A key that appears twice in one language resource.
class LocalizationKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
