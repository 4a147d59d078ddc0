/*
 * Lists the four DeckData fields that make up its JSON record.
 */
#include "state/DeckData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DeckData, armyIndex, characterIndex, posX, posY)
