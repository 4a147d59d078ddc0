/*
 * Defines the JSON mapping of one ranking row's eight fields.
 */
#include "state/BossRankInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(BossRankInfo, usn, nickname, score, rank, allRank, icon, borderline, mark)
