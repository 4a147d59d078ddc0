/*
 * Maps the reply to JSON as a vector of per-factor records.
 */
#include "state/GameRankGamebaseResultMultiUsers.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRankGamebaseResultMultiUsers, userInfosWithFactor)
