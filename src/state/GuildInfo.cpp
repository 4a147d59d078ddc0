/*
 * Names the members of a guild list row, including `guild_order`, which marks the joined guild.
 */
#include "state/GuildInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildInfo, guild_num, guild_name, guild_short_name, guild_master_usn,
                guild_join_terms, guild_created_date, guild_member_count, guild_member_max,
                guild_notice, guild_order)
