#pragma once

#include "platform/JsonRecord.h"
#include "state/PvpRevengeRival.h"

#include <vector>

/// The player's arena battle record; the reply is a bare array read under the key "_rivals".
class PvpRevengeRivalData {
public:
    std::vector<PvpRevengeRival> _rivals;
};
ZUG_JSON_DECLARE(PvpRevengeRivalData)
