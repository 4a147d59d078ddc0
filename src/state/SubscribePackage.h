#pragma once

#include "platform/JsonRecord.h"

/// The remaining time of one subscription package.
class SubscribePackage {
public:
    int package_code = 0;
    /// -1 when not active.
    int remain_time = 0;
};
ZUG_JSON_DECLARE(SubscribePackage)
