/*
 * Finds the cost row for a pair of rarity and level; the three cost getters share that lookup and
 * turn a missing row into 0, so a caller cannot tell a zero cost from an absent row.
 */
#include "tables/HeroLevelData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

ZUG_JSON_DEFINE(HeroLevel, rarity, level, heropiece, upgradegold, upgradegem, playerexp)
ZUG_JSON_DEFINE(HeroLevelData, herolevel)

const HeroLevel* HeroLevelData::GetHeroLevel(int rarity, int level) const {
    // Both values must match; if a pair is repeated, the later row sets all three costs.
    return static_table::ScanLast(herolevel, [rarity, level](const HeroLevel& row) {
        return row.rarity == rarity && row.level == level;
    });
}

int HeroLevelData::GetUpgradeCoin(int rarity, int level) const {
    const HeroLevel* row = GetHeroLevel(rarity, level);
    return row == nullptr ? 0 : row->upgradegold;
}

int HeroLevelData::GetUpgradeGem(int rarity, int level) const {
    const HeroLevel* row = GetHeroLevel(rarity, level);
    return row == nullptr ? 0 : row->upgradegem;
}

int HeroLevelData::GetHeroNeedPiece(int rarity, int level) const {
    const HeroLevel* row = GetHeroLevel(rarity, level);
    return row == nullptr ? 0 : row->heropiece;
}
