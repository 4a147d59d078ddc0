/*
 * Maps a list of guild rows to JSON through one member.
 */
#include "state/GuildInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildInfoData, guildInfo)
