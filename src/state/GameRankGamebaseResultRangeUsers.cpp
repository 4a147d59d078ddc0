/*
 * Maps the reply to JSON as one nested record holding the rows.
 */
#include "state/GameRankGamebaseResultRangeUsers.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRankGamebaseResultRangeUsers, userInfosByRange)
