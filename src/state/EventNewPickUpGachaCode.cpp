/*
 * Adds the featured hero's code to the two pull codes in JSON.
 */
#include "state/EventNewPickUpGachaCode.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventNewPickUpGachaCode, pickup_hero_char_code, pickup_hero_gacha_code,
                pickup_hero_gacha_10_code)
