/*
 * Defines which fields of a secret-shop offer take part in JSON.
 */
#include "state/SecretShop.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SecretShop, item_code, item_price, item_limit, item_count, ui_order)
