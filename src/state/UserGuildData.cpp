/*
 * Names the guild number, short name and master flag for JSON.
 */
#include "state/UserGuildData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserGuildData, guild_num, guild_short_name, is_master)
