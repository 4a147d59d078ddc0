#pragma once

#include "platform/JsonRecord.h"

/// An arena score; no reply is read into it.
class ArenaScore {
public:
    int score = 0;
};
ZUG_JSON_DECLARE(ArenaScore)
