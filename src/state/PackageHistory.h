#pragma once

#include "platform/JsonRecord.h"

/// How often the player bought one package.
class PackageHistory {
public:
    /// Shop item code of the package.
    int package_code = 0;
    int purchase_count = 0;
};
ZUG_JSON_DECLARE(PackageHistory)
