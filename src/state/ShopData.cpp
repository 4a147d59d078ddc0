/*
 * Defines the JSON support for a shop row; a new field must be listed here too.
 */
#include "state/ShopData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(ShopData, item_code, item_type, pay_type, price, max_pay, item_category,
                sub_category, sell_status, ui_order, event_icon, bonus, thumbnail, string_title,
                string_desc, is_purchased_growup)
