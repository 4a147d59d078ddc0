#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One sellable item of the shop.
class ShopData {
public:
    /// The shop item's code.
    int item_code = 0;
    /// "p" = package.
    std::string item_type;
    /// "r" gems, "g" gold, "f" free.
    std::string pay_type;
    /// In the pay type's currency.
    int price = 0;
    /// Most purchases per player, 0 for no limit.
    int max_pay = 0;
    /// Shop section 1 to 7.
    int item_category = 0;
    /// 2 marks the VIP package.
    int sub_category = 0;
    /// Read by nothing.
    int sell_status = 0;
    /// Sort key within the section.
    int ui_order = 0;
    /// Corner badge: 0 none, 1 best, 2 hot, 3 event, 4 new.
    int event_icon = 0;
    /// Bonus amount shown on the row.
    int bonus = 0;
    /// Image name.
    std::string thumbnail;
    /// Localisation key of the title.
    int string_title = 0;
    /// Localisation key of the description.
    int string_desc = 0;
    /// In the level-pass shop reply: 1 when the level pass is bought.
    int is_purchased_growup = 0;
};
ZUG_JSON_DECLARE(ShopData)
