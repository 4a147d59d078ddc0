#pragma once

#include "platform/JsonRecord.h"
#include "state/PvpRivalDeck.h"

#include <vector>

/// A hero-arena rival: the formation and the heroes.
class HeroPvpRivalDeckData {
public:
    /// The rival's hero formation index.
    int formation = 0;
    /// The rival's heroes.
    std::vector<PvpRivalDeck> deck;
};
ZUG_JSON_DECLARE(HeroPvpRivalDeckData)
