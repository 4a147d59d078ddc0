/*
 * Pairs a hero's code with its current expedition in JSON.
 */
#include "state/ExpeditionUserDeck.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ExpeditionUserDeck, hero_code, current_expedition_idx)
