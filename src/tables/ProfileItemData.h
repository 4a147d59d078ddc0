#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One profile icon or frame with its unlock conditions.
class ProfileItem {
public:
    int itemId = 0;
    int itemType = 0;
    int acquireType = 0;
    int itemCode = 0;
    int arenaTierNumber = 0;
    int raidranking = 0;
    int guildMaster = 0;
    int stageNumber = 0;
    std::string itemImage;
    std::string stringIndex;
};
ZUG_JSON_DECLARE(ProfileItem)

/// The profile items ("json/profileitems").
class ProfileItemData {
public:
    std::vector<ProfileItem> profileItems;

    /// The last row with that itemId, or nullptr.
    const ProfileItem* GetProfile(int profileIndex) const;
};
ZUG_JSON_DECLARE(ProfileItemData)
