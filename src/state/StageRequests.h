#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "enums/ModeEnums.h"
#include "state/InventoryAllData.h"
#include "state/InventoryDataList.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

/// The requests of stage progress, the unit inventory and the decks, one struct each (its
/// arguments, its callback type and its declaration, started with GameData::Send), and the readers
/// of the replies these routines read themselves. Each reader is a function of the reply text alone
/// that never throws and answers nothing for a reply of the wrong shape or none.
struct StageRequests {
    /// PUT "users/stage/"{userId} {"stage","normal","hero","isBattleResult","heroPassiveBonus"},
    /// every value a text; the outcome 1, 0 or 0.5; the hero kill bonus is the battle's when the
    /// routine starts. Plain; the reply is the stage's ReciveStageReward.
    struct UpdateClearedStage {
        int _stage = 0;
        int _normalcount = 0;
        int _herocount = 0;
        float _isBattleResult = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/stage/ad/"{userId} {"totalReward":text,"isSawAD":text,"stage":text}. Plain.
    struct UpdateADResult {
        int totalreward = 0;
        int isAd = 0;
        int stagenum = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/inventory/"{userId}"/"{deckindex}; parsed: true when a non-empty array was
    /// stored as that deck's array.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetInventory {
        ZUG::eDeckIndex deckindex = ZUG::eDeckIndex::Normal;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetInventory.
    using GetInventoryFromServer = RequestGetInventory;

    /// GET "users/inventoryall/"{userId}; parsed: true when a non-empty reply was split into the
    /// five decks, each with entries of its own.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetInventoryAll {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetInventoryAll.
    using GetInventoryAllFromServer = RequestGetInventoryAll;

    /// PUT "users/deck/"{userId} {"armyIdx","itemCode","deckIdx","pos"}, numbers. On success a
    /// re-read of the Normal deck. Plain.
    struct UpdateDeck {
        int armyIndex = 0;
        int itemCode = 0;
        int deckIdx = 0;
        int pos = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/deck/json/"{userId}: the list's current array as the JSON writer writes it,
    /// with ", \"deckIdx\":" and the deck added before its closing brace. Plain.
    struct UpdateDeckAll {
        /// The list whose current array is saved; its entries are shared, so the body shows the
        /// positions they hold when the routine starts.
        InventoryDataList invenList{};
        int deckIdx = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// POST "users/merge/manual/"{userId} with the form fields "idx1", "idx2", "item", "pos" and
    /// "deckIdx"; ok.
    struct UpdateMergeResultReciveArmyIndex {
        int ArmyIndexL = 0;
        int ArmyIndexR = 0;
        int MergeResultItemCode = 0;
        int TargetPos = 0;
        int Deckindex = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateMergeResultReciveArmyIndex.
    using UpdateMergeResult = UpdateMergeResultReciveArmyIndex;

    /// PUT "hero/upgrade/"{userId} {"itemCode":number}; parsed: true when the units after the
    /// upgrade (a non-empty array) were stored as the Normal deck. On success a money re-read.
    struct UpdateHeroUpgrade {
        int itemCode = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "hero/update/crypto/"{userId} {"cryptoCode":number,"count":number}. On success a
    /// money re-read; when no unit of the piece's hero group is owned, a full inventory re-read
    /// whose completion opens the hero upgrade screen for the group's first hero. Plain.
    struct UpdateHeroCrypto {
        int cryptoCode = 0;
        int count = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateHeroCrypto.
    using UpdateHeroCryptoToServer = UpdateHeroCrypto;

    /// GET "users/formation/"{userId}: the hero-battle formation index; ok.
    struct RequestGetUserHeroBattleFormation {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/inventory/"{userId} {"deckDatas":text,"gold":number,"cash":number}: the legacy
    /// army record embedded as text, gold the second argument and cash the first. Plain.
    struct UpdateArmy {
        int _cash = 0;
        std::int64_t _coin = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdateArmy.
    using UpdateArmyToServer = UpdateArmy;

    /// PUT "users/update/deck-mmr/"{userId} {"deckDatas":text,"mmr":number}: the legacy decks
    /// embedded as text and their power rating. Plain.
    struct UpdateDeckWithCP {
        std::int64_t cp = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/autocount/stage/"{userId} {"stageAutoCount":text}. Plain.
    struct UpdateStageAutoCount {
        int _amount = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/autocount/wave/"{userId} {"waveAutoCount":text}. Plain.
    struct UpdateWaveAutoCount {
        int _amount = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/updateWave/easy/"{userId} {"waveCount":text}. Plain.
    struct UpdateWaveStageEasy {
        int stage = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/updateWave/normal/"{userId} {"waveCount":text}. Plain.
    struct UpdateWaveStageNormal {
        int stage = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/update/mmr/"{userId} {"mmr":text}. Plain.
    struct UpdateUserCombatPower {
        std::int64_t combatPower = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// GET "users/getPVPCount/"{userId}; parsed: true when a non-empty reply read as an integer
    /// went to GameData's PvPModePlayCount.
    struct RequestGetPvPPlayCount {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/updatePVPCount/"{userId} with no body bytes. Plain.
    struct UpdatePvPPlayCount {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// PUT "users/updatePVPCount/"{userId} {"isWin":text}. Plain.
    struct UpdatePvPCount {
        int isWin = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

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
