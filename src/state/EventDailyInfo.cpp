/*
 * Gives a day's reward and day number their JSON record.
 */
#include "state/EventDailyInfo.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(EventDailyInfo, reward_item_code, reward_item_count, serial_count)
