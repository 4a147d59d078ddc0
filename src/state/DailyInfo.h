#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// The daily-dungeon counters: the stage to play next in the gold, gem and event dungeons, and the
/// event dungeon's end, stage count and name key.
class DailyInfo {
public:
    int gold_battle = 0;
    int gem_battle = 0;
    int event_battle = 0;
    int event_max_stage = 0;
    int event_str_code = 0;
    /// Date text.
    std::string event_end_date;
};
ZUG_JSON_DECLARE(DailyInfo)
