#pragma once

#include "platform/JsonRecord.h"

#include <vector>

/// The cost of raising a hero of a rarity to a tier.
class HeroLevel {
public:
    int rarity = 0;
    int level = 0;  // the tier being reached
    int heropiece = 0;
    int upgradegold = 0;
    int upgradegem = 0;
    int playerexp = 0;
};
ZUG_JSON_DECLARE(HeroLevel)

/// The hero upgrade table ("json/herolevel"); lookups scan for the last row of the pair.
class HeroLevelData {
public:
    std::vector<HeroLevel> herolevel;

    /// The last row with that rarity and level, or nullptr.
    const HeroLevel* GetHeroLevel(int rarity, int level) const;
    /// upgradegold of that row; 0 when none.
    int GetUpgradeCoin(int rarity, int level) const;
    /// upgradegem of that row; 0 when none.
    int GetUpgradeGem(int rarity, int level) const;
    /// heropiece of that row; 0 when none.
    int GetHeroNeedPiece(int rarity, int level) const;
};
ZUG_JSON_DECLARE(HeroLevelData)
