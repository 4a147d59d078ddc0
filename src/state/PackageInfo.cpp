/*
 * Lists the three JSON keys of a package line, named like the members.
 */
#include "state/PackageInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(PackageInfo, package_code, item_code, item_count)
