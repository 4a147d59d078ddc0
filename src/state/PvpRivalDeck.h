#pragma once

#include "platform/JsonRecord.h"

/// One unit of an arena rival's stored deck.
class PvpRivalDeck {
public:
    /// Character code of the unit.
    int char_code = 0;
    /// The unit's position on the rival's side of the board.
    int char_pos = 0;
};
ZUG_JSON_DECLARE(PvpRivalDeck)
