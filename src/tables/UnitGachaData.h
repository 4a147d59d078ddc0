#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <vector>

/// One stage range of the in-battle gold summon with its chances.
class UnitGacha {
public:
    int idx = 0;
    int stageStart = 0;
    int stageEnd = 0;
    int minLevel = 0;
    int maxLevel = 0;
    int unitStory = 0;
    float Level_percent1 = 0;
    float Level_percent2 = 0;
    float Rarity_percent1 = 0;
    float Rarity_percent2 = 0;
    float Rarity_percent3 = 0;
    float Rarity_percent4 = 0;
};
ZUG_JSON_DECLARE(UnitGacha)

/// The gold-summon table ("json/unitGacha"), by idx; a repeated idx is a StaticTableError.
class UnitGachaData {
public:
    std::vector<UnitGacha> unitGacha;

    /// idx -> row, in idx order; built on first use.
    const std::map<int, const UnitGacha*>& GetUnitGachaList() const;
    /// The row, or nullptr.
    const UnitGacha* GetUnitGachaData(int idx) const;

private:
    LazyCache<std::map<int, const UnitGacha*>> UnitGachaList;
};
ZUG_JSON_DECLARE(UnitGachaData)
