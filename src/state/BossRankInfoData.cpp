/*
 * Defines the ranking's JSON mapping, with BossRankInfo records nested in it.
 */
#include "state/BossRankInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BossRankInfoData, all, user, raidPrevTop3, endDate)
