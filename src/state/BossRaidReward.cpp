/*
 * Binds the raid reward's three fields to their JSON keys.
 */
#include "state/BossRaidReward.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BossRaidReward, itemCode, itemCount, ticketCount)
