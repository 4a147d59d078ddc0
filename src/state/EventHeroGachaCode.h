#pragma once

#include "platform/JsonRecord.h"

/// The one-pull and ten-pull codes of the hero gacha event.
class EventHeroGachaCode {
public:
    int pickup_hero_gacha_code = 0;
    int pickup_hero_gacha_10_code = 0;
};
ZUG_JSON_DECLARE(EventHeroGachaCode)
