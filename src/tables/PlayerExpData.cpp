#include "tables/PlayerExpData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PlayerExp, level, expLow, expHigh, defaultItemId, defaultItemCount, defaultGold,
                defaultGem, growthGem, growthItemId, growthItemCount, contentOpen)
ZUG_JSON_DEFINE(PlayerExpData, playerExp)
