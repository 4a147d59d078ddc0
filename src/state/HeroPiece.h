#pragma once

#include "platform/JsonRecord.h"

/// Hero pieces of one kind that the player owns.
class HeroPiece {
public:
    /// Item code of the hero piece.
    int crypto_code = 0;
    /// Pieces owned.
    int crypto_count = 0;
};
ZUG_JSON_DECLARE(HeroPiece)
