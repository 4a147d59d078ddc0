/*
 * Answers item lookups in two ways. GetItem and ExsistCheck go through a map keyed by item code,
 * while the two hero-piece searches scan the rows directly, since they also filter by type.
 */
#include "tables/ItemDatas.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ItemData, itemIndex, Unit_Group, category, tier, rarity, itemType, payType,
                sellPrice, sellStatus, resellType, resellPrice, addGem, addGold, adsCnt, isEvent,
                eventIcon, stringIndex)
ZUG_JSON_DEFINE(ItemDatas, items)

namespace {

constexpr const char* kHeroPiece = "s";

}  // namespace

const std::map<int, const ItemData*>& ItemDatas::BasicList() const {
    // The map holds pointers to rows, not copies, so items must not change once the index is
    // built.
    return basicList.Get([this] {
        return static_table::IndexFirst<int>(items,
                                             [](const ItemData& row) { return row.itemIndex; });
    });
}

const ItemData* ItemDatas::GetItem(int itemIndex) const {
    return static_table::Find(BasicList(), itemIndex);
}

bool ItemDatas::ExsistCheck(int itemIndex) const {
    return GetItem(itemIndex) != nullptr;
}

int ItemDatas::FindHeroPiece(int unitGroup) const {
    // The last match wins here, unlike in GetItem: if group 7 has piece rows 100 and then 101, the
    // result is 101.
    const ItemData* row = static_table::ScanLast(items, [unitGroup](const ItemData& item) {
        return item.itemType == kHeroPiece && item.Unit_Group == unitGroup;
    });
    return row == nullptr ? 0 : row->itemIndex;
}

int ItemDatas::FindHeroPieceGroup(int itemIndex) const {
    const ItemData* row = static_table::ScanLast(items, [itemIndex](const ItemData& item) {
        return item.itemType == kHeroPiece && item.itemIndex == itemIndex;
    });
    return row == nullptr ? 0 : row->Unit_Group;
}
