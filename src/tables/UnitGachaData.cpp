/*
 * Serves the gold-summon rows by idx, both as a whole ordered map and one at a time, from a single
 * cached index.
 */
#include "tables/UnitGachaData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UnitGacha, idx, stageStart, stageEnd, minLevel, maxLevel, unitStory, Level_percent1,
                Level_percent2, Rarity_percent1, Rarity_percent2, Rarity_percent3, Rarity_percent4)
ZUG_JSON_DEFINE(UnitGachaData, unitGacha)

const std::map<int, const UnitGacha*>& UnitGachaData::GetUnitGachaList() const {
    return UnitGachaList.Get([this] {
        return static_table::IndexAdd<int>(
            unitGacha, [](const UnitGacha& row) { return row.idx; }, "unitGacha", "idx");
    });
}

const UnitGacha* UnitGachaData::GetUnitGachaData(int idx) const {
    // The stage range plays no part in this lookup: idx is the row's own key, not a stage number.
    return static_table::Find(GetUnitGachaList(), idx);
}
