#pragma once

#include "platform/JsonRecord.h"
#include "state/ArmyData.h"
#include "state/DeckData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One deck of the legacy model: its units and their cells on a 10 x 10 grid. A free cell holds
/// DECKEMPTY, a unit's anchor cell its army index and the other cells of its footprint
/// DECKOCCUPIED. The footprint follows the size of the unit's character row, x the first and y
/// the second grid index, from the anchor: 1 the anchor alone; 2 two cells along y; 3 two along
/// x; 4 two by two; 5 three along y; 6 two along x by three along y; 7 three by three. A unit of
/// another size cannot be placed. Units are looked up in GameData::myArmy; a deck that reports
/// its power sends GameData::UpdateDeckToServer(). Main thread only.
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

    /// The entry of the unit, or nullptr; valid until the deck changes.
    const DeckData* GetCharacter(int armyIndex) const;
    /// Places the unit of `armyIndex` with its anchor at (posX, posY): it must exist and fit
    /// (AddToDeckPos outside the initial placement). Adds its entry and sets its flag for this
    /// deck; unless it is a merge, reports the deck power when `isUpdateServer` is set. False,
    /// with nothing changed, when the unit is missing or does not fit.
    bool AddToDeck(int armyIndex, int posX, int posY, bool isMergerAction, bool isUpdateServer);
    /// Marks the unit's footprint on the grid: the anchor cell takes its army index, the other
    /// cells DECKOCCUPIED. False, with the grid unchanged, when the unit or its character row is
    /// missing, the size cannot be placed or a cell of the footprint is off the grid or not
    /// free; outside the initial placement also when the unit is already in this deck or the
    /// anchor is off the grid.
    bool AddToDeckPos(const ArmyData* targetCharacter, int posX, int posY, bool isInitPhase);
    /// Takes the unit off: the first cell, scanning x and within it y from 0 to 9, that holds
    /// its army index and whose footprint DeleteFromDeckPos clears; removes its entry, clears
    /// its flag for this deck and reports the deck power when `isUpdateServer` is set. False
    /// when no such cell is found.
    bool DeleteFromDeck(int armyIndex, bool isUpdateServer);
    bool DeleteFromDeck(const ArmyData& army, bool isUpdateServer);
    /// Frees the footprint anchored at (posX, posY): the anchor must hold the army index of an
    /// existing unit with a character row and the other cells of its footprint DECKOCCUPIED.
    /// False, with the grid unchanged, otherwise.
    bool DeleteFromDeckPos(int posX, int posY);
    /// Takes every unit off, the last placed first, without reporting; the deck is then empty.
    void DeleteAllArmies();
    /// Places every entry again on a free grid (as the initial placement); an entry whose unit
    /// is gone, or that no longer fits, is dropped (a unit that is still there loses its flag).
    void InitDeckPos();
    /// Sets the flag for this deck of every unit that has an entry.
    void InitDeckArmy();
    /// The sum of the power ratings of the entries' character rows; 0 for an empty deck.
    std::int64_t GetDeckPowerRating() const;
    /// Copies of the entries as units placed nowhere, by power rating, then rarity, then
    /// character index, each larger first.
    std::vector<ArmyData> GetHighCPListFromDeck() const;
    /// A debugging aid of the grid; it shows nothing, as the client writes no log.
    void TEMP_PrintDeck() const;

private:
    void KeepGridShape();
    void RemoveEntry(int armyIndex);
};
ZUG_JSON_DECLARE(Deck)
