#pragma once

#include "platform/JsonRecord.h"

/// The reply of the arena score update.
class PvpBattleResult {
public:
    /// The score change.
    int scoreGap = 0;
    /// Bonus points from pets.
    int petBonusPoint = 0;
    /// Bonus points from a running bonus event.
    int eventBonusPoint = 0;
};
ZUG_JSON_DECLARE(PvpBattleResult)
