/*
 * Ties both guild names to JSON keys spelled like the members.
 */
#include "state/ProfileGuildData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ProfileGuildData, guild_name, guild_short_name)
