/*
 * Describes the stage, inventory and deck requests as static data and turns their replies into
 * game state. A caller fills one of the request structs and hands it to GameData::Send; the
 * declaration's sources then draw the path and body values from that struct or from GameData
 * itself. Where a reply is kept, a reader first turns the text into a value or nothing, and a
 * separate action stores that value, so a reply that does not read leaves the stored state alone.
 * Follow-ups start further reads, such as money or a deck. The GameData operations at the end
 * check their input before sending.
 */
#include "state/StageRequests.h"

#include <utility>

#include "platform/Format.h"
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
    // The reference is captured, not the record: declarations are static objects built once, while
    // the record may be created or replaced later. Each call therefore looks at the pointer as it
    // stands then, and the unique_ptr passed in must live as long as the declaration.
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
    // The deck source is moved into the action and evaluated only after the reply has been read,
    // against the same request's context. A reply without entries returns false before InvenData
    // is touched.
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

// A constant source for a request that has no deck argument, which lets StoreDeck serve the hero
// upgrade as well as the one-deck read. The enum is passed as an int because StoreDeck takes the
// value back through AsInteger.
RequestSource NormalDeck() {
    return [](const RequestContext&) {
        return RequestValue(static_cast<int>(ZUG::eDeckIndex::Normal));
    };
}

// After a hero-piece report: when no unit of the piece's hero group is owned, the inventory is
// read again and then the hero upgrade screen opens for the group's first hero, whatever the
// outcome of that re-read.
void OpenUpgradeWhenHeroIsNew(RequestContext& context) {
    // The arguments are fetched as UpdateHeroCrypto, so this follow-up belongs only in that
    // request's declaration.
    const int cryptoCode = context.Arguments<StageRequests::UpdateHeroCrypto>().cryptoCode;
    // Without the item table the group is 0, and that value still goes through the ownership test
    // below.
    const int group =
        GameBalance::itemData ? GameBalance::itemData->FindHeroPieceGroup(cryptoCode) : 0;
    // Ownership is judged from the local InvenData before any re-read. An owned hero ends the
    // follow-up here, with neither a re-read nor a screen.
    if (GameData::InvenData.IsHaveCharacter(group, false)) {
        return;
    }
    // The group is captured by value because the callback can run after this function has returned
    // and its locals are gone.
    GameData::GetInstance()->Send(
        StageRequests::GetInventoryAllFromServer{},
        [group](const WebRequestPtr&, bool) { OpenHeroUpgradeOfGroup(group); });
}

}  // namespace

// --- Reply readers ----------------------------------------------------------------------------

std::optional<InventoryArray> StageRequests::ReadInventory(std::string_view reply) {
    auto list = ReadRecord<InventoryDataList>("invendatas", reply);
    // An empty array counts as no reply: "[]" gives nothing, so a stored deck is not replaced by
    // an empty one. The pointer is tested before it is dereferenced.
    if (!list || !list->invendatas || list->invendatas->empty()) {
        return std::nullopt;
    }
    return std::move(*list->invendatas);
}

std::optional<std::vector<InventoryAllData>> StageRequests::ReadInventoryAll(
    std::string_view reply) {
    auto list = ReadRecord<InventoryAllDataList>("invendatas", reply);
    // Here the rows are held directly, not through a pointer, so only emptiness needs testing.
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
    // The order of these columns decides the deck: char_pos1 belongs to Normal and each later
    // column to the next enum value. This relies on the five decks having consecutive values
    // starting at Normal.
    static constexpr int InventoryAllData::*positions[] = {
        &InventoryAllData::char_pos1, &InventoryAllData::char_pos2, &InventoryAllData::char_pos3,
        &InventoryAllData::char_pos4, &InventoryAllData::char_pos5};
    std::vector<std::pair<ZUG::eDeckIndex, InventoryArray>> decks;
    int deck = static_cast<int>(ZUG::eDeckIndex::Normal);
    for (const auto position : positions) {
        InventoryArray entries;
        entries.reserve(rows.size());
        for (const InventoryAllData& row : rows) {
            // Every row goes into every deck, and only the position differs. A row with army_idx
            // 7, char_code 101, char_pos1 2 and char_pos2 0 gives {7, 101, 2} in the first array
            // and {7, 101, 0} in the second. A new object per deck keeps a move in one deck from
            // changing the others.
            entries.push_back(std::make_shared<InventoryData>(
                InventoryData{row.army_idx, row.char_code, row.*position}));
        }
        decks.emplace_back(static_cast<ZUG::eDeckIndex>(deck++), std::move(entries));
    }
    return decks;
}

// --- Declarations -----------------------------------------------------------------------------

const RequestDeclaration StageRequests::UpdateClearedStage::declaration{
    .name = "UpdateClearedStage",
    .method = RequestMethod::Put,
    .path = {"users/stage/", UserId()},
    .body = {{"stage", Field(&UpdateClearedStage::_stage)},
             {"normal", Field(&UpdateClearedStage::_normalcount)},
             {"hero", Field(&UpdateClearedStage::_herocount)},
             {"isBattleResult", Field(&UpdateClearedStage::_isBattleResult)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
};

// Body entries without BodyValue::Number are written as text, so a stagenum of 12 goes out as
// "stage":"12".
const RequestDeclaration StageRequests::UpdateADResult::declaration{
    .name = "UpdateADResult",
    .method = RequestMethod::Put,
    .path = {"users/stage/ad/", UserId()},
    .body = {{"totalReward", Field(&UpdateADResult::totalreward)},
             {"isSawAD", Field(&UpdateADResult::isAd)},
             {"stage", Field(&UpdateADResult::stagenum)}},
};

// The same field fills the last path segment and picks the deck to store into, so the reply lands
// in the deck that was asked for.
const RequestDeclaration StageRequests::RequestGetInventory::declaration{
    .name = "RequestGetInventory",
    .path = {"users/inventory/", UserId(), "/", Field(&RequestGetInventory::deckindex)},
    .completion = Completion::Parsed,
    .onSuccess = {StoreDeck(Field(&RequestGetInventory::deckindex))},
    .requiresUserId = true,
};

const RequestDeclaration StageRequests::RequestGetInventoryAll::declaration{
    .name = "RequestGetInventoryAll",
    .path = {"users/inventoryall/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {[](RequestContext& context) {
        // The whole reply is checked before the first deck is replaced, so a rejected one changes
        // none of the five.
        const auto rows = StageRequests::ReadInventoryAll(context.Reply());
        if (!rows) {
            return false;
        }
        for (auto& [deck, entries] : SplitIntoDecks(*rows)) {
            GameData::InvenData.RefreshInvenData(deck, std::move(entries));
        }
        return true;
    }},
    .requiresUserId = true,
};

// The re-read is fixed to the Normal deck whatever deckIdx holds; a caller that changes another
// deck has to read that deck itself.
const RequestDeclaration StageRequests::UpdateDeck::declaration{
    .name = "UpdateDeck",
    .method = RequestMethod::Put,
    .path = {"users/deck/", UserId()},
    .body = {{"armyIdx", Field(&UpdateDeck::armyIndex), BodyValue::Number},
             {"itemCode", Field(&UpdateDeck::itemCode), BodyValue::Number},
             {"deckIdx", Field(&UpdateDeck::deckIdx), BodyValue::Number},
             {"pos", Field(&UpdateDeck::pos), BodyValue::Number}},
    .followUps = {DeckReread(ZUG::eDeckIndex::Normal)},
};

const RequestDeclaration StageRequests::UpdateDeckAll::declaration{
    .name = "UpdateDeckAll",
    .method = RequestMethod::Put,
    .path = {"users/deck/json/", UserId()},
    // The writer's object with the deck added before its closing brace, after a comma and a
    // space: the one body of the protocol with a space in it.
    .bodyText = [](const RequestContext& context) -> std::optional<std::string> {
        const auto& save = context.Arguments<UpdateDeckAll>();
        // For deck 2, {"invendatas":[...]} loses its last brace and becomes {"invendatas":[...],
        // "deckIdx":2}. This depends on the writer ending its text exactly with the brace and
        // writing at least one field before it, since the comma is added unconditionally.
        std::string json = platform::RecordToJson(save.invenList);
        json.pop_back();
        return json + ", \"deckIdx\":" + std::to_string(save.deckIdx) + "}";
    },
};

// Nothing here stores the reply or re-reads the inventory, so this request by itself leaves
// InvenData with the units from before the merge.
const RequestDeclaration StageRequests::UpdateMergeResultReciveArmyIndex::declaration{
    .name = "UpdateMergeResultReciveArmyIndex",
    .method = RequestMethod::Post,
    .path = {"users/merge/manual/", UserId()},
    .body = {{"idx1", Field(&UpdateMergeResultReciveArmyIndex::ArmyIndexL)},
             {"idx2", Field(&UpdateMergeResultReciveArmyIndex::ArmyIndexR)},
             {"item", Field(&UpdateMergeResultReciveArmyIndex::MergeResultItemCode)},
             {"pos", Field(&UpdateMergeResultReciveArmyIndex::TargetPos)},
             {"deckIdx", Field(&UpdateMergeResultReciveArmyIndex::Deckindex)}},
    .completion = Completion::Ok,
};

// The reply replaces only the Normal deck's array; the other decks keep their entries until they
// are read again.
const RequestDeclaration StageRequests::UpdateHeroUpgrade::declaration{
    .name = "UpdateHeroUpgrade",
    .method = RequestMethod::Put,
    .path = {"hero/upgrade/", UserId()},
    .body = {{"itemCode", Field(&UpdateHeroUpgrade::itemCode), BodyValue::Number}},
    .completion = Completion::Parsed,
    .onSuccess = {StoreDeck(NormalDeck())},
    .followUps = {MoneyReread()},
};

const RequestDeclaration StageRequests::UpdateHeroCrypto::declaration{
    .name = "UpdateHeroCrypto",
    .method = RequestMethod::Put,
    .path = {"hero/update/crypto/", UserId()},
    .body = {{"cryptoCode", Field(&UpdateHeroCrypto::cryptoCode), BodyValue::Number},
             {"count", Field(&UpdateHeroCrypto::count), BodyValue::Number}},
    .followUps = {MoneyReread(), OpenUpgradeWhenHeroIsNew},
};

const RequestDeclaration StageRequests::RequestGetUserHeroBattleFormation::declaration{
    .name = "RequestGetUserHeroBattleFormation",
    .path = {"users/formation/", UserId()},
    .completion = Completion::Ok,
};

// The struct declares _cash before _coin, while the body lists gold first. Initialise by field
// name, as positional values follow the struct's order.
const RequestDeclaration StageRequests::UpdateArmy::declaration{
    .name = "UpdateArmy",
    .method = RequestMethod::Put,
    .path = {"users/inventory/", UserId()},
    .body = {{"deckDatas", EmbeddedRecord(GameData::myArmy)},
             {"gold", Field(&UpdateArmy::_coin), BodyValue::Number},
             {"cash", Field(&UpdateArmy::_cash), BodyValue::Number}},
};

const RequestDeclaration StageRequests::UpdateDeckWithCP::declaration{
    .name = "UpdateDeckWithCP",
    .method = RequestMethod::Put,
    .path = {"users/update/deck-mmr/", UserId()},
    .body = {{"deckDatas", EmbeddedRecord(GameData::myDecks)},
             {"mmr", Field(&UpdateDeckWithCP::cp), BodyValue::Number}},
};

const RequestDeclaration StageRequests::UpdateStageAutoCount::declaration{
    .name = "UpdateStageAutoCount",
    .method = RequestMethod::Put,
    .path = {"users/autocount/stage/", UserId()},
    .body = {{"stageAutoCount", Field(&UpdateStageAutoCount::_amount)}},
};

const RequestDeclaration StageRequests::UpdateWaveAutoCount::declaration{
    .name = "UpdateWaveAutoCount",
    .method = RequestMethod::Put,
    .path = {"users/autocount/wave/", UserId()},
    .body = {{"waveAutoCount", Field(&UpdateWaveAutoCount::_amount)}},
};

const RequestDeclaration StageRequests::UpdateWaveStageEasy::declaration{
    .name = "UpdateWaveStageEasy",
    .method = RequestMethod::Put,
    .path = {"users/updateWave/easy/", UserId()},
    .body = {{"waveCount", Field(&UpdateWaveStageEasy::stage)}},
};

// Takes the same body as the easy variant; only the path tells the two difficulties apart.
const RequestDeclaration StageRequests::UpdateWaveStageNormal::declaration{
    .name = "UpdateWaveStageNormal",
    .method = RequestMethod::Put,
    .path = {"users/updateWave/normal/", UserId()},
    .body = {{"waveCount", Field(&UpdateWaveStageNormal::stage)}},
};

// The "mmr" value is text here but a bare number in UpdateDeckWithCP, so the two bodies are not
// interchangeable.
const RequestDeclaration StageRequests::UpdateUserCombatPower::declaration{
    .name = "UpdateUserCombatPower",
    .method = RequestMethod::Put,
    .path = {"users/update/mmr/", UserId()},
    .body = {{"mmr", Field(&UpdateUserCombatPower::combatPower)}},
};

const RequestDeclaration StageRequests::RequestGetPvPPlayCount::declaration{
    .name = "RequestGetPvPPlayCount",
    .path = {"users/getPVPCount/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<int>(&StageRequests::ReadPvPPlayCount,
                                  [](GameData& data, int& count) {
                                      // The setter has nothing left to reject once the count has
                                      // been parsed, hence the constant true.
                                      data.PvPModePlayCount = count;
                                      return true;
                                  })},
};

const RequestDeclaration StageRequests::UpdatePvPPlayCount::declaration{
    .name = "UpdatePvPPlayCount",
    .method = RequestMethod::Put,
    .path = {"users/updatePVPCount/", UserId()},
};

// Shares its method and path with UpdatePvPPlayCount; the isWin body is the only difference
// between them.
const RequestDeclaration StageRequests::UpdatePvPCount::declaration{
    .name = "UpdatePvPCount",
    .method = RequestMethod::Put,
    .path = {"users/updatePVPCount/", UserId()},
    .body = {{"isWin", Field(&UpdatePvPCount::isWin)}},
};

// --- GameData's operations ----------------------------------------------------------------------

bool GameData::AddNewCharacter(PlainCallback callback, int armyIndex, int itemCode, int deckIdx,
                               int pos) {
    // An unloaded character table is treated like an unknown code: false is returned, nothing is
    // sent and the callback is not called. True means only that the request was handed to Send,
    // not that the server accepted it.
    if (!GameBalance::characterData || !GameBalance::characterData->GetCharacter(itemCode)) {
        return false;
    }
    Send(
        StageRequests::UpdateDeck{
            .armyIndex = armyIndex, .itemCode = itemCode, .deckIdx = deckIdx, .pos = pos},
        std::move(callback));
    return true;
}

void GameData::UpdateAllDeck(PlainCallback callback, const InventoryDataList& invenList,
                             int deckIdx) {
    if (!invenList.InvenSaveCheck()) {
        // Nothing is sent; the caller's continuation still hears that the save did not happen.
        if (callback) {
            // The callback runs inside this call and receives a null request, so callbacks passed
            // here must test the pointer before using it.
            callback(nullptr);
        }
        return;
    }
    // Only the current array is saved; the entries stay shared, so the body shows the positions
    // they hold when the routine starts.
    InventoryDataList saved;
    saved.invendatas = invenList.invendatas;
    Send(StageRequests::UpdateDeckAll{.invenList = std::move(saved), .deckIdx = deckIdx},
         std::move(callback));
}

void GameData::UpdateDeckToServer() {
    UpdateDeckToServer(nullptr);
}

void GameData::UpdateDeckToServer(PlainCallback callback) {
    // Only the first deck's rating is sent, although the body embeds all of myDecks. With no
    // decks, or no deck 0, the rating is 0. It is computed now, whereas the decks' text is
    // produced when the body is built.
    const Deck* first = myDecks ? myDecks->GetDeck(0) : nullptr;
    Send(StageRequests::UpdateDeckWithCP{.cp = first ? first->GetDeckPowerRating() : 0},
         std::move(callback));
}
