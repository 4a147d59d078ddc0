#pragma once

#include "platform/JsonRecord.h"

/// One unit placed in a deck of the legacy model, at its anchor cell.
class DeckData {
public:
    int armyIndex = 0;
    int characterIndex = 0;
    int posX = 0;
    int posY = 0;
};
ZUG_JSON_DECLARE(DeckData)
