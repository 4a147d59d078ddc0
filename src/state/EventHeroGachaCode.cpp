/*
 * Carries the one-pull and ten-pull codes as separate JSON fields.
 */
#include "state/EventHeroGachaCode.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventHeroGachaCode, pickup_hero_gacha_code, pickup_hero_gacha_10_code)
