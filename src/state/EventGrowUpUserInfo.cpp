/*
 * Identifies a player's step in JSON by kind and level together.
 */
#include "state/EventGrowUpUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGrowUpUserInfo, unit_or_hero, char_level, is_take_reward)
