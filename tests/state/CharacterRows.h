#pragma once

// Character rows built in code for the unit inventory and army tests.

#include "tables/CharacterDatas.h"

/// A row with the fields the listings, sorts, checks and footprints read; the others zero.
inline CharacterData CharacterRow(int code, int unitType, int unitGroup, int tier, int rarity,
                                  int powerRating, int size = 1, int money = 0) {
    CharacterData row;
    row.characterIndex = code;
    row.unitType = unitType;
    row.unitGroup = unitGroup;
    row.tier = tier;
    row.rarity = rarity;
    row.powerRating = powerRating;
    row.size = size;
    row.money = money;
    return row;
}
