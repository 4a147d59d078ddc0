#pragma once

#include "platform/JsonRecord.h"
#include "state/Deck.h"

#include <vector>

/// The four decks of the legacy model. GameData::myDecks is never assigned, so no screen reaches
/// it; the deck-power report embeds it.
class AllDecks {
public:
    static constexpr int MAXDECKCOUNT = 4;

    /// Decks 0 to 3, each with every cell free.
    AllDecks();

    std::vector<Deck> allDecks;
};
ZUG_JSON_DECLARE(AllDecks)
