#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One leading player of a past arena season.
class HallofFame {
public:
    int usn = 0;
    std::string nickname;
    /// Final score.
    int score = 0;
    int icon = 0;
    int borderline = 0;
};
ZUG_JSON_DECLARE(HallofFame)
