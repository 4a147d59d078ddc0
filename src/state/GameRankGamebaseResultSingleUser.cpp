/*
 * Maps the reply to JSON as a single nested user record.
 */
#include "state/GameRankGamebaseResultSingleUser.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRankGamebaseResultSingleUser, userInfo)
