#pragma once

#include "platform/JsonRecord.h"
#include "tables/LocalizationItem.h"

#include <vector>

/// A whole language table as shipped: {"items":[{"key":"20001","value":"..."}, ...]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;
};
ZUG_JSON_DECLARE(LocalizationData)
