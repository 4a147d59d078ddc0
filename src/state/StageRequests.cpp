#include "state/StageRequests.h"

#include <utility>

#include "platform/Format.h"
#include "state/GameNetwork.h"
#include "state/InventoryAllDataList.h"
#include "state/RequestActions.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

namespace {

// A legacy record embedded in a body: the JSON writer's text with every double quote written as
// "DQ". An absent record is the empty text, so a server never reads it as an empty army.
template <class Record>
RequestSource EmbeddedRecord(std::unique_ptr<Record>& record) {
    return [&record](const RequestContext&) {
        if (!record) {
            return RequestValue(std::string());
        }
        return RequestValue(
            GameFunction::ReplaceClientJsonToServer(platform::RecordToJson(*record)));
    };
}

// Stores a read inventory reply as the array of the deck the routine names.
ReplyAction StoreDeck(RequestSource deck) {
    return [deck = std::move(deck)](RequestContext& context) {
        auto entries = StageRequests::ReadInventory(context.Reply());
        if (!entries) {
            return false;
        }
        GameData::InvenData.RefreshInvenData(
            static_cast<ZUG::eDeckIndex>(deck(context).AsInteger()), std::move(*entries));
        return true;
    };
}

RequestSource NormalDeck() {
    return [](const RequestContext&) {
        return RequestValue(static_cast<int>(ZUG::eDeckIndex::Normal));
    };
}

// After a hero-piece report: when no unit of the piece's hero group is owned, the inventory is
// read again and then the hero upgrade screen opens for the group's first hero, whatever the
// outcome of that re-read.
void OpenUpgradeWhenHeroIsNew(RequestContext& context) {
    const int cryptoCode = static_cast<int>(context.Argument(0).AsInteger());
    const int group =
        GameBalance::itemData ? GameBalance::itemData->FindHeroPieceGroup(cryptoCode) : 0;
    if (GameData::InvenData.IsHaveCharacter(group, false)) {
        return;
    }
    GameData::GetInstance()->GetInventoryAllFromServer(
        [group](const WebRequestPtr&, bool) { OpenHeroUpgradeOfGroup(group); });
}

}  // namespace

// --- Reply readers ----------------------------------------------------------------------------

std::optional<InventoryArray> StageRequests::ReadInventory(std::string_view reply) {
    auto list = ReadRecord<InventoryDataList>("invendatas", reply);
    if (!list || !list->invendatas || list->invendatas->empty()) {
        return std::nullopt;
    }
    return std::move(*list->invendatas);
}

std::optional<std::vector<InventoryAllData>> StageRequests::ReadInventoryAll(
    std::string_view reply) {
    auto list = ReadRecord<InventoryAllDataList>("invendatas", reply);
    if (!list || list->invendatas.empty()) {
        return std::nullopt;
    }
    return std::move(list->invendatas);
}

std::optional<int> StageRequests::ReadPvPPlayCount(std::string_view reply) {
    if (reply.empty()) {
        return std::nullopt;
    }
    return platform::ParseInt(reply);
}

std::vector<std::pair<ZUG::eDeckIndex, InventoryArray>> StageRequests::SplitIntoDecks(
    const std::vector<InventoryAllData>& rows) {
    static constexpr int InventoryAllData::*positions[] = {
        &InventoryAllData::char_pos1, &InventoryAllData::char_pos2, &InventoryAllData::char_pos3,
        &InventoryAllData::char_pos4, &InventoryAllData::char_pos5};
    std::vector<std::pair<ZUG::eDeckIndex, InventoryArray>> decks;
    int deck = static_cast<int>(ZUG::eDeckIndex::Normal);
    for (const auto position : positions) {
        InventoryArray entries;
        entries.reserve(rows.size());
        for (const InventoryAllData& row : rows) {
            entries.push_back(std::make_shared<InventoryData>(
                InventoryData{row.army_idx, row.char_code, row.*position}));
        }
        decks.emplace_back(static_cast<ZUG::eDeckIndex>(deck++), std::move(entries));
    }
    return decks;
}

// --- Declarations -----------------------------------------------------------------------------

const RequestDeclaration StageRequests::UpdateClearedStage{
    .name = "UpdateClearedStage",
    .method = RequestMethod::Put,
    .path = {"users/stage/", UserId()},
    .body = {{"stage", Arg(0)},
             {"normal", Arg(1)},
             {"hero", Arg(2)},
             {"isBattleResult", Arg(3)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
};

const RequestDeclaration StageRequests::UpdateADResult{
    .name = "UpdateADResult",
    .method = RequestMethod::Put,
    .path = {"users/stage/ad/", UserId()},
    .body = {{"totalReward", Arg(0)}, {"isSawAD", Arg(1)}, {"stage", Arg(2)}},
};

const RequestDeclaration StageRequests::GetInventory{
    .name = "RequestGetInventory",
    .path = {"users/inventory/", UserId(), "/", Arg(0)},
    .completion = Completion::Parsed,
    .onSuccess = {StoreDeck(Arg(0))},
};

const RequestDeclaration StageRequests::GetInventoryAll{
    .name = "RequestGetInventoryAll",
    .path = {"users/inventoryall/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {[](RequestContext& context) {
        const auto rows = StageRequests::ReadInventoryAll(context.Reply());
        if (!rows) {
            return false;
        }
        for (auto& [deck, entries] : SplitIntoDecks(*rows)) {
            GameData::InvenData.RefreshInvenData(deck, std::move(entries));
        }
        return true;
    }},
};

const RequestDeclaration StageRequests::UpdateDeck{
    .name = "UpdateDeck",
    .method = RequestMethod::Put,
    .path = {"users/deck/", UserId()},
    .body = {{"armyIdx", Arg(0), BodyValue::Number},
             {"itemCode", Arg(1), BodyValue::Number},
             {"deckIdx", Arg(2), BodyValue::Number},
             {"pos", Arg(3), BodyValue::Number}},
    .followUps = {DeckReread(ZUG::eDeckIndex::Normal)},
};

const RequestDeclaration StageRequests::UpdateDeckAll{
    .name = "UpdateDeckAll",
    .method = RequestMethod::Put,
    .path = {"users/deck/json/", UserId()},
    // The writer's object with the deck added before its closing brace, after a comma and a
    // space: the one body of the protocol with a space in it.
    .bodyText = [](const RequestContext& context) -> std::optional<std::string> {
        std::string json = platform::RecordToJson(context.Argument(0).As<InventoryDataList>());
        json.pop_back();
        return json + ", \"deckIdx\":" + context.Argument(1).ToText() + "}";
    },
};

const RequestDeclaration StageRequests::UpdateMergeResultReciveArmyIndex{
    .name = "UpdateMergeResultReciveArmyIndex",
    .method = RequestMethod::Post,
    .path = {"users/merge/manual/", UserId()},
    .body = {{"idx1", Arg(0)},
             {"idx2", Arg(1)},
             {"item", Arg(2)},
             {"pos", Arg(3)},
             {"deckIdx", Arg(4)}},
    .completion = Completion::Ok,
};

const RequestDeclaration StageRequests::UpdateHeroUpgrade{
    .name = "UpdateHeroUpgrade",
    .method = RequestMethod::Put,
    .path = {"hero/upgrade/", UserId()},
    .body = {{"itemCode", Arg(0), BodyValue::Number}},
    .completion = Completion::Parsed,
    .onSuccess = {StoreDeck(NormalDeck())},
    .followUps = {MoneyReread()},
};

const RequestDeclaration StageRequests::UpdateHeroCrypto{
    .name = "UpdateHeroCrypto",
    .method = RequestMethod::Put,
    .path = {"hero/update/crypto/", UserId()},
    .body = {{"cryptoCode", Arg(0), BodyValue::Number}, {"count", Arg(1), BodyValue::Number}},
    .followUps = {MoneyReread(), OpenUpgradeWhenHeroIsNew},
};

const RequestDeclaration StageRequests::GetUserHeroBattleFormation{
    .name = "RequestGetUserHeroBattleFormation",
    .path = {"users/formation/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration StageRequests::UpdateArmy{
    .name = "UpdateArmy",
    .method = RequestMethod::Put,
    .path = {"users/inventory/", UserId()},
    .body = {{"deckDatas", EmbeddedRecord(GameData::myArmy)},
             {"gold", Arg(1), BodyValue::Number},
             {"cash", Arg(0), BodyValue::Number}},
};

const RequestDeclaration StageRequests::UpdateDeckWithCP{
    .name = "UpdateDeckWithCP",
    .method = RequestMethod::Put,
    .path = {"users/update/deck-mmr/", UserId()},
    .body = {{"deckDatas", EmbeddedRecord(GameData::myDecks)}, {"mmr", Arg(0), BodyValue::Number}},
};

const RequestDeclaration StageRequests::UpdateStageAutoCount{
    .name = "UpdateStageAutoCount",
    .method = RequestMethod::Put,
    .path = {"users/autocount/stage/", UserId()},
    .body = {{"stageAutoCount", Arg(0)}},
};

const RequestDeclaration StageRequests::UpdateWaveAutoCount{
    .name = "UpdateWaveAutoCount",
    .method = RequestMethod::Put,
    .path = {"users/autocount/wave/", UserId()},
    .body = {{"waveAutoCount", Arg(0)}},
};

const RequestDeclaration StageRequests::UpdateWaveStageEasy{
    .name = "UpdateWaveStageEasy",
    .method = RequestMethod::Put,
    .path = {"users/updateWave/easy/", UserId()},
    .body = {{"waveCount", Arg(0)}},
};

const RequestDeclaration StageRequests::UpdateWaveStageNormal{
    .name = "UpdateWaveStageNormal",
    .method = RequestMethod::Put,
    .path = {"users/updateWave/normal/", UserId()},
    .body = {{"waveCount", Arg(0)}},
};

const RequestDeclaration StageRequests::UpdateUserCombatPower{
    .name = "UpdateUserCombatPower",
    .method = RequestMethod::Put,
    .path = {"users/update/mmr/", UserId()},
    .body = {{"mmr", Arg(0)}},
};

const RequestDeclaration StageRequests::GetPvPPlayCount{
    .name = "RequestGetPvPPlayCount",
    .path = {"users/getPVPCount/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<int>(&StageRequests::ReadPvPPlayCount,
                                  [](GameData& data, int& count) {
                                      data.PvPModePlayCount = count;
                                      return true;
                                  })},
};

const RequestDeclaration StageRequests::UpdatePvPPlayCount{
    .name = "UpdatePvPPlayCount",
    .method = RequestMethod::Put,
    .path = {"users/updatePVPCount/", UserId()},
};

const RequestDeclaration StageRequests::UpdatePvPCount{
    .name = "UpdatePvPCount",
    .method = RequestMethod::Put,
    .path = {"users/updatePVPCount/", UserId()},
    .body = {{"isWin", Arg(0)}},
};

// --- Starters ---------------------------------------------------------------------------------

RequestRoutine GameNetwork::UpdateClearedStage(PlainCallback callback, int _stage, int _normalcount,
                                               int _herocount, float _isBattleResult) {
    return RequestRoutine::Create(StageRequests::UpdateClearedStage,
                                  {_stage, _normalcount, _herocount, _isBattleResult},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateADResult(PlainCallback callback, int totalreward, int isAd,
                                           int stagenum) {
    return RequestRoutine::Create(StageRequests::UpdateADResult, {totalreward, isAd, stagenum},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetInventory(FlagCallback callback, ZUG::eDeckIndex deckindex) {
    return RequestRoutine::Create(StageRequests::GetInventory, {static_cast<int>(deckindex)},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetInventoryAll(FlagCallback callback) {
    return RequestRoutine::Create(StageRequests::GetInventoryAll, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateDeck(PlainCallback callback, int armyIndex, int itemCode,
                                       int deckIdx, int pos) {
    return RequestRoutine::Create(StageRequests::UpdateDeck, {armyIndex, itemCode, deckIdx, pos},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateDeckAll(PlainCallback callback,
                                          const InventoryDataList& invenList, int deckIdx) {
    // Only the current array is saved; the entries stay shared, so the body shows the
    // positions they hold when the routine starts.
    InventoryDataList saved;
    saved.invendatas = invenList.invendatas;
    return RequestRoutine::Create(StageRequests::UpdateDeckAll,
                                  {RequestValue::Object(std::move(saved)), deckIdx},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateMergeResultReciveArmyIndex(FlagCallback callback, int ArmyIndexL,
                                                             int ArmyIndexR,
                                                             int MergeResultItemCode, int TargetPos,
                                                             int Deckindex) {
    return RequestRoutine::Create(
        StageRequests::UpdateMergeResultReciveArmyIndex,
        {ArmyIndexL, ArmyIndexR, MergeResultItemCode, TargetPos, Deckindex}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroUpgrade(FlagCallback callback, int itemCode) {
    return RequestRoutine::Create(StageRequests::UpdateHeroUpgrade, {itemCode},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroCrypto(PlainCallback callback, int cryptoCode, int count) {
    return RequestRoutine::Create(StageRequests::UpdateHeroCrypto, {cryptoCode, count},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetUserHeroBattleFormation(FlagCallback callback) {
    return RequestRoutine::Create(StageRequests::GetUserHeroBattleFormation, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateArmy(PlainCallback callback, int _cash, std::int64_t _coin) {
    return RequestRoutine::Create(StageRequests::UpdateArmy, {_cash, _coin}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateDeckWithCP(PlainCallback callback, std::int64_t cp) {
    return RequestRoutine::Create(StageRequests::UpdateDeckWithCP, {cp}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateStageAutoCount(PlainCallback callback, int _amount) {
    return RequestRoutine::Create(StageRequests::UpdateStageAutoCount, {_amount},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateWaveAutoCount(PlainCallback callback, int _amount) {
    return RequestRoutine::Create(StageRequests::UpdateWaveAutoCount, {_amount},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateWaveStageEasy(PlainCallback callback, int stage) {
    return RequestRoutine::Create(StageRequests::UpdateWaveStageEasy, {stage}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateWaveStageNormal(PlainCallback callback, int stage) {
    return RequestRoutine::Create(StageRequests::UpdateWaveStageNormal, {stage},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateUserCombatPower(PlainCallback callback,
                                                  std::int64_t combatPower) {
    return RequestRoutine::Create(StageRequests::UpdateUserCombatPower, {combatPower},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetPvPPlayCount(FlagCallback callback) {
    return RequestRoutine::Create(StageRequests::GetPvPPlayCount, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdatePvPPlayCount(PlainCallback callback) {
    return RequestRoutine::Create(StageRequests::UpdatePvPPlayCount, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdatePvPCount(PlainCallback callback, int isWin) {
    return RequestRoutine::Create(StageRequests::UpdatePvPCount, {isWin}, std::move(callback));
}

// --- GameData's wrappers ----------------------------------------------------------------------

bool GameData::GetInventoryFromServer(FlagCallback callback, ZUG::eDeckIndex deckindex) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetInventory(std::move(callback), deckindex).StartOn(*this);
    return true;
}

bool GameData::GetInventoryAllFromServer(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetInventoryAll(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::UpdateHeroUpgrade(FlagCallback callback, int itemCode) {
    GameNetwork::UpdateHeroUpgrade(std::move(callback), itemCode).StartOn(*this);
}

void GameData::UpdateHeroCryptoToServer(PlainCallback callback, int cryptoCode, int count) {
    GameNetwork::UpdateHeroCrypto(std::move(callback), cryptoCode, count).StartOn(*this);
}

bool GameData::UpdateMergeResult(int ArmyIndexL, int ArmyIndexR, int MergeResultItemCode, int pos,
                                 int deckindex, FlagCallback callback) {
    GameNetwork::UpdateMergeResultReciveArmyIndex(std::move(callback), ArmyIndexL, ArmyIndexR,
                                                  MergeResultItemCode, pos, deckindex)
        .StartOn(*this);
    return true;
}

void GameData::UpdateClearedStage(PlainCallback callback, int _stage, int _normalcount,
                                  int _herocount, float _isBattleResult) {
    GameNetwork::UpdateClearedStage(std::move(callback), _stage, _normalcount, _herocount,
                                    _isBattleResult)
        .StartOn(*this);
}

void GameData::UpdateADResult(PlainCallback callback, int totalreward, int isAd, int stagenum) {
    GameNetwork::UpdateADResult(std::move(callback), totalreward, isAd, stagenum).StartOn(*this);
}

void GameData::RequestGetUserHeroBattleFormation(FlagCallback callback) {
    GameNetwork::RequestGetUserHeroBattleFormation(std::move(callback)).StartOn(*this);
}

bool GameData::AddNewCharacter(PlainCallback callback, int armyIndex, int itemCode, int deckIdx,
                               int pos) {
    if (!GameBalance::characterData || !GameBalance::characterData->GetCharacter(itemCode)) {
        return false;
    }
    UpdateDeckToServer(std::move(callback), armyIndex, itemCode, deckIdx, pos);
    return true;
}

void GameData::UpdateDeckToServer(PlainCallback callback, int armyIndex, int itemCode, int deckIdx,
                                  int pos) {
    GameNetwork::UpdateDeck(std::move(callback), armyIndex, itemCode, deckIdx, pos).StartOn(*this);
}

void GameData::UpdateAllDeck(PlainCallback callback, const InventoryDataList& invenList,
                             int deckIdx) {
    if (!invenList.InvenSaveCheck()) {
        // Nothing is sent; the caller's continuation still hears that the save did not happen.
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    GameNetwork::UpdateDeckAll(std::move(callback), invenList, deckIdx).StartOn(*this);
}

void GameData::UpdateDeckToServer() {
    UpdateDeckToServer(nullptr);
}

void GameData::UpdateDeckToServer(PlainCallback callback) {
    const Deck* first = myDecks ? myDecks->GetDeck(0) : nullptr;
    GameNetwork::UpdateDeckWithCP(std::move(callback), first ? first->GetDeckPowerRating() : 0)
        .StartOn(*this);
}

void GameData::UpdateArmyToServer(PlainCallback callback, int cash, std::int64_t coin) {
    GameNetwork::UpdateArmy(std::move(callback), cash, coin).StartOn(*this);
}

void GameData::UpdateArmyToServer(int cash, std::int64_t coin) {
    UpdateArmyToServer(&GameData::EmptyCallback, cash, coin);
}
