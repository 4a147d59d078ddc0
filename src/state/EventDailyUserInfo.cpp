/*
 * Names the four JSON fields of the player's attendance progress.
 */
#include "state/EventDailyUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventDailyUserInfo, serialCount, isTakeReward, intervalDay, isGetSpecial)
