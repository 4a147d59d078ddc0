#pragma once

#include "platform/JsonRecord.h"

/// The featured hero and army unit of the pick-up gacha.
class EventPickUpGachaInfo {
public:
    int pickup_hero_char_code = 0;
    int pickup_hero_gacha_code = 0;
    int pickup_hero_gacha_10_code = 0;
    int pickup_unit_char_code = 0;
    int pickup_unit_gacha_code = 0;
    int pickup_unit_gacha_10_code = 0;
};
ZUG_JSON_DECLARE(EventPickUpGachaInfo)
