/*
 * Gives the guild reward table and standing their JSON form together.
 */
#include "state/GuildRewardData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildRewardData, reward, guild_score, guild_rank, guild_rate)
