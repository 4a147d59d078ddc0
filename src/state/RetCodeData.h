#pragma once

#include "platform/JsonRecord.h"

/// The answer of the guild reward check.
class RetCodeData {
public:
    /// 2 already received, 1 receivable, 0 not receivable.
    int resultCode = 0;
};
ZUG_JSON_DECLARE(RetCodeData)
