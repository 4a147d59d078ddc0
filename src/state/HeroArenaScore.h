#pragma once

#include "platform/JsonRecord.h"

/// A hero-arena score; no reply is read into it.
class HeroArenaScore {
public:
    int score = 0;
};
ZUG_JSON_DECLARE(HeroArenaScore)
