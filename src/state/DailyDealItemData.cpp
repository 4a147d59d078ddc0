/*
 * Defines the deals' JSON mapping, with the purchase history rows nested.
 */
#include "state/DailyDealItemData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyDealItemData, item1, item2, itemLimit1, itemLimit2, refreshPrice, d_history)
