/*
 * Defines the JSON mapping of the table's one field, `items`.
 */
#include "tables/LocalizationData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(LocalizationData, items)
