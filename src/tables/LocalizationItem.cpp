/*
 * Defines the JSON mapping of a text's key and value.
 */
#include "tables/LocalizationItem.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(LocalizationItem, key, value)
