#include "state/GameData.h"

#include "engine/Application.h"
#include "foundation/JsonParser.h"
#include "foundation/LocalManager.h"
#include "login/PushManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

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

}  // namespace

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

void GameData::SettingLoadOnly() {
    const std::string path = GetLocalFilePath(LocalFilePath::mySetting);
    try {
        mySettingData =
            std::make_unique<UserSetting>(JsonParser::LoadJsonFilePathAES<UserSetting>(path));
    } catch (const std::filesystem::filesystem_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory) {
            // There, but unreadable: its content may be whole, so nothing may replace it.
            localFileErrors_.emplace_back(error.what());
            if (!mySettingData) {
                mySettingData = std::make_unique<UserSetting>();
                return;
            }
        }
    } catch (const std::runtime_error&) {
        // Read, but damaged or foreign: it counts as missing and the defaults below replace it.
    }
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
        return;
    }
    mySettingData = std::make_unique<UserSetting>();
    SaveMySettingDataLocal();
    PushManager::RegisterPush(true, true, false, nullptr);
}

std::vector<std::string> GameData::TakeLocalFileErrors() {
    return std::exchange(localFileErrors_, {});
}

void GameData::SaveMySettingDataLocal() {
    if (!mySettingData) {
        return;
    }
    JsonParser::CreateJsonFileAES(GetLocalFilePath(LocalFilePath::mySetting),
                                  JsonParser::ObjectToJson(*mySettingData));
}
