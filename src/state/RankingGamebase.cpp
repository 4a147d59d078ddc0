/*
 * Binds a leaderboard row to JSON; its score is a float.
 */
#include "state/RankingGamebase.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RankingGamebase, resultCode, userId, score, rank, preRank, extra, date)
