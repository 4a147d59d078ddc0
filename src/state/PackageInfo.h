#pragma once

#include "platform/JsonRecord.h"

/// One content line of a package.
class PackageInfo {
public:
    int package_code = 0;
    /// Item table code.
    int item_code = 0;
    int item_count = 0;
};
ZUG_JSON_DECLARE(PackageInfo)
