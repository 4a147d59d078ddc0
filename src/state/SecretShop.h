#pragma once

#include "platform/JsonRecord.h"

/// One offer of the secret shop.
class SecretShop {
public:
    /// Item-table code.
    int item_code = 0;
    /// Price in hero tokens.
    int item_price = 0;
    /// Most purchases of this offer.
    int item_limit = 0;
    /// Items per purchase.
    int item_count = 0;
    /// Slot of the offer; sent as "uiOrder" when bought.
    int ui_order = 0;
};
ZUG_JSON_DECLARE(SecretShop)
