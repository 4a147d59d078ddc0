/*
 * Lists the ranking reply's fields for JSON, PrevTop3 with its capital.
 */
#include "state/ArenaRankInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRankInfoData, all, PrevTop3, user, season, endDate)
