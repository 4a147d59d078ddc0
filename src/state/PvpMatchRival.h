#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One opponent of an arena match list.
class PvpMatchRival {
public:
    /// The opponent's user number.
    int usn = 0;
    std::string nickname;
    /// Ladder score.
    int score = 0;
    /// Battle power.
    int power = 0;
    /// Profile item code of the portrait.
    int icon = 0;
    /// Profile item code of the frame.
    int borderline = 0;
    /// Profile item code of the mark.
    int mark = 0;
};
ZUG_JSON_DECLARE(PvpMatchRival)
