/*
 * Names the full row list and the optional own row for JSON.
 */
#include "state/UserRankingList.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserRankingList, all, user)
