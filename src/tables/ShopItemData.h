#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class ShopCategory {
    None = 0,
    MegaDeal = 1,
    DailyDeal = 2,
    EggBox = 3,
    EggPacks = 4,
    FreeItems = 5,
    GoldPacks = 6,
    GemPacks = 7,
};

/// One shop row.
class ShopItem {
public:
    int shopIndex = 0;
    int itemCode = 0;
    std::string itemType;
    std::string payType;
    float price = 0;
    int category = 0;  // a ShopCategory
    std::string sellStatus;
    int order = 0;
    int isEvent = 0;
    std::string eventIcon;
    int bonus = 0;
    std::string thumbnail;
    std::string stringIndex;
    std::string descString;
};
ZUG_JSON_DECLARE(ShopItem)

/// Shop rows by shopIndex; no resource fills this table.
class ShopItemData {
public:
    std::vector<ShopItem> shopItems;

    /// The row, or nullptr; a repeated shopIndex is a StaticTableError.
    const ShopItem* GetShopItem(int shopIndex) const;
    /// The last row with that itemCode, or nullptr.
    const ShopItem* GetShopItemByItemIndex(int itemCode) const;
    /// Rows with both values, in file order.
    std::vector<const ShopItem*> GetShopItemsType(const std::string& itemType,
                                                  const std::string& payType) const;
    /// Rows of the category with that sellStatus (any sellStatus when none is given), in file
    /// order.
    std::vector<const ShopItem*> GetShopItemsCategory(
        int category, const std::optional<std::string>& sellStatus) const;

private:
    LazyCache<std::map<int, const ShopItem*>> basicList;
};
ZUG_JSON_DECLARE(ShopItemData)
