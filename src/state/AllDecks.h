#pragma once

#include "platform/JsonRecord.h"
#include "state/ArmyData.h"
#include "state/Deck.h"

#include <vector>

/// The four decks of the legacy model. GameData::myDecks is never assigned, so no screen reaches
/// it; the deck-power report embeds it. Main thread only.
class AllDecks {
public:
    static constexpr int MAXDECKCOUNT = 4;

    /// Decks 0 to 3, each with every cell free.
    AllDecks();

    std::vector<Deck> allDecks;

    /// The deck, or nullptr outside 0 to 3; a deck missing from the list is created (with the
    /// ones before it). Valid until the list changes.
    Deck* GetDeck(int deckIndex);
    /// The number of decks held.
    int GetDeckCount() const;
    /// Takes the unit off every deck; each deck it leaves reports its power.
    void DeleteFromAllDecks(const ArmyData& army);
    /// The entries of the deck whose character row is a hero; 0 for a deck outside 0 to 3.
    int GetHeroCount(int deckIndex);
    /// The entries of the deck whose character row is an army unit; 0 for a deck outside 0 to 3.
    int GetNormalCount(int deckIndex);
    /// Deck::InitDeckPos on every deck.
    void InitDeckPos();
    /// Deck::InitDeckArmy on every deck.
    void InitDeckArmy();
    /// Deck::TEMP_PrintDeck on every deck.
    void TEMP_PrintDeck() const;

private:
    int CountOfType(int deckIndex, int unitType);
};
ZUG_JSON_DECLARE(AllDecks)
