/*
 * Binds both level lists to the JSON keys free and paid.
 */
#include "state/RecievedLevel.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RecievedLevel, free, paid)
