/*
 * Lists the ranking row's fields for JSON; new fields belong here too.
 */
#include "state/ArenaRankInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ArenaRankInfo, usn, nickname, score, rank, allRank, power, tier, isGotReward, icon,
                borderline, mark)
