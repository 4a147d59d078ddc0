/*
 * Maps one guild's details to JSON, with the master's nickname and profile as flat members beside
 * the guild's own.
 */
#include "state/GuildInfromation.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildInfromation, guild_num, guild_name, guild_short_name, guild_master_usn,
                guild_join_terms, guild_created_date, guild_member_count, guild_member_max,
                guild_notice, master_nickname, master_profile_icon, master_profile_borderline,
                master_profile_mark)
