#pragma once

#include "foundation/MonoSingleton.h"
#include "foundation/UserSetting.h"
#include "state/LocalFilePath.h"

#include <memory>
#include <optional>
#include <string>

/// The user state holder: one manager for the whole run. It keeps the signed-in player's
/// identity and the records kept in per-user local files under the persistent data path.
class GameData : public MonoSingleton<GameData> {
    ENGINE_COMPONENT(GameData)
public:
    static constexpr const char* MYREWARDCHEST_LOCALFILENAME = "RewardChestData";
    static constexpr const char* MYSETTING_LOCALFILENAME = "SettingData";
    static constexpr const char* MYSHOPDATA_LOCALFILENAME = "ShopData";
    static constexpr const char* MYNOTICEDATA_LOCALFILENAME = "NoticeData";
    static constexpr const char* MYTERMSCHECKDATA_LOCALFILENAME = "TermsCheckData";

    /// The local settings record, once loaded or created; absent before.
    static inline std::unique_ptr<UserSetting> mySettingData;

    /// The player's numeric id as decimal text; absent before login.
    std::optional<std::string> userId;
    /// The game platform's user id and access token of the last successful login.
    std::optional<std::string> gamebaseId;
    std::optional<std::string> authToken;

    /// The persistent data path, "/", the user id (nothing before login) and the file name of
    /// the kind, with nothing between the id and the name. Kinds without a file name give the
    /// path up to the id.
    std::string GetLocalFilePath(LocalFilePath pathType) const;

    /// Reads the settings file into mySettingData when it exists and reloads the texts in its
    /// language (forced); when there is no record, creates the default one, writes it and
    /// registers push. A settings file that cannot be read is treated as missing.
    void SettingLoadOnly();

    /// Writes mySettingData, enciphered, over the settings file; does nothing while there is no
    /// record, so the file is never replaced by an empty one. A write failure is thrown.
    void SaveMySettingDataLocal();
};
