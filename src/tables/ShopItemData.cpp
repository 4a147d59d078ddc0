/*
 * Looks shop rows up by different fields. Only shopIndex goes through a map, built on first use;
 * the other lookups walk the rows on each call. The results point at rows inside shopItems, so the
 * list must not grow or shrink while they are in use.
 */
#include "tables/ShopItemData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ShopItem, shopIndex, itemCode, itemType, payType, price, category, sellStatus,
                order, isEvent, eventIcon, bonus, thumbnail, stringIndex, descString)
ZUG_JSON_DEFINE(ShopItemData, shopItems)

const ShopItem* ShopItemData::GetShopItem(int shopIndex) const {
    const auto& index = basicList.Get([this] {
        return static_table::IndexAdd<int>(
            shopItems, [](const ShopItem& row) { return row.shopIndex; }, "shopItems", "shopIndex");
    });
    return static_table::Find(index, shopIndex);
}

// Scans because several rows may share an itemCode, which a unique index would reject.
const ShopItem* ShopItemData::GetShopItemByItemIndex(int itemCode) const {
    return static_table::ScanLast(
        shopItems, [itemCode](const ShopItem& row) { return row.itemCode == itemCode; });
}

std::vector<const ShopItem*> ShopItemData::GetShopItemsType(const std::string& itemType,
                                                            const std::string& payType) const {
    std::vector<const ShopItem*> rows;
    for (const ShopItem& row : shopItems) {
        if (row.itemType == itemType && row.payType == payType) {
            rows.push_back(&row);
        }
    }
    return rows;
}

std::vector<const ShopItem*> ShopItemData::GetShopItemsCategory(
    int category, const std::optional<std::string>& sellStatus) const {
    std::vector<const ShopItem*> rows;
    for (const ShopItem& row : shopItems) {
        // The missing-value test comes first, so an empty optional is never dereferenced.
        if (row.category == category && (!sellStatus || row.sellStatus == *sellStatus)) {
            rows.push_back(&row);
        }
    }
    return rows;
}
