/*
 * Binds the raid state to JSON; only damage is 64 bits wide.
 */
#include "state/RaidInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RaidInfo, damage, rank, bossCount, bossLevel, endDate)
