#pragma once

#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

#include <string>

/// One running bonus event of the lobby.
class BonusEvent {
public:
    int idx = 0;
    /// The mode or feature the bonus applies to (1 to 13).
    int bonus_mode_type = 0;
    /// 2 a percentage, otherwise a flat amount.
    int bonus_type = 0;
    int bonus_value = 0;
    /// Date text.
    std::string start_date;
    /// Date text.
    std::string end_date;
    int order = 0;

    /// Whether the bonus runs at `now`: from its start to its end, both included. A row whose
    /// start or end does not read as a date runs at no time.
    bool IsActiveAt(platform::DateTime now) const;
};
ZUG_JSON_DECLARE(BonusEvent)
