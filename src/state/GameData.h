#pragma once

#include "foundation/MonoSingleton.h"
#include "foundation/UserSetting.h"
#include "state/LocalFilePath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    /// The persistent data path, "/", the user id (nothing before login) and the file name of
    /// the kind, with nothing between the id and the name. Kinds without a file name give the
    /// path up to the id. An id that is not one or more plain ASCII letters and digits would let
    /// two players share a file (or leave the data folder), so it names no file: that is a
    /// std::invalid_argument.
    std::string GetLocalFilePath(LocalFilePath pathType) const;

    /// Reads the settings file into mySettingData when it exists and reloads the texts in its
    /// language (forced); when there is no record, creates the default one, writes it and
    /// registers push. A file whose bytes were read but are damaged (not the cipher of a settings
    /// record) counts as missing. A file that exists but cannot be read (permissions, an I/O
    /// error) is left untouched: a record already held stays, otherwise the run goes on with the
    /// default record in memory only (nothing written, no push registration), and the failure is
    /// kept for TakeLocalFileErrors. A later setter saves the record in memory as usual.
    void SettingLoadOnly();

    /// The local files that could not be read since the last call, one message each (naming the
    /// file and the reason); taken once.
    std::vector<std::string> TakeLocalFileErrors();

    /// Writes mySettingData, enciphered, over the settings file; does nothing while there is no
    /// record, so the file is never replaced by an empty one. A write failure is thrown.
    void SaveMySettingDataLocal();

private:
    std::vector<std::string> localFileErrors_;
};
