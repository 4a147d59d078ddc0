/*
 * Maps the member list to JSON through its single `all` member.
 */
#include "state/GuildMemberInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GuildMemberInfoData, all)
