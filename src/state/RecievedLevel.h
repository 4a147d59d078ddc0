#pragma once

#include "platform/JsonRecord.h"

#include <vector>

/// The level pass's received rewards: the levels whose free and paid rewards were taken.
class RecievedLevel {
public:
    std::vector<int> free;
    std::vector<int> paid;
};
ZUG_JSON_DECLARE(RecievedLevel)
