/*
 * Gives the hero-arena ranking its JSON form, with nested ranking rows.
 */
#include "state/HeroArenaRankInfoData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaRankInfoData, all, PrevTop3, user, season, endDate)
