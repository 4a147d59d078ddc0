/*
 * Names the JSON members of the profile card, its nested guild, inventory and rank records
 * included.
 */
#include "state/ProfileUserInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ProfileUserInfo, nickname, level, exp, maxExp, defeatUnit, heroCount, normalCount,
                score, pvpPlayedCount, bestScore, bestTier, bestRank, icon, borderline, mark, stage,
                guildInfo, inventory, ranking)
