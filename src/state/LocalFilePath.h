#pragma once

/// The kinds of per-user local files; GameData::GetLocalFilePath gives each one's path.
enum class LocalFilePath {
    myMission = 1,
    myRewardChest = 2,
    mySetting = 3,
    myShopData = 4,
    myNoticeData = 5,
    myTerms = 6,
};
