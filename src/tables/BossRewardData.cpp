/*
 * Finds a boss-raid reward row by scanning the table on each call, with no index kept. A bossId
 * shared by several rows yields only the final one in table order.
 */
#include "tables/BossRewardData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

ZUG_JSON_DEFINE(BossReward, index, count, bossId, level, failCount, addGold, addGem, rewardItem,
                itemCount)
ZUG_JSON_DEFINE(BossRewardData, bossReward)

const BossReward* BossRewardData::GetBossRewardData(int bossId) const {
    return static_table::ScanLast(bossReward,
                                  [bossId](const BossReward& row) { return row.bossId == bossId; });
}
