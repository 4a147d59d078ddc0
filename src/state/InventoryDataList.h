#pragma once

#include "enums/ArmyListEnums.h"
#include "enums/ModeEnums.h"
#include "platform/JsonRecord.h"
#include "state/InventoryData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

/// One deck's entries. Entries are shared objects: whoever holds an entry (a listing, a battle
/// unit) sees the positions written into it.
using InventoryArray = std::vector<std::shared_ptr<InventoryData>>;

/// The unit inventory, seen once per deck, and also the JSON shape of a one-deck inventory reply
/// (a bare array read under the key "invendatas") and of the deck save. Only `invendatas` is part
/// of the JSON form.
///
/// Every deck's array lists every owned unit; the decks differ only in the positions. Listing a
/// deck makes its array the current array, which the save check and the deck save work on.
/// Main thread only.
class InventoryDataList {
public:
    /// In a reply: the deck's entries. In the holder: the current array, the stored array of the
    /// deck that was last listed; absent when there is none.
    std::optional<InventoryArray> invendatas;
    /// The stored array of each deck; a deck without an array has no key.
    std::map<ZUG::eDeckIndex, InventoryArray> invenList;

    /// The stored array of the deck, or nullptr when the deck has none.
    const InventoryArray* GetInvenData(ZUG::eDeckIndex InvenIndex) const;
    /// Stores the array as the deck's array, replacing any, and re-links the battle: each
    /// friendly unit of the battle (in list order) that has an inventory record takes the first
    /// entry of the new array with the same army_idx as its record; a unit without a matching
    /// entry keeps its old one.
    void RefreshInvenData(ZUG::eDeckIndex InvenIndex, InventoryArray invendata);
    /// A new listing of one deck, which becomes the current array: the deck's entries from the
    /// last stored to the first that `aType` takes (OnlyNotTargetDeck: not placed; OnlyNotAllDeck:
    /// every one; OnlyInDeck: placed; All and any other value: none), sorted by `sortOrder` (see
    /// SortByCharacterRow). The entries are the stored ones, shared. Absent, with no current array
    /// left, when the deck has no array.
    std::optional<InventoryArray> GetInventoryDataList(ArmyListType aType,
                                                       ArmyListSortType sortOrder,
                                                       ZUG::eDeckIndex deckIndex);
    /// Makes the deck's stored array (none when it has none) the current array.
    void SetCurrentInven(ZUG::eDeckIndex InvenIndex);
    /// Stores the entries, in the list's order, as a new array of the deck, replacing any.
    void CurrnetInvenDataToArray(ZUG::eDeckIndex InvenIndex, const InventoryArray& CopyInvenList);
    /// Removes a sold unit from every deck that has an array: the first entry, from the last
    /// stored, with the unit's army_idx; the others keep their stored order. The current array
    /// is afterwards what it was before, without the unit, so a save after a sale sends the live
    /// entries of the deck being saved. `deckIndex` is not consulted.
    void DeleteInvenUnit(const InventoryData& invendata, ZUG::eDeckIndex deckIndex);
    /// Whether `characterCountToAdd` more units fit: the count plus the deck's entries (none
    /// without an array) stays within GameBalance::MAX_ARMY_COUNT.
    bool IsPossibleAddCharacter(int characterCountToAdd, ZUG::eDeckIndex deckIndex) const;
    /// The same for the Normal deck.
    bool IsPossibleAddCharacter(int characterCountToAdd) const;
    /// The sum of the power ratings of the units placed in the deck (lists it, so it becomes
    /// current); 0 without an array or a placed unit. Units without a character row add nothing.
    std::int64_t GetDeckPowerRating(ZUG::eDeckIndex idx);
    /// Whether the current array may be saved under the picking limits of the battle mode in
    /// ModeManager (heroes H, army units N):
    /// - HeroBattle: the placed heroes (position other than -1) are at most the hero limit;
    ///   army units are not looked at.
    /// - Every other mode, over the placed entries: an army unit above position 99 or a hero
    ///   below 100 fails at once; army units on 1 to 49 count in N, on 0 or 50 to 99 pass
    ///   uncounted; heroes on 100 to 102 count in H, from 103 pass uncounted; then H + N is at
    ///   most the sum of the limits, N the army limit and H the hero limit.
    /// Entries of another unit type, or without a character row, are not looked at. False
    /// without a current array.
    bool InvenSaveCheck() const;
    /// Whether the player owns a unit of the group (a hero of it, with `heroOnly`): looks at the
    /// Normal deck, which becomes the current array as it does for every listing; false when that
    /// deck has no array, and for entries whose character has no row.
    bool IsHaveCharacter(int unit_gourp, bool heroOnly);
};
ZUG_JSON_DECLARE(InventoryDataList)
