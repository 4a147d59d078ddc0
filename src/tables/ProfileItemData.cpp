/*
 * Defines the JSON mapping of the profile items and finds one by scanning the rows.
 */
#include "tables/ProfileItemData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

ZUG_JSON_DEFINE(ProfileItem, itemId, itemType, acquireType, itemCode, arenaTierNumber, raidranking,
                guildMaster, stageNumber, itemImage, stringIndex)
ZUG_JSON_DEFINE(ProfileItemData, profileItems)

const ProfileItem* ProfileItemData::GetProfile(int profileIndex) const {
    // The argument is compared with itemId; it is not a position in the list.
    return static_table::ScanLast(profileItems, [profileIndex](const ProfileItem& row) {
        return row.itemId == profileIndex;
    });
}
