/*
 * Binds the three purchase marks to their JSON keys.
 */
#include "state/DailyDealHistory.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(DailyDealHistory, is_purchased_item_0, is_purchased_item_1, is_purchased_item_2)
