/*
 * Maps the application list to JSON through its single `all` member.
 */
#include "state/GuildApplicantInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildApplicantInfoData, all)
