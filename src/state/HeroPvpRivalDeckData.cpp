/*
 * Gives a rival's formation and heroes their JSON form.
 */
#include "state/HeroPvpRivalDeckData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(HeroPvpRivalDeckData, formation, deck)
