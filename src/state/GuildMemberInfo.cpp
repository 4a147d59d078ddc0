/*
 * Maps a member row to JSON; totalDamage alone is 64-bit.
 */
#include "state/GuildMemberInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildMemberInfo, usn, totalDamage, isMaster, lastLoginDate, nickname, icon,
                borderline)
