/*
 * Gives one deck's view of a unit its JSON form.
 */
#include "state/InventoryData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(InventoryData, army_idx, char_code, char_pos)
