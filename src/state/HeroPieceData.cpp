/*
 * Gives a hero piece list its JSON form, with nested records.
 */
#include "state/HeroPieceData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroPieceData, hero_crypto)
