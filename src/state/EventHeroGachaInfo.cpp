/*
 * Combines the nested gacha codes and the milestone list in JSON.
 */
#include "state/EventHeroGachaInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventHeroGachaInfo, gachaCode, ceilingReward)
