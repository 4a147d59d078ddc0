#pragma once

#include "platform/JsonRecord.h"

#include <vector>

/// One unit of the legacy army model.
class ArmyData {
public:
    int armyIndex = 0;
    int characterIndex = 0;
    /// Never used.
    int heroPiece = 0;
    /// One flag per deck of the legacy model: the unit is placed in it.
    std::vector<bool> isDeck;
    bool isDead = false;
};
ZUG_JSON_DECLARE(ArmyData)
