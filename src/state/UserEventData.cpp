/*
 * Names the event's kind, dates, show flag and two settings for JSON.
 */
#include "state/UserEventData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserEventData, event_type, event_start_date, event_end_date, is_show_event,
                special_setting_1, special_setting_2)
