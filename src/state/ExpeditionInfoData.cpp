/*
 * Collects the five parts of the expedition state in one JSON record.
 */
#include "state/ExpeditionInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionInfoData, info, userPurchase, rewardInfo, userInfo, userDeck)
