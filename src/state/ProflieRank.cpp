/*
 * Gives the two ranks their JSON form, keyed by member name.
 */
#include "state/ProflieRank.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ProflieRank, pvp, raid)
