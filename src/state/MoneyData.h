#pragma once

#include "platform/JsonRecord.h"
#include "state/Money.h"

#include <vector>

/// The money reply: a bare array read under the key "_moneyData"; a reply holds one row.
class MoneyData {
public:
    std::vector<Money> _moneyData;
};
ZUG_JSON_DECLARE(MoneyData)
