#include "state/GameData.h"

#include "engine/Application.h"
#include "engine/Reflection.h"
#include "engine/TeardownHook.h"
#include "foundation/GameBalance.h"
#include "foundation/GameFunction.h"
#include "foundation/JsonParser.h"
#include "foundation/LocalManager.h"
#include "foundation/StageDatas.h"
#include "guild/ChatData.h"
#include "login/GameAnalytic.h"
#include "login/PushManager.h"
#include "state/LocalFile.h"
#include "state/RequestStandIn.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

ENGINE_REGISTER_COMPONENT(GameData);

namespace {

// Every static record lives as long as the engine.
const engine::TeardownHook kForgetRecords([] { GameData::ResetStatics(); });

// The user id comes from the server. Only an id of plain letters and digits names a file: "12/34"
// and "1234" must never share one, and nothing may lead out of the data folder.
std::string FileNamePart(const std::optional<std::string>& id) {
    if (!id) {
        return {};
    }
    const bool plain = !id->empty() && std::all_of(id->begin(), id->end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!plain) {
        throw std::invalid_argument(
            "a user id that is not plain letters and digits names no local file");
    }
    return *id;
}

// A record with exactly the five entries of older clients gets the two chat entries.
constexpr std::size_t kEntriesBeforeChat = 5;

}  // namespace

void GameData::ResetStatics() {
    myArmy.reset();
    myDecks.reset();
    InvenData = InventoryDataList{};
    myRewardChest.reset();
    mySettingData.reset();
    myShopData.reset();
    myNoticeData.reset();
}

GameData::GameData() {
    const platform::DateTime now = platform::DateTime::Now();
    chestCollectTime = now;
    chestFreeTime = now;
    _serverTime.Set(now);
}

GameData::~GameData() = default;

int GameData::GetNextStage() const {
    const int count = GameBalance::stageData
                          ? static_cast<int>(GameBalance::stageData->stages.size())
                          : 0;
    return clearedStage < count ? clearedStage + 1 : count;
}

std::string GameData::UserNick() const {
    return GameFunction::GetNickName(userNick, userId.value_or(""));
}

void GameData::SetRaidTicket(int value) {
    if (_moneyData) {
        _moneyData->raid_ticket = value;
    }
}

bool GameData::InitData() {
    if (isInitialized) {
        return false;
    }
    GameBalance* balance = GameBalance::GetInstance();
    if (!balance->isInitialized) {
        bool loaded = false;
        try {
            loaded = balance->LoadLocalJsons();
        } catch (const std::runtime_error&) {
            // A table that cannot be read: the start fails here and a later call loads again.
            loaded = false;
        }
        if (!loaded) {
            return false;
        }
        balance->isInitialized = true;
    }
    LoadLocalJsons();
    PushManager::RenewLocalPush();
    isInitialized = true;
    _chatData = std::make_unique<ChatData>();
    _chatData->InitChat();
    _chatData->ConnectServer();
    _dailyInfo = DailyInfo{};
    return true;
}

bool GameData::LoadUserInfoFromServer(const UserInfo& user) {
    InitData();
    userNick = user.nickname;
    goldChestCount = user.gold_chest;
    clearedStage = user.cleared_stage;
    if (const auto collected = platform::DateTime::Parse(user.chest_collect_time)) {
        chestCollectTime = *collected;
    }
    if (const auto free = platform::DateTime::Parse(user.chest_free_time)) {
        chestFreeTime = *free;
    }
    mailCount = user.mail_count;
    level = user.user_level;
    exp = user.user_exp;
    profile_icon = user.profile_icon;
    profile_borderline = user.profile_borderline;
    profile_mark = user.profile_mark;
    _userGuildData = user.guild;
    _eventData = user.eventList;
    _eventNotice = user.eventInfo;
    is_changed_nick = user.is_changed_nick == 1;
    is_purchased_begin = user.is_purchased_begin == 1;
    is_purchased_growup = user.is_purchased_growup == 1;
    is_purchased_vip = user.is_purchased_vip == 1;
    is_saw_season_popup = user.is_saw_season_popup == 1;
    is_purchased_colloseum = user.is_purchased_colloseum == 1;
    GameAnalytic::SendGamebaseLevel();
    if (_chatData) {
        _chatData->SendMessageToServerFirst();
    }
    return true;
}

bool GameData::LoadMoneyFromServer(const ::Money& money) {
    _moneyData = money;
    return true;
}

std::string GameData::GetLocalFilePath(LocalFilePath pathType) const {
    std::string path = engine::Application::PersistentDataPath() + "/" + FileNamePart(userId);
    switch (pathType) {
        case LocalFilePath::myRewardChest:
            return path + MYREWARDCHEST_LOCALFILENAME;
        case LocalFilePath::mySetting:
            return path + MYSETTING_LOCALFILENAME;
        case LocalFilePath::myShopData:
            return path + MYSHOPDATA_LOCALFILENAME;
        case LocalFilePath::myNoticeData:
            return path + MYNOTICEDATA_LOCALFILENAME;
        case LocalFilePath::myTerms:
            return path + MYTERMSCHECKDATA_LOCALFILENAME;
        default:
            return path;
    }
}

void GameData::LoadLocalJsons() {
    if (isLoadJsonLoaded) {
        return;
    }
    UserSetting setting;
    const auto settingRead = LocalFile::Read(GetLocalFilePath(LocalFilePath::mySetting), setting);
    if (settingRead == LocalFile::ReadOutcome::Read) {
        mySettingData = std::make_unique<UserSetting>(std::move(setting));
        if (mySettingData->userSettingDatas.size() == kEntriesBeforeChat) {
            // Written back only when a setting next changes.
            mySettingData->AddChatData();
        }
    }
    myNoticeData = std::make_unique<TutorialData>(
        LocalFile::ReadOrCreate<TutorialData>(GetLocalFilePath(LocalFilePath::myNoticeData)));
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
    } else {
        CreateDefaultSettings(settingRead);
    }
    isLoadJsonLoaded = true;
}

void GameData::SettingLoadOnly() {
    UserSetting setting;
    const auto settingRead = LocalFile::Read(GetLocalFilePath(LocalFilePath::mySetting), setting);
    if (settingRead == LocalFile::ReadOutcome::Read) {
        mySettingData = std::make_unique<UserSetting>(std::move(setting));
    }
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
        return;
    }
    CreateDefaultSettings(settingRead);
}

void GameData::CreateDefaultSettings(LocalFile::ReadOutcome settingRead) {
    mySettingData = std::make_unique<UserSetting>();
    if (settingRead == LocalFile::ReadOutcome::Unreadable) {
        localFileErrors_.push_back("the settings file " +
                                   GetLocalFilePath(LocalFilePath::mySetting) +
                                   " exists but could not be read; it was left as it was");
        // The file may hold the player's real settings: it is neither replaced nor taken as a
        // first run, so push is not registered on its behalf either.
        return;
    }
    LocalFile::WriteDefaults([this] { SaveMySettingDataLocal(); });
    PushManager::RegisterPush(true, true, false, nullptr);
}

std::vector<std::string> GameData::TakeLocalFileErrors() {
    return std::exchange(localFileErrors_, {});
}

void GameData::SaveMySettingDataLocal() {
    if (mySettingData) {
        LocalFile::Write(GetLocalFilePath(LocalFilePath::mySetting),
                         JsonParser::ObjectToJson(*mySettingData));
    }
}

void GameData::SaveNoticeDataLocal() {
    if (myNoticeData) {
        LocalFile::Write(GetLocalFilePath(LocalFilePath::myNoticeData),
                         JsonParser::ObjectToJson(*myNoticeData));
    }
}

void GameData::OnApplicationQuit() {
    if (_chatData) {
        _chatData->SetIsLogined(false);
        _chatData->DisconncectServer();
    }
}

bool GameData::EarnItem(int, int, NewCharacterCallback) {
    return false;
}

void GameData::UpdateGachaToServer(PlainCallback callback, int, int, int, int) {
    RequestStandIn::Start(*this, "gacha/" + userId.value_or(""),
                          [callback = std::move(callback)](const WebRequestPtr& request, bool) {
                              if (callback) {
                                  callback(request);
                              }
                          });
}
