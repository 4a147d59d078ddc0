#pragma once

#include "platform/JsonRecord.h"

/// Play counts per mode.
class ModePlayCount {
public:
    int mode1Count = 0;
    int mode2Count = 0;
    int mode3Count = 0;
};
ZUG_JSON_DECLARE(ModePlayCount)
