/*
 * Names usn, score, both ranks and the nickname for JSON.
 */
#include "state/UserRanking.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserRanking, usn, score, rank, preRank, nickname)
