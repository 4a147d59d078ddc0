/*
 * Defines the JSON support for one offer's purchase count.
 */
#include "state/SecretShopHistory.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(SecretShopHistory, item_code, ui_order, purchase_count)
