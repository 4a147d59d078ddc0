#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One entry of the player's arena battle record.
class PvpRevengeRival {
public:
    /// The record's index; a revenge battle sends it back as battleIdx.
    int idx = 0;
    /// The other player's user number.
    int rivalUsn = 0;
    std::string rivalNick;
    int rivalScore = 0;
    /// The attacker's outcome: 1 won, 0.5 draw, 0 lost.
    float battleResult = 0;
    /// The score change of the battle.
    int scoreGap = 0;
    /// 1 the player attacked, 0 the player defended.
    int isAttack = 0;
    /// 1 when a lost defence may still be avenged.
    int isAbleRevenge = 0;
    /// Profile item code of the other player's portrait (0 none).
    int icon = 0;
    /// Profile item code of the frame (0 none).
    int borderline = 0;
};
ZUG_JSON_DECLARE(PvpRevengeRival)
