#pragma once

// STAND-IN, to be dropped when the unit inventory's listings and the deck save join
// InventoryDataList and GameData: the two of them the battle board uses, under the names and
// arguments it will call (`InventoryDataList::GetInventoryDataList`, `GameData::UpdateAllDeck`).

#include <optional>

#include "enums/ModeEnums.h"
#include "state/InventoryDataList.h"
#include "state/RequestCallback.h"

/// Which entries a deck listing takes.
enum class ArmyListType : int {
    All = 0,                ///< none
    OnlyNotTargetDeck = 1,  ///< char_pos -1: not placed in this deck
    OnlyNotAllDeck = 2,     ///< every entry
    OnlyInDeck = 3,         ///< char_pos >= 0: placed in this deck
};

/// The order of a listing.
enum class ArmyListSortType : int {
    DefaultRecent = 0,
    HighRarity = 1,
    HighTier = 2,
    HighCombatPower = 3,
};

class InventoryStandIn {
public:
    InventoryStandIn() = delete;

    /// A new list of the deck's stored entries (the entries themselves, shared), walking the
    /// array from its last entry to its first and taking those `aType` takes; the deck's array
    /// becomes the current array (`invendatas`). Nothing, and no current array, when the deck
    /// has no array. Only the walk order (DefaultRecent) is built here.
    static std::optional<InventoryArray> GetInventoryDataList(InventoryDataList& inventory,
                                                              ArmyListType aType,
                                                              ArmyListSortType sortOrder,
                                                              ZUG::eDeckIndex deckIndex);
    /// Saves the current array as deck `deckIndex` (GameNetwork::UpdateDeckAll on GameData). The
    /// save check of the inventory is not built here: the deck is always sent.
    static void UpdateAllDeck(PlainCallback callback, const InventoryDataList& inventory,
                              ZUG::eDeckIndex deckIndex);
};
