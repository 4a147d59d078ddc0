#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One player level: its experience bounds and the rewards of reaching it.
class PlayerExp {
public:
    int level = 0;
    int expLow = 0;
    int expHigh = 0;
    int defaultItemId = 0;
    int defaultItemCount = 0;
    int defaultGold = 0;
    int defaultGem = 0;
    int growthGem = 0;
    int growthItemId = 0;
    int growthItemCount = 0;
    std::string contentOpen;
};
ZUG_JSON_DECLARE(PlayerExp)

/// The player levels ("json/playerexp"); callers walk the rows.
class PlayerExpData {
public:
    std::vector<PlayerExp> playerExp;
};
ZUG_JSON_DECLARE(PlayerExpData)
