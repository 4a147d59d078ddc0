#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One entry of a gacha box.
class GachaDataClass {
public:
    int no = 0;
    int itemCode = 0;
    std::string itemType;
    int count = 0;
    int weight = 0;
    int stage = 0;
    int map = 0;
};
ZUG_JSON_DECLARE(GachaDataClass)

/// One gacha box.
class GachaBoxData {
public:
    int pkgCode = 0;
    int itemCount = 0;
    std::string pkgType;
    std::string payType;
    int sellPrice = 0;
    std::string stringIndex;
    std::vector<GachaDataClass> gachaData;
};
ZUG_JSON_DECLARE(GachaBoxData)

/// Gacha boxes by pkgCode; no resource fills this table.
class GachaBoxDatas {
public:
    std::vector<GachaBoxData> gachaBox;

    /// The box; a missing code or a repeated pkgCode is a StaticTableError.
    const GachaBoxData& GetGachaBoxData(int pkgCode) const;

private:
    LazyCache<std::map<int, const GachaBoxData*>> list;
};
ZUG_JSON_DECLARE(GachaBoxDatas)
