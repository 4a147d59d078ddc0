#pragma once

#include "platform/JsonRecord.h"
#include "state/Money.h"

#include <vector>

/// The reply of a gacha pull: the characters won and the balance after it.
class GachaData {
public:
    /// The character codes won, one per pull.
    std::vector<int> itemCode;
    /// The first row is the player's whole balance after the pull.
    std::vector<Money> currency;
};
ZUG_JSON_DECLARE(GachaData)
