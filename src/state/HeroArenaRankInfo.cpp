/*
 * Gives one hero-arena ranking row its JSON form, eleven listed members.
 */
#include "state/HeroArenaRankInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaRankInfo, usn, nickname, score, rank, allRank, power, isGotReward, icon,
                borderline, mark)
