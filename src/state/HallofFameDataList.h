#pragma once

#include "platform/JsonRecord.h"
#include "state/HallofFameData.h"

#include <vector>

/// The hall of fame: every finished arena season, the latest first; the reply is a bare array read
/// under the key "data".
class HallofFameDataList {
public:
    std::vector<HallofFameData> data;
};
ZUG_JSON_DECLARE(HallofFameDataList)
