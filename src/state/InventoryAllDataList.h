#pragma once

#include "platform/JsonRecord.h"
#include "state/InventoryAllData.h"

#include <vector>

/// The full-inventory reply: a bare array read under the key "invendatas".
class InventoryAllDataList {
public:
    std::vector<InventoryAllData> invendatas;
};
ZUG_JSON_DECLARE(InventoryAllDataList)
