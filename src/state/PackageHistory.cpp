/*
 * Makes a purchase counter readable from JSON by its two member names.
 */
#include "state/PackageHistory.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PackageHistory, package_code, purchase_count)
