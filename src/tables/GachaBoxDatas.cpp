/*
 * Finds a gacha box by pkgCode through a map built on first use, and throws instead of returning
 * null when the code is unknown.
 */
#include "tables/GachaBoxDatas.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GachaDataClass, no, itemCode, itemType, count, weight, stage, map)
ZUG_JSON_DEFINE(GachaBoxData, pkgCode, itemCount, pkgType, payType, sellPrice, stringIndex,
                gachaData)
ZUG_JSON_DEFINE(GachaBoxDatas, gachaBox)

const GachaBoxData& GachaBoxDatas::GetGachaBoxData(int pkgCode) const {
    const auto& index = list.Get([this] {
        return static_table::IndexAdd<int>(
            gachaBox, [](const GachaBoxData& row) { return row.pkgCode; }, "gachaBox", "pkgCode");
    });
    const GachaBoxData* row = static_table::Find(index, pkgCode);
    // The method returns a reference, which cannot express a missing box, so absence has to leave
    // as an exception.
    if (row == nullptr) {
        throw StaticTableError("gachaBox: no pkgCode " + std::to_string(pkgCode));
    }
    return *row;
}
