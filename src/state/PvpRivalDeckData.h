#pragma once

#include "platform/JsonRecord.h"
#include "state/PvpRivalDeck.h"

#include <vector>

/// An arena rival's defence deck; the reply is a bare array read under the key "RivalDecks".
class PvpRivalDeckData {
public:
    std::vector<PvpRivalDeck> RivalDecks;
};
ZUG_JSON_DECLARE(PvpRivalDeckData)
