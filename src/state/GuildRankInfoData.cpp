/*
 * Maps the ranking to JSON; `user` is one record, unlike `all`.
 */
#include "state/GuildRankInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildRankInfoData, all, user, season, endDate)
