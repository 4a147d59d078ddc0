#pragma once

#include "platform/JsonRecord.h"
#include "state/ModePlayCount.h"

#include <vector>

/// The mode play-count reply: a bare array read under the key "array".
class ModePlayCountArray {
public:
    std::vector<ModePlayCount> array;
};
ZUG_JSON_DECLARE(ModePlayCountArray)
