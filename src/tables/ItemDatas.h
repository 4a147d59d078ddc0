#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One item. itemType is one letter that selects the item's handling and icon ("s" a hero piece).
class ItemData {
public:
    int itemIndex = 0;   // item code
    int Unit_Group = 0;  // for hero pieces: the hero's unitGroup
    int category = 0;
    int tier = 0;
    int rarity = 0;
    std::string itemType;
    std::string payType;
    int sellPrice = 0;
    std::string sellStatus;
    std::string resellType;
    int resellPrice = 0;
    int addGem = 0;
    int addGold = 0;
    int adsCnt = 0;
    int isEvent = 0;
    std::string eventIcon;
    std::string stringIndex;
};
ZUG_JSON_DECLARE(ItemData)

/// The item table ("json/items"). Its index keeps the first row of a repeated itemIndex.
class ItemDatas {
public:
    std::vector<ItemData> items;

    /// The item's row (the first one of its code), or nullptr.
    const ItemData* GetItem(int itemIndex) const;
    /// Whether a row has that code.
    bool ExsistCheck(int itemIndex) const;
    /// itemIndex of the last hero-piece row of the group; 0 when none.
    int FindHeroPiece(int unitGroup) const;
    /// Unit_Group of the last hero-piece row with that code; 0 when none.
    int FindHeroPieceGroup(int itemIndex) const;

private:
    const std::map<int, const ItemData*>& BasicList() const;

    LazyCache<std::map<int, const ItemData*>> basicList;
};
ZUG_JSON_DECLARE(ItemDatas)
