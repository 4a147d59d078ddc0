#pragma once

#include "platform/JsonRecord.h"

/// The reply of the hero-arena score update.
class PvpHeroBattleResult {
public:
    /// The score change.
    int scoreGap = 0;
    /// Bonus points from pets.
    int petBonusPoint = 0;
    /// Bonus points from a running bonus event.
    int eventBonusPoint = 0;
    /// The gold reward of the battle.
    int reward = 0;
};
ZUG_JSON_DECLARE(PvpHeroBattleResult)
