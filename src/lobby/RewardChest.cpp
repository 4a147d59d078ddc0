/*
 * Defines the JSON handling for the chest's three fields.
 */
#include "lobby/RewardChest.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RewardChest, pkgCode, slotTimeLong, count)
