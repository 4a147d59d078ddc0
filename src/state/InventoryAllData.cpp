/*
 * Gives a unit with its five deck positions its JSON form.
 */
#include "state/InventoryAllData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(InventoryAllData, army_idx, char_code, char_pos1, char_pos2, char_pos3, char_pos4,
                char_pos5)
