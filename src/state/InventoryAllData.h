#pragma once

#include "platform/JsonRecord.h"

/// One owned unit of the full-inventory reply, with its position in each of the five decks.
class InventoryAllData {
public:
    int army_idx = 0;
    int char_code = 0;
    int char_pos1 = 0;
    int char_pos2 = 0;
    int char_pos3 = 0;
    int char_pos4 = 0;
    int char_pos5 = 0;
};
ZUG_JSON_DECLARE(InventoryAllData)
