#pragma once

#include "platform/JsonRecord.h"

/// The featured hero and codes of the new pick-up event.
class EventNewPickUpGachaCode {
public:
    int pickup_hero_char_code = 0;
    int pickup_hero_gacha_code = 0;
    int pickup_hero_gacha_10_code = 0;
};
ZUG_JSON_DECLARE(EventNewPickUpGachaCode)
