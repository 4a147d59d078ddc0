#pragma once

#include "platform/JsonRecord.h"

/// Purchases so far of one secret-shop offer.
class SecretShopHistory {
public:
    int item_code = 0;
    int ui_order = 0;
    int purchase_count = 0;
};
ZUG_JSON_DECLARE(SecretShopHistory)
