#include "state/GameData.h"

#include "engine/Application.h"
#include "engine/Reflection.h"
#include "engine/TeardownHook.h"
#include "foundation/JsonParser.h"
#include "foundation/LocalManager.h"
#include "login/PushManager.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

ENGINE_REGISTER_COMPONENT(GameData);

namespace {

// The settings record lives as long as the engine.
const engine::TeardownHook kForgetRecords([] { GameData::mySettingData.reset(); });

// The user id comes from the server; only its letters and digits go into a file name, so an id
// holding "/" or ".." can never place a file outside the data folder.
std::string FileNamePart(const std::optional<std::string>& id) {
    std::string out;
    for (char c : id.value_or("")) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (alnum)
            out += c;
    }
    return out;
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
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        try {
            mySettingData =
                std::make_unique<UserSetting>(JsonParser::LoadJsonFilePathAES<UserSetting>(path));
        } catch (const std::runtime_error&) {
            // A damaged or foreign file counts as missing: the defaults below replace it.
        }
    }
    if (mySettingData) {
        LocalManager::LoadLocalizedText(true);
        return;
    }
    mySettingData = std::make_unique<UserSetting>();
    SaveMySettingDataLocal();
    PushManager::RegisterPush(true, true, false, nullptr);
}

void GameData::SaveMySettingDataLocal() {
    if (!mySettingData) {
        return;
    }
    JsonParser::CreateJsonFileAES(GetLocalFilePath(LocalFilePath::mySetting),
                                  JsonParser::ObjectToJson(*mySettingData));
}
