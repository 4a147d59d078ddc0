#pragma once

#include "platform/JsonRecord.h"

/// One of the player's heroes and where it is.
class ExpeditionUserDeck {
public:
    int hero_code = 0;
    /// The expedition the hero is on, -1 when free.
    int current_expedition_idx = 0;
};
ZUG_JSON_DECLARE(ExpeditionUserDeck)
