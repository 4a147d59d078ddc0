/*
 * Keeps the player's options as named text entries and finds them through an index from name to
 * slot. GetValue and SetValue build that index first when from_json has marked it stale. The slot
 * constants, the fill order in ResetAllData and the switch table must agree, because some methods
 * write to a slot directly. After entries are added or moved, IndexingData has to run. SetValue,
 * ResetAllData and AddChatData leave the settings file alone, while SetLanguage and the switch
 * setters end with Save.
 */
#include "state/UserSetting.h"

#include "engine/core/Application.h"
#include "platform/Format.h"
#include "platform/JsonRecordImpl.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/PushManager.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Positions in userSettingDatas, equal to the order in which ResetAllData fills it: BGM, EFFECT,
// NOTIFY and LANGUAGE take 0 to 3, so LOCALPUSH is 4.
constexpr std::size_t kPushListSlot = 4;
constexpr std::size_t kOneLineChatSlot = 5;
constexpr std::size_t kUserChatSlot = 6;
constexpr std::size_t kSlotCount = 7;

struct LanguageCode {
    LanguageSetting language;
    const char* code;
};

// Read in both directions by LanguageCodeOf and LanguageOf, so each language and each code stands
// here once. Several codes differ from ISO 639-1, such as kr for ko and jp for ja: the standard
// code ko finds no row and gives English.
constexpr std::array<LanguageCode, 15> kLanguageCodes{{
    {LanguageSetting::LanguageEnglish, UserSetting::SETTING_LANG_EN},
    {LanguageSetting::LanguageKorean, UserSetting::SETTING_LANG_KR},
    {LanguageSetting::LanguageChinese, UserSetting::SETTING_LANG_CN},
    {LanguageSetting::LanguageJapanese, UserSetting::SETTING_LANG_JP},
    {LanguageSetting::LanguageGermen, UserSetting::SETTING_LANG_DE},
    {LanguageSetting::LanguageFrench, UserSetting::SETTING_LANG_FR},
    {LanguageSetting::LanguageSpanish, UserSetting::SETTING_LANG_ES},
    {LanguageSetting::LanguageItalian, UserSetting::SETTING_LANG_IT},
    {LanguageSetting::LanguagePortuguese, UserSetting::SETTING_LANG_PT},
    {LanguageSetting::LanguageRussian, UserSetting::SETTING_LANG_RU},
    {LanguageSetting::LanguageArabic, UserSetting::SETTING_LANG_AR},
    {LanguageSetting::LanguageThai, UserSetting::SETTING_LANG_TH},
    {LanguageSetting::LanguageIndonesian, UserSetting::SETTING_LANG_ID},
    {LanguageSetting::LanguageVietnamese, UserSetting::SETTING_LANG_VN},
    {LanguageSetting::LanguageMalay, UserSetting::SETTING_LANG_MY},
}};

struct SwitchSlot {
    const char* name;
    std::size_t slot;
};

// Home slots that SetSwitch uses when an entry is missing. LANGUAGE and LOCALPUSH are left out
// because they hold a code and a list of ids, not on or off.
constexpr std::array<SwitchSlot, 5> kSwitchSlots{{
    {UserSetting::SETTING_BGM, 0},
    {UserSetting::SETTING_EFFECT, 1},
    {UserSetting::SETTING_NOTIFY, 2},
    {UserSetting::SETTING_ONE_LINE_CHAT, kOneLineChatSlot},
    {UserSetting::SETTING_USER_CHAT, kUserChatSlot},
}};

const char* Switch(bool on) {
    return on ? UserSetting::SETTING_ON : UserSetting::SETTING_OFF;
}

}  // namespace

UserSetting::UserSetting() {
    localPushList.clear();
    ResetAllData();
}

void UserSetting::ResetAllData() {
    const std::string language =
        LocalManager::LanguageCodeOf(engine::Application::GetSystemLanguage());
    userSettingDatas.clear();
    userSettingDatas.emplace_back(UserSettingData(SETTING_BGM, SETTING_ON));
    userSettingDatas.emplace_back(UserSettingData(SETTING_EFFECT, SETTING_ON));
    userSettingDatas.emplace_back(UserSettingData(SETTING_NOTIFY, SETTING_ON));
    userSettingDatas.emplace_back(UserSettingData(SETTING_LANGUAGE, language));
    userSettingDatas.emplace_back(UserSettingData(SETTING_PUSHLIST, std::nullopt));
    userSettingDatas.emplace_back(UserSettingData(SETTING_ONE_LINE_CHAT, SETTING_ON));
    userSettingDatas.emplace_back(UserSettingData(SETTING_USER_CHAT, SETTING_OFF));
    IndexingData();
}

void UserSetting::IndexingData() {
    basicList.clear();
    for (std::size_t slot = 0; slot < userSettingDatas.size(); ++slot) {
        if (userSettingDatas[slot]) {
            // emplace leaves an existing key alone, which is how the first of two equal names
            // wins. A slot number is stored instead of a pointer, so it still holds when the
            // vector grows.
            basicList.emplace(userSettingDatas[slot]->settingName, slot);
        }
    }
    // Set before the early returns below, so a record without notification ids also counts as
    // indexed and is not rebuilt on each lookup.
    indexed_ = true;

    localPushList.clear();
    const auto it = basicList.find(SETTING_PUSHLIST);
    if (it == basicList.end()) {
        return;
    }
    const auto& value = userSettingDatas[it->second]->settingValue;
    if (!value || value->empty()) {
        return;
    }
    std::string_view rest = *value;
    // Takes one item per round: "12,x,7" gives 12 and 7. When no comma is left, find returns npos
    // and substr takes the whole remainder, so the last item is read before the loop ends.
    for (;;) {
        const auto comma = rest.find(',');
        // Each item a whole 32-bit number, read by the one integer parser; others are skipped.
        if (const auto id = platform::ParseInt(rest.substr(0, comma))) {
            localPushList.push_back(*id);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
}

void UserSetting::EnsureIndexed() {
    if (!indexed_) {
        IndexingData();
    }
}

std::optional<std::string> UserSetting::GetValue(const std::string& name) {
    EnsureIndexed();
    const auto it = basicList.find(name);
    if (it == basicList.end()) {
        return std::nullopt;
    }
    // The index holds filled slots only, so the entry can be dereferenced. Callers get nullopt
    // both for a missing entry and for one without a value.
    return userSettingDatas[it->second]->settingValue;
}

void UserSetting::SetValue(const std::string& name, std::optional<std::string> value) {
    EnsureIndexed();
    const auto it = basicList.find(name);
    if (it == basicList.end()) {
        return;
    }
    userSettingDatas[it->second]->settingValue = std::move(value);
}

bool UserSetting::GetBGM() {
    // An empty optional does not equal a string, so a missing entry or value reads as off, as does
    // text other than "1". The other four switch getters work the same way.
    return GetValue(SETTING_BGM) == SETTING_ON;
}

bool UserSetting::GetEffect() {
    return GetValue(SETTING_EFFECT) == SETTING_ON;
}

bool UserSetting::GetNotify() {
    return GetValue(SETTING_NOTIFY) == SETTING_ON;
}

bool UserSetting::GetOneLineChat() {
    return GetValue(SETTING_ONE_LINE_CHAT) == SETTING_ON;
}

bool UserSetting::GetUserChat() {
    return GetValue(SETTING_USER_CHAT) == SETTING_ON;
}

std::optional<std::string> UserSetting::GetLanguageStr() {
    return GetValue(SETTING_LANGUAGE);
}

LanguageSetting UserSetting::GetLanguage() {
    return LanguageOf(GetLanguageStr().value_or(""));
}

std::string UserSetting::LanguageCodeOf(LanguageSetting language) {
    for (const auto& entry : kLanguageCodes) {
        if (entry.language == language) {
            return entry.code;
        }
    }
    return SETTING_LANG_EN;
}

LanguageSetting UserSetting::LanguageOf(const std::string& code) {
    for (const auto& entry : kLanguageCodes) {
        if (code == entry.code) {
            return entry.language;
        }
    }
    return LanguageSetting::LanguageEnglish;
}

void UserSetting::SetLanguage(LanguageSetting language) {
    SetValue(SETTING_LANGUAGE, LanguageCodeOf(language));
    LocalManager::LoadLocalizedText(true);
    Save();
}

void UserSetting::SetSwitch(const char* name, bool on) {
    EnsureIndexed();
    if (basicList.find(name) == basicList.end()) {
        // A record read from a damaged or older file may lack the entry; a switch the player
        // pressed must still take effect and be saved, so the entry is added in its own slot
        // (or after the others when that slot holds something else).
        std::size_t slot = userSettingDatas.size();
        for (std::size_t i = 0; i < kSwitchSlots.size(); ++i) {
            if (std::string_view(kSwitchSlots[i].name) == name) {
                slot = kSwitchSlots[i].slot;
            }
        }
        // Growing leaves the slots in between empty: with five entries, USERCHAT belongs in slot
        // 6, so the size becomes 7 and slot 5 stays unfilled. If slot 0 of seven entries holds
        // another name, BGM goes to the new slot 7 instead.
        if (userSettingDatas.size() <= slot) {
            userSettingDatas.resize(slot + 1);
        } else if (userSettingDatas[slot]) {
            slot = userSettingDatas.size();
            userSettingDatas.resize(slot + 1);
        }
        userSettingDatas[slot] = UserSettingData(name, std::nullopt);
        // The new name must be in the index before SetValue runs, since SetValue ignores a name it
        // cannot find.
        IndexingData();
    }
    SetValue(name, Switch(on));
}

void UserSetting::SetBGM(bool on) {
    SetSwitch(SETTING_BGM, on);
    Save();
}

void UserSetting::SetEffect(bool on) {
    SetSwitch(SETTING_EFFECT, on);
    Save();
}

void UserSetting::SetOneLineChat(bool on) {
    SetSwitch(SETTING_ONE_LINE_CHAT, on);
    Save();
}

void UserSetting::SetUserChat(bool on) {
    SetSwitch(SETTING_USER_CHAT, on);
    Save();
}

void UserSetting::SetNotify(bool on) {
    SetSwitch(SETTING_NOTIFY, on);
    // The advertising consent follows the player's push choice: a player who turned push off
    // has not agreed to advertising pushes either.
    PushManager::RegisterPush(on, on, false, nullptr);
    if (on) {
        PushManager::RenewLocalPush();
    } else {
        PushManager::DeleteAllLocalPush();
    }
    Save();
}

std::vector<std::int32_t> UserSetting::GetLocalPushList() {
    // Having no value covers both a missing entry and one not yet filled; the reset then empties
    // the list in memory without saving.
    if (!GetValue(SETTING_PUSHLIST)) {
        ResetLocalPushList(false);
    }
    return localPushList;
}

void UserSetting::ResetLocalPushList(bool isSaveToFile) {
    if (userSettingDatas.size() <= kPushListSlot) {
        userSettingDatas.resize(kPushListSlot + 1);
    }
    userSettingDatas[kPushListSlot] = UserSettingData(SETTING_PUSHLIST, std::nullopt);
    IndexingData();
    if (isSaveToFile) {
        Save();
    }
}

void UserSetting::AddLocalPushList(std::int32_t pushId) {
    const auto old = GetValue(SETTING_PUSHLIST);
    // Text and id list are extended together, without a rebuild: "3,8" plus 12 becomes "3,8,12",
    // and a first id gets no comma. An id already present is added again.
    SetValue(SETTING_PUSHLIST, old ? *old + "," + std::to_string(pushId) : std::to_string(pushId));
    localPushList.push_back(pushId);
    Save();
}

void UserSetting::AddChatData() {
    // Two more slots; a record shorter than five still gets both chat slots.
    userSettingDatas.resize(std::max(userSettingDatas.size() + 2, kSlotCount));
    userSettingDatas[kOneLineChatSlot] = UserSettingData(SETTING_ONE_LINE_CHAT, SETTING_ON);
    userSettingDatas[kUserChatSlot] = UserSettingData(SETTING_USER_CHAT, SETTING_OFF);
    IndexingData();
}

void UserSetting::SaveMySetting() {
    Save();
}

void UserSetting::Save() {
    // GameData writes the record it holds itself, so a setter called on a separate UserSetting
    // changes that object but not what is saved.
    GameData::GetInstance()->SaveMySettingDataLocal();
}

void to_json(nlohmann::ordered_json& json, const UserSetting& record) {
    json = nlohmann::ordered_json::object();
    platform::json_detail::WriteMember(json, "userSettingDatas", record.userSettingDatas);
}

void from_json(const nlohmann::ordered_json& json, UserSetting& record) {
    platform::json_detail::RequireObject(json);
    platform::json_detail::ReadMember(json, "userSettingDatas", record.userSettingDatas);
    // The entries were replaced: the index is rebuilt on next use.
    record.indexed_ = false;
}

template UserSetting platform::JsonToRecord<UserSetting>(std::string_view);
template std::string platform::RecordToJson<UserSetting>(const UserSetting&);
