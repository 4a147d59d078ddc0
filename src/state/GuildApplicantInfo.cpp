/*
 * Lists the application's JSON members; `appliy_date` must keep the spelling declared in the
 * class.
 */
#include "state/GuildApplicantInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildApplicantInfo, idx, applied_guild_num, applied_usn, appliy_date, nickname,
                profile_icon, profile_borderline, profile_mark)
