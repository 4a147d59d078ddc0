/*
 * Turns text keys into visible strings from a single static table. GetStr is the lookup and loads
 * on demand; LoadLocalizedText picks a language code, maps it to a resource name, reads that
 * resource and swaps the finished table in. The table and the ready flag change together, in
 * LoadLocalizedText and Unload, so a false flag goes with an empty table.
 */
#include "state/LocalManager.h"

#include "engine/core/TeardownHook.h"
#include "platform/TextTable.h"
#include "state/GameData.h"
#include "state/UserSetting.h"
#include "tables/JsonParser.h"
#include "tables/LocalizationData.h"

#include <utility>

namespace {

// The loaded language table lives as long as the engine.
const engine::TeardownHook kForgetTable([] { LocalManager::Unload(); });

// An initLang that is present wins even when its code is unknown: it then maps to the fallback
// table and does not fall through to the settings or the device.
std::string ChosenLanguage(const std::optional<std::string>& initLang) {
    if (initLang) {
        return *initLang;
    }
    if (GameData::mySettingData) {
        // An entry without a value maps to the fallback table like any unknown code.
        return GameData::mySettingData->GetLanguageStr().value_or("");
    }
    return LocalManager::LanguageCodeOf(engine::Application::GetSystemLanguage());
}

}  // namespace

std::string LocalManager::ResourceNameOf(std::string_view languageCode) {
    return platform::TextTable::ResourceNameOf(languageCode);
}

// Some codes differ from ISO 639 ("kr", "cn", "jp" and "vn", not "ko", "zh", "ja" and "vi"). They
// have to match what ResourceNameOf knows, since an unmatched code quietly yields the English
// resource.
std::string LocalManager::LanguageCodeOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Korean:
            return "kr";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return "cn";
        case SystemLanguage::Japanese:
            return "jp";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Arabic:
            return "ar";
        case SystemLanguage::Thai:
            return "th";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Vietnamese:
            return "vn";
        default:
            return "en";
    }
}

void LocalManager::LoadLocalizedText(bool isForceReload,
                                     const std::optional<std::string>& initLang) {
    if (isReady && !isForceReload) {
        return;
    }
    // With "vn" in the settings and no initLang, the path becomes "json/Localization_vt".
    const std::string path = "json/" + ResourceNameOf(ChosenLanguage(initLang));
    auto data = JsonParser::LoadJsonFileResourceAES<LocalizationData>(path);

    std::unordered_map<std::string, std::string> table;
    table.reserve(data.items.size());
    for (auto& item : data.items) {
        // try_emplace leaves the key alone when it is there already (for the message).
        if (!table.try_emplace(std::move(item.key), std::move(item.value)).second) {
            throw LocalizationKeyError("\"" + path + "\": the key \"" + item.key +
                                       "\" appears more than once");
        }
    }
    // Reached only after every item went in, so a throw above leaves the old texts in use.
    localizedText = std::move(table);
    isReady = true;
}

std::string LocalManager::GetStr(const std::string& key) {
    if (!isReady) {
        // A repeated key ends up here too, since LocalizationKeyError derives from
        // std::runtime_error.
        try {
            LoadLocalizedText(false);
        } catch (const std::exception&) {
            // No table could be loaded: the key shows as missing, and the next lookup tries
            // again. Explicit loads still report the failure to their callers.
        }
    }
    const auto it = localizedText.find(key);
    if (it == localizedText.end()) {
        return "None_" + key;
    }
    return it->second;
}

bool LocalManager::GetIsReady() {
    return isReady;
}

void LocalManager::Unload() {
    // Both are reset together: clearing the texts alone would leave the flag set, and GetStr would
    // answer "None_" for every key without loading again.
    localizedText.clear();
    isReady = false;
}
