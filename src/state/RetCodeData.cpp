/*
 * Defines the JSON support for the one-field guild reward answer.
 */
#include "state/RetCodeData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RetCodeData, resultCode)
