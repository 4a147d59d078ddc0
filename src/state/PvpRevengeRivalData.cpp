/*
 * Binds the record list under the key that wraps the array.
 */
#include "state/PvpRevengeRivalData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpRevengeRivalData, _rivals)
