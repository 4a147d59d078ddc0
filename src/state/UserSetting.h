#pragma once

#include "platform/JsonRecord.h"
#include "tables/UserSettingData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// The interface languages a player can choose, with the values the settings screen uses.
enum class LanguageSetting {
    LanguageEnglish = 0,
    LanguageKorean = 1,
    LanguageChinese = 2,
    LanguageJapanese = 3,
    LanguageGermen = 4,
    LanguageFrench = 5,
    LanguageSpanish = 6,
    LanguageItalian = 7,
    LanguagePortuguese = 8,
    LanguageRussian = 9,
    LanguageArabic = 10,
    LanguageThai = 11,
    LanguageIndonesian = 12,
    LanguageVietnamese = 13,
    LanguageMalay = 14,
};

/// The player's device-side options: named text entries in fixed slots (music, effects, push,
/// language, scheduled local notifications, the one-line chat and other players' lines in it).
/// Only the entries are written to the settings file; every setter saves the record that
/// GameData holds through GameData::SaveMySettingDataLocal.
class UserSetting {
public:
    static constexpr const char* SETTING_BGM = "BGM";
    static constexpr const char* SETTING_EFFECT = "EFFECT";
    static constexpr const char* SETTING_NOTIFY = "NOTIFY";
    static constexpr const char* SETTING_LANGUAGE = "LANGUAGE";
    static constexpr const char* SETTING_PUSHLIST = "LOCALPUSH";
    static constexpr const char* SETTING_ONE_LINE_CHAT = "ONELINECHAT";
    static constexpr const char* SETTING_USER_CHAT = "USERCHAT";

    static constexpr const char* SETTING_ON = "1";
    static constexpr const char* SETTING_OFF = "0";

    static constexpr const char* SETTING_LANG_EN = "en";
    static constexpr const char* SETTING_LANG_KR = "kr";
    static constexpr const char* SETTING_LANG_CN = "cn";
    static constexpr const char* SETTING_LANG_JP = "jp";
    static constexpr const char* SETTING_LANG_DE = "de";
    static constexpr const char* SETTING_LANG_FR = "fr";
    static constexpr const char* SETTING_LANG_ES = "es";
    static constexpr const char* SETTING_LANG_IT = "it";
    static constexpr const char* SETTING_LANG_PT = "pt";
    static constexpr const char* SETTING_LANG_RU = "ru";
    static constexpr const char* SETTING_LANG_AR = "ar";
    static constexpr const char* SETTING_LANG_TH = "th";
    static constexpr const char* SETTING_LANG_ID = "id";
    static constexpr const char* SETTING_LANG_VN = "vn";
    static constexpr const char* SETTING_LANG_MY = "my";

    /// The seven defaults; the language follows the device's language ("en" when the game has no
    /// table of its own for it).
    UserSetting();

    /// The entries by slot: BGM, EFFECT, NOTIFY, LANGUAGE, LOCALPUSH, ONELINECHAT, USERCHAT. A slot
    /// may be empty (grown but not filled).
    std::vector<std::optional<UserSettingData>> userSettingDatas;
    /// The slot of each entry by name; the first entry of a repeated name wins.
    std::map<std::string, std::size_t> basicList;
    /// The ids of scheduled local notifications, read from LOCALPUSH.
    std::vector<std::int32_t> localPushList;

    void ResetAllData();
    /// Rebuilds the name index and the id list from the entries. Empty slots are skipped, a
    /// repeated name keeps its first entry, and LOCALPUSH items that are not whole 32-bit
    /// numbers are skipped, so a damaged file never makes later reads fail.
    void IndexingData();

    std::optional<std::string> GetValue(const std::string& name);
    /// Sets the value of an existing entry; a name without entry is ignored.
    void SetValue(const std::string& name, std::optional<std::string> value);

    bool GetBGM();
    bool GetEffect();
    bool GetNotify();
    bool GetOneLineChat();
    bool GetUserChat();
    std::optional<std::string> GetLanguageStr();
    LanguageSetting GetLanguage();

    /// Stores the language's code, reloads the texts (forced) and saves.
    void SetLanguage(LanguageSetting language);
    /// The five switches store "1" or "0" and save; a switch whose entry is missing adds it.
    void SetBGM(bool on);
    void SetEffect(bool on);
    void SetOneLineChat(bool on);
    void SetUserChat(bool on);
    /// Stores the switch, registers push with the game platform accordingly, renews (on) or
    /// clears (off) the local notification list, and saves.
    void SetNotify(bool on);

    std::vector<std::int32_t> GetLocalPushList();
    /// Puts a fresh LOCALPUSH entry without value into its slot (growing the entries to 5 when
    /// needed) and rebuilds the index; saves when asked.
    void ResetLocalPushList(bool isSaveToFile);
    void AddLocalPushList(std::int32_t pushId);
    /// Adds the two chat entries with their defaults to a record read from an older file that
    /// had only five.
    void AddChatData();
    void SaveMySetting();

    /// The code of a language ("en" for LanguageEnglish and any value outside the list).
    static std::string LanguageCodeOf(LanguageSetting language);
    /// The language of a code (LanguageEnglish for any code outside the list).
    static LanguageSetting LanguageOf(const std::string& code);

private:
    friend void from_json(const nlohmann::ordered_json& json, UserSetting& record);
    void EnsureIndexed();
    /// Stores an on/off entry, adding it first when the record has none.
    void SetSwitch(const char* name, bool on);
    void Save();

    // The index is built on first use after the record was made or read.
    bool indexed_ = false;
};
ZUG_JSON_DECLARE(UserSetting)
