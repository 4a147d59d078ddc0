/*
 * Keeps unit and hero steps as separate lists in the JSON.
 */
#include "state/EventGrowUpInfoKind.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventGrowUpInfoKind, unit, hero)
