/*
 * Gives the hero-arena score its JSON form, a single member.
 */
#include "state/HeroArenaScore.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroArenaScore, score)
