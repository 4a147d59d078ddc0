/*
 * Sets out matching JSON triples, character, one-pull and ten-pull code, for hero and unit.
 */
#include "state/EventPickUpGachaInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventPickUpGachaInfo, pickup_hero_char_code, pickup_hero_gacha_code,
                pickup_hero_gacha_10_code, pickup_unit_char_code, pickup_unit_gacha_code,
                pickup_unit_gacha_10_code)
