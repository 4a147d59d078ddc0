/*
 * Keeps the list of up to four decks, forwards whole-list operations to each Deck, and counts a
 * deck's entries by unit type. Lookups go through GetDeck, which checks the range and may lengthen
 * the list.
 */
#include "state/AllDecks.h"

#include "platform/JsonRecordImpl.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <cstddef>

ZUG_JSON_DEFINE(AllDecks, allDecks)

AllDecks::AllDecks() : allDecks(MAXDECKCOUNT) {
    for (int i = 0; i < MAXDECKCOUNT; ++i) {
        allDecks[static_cast<std::size_t>(i)].deckIndex = i;
    }
}

Deck* AllDecks::GetDeck(int deckIndex) {
    if (deckIndex < 0 || deckIndex >= MAXDECKCOUNT) {
        return nullptr;
    }
    // Growing the vector can move its decks, so pointers from earlier GetDeck calls may dangle
    // afterwards.
    while (allDecks.size() <= static_cast<std::size_t>(deckIndex)) {
        allDecks.emplace_back().deckIndex = static_cast<int>(allDecks.size()) - 1;
    }
    return &allDecks[static_cast<std::size_t>(deckIndex)];
}

int AllDecks::GetDeckCount() const {
    return static_cast<int>(allDecks.size());
}

void AllDecks::DeleteFromAllDecks(const ArmyData& army) {
    for (Deck& deck : allDecks) {
        deck.DeleteFromDeck(army, true);
    }
}

int AllDecks::GetHeroCount(int deckIndex) {
    return CountOfType(deckIndex, 2);
}

int AllDecks::GetNormalCount(int deckIndex) {
    return CountOfType(deckIndex, 1);
}

void AllDecks::InitDeckPos() {
    for (Deck& deck : allDecks) {
        deck.InitDeckPos();
    }
}

void AllDecks::InitDeckArmy() {
    for (Deck& deck : allDecks) {
        deck.InitDeckArmy();
    }
}

void AllDecks::TEMP_PrintDeck() const {
    for (const Deck& deck : allDecks) {
        deck.TEMP_PrintDeck();
    }
}

// Not const because GetDeck may add decks. Missing deck data or an unloaded character table counts
// as 0.
int AllDecks::CountOfType(int deckIndex, int unitType) {
    const Deck* deck = GetDeck(deckIndex);
    if (!deck || !deck->deckDatas || !GameBalance::characterData) {
        return 0;
    }
    int count = 0;
    for (const DeckData& entry : *deck->deckDatas) {
        const CharacterData* row = GameBalance::characterData->GetCharacter(entry.characterIndex);
        // An entry without a character row is skipped. Rows of type 2, 1 and 2 plus one missing
        // row give 2 heroes and 1 normal unit.
        count += row && row->unitType == unitType ? 1 : 0;
    }
    return count;
}
