#pragma once

#include "platform/JsonRecord.h"

/// A player's current ranks on a profile card (1 is first); rank 1 unlocks profile items.
class ProflieRank {
public:
    /// Arena rank.
    int pvp = 0;
    /// Boss-raid rank.
    int raid = 0;
};
ZUG_JSON_DECLARE(ProflieRank)
