/*
 * Lists the three members that make up one factor's JSON record.
 */
#include "state/GameRankFactorGamebase.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRankFactorGamebase, resultCode, factor, userInfos)
