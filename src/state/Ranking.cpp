/*
 * Binds the ranking row to JSON, each key spelled like its member.
 */
#include "state/Ranking.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Ranking, user_ranking, usn, nickname, totalRankPoint, stagePoint, easyPoint,
                normalPoint)
