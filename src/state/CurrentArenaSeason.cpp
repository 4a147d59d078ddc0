/*
 * Defines the JSON mapping for both ladders' season fields and scores.
 */
#include "state/CurrentArenaSeason.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(CurrentArenaSeason, pvpSeasonNum, pvpSeasonEndDate, pvpScore, pvpHeroSeasonNum,
                pvpHeroSeasonEndDate, pvpHeroScore)
