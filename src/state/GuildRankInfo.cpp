/*
 * Maps a ranking row to JSON, with both rank and allRank.
 */
#include "state/GuildRankInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildRankInfo, guildNum, score, name, shortName, memberCount, memberMax, rank,
                allRank)
