/*
 * Binds the rival list; its name must equal the wrapping key.
 */
#include "state/PvpMatchRivalData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PvpMatchRivalData, _rivals)
