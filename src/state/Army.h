#pragma once

#include "enums/ArmyListEnums.h"
#include "platform/JsonRecord.h"
#include "state/ArmyCollectionData.h"
#include "state/ArmyData.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

/// The legacy army model: the player's units in one list, with the unit lines owned so far.
/// GameData::myArmy is never assigned, so no screen reaches it; the army report embeds it. The
/// indexes by army index and by character are not part of the JSON form; they are built on
/// first use and follow every change made through this class. Units are looked up through
/// GameData::myDecks when they leave the decks. Main thread only.
class Army {
public:
    std::vector<ArmyData> armyDatas;
    std::vector<ArmyCollectionData> collectionDatas;

    /// The unit, or nullptr; valid until the army changes.
    ArmyData* GetCharacter(int armyIndex);
    const ArmyData* GetCharacter(int armyIndex) const;
    /// The unit's character index; -1 when there is no such unit.
    int GetCharacterIndex(int armyIndex) const;
    /// Appends a unit of the character with the next army index (the largest + 1; 0 in an empty
    /// army), placed in no deck, and adds its line to the collection. Returns the new index.
    int AddNewCharacter(int characterIndex);
    /// Adds the first-tier character of the line once; a character without a row adds nothing.
    void AddCollection(int characterIndex);
    /// Takes the unit off every legacy deck (each deck it leaves reports its power) and out of
    /// the army; false, with nothing changed, when there is no such unit.
    bool DeleteCharacter(int armyIndex);
    /// The same for two units; false, with nothing changed, when either is missing.
    bool DeleteTwoCharacter(int armyIndex1, int armyIndex2);
    /// Whether `characterCountToAdd` more units fit within GameBalance::MAX_ARMY_COUNT.
    bool IsPossibleAddCharacter(int characterCountToAdd) const;
    /// Whether the line of the character (its first-tier character) is in the collection.
    bool IsInCollection(int characterIndex) const;
    /// The largest army index; -1 in an empty army.
    int GetMaxNo() const;
    /// Empties the army and the collection.
    void SetEmptyArmy();
    /// Builds the index by army index anew.
    void IndexingArmyData() const;
    /// Builds the index by character anew.
    void IndexingCollectionData() const;
    /// Copies of the units from the last to the first that `aType` takes (All: every unit;
    /// OnlyNotTargetDeck: not in deck `deckIndex`; OnlyNotAllDeck: in none of the four decks;
    /// OnlyInDeck: in deck `deckIndex`), sorted by `sortOrder` as the unit inventory sorts.
    std::vector<ArmyData> GetArmyDeckData(ArmyListType aType, ArmyListSortType sortOrder,
                                          int deckIndex) const;

private:
    mutable std::optional<std::map<int, std::size_t>> armyList;
    mutable std::optional<std::map<int, std::size_t>> collectionList;
};
ZUG_JSON_DECLARE(Army)
