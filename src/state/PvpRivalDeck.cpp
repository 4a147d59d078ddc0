/*
 * Binds a deck unit's code and position to their JSON keys.
 */
#include "state/PvpRivalDeck.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpRivalDeck, char_code, char_pos)
