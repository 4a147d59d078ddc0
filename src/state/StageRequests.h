#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "state/InventoryAllData.h"
#include "state/InventoryDataList.h"
#include "state/RequestDeclaration.h"

/// The requests of stage progress, the unit inventory and the decks: their declarations, run by
/// GameNetwork's starters of the same names, and the readers of the replies these routines read
/// themselves. Each reader is a function of the reply text alone that never throws and answers
/// nothing for a reply of the wrong shape or none.
struct StageRequests {
    static const RequestDeclaration UpdateClearedStage;
    static const RequestDeclaration UpdateADResult;
    static const RequestDeclaration GetInventory;
    static const RequestDeclaration GetInventoryAll;
    static const RequestDeclaration UpdateDeck;
    static const RequestDeclaration UpdateDeckAll;
    static const RequestDeclaration UpdateMergeResultReciveArmyIndex;
    static const RequestDeclaration UpdateHeroUpgrade;
    static const RequestDeclaration UpdateHeroCrypto;
    static const RequestDeclaration GetUserHeroBattleFormation;
    static const RequestDeclaration UpdateArmy;
    static const RequestDeclaration UpdateDeckWithCP;
    static const RequestDeclaration UpdateStageAutoCount;
    static const RequestDeclaration UpdateWaveAutoCount;
    static const RequestDeclaration UpdateWaveStageEasy;
    static const RequestDeclaration UpdateWaveStageNormal;
    static const RequestDeclaration UpdateUserCombatPower;
    static const RequestDeclaration GetPvPPlayCount;
    static const RequestDeclaration UpdatePvPPlayCount;
    static const RequestDeclaration UpdatePvPCount;

    /// A one-deck inventory reply, also the hero upgrade's (a bare array): its entries when
    /// there is at least one.
    static std::optional<InventoryArray> ReadInventory(std::string_view reply);
    /// The full-inventory reply (a bare array): its rows when there is at least one.
    static std::optional<std::vector<InventoryAllData>> ReadInventoryAll(std::string_view reply);
    /// The arena play count: a non-empty reply that is a decimal integer.
    static std::optional<int> ReadPvPPlayCount(std::string_view reply);

    /// The rows of a full-inventory reply as five arrays, deck d taking each row's army_idx,
    /// char_code and char_pos<d>, in reply order, every entry an object of its own.
    static std::vector<std::pair<ZUG::eDeckIndex, InventoryArray>> SplitIntoDecks(
        const std::vector<InventoryAllData>& rows);
};
