#pragma once

#include "platform/JsonRecord.h"

/// One owned unit as one deck sees it; the same unit has one entry per deck. Entries are shared:
/// a battle unit keeps the entry it was placed from and writes its board position there when it
/// is placed, taken off or dies.
class InventoryData {
public:
    /// The unit's own index, unique among the player's units, the same in every deck.
    int army_idx = 0;
    /// The unit's character code (a row of the character table).
    int char_code = 0;
    /// Board position in this deck: -1 not placed, army units below 100, heroes from 100.
    int char_pos = 0;
};
ZUG_JSON_DECLARE(InventoryData)
