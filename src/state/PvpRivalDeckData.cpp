/*
 * Binds the unit list; renaming the member would change its key.
 */
#include "state/PvpRivalDeckData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpRivalDeckData, RivalDecks)
