#pragma once

#include "platform/JsonRecord.h"
#include "state/DeckData.h"

#include <optional>
#include <string>
#include <vector>

/// One deck of the legacy model: its units and their cells on a 10 x 10 grid. A free cell holds
/// DECKEMPTY, a unit's anchor cell its army index and the other cells of its footprint
/// DECKOCCUPIED.
class Deck {
public:
    static constexpr int MAXDECKLENGTH = 10;
    static constexpr int DECKEMPTY = -2;
    static constexpr int DECKOCCUPIED = -1;

    /// A deck with every cell free.
    Deck();

    /// The placed units; absent when the deck is empty.
    std::optional<std::vector<DeckData>> deckDatas;
    std::string deckName;
    /// 0 to 3.
    int deckIndex = 0;
    /// The grid, indexed [x][y].
    std::vector<std::vector<int>> deckPos;
};
ZUG_JSON_DECLARE(Deck)
