#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One running event, part of the user record.
class UserEventData {
public:
    /// The event kind.
    int event_type = 0;
    /// Date text.
    std::string event_start_date;
    /// Date text.
    std::string event_end_date;
    /// 1 when the event shows.
    int is_show_event = 0;
    /// Meaning by event kind (the attendance event's special reward item).
    int special_setting_1 = 0;
    /// Meaning by event kind.
    int special_setting_2 = 0;
};
ZUG_JSON_DECLARE(UserEventData)
