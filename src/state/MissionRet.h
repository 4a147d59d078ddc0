#pragma once

#include "platform/JsonRecord.h"

/// The growth guide's reward answer.
class MissionRet {
public:
    /// 1 = reward granted.
    int ret = 0;
    int itemCode = 0;
    int itemCount = 0;
};
ZUG_JSON_DECLARE(MissionRet)
