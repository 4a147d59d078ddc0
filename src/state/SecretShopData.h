#pragma once

#include "platform/JsonRecord.h"
#include "state/SecretShop.h"
#include "state/SecretShopHistory.h"

#include <string>
#include <vector>

/// The secret shop: its offers, the purchases and its closing time.
class SecretShopData {
public:
    std::vector<SecretShop> item;
    std::vector<SecretShopHistory> history;
    /// When the secret shop closes, as a date text.
    std::string endDate;
};
ZUG_JSON_DECLARE(SecretShopData)
