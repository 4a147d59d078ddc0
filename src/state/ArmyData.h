#pragma once

#include "platform/JsonRecord.h"

#include <vector>

/// One unit of the legacy army model.
class ArmyData {
public:
    /// The number of deck flags: one per deck of the legacy model.
    static constexpr int DECKFLAGCOUNT = 4;

    /// A unit with these indexes, placed in no deck.
    static ArmyData Create(int armyIndex, int characterIndex);
    /// A unit with the two indexes of `other`, placed in no deck.
    static ArmyData CopyOf(const ArmyData& other);

    int armyIndex = 0;
    int characterIndex = 0;
    /// Never used.
    int heroPiece = 0;
    /// One flag per deck of the legacy model: the unit is placed in it.
    std::vector<bool> isDeck;
    bool isDead = false;

    /// Sets the flag of deck `deckIndex` (0 to 3; other decks have none).
    void SetIsDeck(int deckIndex, bool placed);
    /// The flag of deck `deckIndex`; false for a deck outside 0 to 3.
    bool GetIsDeck(int deckIndex) const;
    /// Whether the unit is placed in any of the four decks.
    bool GetIsAnyDeck() const;
    /// Gives the unit its four flags (all false) when it has not got them.
    void IndexIsDeck();
};
ZUG_JSON_DECLARE(ArmyData)
