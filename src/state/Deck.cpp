/*
 * Keeps a deck's entry list, its grid and the units' deck flags in step. Adding marks the grid
 * first and only then records the entry and sets the flag; removing clears the grid first, then
 * the entry and the flag. Both work out the covered cells from the size in the unit's character
 * row, so a unit must still be found in GameData::myArmy to be taken off cell by cell. InitDeckPos
 * rebuilds the grid from the entries, while InitDeckArmy only sets flags again.
 */
#include "state/Deck.h"

#include "platform/JsonRecordImpl.h"
#include "state/Army.h"
#include "state/CharacterListSort.h"
#include "state/GameData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <cstddef>
#include <iterator>
#include <utility>

ZUG_JSON_DEFINE(Deck, deckDatas, deckName, deckIndex, deckPos)

namespace {

struct Cell {
    int x = 0;
    int y = 0;
};

// The cells a unit of `size` covers, as offsets from its anchor (the anchor first); none for a
// size that cannot be placed.
std::vector<Cell> Footprint(int size) {
    // Width along x and depth along y of sizes 1 to 7.
    static constexpr Cell kExtent[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {2, 3}, {3, 3}};
    if (size < 1 || size > static_cast<int>(std::size(kExtent))) {
        return {};
    }
    // Sizes count from 1 and the table from 0: size 6 reads entry 5, {2, 3}, and gives six cells.
    const Cell extent = kExtent[size - 1];
    std::vector<Cell> cells;
    // Both offsets start at 0, so the anchor is the first cell; DeleteFromDeckPos relies on this
    // when it skips cell 0.
    for (int dx = 0; dx < extent.x; ++dx) {
        for (int dy = 0; dy < extent.y; ++dy) {
            cells.push_back({dx, dy});
        }
    }
    return cells;
}

using Grid = std::vector<std::vector<int>>;

bool OnGrid(int x, int y) {
    return x >= 0 && x < Deck::MAXDECKLENGTH && y >= 0 && y < Deck::MAXDECKLENGTH;
}

// Does no range check: the caller must have tested the position with OnGrid and have a full 10 x
// 10 grid.
int& CellAt(Grid& grid, int x, int y) {
    return grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Whether the cells of the footprint anchored at (x, y), from the `first` on, all lie on the grid
// and hold `value`.
bool FootprintHolds(Grid& grid, const std::vector<Cell>& cells, std::size_t first, int x, int y,
                    int value) {
    for (std::size_t i = first; i < cells.size(); ++i) {
        const int cx = x + cells[i].x;
        const int cy = y + cells[i].y;
        if (!OnGrid(cx, cy) || CellAt(grid, cx, cy) != value) {
            return false;
        }
    }
    return true;
}

// Writes without checking, so FootprintHolds must have accepted the same cells first; that also
// keeps a refused change from leaving the grid half written.
void FillFootprint(Grid& grid, const std::vector<Cell>& cells, int x, int y, int value) {
    for (const Cell& cell : cells) {
        CellAt(grid, x + cell.x, y + cell.y) = value;
    }
}

const CharacterData* CharacterRowOf(int characterIndex) {
    return GameBalance::characterData ? GameBalance::characterData->GetCharacter(characterIndex)
                                      : nullptr;
}

ArmyData* ArmyRowOf(int armyIndex) {
    return GameData::myArmy ? GameData::myArmy->GetCharacter(armyIndex) : nullptr;
}

}  // namespace

Deck::Deck() : deckPos(MAXDECKLENGTH, std::vector<int>(MAXDECKLENGTH, DECKEMPTY)) {}

const DeckData* Deck::GetCharacter(int armyIndex) const {
    if (!deckDatas) {
        return nullptr;
    }
    for (const DeckData& entry : *deckDatas) {
        if (entry.armyIndex == armyIndex) {
            return &entry;
        }
    }
    return nullptr;
}

bool Deck::AddToDeck(int armyIndex, int posX, int posY, bool isMergerAction, bool isUpdateServer) {
    ArmyData* unit = ArmyRowOf(armyIndex);
    // The grid is marked before the entry is added, because AddToDeckPos refuses a unit that
    // GetCharacter already finds in the deck.
    if (!unit || !AddToDeckPos(unit, posX, posY, false)) {
        return false;
    }
    if (!deckDatas) {
        deckDatas.emplace();
    }
    deckDatas->push_back(DeckData{armyIndex, unit->characterIndex, posX, posY});
    unit->SetIsDeck(deckIndex, true);
    if (!isMergerAction && isUpdateServer) {
        GameData::GetInstance()->UpdateDeckToServer();
    }
    return true;
}

bool Deck::AddToDeckPos(const ArmyData* targetCharacter, int posX, int posY, bool isInitPhase) {
    KeepGridShape();
    const CharacterData* row =
        targetCharacter ? CharacterRowOf(targetCharacter->characterIndex) : nullptr;
    if (!row) {
        return false;
    }
    // InitDeckPos places units that are already entries, so the duplicate test would reject all of
    // them. An anchor off the grid is still refused in that phase, by FootprintHolds.
    if (!isInitPhase && (GetCharacter(targetCharacter->armyIndex) || !OnGrid(posX, posY))) {
        return false;
    }
    const std::vector<Cell> cells = Footprint(row->size);
    if (cells.empty()) {
        return false;
    }
    if (!FootprintHolds(deckPos, cells, 0, posX, posY, DECKEMPTY)) {
        return false;
    }
    FillFootprint(deckPos, cells, posX, posY, DECKOCCUPIED);
    // Must follow the fill, which also wrote DECKOCCUPIED to the anchor. A unit of size 2 with
    // army index 17 at (3, 4) leaves 17 in (3, 4) and -1 in (3, 5).
    CellAt(deckPos, posX, posY) = targetCharacter->armyIndex;
    return true;
}

bool Deck::DeleteFromDeck(int armyIndex, bool isUpdateServer) {
    KeepGridShape();
    for (int x = 0; x < MAXDECKLENGTH; ++x) {
        for (int y = 0; y < MAXDECKLENGTH; ++y) {
            // The footprint is cleared only where the index matches; if clearing fails, the scan
            // goes on to the next cell.
            if (CellAt(deckPos, x, y) != armyIndex || !DeleteFromDeckPos(x, y)) {
                continue;
            }
            RemoveEntry(armyIndex);
            if (ArmyData* unit = ArmyRowOf(armyIndex)) {
                unit->SetIsDeck(deckIndex, false);
            }
            if (isUpdateServer) {
                GameData::GetInstance()->UpdateDeckToServer();
            }
            return true;
        }
    }
    return false;
}

bool Deck::DeleteFromDeck(const ArmyData& army, bool isUpdateServer) {
    return DeleteFromDeck(army.armyIndex, isUpdateServer);
}

bool Deck::DeleteFromDeckPos(int posX, int posY) {
    KeepGridShape();
    if (!OnGrid(posX, posY)) {
        return false;
    }
    const int armyIndex = CellAt(deckPos, posX, posY);
    // Only an anchor cell can be used here; pointing at another cell of a unit's footprint removes
    // nothing.
    if (armyIndex == DECKEMPTY || armyIndex == DECKOCCUPIED) {
        return false;
    }
    const ArmyData* unit = ArmyRowOf(armyIndex);
    const CharacterData* row = unit ? CharacterRowOf(unit->characterIndex) : nullptr;
    if (!row) {
        return false;
    }
    const std::vector<Cell> cells = Footprint(row->size);
    if (cells.empty()) {
        return false;
    }
    // Starts at cell 1 because the anchor holds the army index, not DECKOCCUPIED.
    if (!FootprintHolds(deckPos, cells, 1, posX, posY, DECKOCCUPIED)) {
        return false;
    }
    FillFootprint(deckPos, cells, posX, posY, DECKEMPTY);
    return true;
}

void Deck::DeleteAllArmies() {
    if (deckDatas) {
        // Works on a copy, since each DeleteFromDeck erases from `deckDatas` and resets it after
        // the last entry.
        const std::vector<DeckData> entries = *deckDatas;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            DeleteFromDeck(it->armyIndex, false);
        }
    }
    // Entries whose unit is gone cannot be taken off cell by cell; the deck is emptied all the
    // same.
    deckDatas.reset();
    deckPos.assign(MAXDECKLENGTH, std::vector<int>(MAXDECKLENGTH, DECKEMPTY));
}

void Deck::InitDeckPos() {
    deckPos.assign(MAXDECKLENGTH, std::vector<int>(MAXDECKLENGTH, DECKEMPTY));
    if (!deckDatas) {
        return;
    }
    std::vector<DeckData> kept;
    for (const DeckData& entry : *deckDatas) {
        ArmyData* unit = ArmyRowOf(entry.armyIndex);
        if (!unit) {
            continue;
        }
        // Entries are placed in list order, so when two overlap the earlier one stays and the
        // later one is dropped.
        if (AddToDeckPos(unit, entry.posX, entry.posY, true)) {
            kept.push_back(entry);
        } else {
            unit->SetIsDeck(deckIndex, false);
        }
    }
    if (kept.empty()) {
        deckDatas.reset();
    } else {
        deckDatas = std::move(kept);
    }
}

void Deck::InitDeckArmy() {
    if (!deckDatas) {
        return;
    }
    for (const DeckData& entry : *deckDatas) {
        if (ArmyData* unit = ArmyRowOf(entry.armyIndex)) {
            unit->SetIsDeck(deckIndex, true);
        }
    }
}

std::int64_t Deck::GetDeckPowerRating() const {
    std::int64_t power = 0;
    if (deckDatas) {
        for (const DeckData& entry : *deckDatas) {
            // Uses the character index stored in the entry, so a unit no longer in the army still
            // counts; an entry without a character row adds nothing.
            if (const CharacterData* row = CharacterRowOf(entry.characterIndex)) {
                power += row->powerRating;
            }
        }
    }
    return power;
}

std::vector<ArmyData> Deck::GetHighCPListFromDeck() const {
    std::vector<ArmyData> units;
    if (deckDatas) {
        for (const DeckData& entry : *deckDatas) {
            units.push_back(ArmyData::Create(entry.armyIndex, entry.characterIndex));
        }
    }
    SortByCharacterRow(units, ArmyListSortType::HighCombatPower,
                       [](const ArmyData& unit) { return unit.characterIndex; });
    return units;
}

void Deck::TEMP_PrintDeck() const {}

void Deck::KeepGridShape() {
    // A grid read from elsewhere may have another shape; the cells it lacks are free.
    deckPos.resize(MAXDECKLENGTH);
    // Columns added by the resize are empty and get DECKEMPTY here; a default 0 would read as an
    // army index. A column of 8 gains two free cells, one of 12 loses its last two.
    for (auto& column : deckPos) {
        column.resize(MAXDECKLENGTH, DECKEMPTY);
    }
}

void Deck::RemoveEntry(int armyIndex) {
    if (!deckDatas) {
        return;
    }
    std::erase_if(*deckDatas,
                  [armyIndex](const DeckData& entry) { return entry.armyIndex == armyIndex; });
    // Keeps the rule that an empty deck has no list at all, rather than an empty one.
    if (deckDatas->empty()) {
        deckDatas.reset();
    }
}
