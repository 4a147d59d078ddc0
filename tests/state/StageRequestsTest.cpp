// The requests of stage progress, the inventory and the decks: what each sends, what its reply
// readers accept, how the inventory replies fill the decks and which re-reads follow.

#include "state/RequestFixture.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using ZUG::eDeckIndex;

// Checks the stage, inventory and deck routines from both ends: the request that leaves and the
// state that its reply changes. Requests start on data_, directly or through GameNetwork::Create,
// and the fixture's helpers feed replies back and watch for follow-up reads. Inventory replies end
// up in the static GameData::InvenData, which the Deck helper turns into short texts for
// comparison. Because that store outlives a single test, it is emptied after each one. The last
// test follows a chain across several frames, from hero pieces through two re-reads to the upgrade
// screen.
class StageRequestsTest : public RequestFixture {
protected:
    // The inventory is static, so decks filled by one test would still be there in the next. It is
    // cleared before the base fixture takes down its own state.
    void TearDown() override {
        GameData::InvenData = InventoryDataList{};
        RequestFixture::TearDown();
    }
    // The deck's entries as "army_idx:char_code:char_pos", or "none" without an array.
    static std::string Deck(eDeckIndex deck) {
        // A deck that was never filled has no array at all, which is different from an empty one:
        // the first gives "none", the second an empty text.
        const InventoryArray* entries = GameData::InvenData.GetInvenData(deck);
        if (!entries) {
            return "none";
        }
        std::string out;
        for (const auto& e : *entries) {
            // The space goes before every entry but the first, so two entries read "1:100101:1
            // 2:200101:100" with nothing trailing.
            out += (out.empty() ? "" : " ") + std::to_string(e->army_idx) + ":" +
                   std::to_string(e->char_code) + ":" + std::to_string(e->char_pos);
        }
        return out;
    }
    // Makes a new object on each call. The braces fill InventoryData by position, so the arguments
    // must keep the order army, code, position.
    static std::shared_ptr<InventoryData> Entry(int army, int code, int pos) {
        return std::make_shared<InventoryData>(InventoryData{army, code, pos});
    }
};

// The action receives the fixture as t, and the expected body is spelled out as text because the
// routines differ in whether they quote their numbers.
TEST_F(StageRequestsTest, EveryRoutineSendsItsPathAndBody) {
    InventoryDataList deck;
    // Only this list is written into the deck save body. The map filled next is there to prove
    // that it stays out.
    deck.invendatas = InventoryArray{Entry(5, 100101, 3), Entry(6, 200101, 100)};
    deck.invenList[eDeckIndex::Normal] = {Entry(9, 9, 9)};  // not part of the body
    ExpectSent({
        {"stage report: every value a text, a draw as 0.5",
         [](auto& t) {
             // heroPassiveBonus is not set here and still goes out as "0". The float must be
             // written in its short form, 0.5 and not 0.500000.
             t.data_->Send(StageRequests::UpdateClearedStage{
                 ._stage = 12, ._normalcount = 49, ._herocount = 3, ._isBattleResult = 0.5f});
         },
         "PUT users/stage/77",
         R"({"stage":"12","normal":"49","hero":"3","isBattleResult":"0.5","heroPassiveBonus":"0"})"},
        {"stage report: a victory as 1",
         [](auto& t) {
             // A whole float loses its decimal part: 1.0f is sent as "1".
             t.data_->Send(StageRequests::UpdateClearedStage{
                 ._stage = 2, ._normalcount = 0, ._herocount = 0, ._isBattleResult = 1.0f});
         },
         "PUT users/stage/77",
         R"({"stage":"2","normal":"0","hero":"0","isBattleResult":"1","heroPassiveBonus":"0"})"},
        {"ad report",
         [](auto& t) {
             // isAd is a number on this side and is sent quoted, under the key isSawAD.
             t.data_->Send(
                 StageRequests::UpdateADResult{.totalreward = 3400, .isAd = 1, .stagenum = 7});
         },
         "PUT users/stage/ad/77", R"({"totalReward":"3400","isSawAD":"1","stage":"7"})"},
        {"one deck: its number after the user",
         [](auto& t) {
             // The enum's numeric value becomes the last path segment, so ArenaDef appears as 3.
             // Renumbering the enum would ask the server for another deck.
             t.data_->Send(
                 StageRequests::GetInventoryFromServer{.deckindex = eDeckIndex::ArenaDef});
         },
         "GET users/inventory/77/3", std::nullopt},
        {"every deck", [](auto& t) { t.data_->Send(StageRequests::GetInventoryAllFromServer{}); },
         "GET users/inventoryall/77", std::nullopt},
        {"new unit: numbers bare", [](auto& t) { t.data_->AddNewCharacter({}, 0, 100101, 0, -1); },
         "PUT users/deck/77", R"({"armyIdx":0,"itemCode":100101,"deckIdx":0,"pos":-1})"},
        {"deck save: the one body with a space",
         [&deck](auto& t) {
             // The text between the array and deckIdx is ", " with a space, unlike the other JSON
             // bodies, and the test holds it exactly so.
             t.Start(GameNetwork::Create(
                 StageRequests::UpdateDeckAll{.invenList = deck, .deckIdx = 2}));
         },
         "PUT users/deck/json/77",
         R"({"invendatas":[{"army_idx":5,"char_code":100101,"char_pos":3},)"
         R"({"army_idx":6,"char_code":200101,"char_pos":100}], "deckIdx":2})"},
        {"deck save of nothing listed",
         [](auto& t) {
             // An empty record must still write the array as [], not leave the key out.
             t.Start(GameNetwork::Create(
                 StageRequests::UpdateDeckAll{.invenList = InventoryDataList{}, .deckIdx = 1}));
         },
         "PUT users/deck/json/77", R"({"invendatas":[], "deckIdx":1})"},
        {"merge: form fields",
         [](auto& t) {
             // The merge goes out as form fields with short names: ArmyIndexL and ArmyIndexR
             // become idx1 and idx2, MergeResultItemCode becomes item. The position may be
             // negative.
             t.data_->Send(StageRequests::UpdateMergeResult{.ArmyIndexL = 5,
                                                            .ArmyIndexR = 6,
                                                            .MergeResultItemCode = 100102,
                                                            .TargetPos = -1,
                                                            .Deckindex = 1});
         },
         "POST users/merge/manual/77", "idx1=5&idx2=6&item=100102&pos=-1&deckIdx=1"},
        {"hero upgrade",
         [](auto& t) { t.data_->Send(StageRequests::UpdateHeroUpgrade{.itemCode = 200101}); },
         "PUT hero/upgrade/77", R"({"itemCode":200101})"},
        {"hero pieces",
         [](auto& t) {
             t.data_->Send(
                 StageRequests::UpdateHeroCryptoToServer{.cryptoCode = 4200101, .count = 30});
         },
         "PUT hero/update/crypto/77", R"({"cryptoCode":4200101,"count":30})"},
        {"hero-battle formation",
         [](auto& t) { t.data_->Send(StageRequests::RequestGetUserHeroBattleFormation{}); },
         "GET users/formation/77", std::nullopt},
        {"army report without an army: gold the second argument",
         [](auto& t) {
             // With no army stored, deckDatas is an empty text instead of a missing key. _coin is
             // what goes out as gold, so mixing up the two amounts would show as 20 and 3000
             // changing places.
             t.Start(GameNetwork::Create(StageRequests::UpdateArmy{._cash = 20, ._coin = 3000}));
         },
         "PUT users/inventory/77", R"({"deckDatas":"","gold":3000,"cash":20})"},
        {"army report: the record embedded with DQ",
         [](auto& t) {
             // The army record is JSON placed inside a JSON string. Its quotation marks are
             // written as DQ so that they can't end the outer string. Fields left unset here,
             // heroPiece and isDead, still appear with their defaults.
             GameData::myArmy = std::make_unique<Army>();
             GameData::myArmy->armyDatas.push_back(
                 {.armyIndex = 1, .characterIndex = 100101, .isDeck = {true, false}});
             GameData::myArmy->collectionDatas.push_back({.characterIndex = 100101});
             t.Start(GameNetwork::Create(StageRequests::UpdateArmy{._cash = 20, ._coin = 3000}));
         },
         "PUT users/inventory/77",
         R"({"deckDatas":"{DQarmyDatasDQ:[{DQarmyIndexDQ:1,DQcharacterIndexDQ:100101,)"
         R"(DQheroPieceDQ:0,DQisDeckDQ:[true,false],DQisDeadDQ:false}],)"
         R"(DQcollectionDatasDQ:[{DQcharacterIndexDQ:100101}]}","gold":3000,"cash":20})"},
        {"deck power: the decks embedded, a typed backslash kept as JSON text",
         [](auto& t) {
             // The name is a, one backslash, b. Writing the inner record doubles the backslash,
             // and placing that text in the outer string doubles it again, which gives the four in
             // the expected body. Quotes become DQ instead and need no escaping.
             GameData::myDecks = std::make_unique<AllDecks>();
             GameData::myDecks->allDecks.resize(1);
             GameData::myDecks->allDecks[0].deckName = "a\\b";
             GameData::myDecks->allDecks[0].deckPos = {{-2}};
             // Here the power goes out as a bare 64-bit number under mmr, while the combat power
             // routine below sends the same key quoted.
             t.Start(GameNetwork::Create(StageRequests::UpdateDeckWithCP{.cp = 123456789012}));
         },
         "PUT users/update/deck-mmr/77",
         R"({"deckDatas":"{DQallDecksDQ:[{DQdeckDatasDQ:[],DQdeckNameDQ:DQa\\\\bDQ,)"
         R"(DQdeckIndexDQ:0,DQdeckPosDQ:[[-2]]}]}","mmr":123456789012})"},
        {"stage auto count",
         [](auto& t) {
             t.Start(GameNetwork::Create(StageRequests::UpdateStageAutoCount{._amount = 4}));
         },
         "PUT users/autocount/stage/77", R"({"stageAutoCount":"4"})"},
        {"wave auto count",
         [](auto& t) {
             t.Start(GameNetwork::Create(StageRequests::UpdateWaveAutoCount{._amount = 5}));
         },
         "PUT users/autocount/wave/77", R"({"waveAutoCount":"5"})"},
        {"easy wave",
         [](auto& t) {
             // The member is called stage but is sent as waveCount, quoted. The easy and normal
             // routines differ only in their path.
             t.Start(GameNetwork::Create(StageRequests::UpdateWaveStageEasy{.stage = 6}));
         },
         "PUT users/updateWave/easy/77", R"({"waveCount":"6"})"},
        {"normal wave",
         [](auto& t) {
             t.Start(GameNetwork::Create(StageRequests::UpdateWaveStageNormal{.stage = 7}));
         },
         "PUT users/updateWave/normal/77", R"({"waveCount":"7"})"},
        {"combat power: 64 bits as text",
         [](auto& t) {
             // 9000000000 is beyond 32 bits, so a narrower type anywhere on the way would change
             // the digits.
             t.Start(GameNetwork::Create(
                 StageRequests::UpdateUserCombatPower{.combatPower = 9000000000}));
         },
         "PUT users/update/mmr/77", R"({"mmr":"9000000000"})"},
        {"arena play count",
         [](auto& t) { t.Start(GameNetwork::Create(StageRequests::RequestGetPvPPlayCount{})); },
         "GET users/getPVPCount/77", std::nullopt},
        {"arena play: no body bytes",
         [](auto& t) { t.Start(GameNetwork::Create(StageRequests::UpdatePvPPlayCount{})); },
         "PUT users/updatePVPCount/77", std::nullopt},
        {"arena play with its outcome, on the same path",
         [](auto& t) { t.Start(GameNetwork::Create(StageRequests::UpdatePvPCount{.isWin = 1})); },
         "PUT users/updatePVPCount/77", R"({"isWin":"1"})"},
    });
}

// The code is looked up before anything is sent. An unknown one returns false and leaves the
// transport untouched, so no re-read can follow either.
TEST_F(StageRequestsTest, ANewUnitOutsideTheCharacterTableSendsNothing) {
    EXPECT_FALSE(data_->AddNewCharacter({}, 0, 4200101, 0, -1));
    EXPECT_TRUE(transport_->Requests().empty());
}

// Each row gives a reader, a reply and the expected result, with std::nullopt for a reply that
// must be refused. The small wrappers turn different result types into text so that one table can
// hold them all.
TEST_F(StageRequestsTest, ReplyReadersTakeTheirShapeAndNothingElse) {
    // Prints army index and position with a space after each entry, which explains the trailing
    // space in the expected text. An entry without char_pos reads as position 0, so the second one
    // prints "2:0 ".
    const Reader deck = [](std::string_view r) -> std::optional<std::string> {
        const auto entries = StageRequests::ReadInventory(r);
        if (!entries) {
            return std::nullopt;
        }
        std::string out;
        for (const auto& e : *entries) {
            out += std::to_string(e->army_idx) + ":" + std::to_string(e->char_pos) + " ";
        }
        return out;
    };
    // Only the number of rows is compared here. How their positions are spread over the decks is
    // checked in the next test.
    const Reader all = [](std::string_view r) -> std::optional<std::string> {
        const auto rows = StageRequests::ReadInventoryAll(r);
        return rows ? std::optional<std::string>(std::to_string(rows->size())) : std::nullopt;
    };
    const Reader count = [](std::string_view r) -> std::optional<std::string> {
        const auto n = StageRequests::ReadPvPPlayCount(r);
        return n ? std::optional<std::string>(std::to_string(*n)) : std::nullopt;
    };
    const auto none = std::nullopt;
    // An empty array is refused for both inventory readers, so an empty reply can't wipe the
    // decks. The arena count accepts spaces around the number but not words, nor 99999999999,
    // which is too large for a 32-bit integer.
    ExpectReads({
        {"one deck", deck, R"([{"army_idx":1,"char_code":100101,"char_pos":-1},{"army_idx":2}])",
         "1:-1 2:0 "},
        {"one deck", deck, "[]", none},
        {"one deck", deck, "[null]", none},
        {"one deck", deck, R"([{"char_pos":1.5}])", none},
        {"one deck", deck, R"({"army_idx":1})", none},
        {"one deck", deck, "", none},
        {"every deck", all, R"([{"army_idx":1,"char_pos5":3},{"army_idx":2}])", "2"},
        {"every deck", all, "[]", none},
        {"every deck", all, R"([{"char_pos1":"3"}])", none},
        {"every deck", all, "", none},
        {"arena count", count, "7", "7"},
        {"arena count", count, " 12 ", "12"},
        {"arena count", count, "seven", none},
        {"arena count", count, "99999999999", none},
        {"arena count", count, "", none},
    });
}

// Good replies replace a deck as a whole; bad ones change nothing and report false. The steps
// build on one another, so each check also shows that the previous state was kept.
TEST_F(StageRequestsTest, InventoryRepliesReplaceWholeDecksOrNothing) {
    using Reply = std::optional<std::string>;
    // An optional without a value stands for a transfer that failed, as opposed to one that
    // succeeded with an empty text.
    const Reply fail;
    const auto all = [this](FlagCallback cb) {
        data_->Send(StageRequests::GetInventoryAllFromServer{}, std::move(cb));
    };
    // One row describes a unit in all five decks: char_pos1 to char_pos5 are its positions in
    // decks 1 to 5. The first unit uses the positions 1 to 5, so a swapped deck shows at once in
    // the lines below.
    EXPECT_TRUE(Flag(all, R"([{"army_idx":1,"char_code":100101,"char_pos1":1,"char_pos2":2,)"
                          R"("char_pos3":3,"char_pos4":4,"char_pos5":5},)"
                          R"({"army_idx":2,"char_code":200101,"char_pos1":100,"char_pos2":-1,)"
                          R"("char_pos3":-1,"char_pos4":101,"char_pos5":102}])"));
    EXPECT_EQ(Deck(eDeckIndex::Normal), "1:100101:1 2:200101:100");
    EXPECT_EQ(Deck(eDeckIndex::ArenaAtt), "1:100101:2 2:200101:-1");
    EXPECT_EQ(Deck(eDeckIndex::ArenaDef), "1:100101:3 2:200101:-1");
    EXPECT_EQ(Deck(eDeckIndex::Raid), "1:100101:4 2:200101:101");
    EXPECT_EQ(Deck(eDeckIndex::HeroBattle), "1:100101:5 2:200101:102");
    // Collects the addresses of the entries. Two units in five decks must give ten different
    // objects; if decks shared an entry, moving a unit in one would move it in the other.
    std::set<const InventoryData*> objects;
    for (int d = 1; d <= 5; ++d) {
        for (const auto& e : *GameData::InvenData.GetInvenData(static_cast<eDeckIndex>(d))) {
            objects.insert(e.get());
        }
    }
    EXPECT_EQ(objects.size(), 10u);  // no entry shared between two decks

    // None of these may touch the decks: an empty list, an index sent as text, an empty body and a
    // failed transfer.
    for (const Reply& kept : std::vector<Reply>{"[]", R"([{"army_idx":"1"}])", "", fail}) {
        EXPECT_FALSE(Flag(all, kept));
        EXPECT_EQ(Deck(eDeckIndex::Raid), "1:100101:4 2:200101:101") << kept.value_or("(failed)");
    }

    const auto one = [this](FlagCallback cb) {
        data_->Send(StageRequests::GetInventoryFromServer{.deckindex = eDeckIndex::ArenaDef},
                    std::move(cb));
    };
    // The reply holds one unit, and the two that were in this deck are gone afterwards: the deck
    // is replaced, not merged. The Normal deck checked below keeps both of its units.
    EXPECT_TRUE(Flag(one, R"([{"army_idx":7,"char_code":100102,"char_pos":9}])"));
    EXPECT_EQ(Deck(eDeckIndex::ArenaDef), "7:100102:9");
    EXPECT_EQ(Deck(eDeckIndex::Normal), "1:100101:1 2:200101:100");
    for (const Reply& kept : std::vector<Reply>{"[]", "[1]", "", fail}) {
        EXPECT_FALSE(Flag(one, kept));
        EXPECT_EQ(Deck(eDeckIndex::ArenaDef), "7:100102:9") << kept.value_or("(failed)");
    }

    // This request names no deck, yet its reply is stored as the Normal deck. Here it goes from
    // two units to one, and an empty reply then leaves that one in place.
    const auto upgrade = [this](FlagCallback cb) {
        data_->Send(StageRequests::UpdateHeroUpgrade{.itemCode = 1}, std::move(cb));
    };
    EXPECT_TRUE(Flag(upgrade, R"([{"army_idx":2,"char_code":200102,"char_pos":100}])"));
    EXPECT_EQ(Deck(eDeckIndex::Normal), "2:200102:100");
    EXPECT_FALSE(Flag(upgrade, "[]"));
    EXPECT_EQ(Deck(eDeckIndex::Normal), "2:200102:100");

    const auto arena = [this](FlagCallback cb) {
        Start(GameNetwork::Create(StageRequests::RequestGetPvPPlayCount{}, std::move(cb)));
    };
    // Before the first answer the count is -1, which can be told apart from zero plays.
    EXPECT_EQ(data_->PvPModePlayCount, -1);
    EXPECT_TRUE(Flag(arena, "7"));
    EXPECT_EQ(data_->PvPModePlayCount, 7);
    // A number followed by text is refused as a whole and not read as 7, and the stored count
    // stays.
    EXPECT_FALSE(Flag(arena, "7 games"));
    EXPECT_FALSE(Flag(arena, ""));
    EXPECT_EQ(data_->PvPModePlayCount, 7);
    // The unreadable replies above have to be handled inside the routines; none of them may end a
    // routine with an error.
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

// Each case writes "cb" into a log when the callback runs, which lets the helper place it relative
// to the re-reads. The last argument lists those reads in the order required.
TEST_F(StageRequestsTest, ChangesStartTheirReReadsBeforeTheCallbackInOrder) {
    // Builds a callback that holds the log by reference, so the log must outlive the request. It
    // fits only routines whose callback takes the request alone.
    const auto plain = [](std::vector<std::string>& log) {
        return [&log](const WebRequestPtr&) { log.push_back("cb"); };
    };
    ExpectReReads("new unit: the Normal deck",
                  [&](std::vector<std::string>& log) {
                      // The path ends in 1, the number of the Normal deck: adding a unit reads
                      // that deck again and not the full inventory.
                      data_->AddNewCharacter(plain(log), 0, 100101, 0, -1);
                  },
                  {"GET users/inventory/77/1"});
    ExpectReReads("hero upgrade: money, whatever the reply",
                  [&](std::vector<std::string>& log) {
                      // This callback also receives a success flag, so it can't be made by plain
                      // and is written out here.
                      data_->Send(StageRequests::UpdateHeroUpgrade{.itemCode = 200101},
                                  [&log](const WebRequestPtr&, bool) { log.push_back("cb"); });
                  },
                  {"GET users/currency/all/77"});
    ExpectReReads(
        "pieces of a hero not owned: money, then inventory",
        [&](std::vector<std::string>& log) {
            // The hero is not in the inventory at this point, which is why the whole inventory is
            // read again after the money.
            data_->Send(StageRequests::UpdateHeroCryptoToServer{.cryptoCode = 4200101, .count = 10},
                        plain(log));
        },
        {"GET users/currency/all/77", "GET users/inventoryall/77"});
    ExpectReReads(
        "a stage report: none",
        [&](std::vector<std::string>& log) {
            data_->Send(
                StageRequests::UpdateClearedStage{
                    ._stage = 1, ._normalcount = 0, ._herocount = 0, ._isBattleResult = 1.0f},
                plain(log));
        },
        {});
}

// Pieces can create a hero the player did not have. In that case the upgrade screen opens, but
// only after the re-reads have ended; for a hero already owned it stays closed.
TEST_F(StageRequestsTest, PiecesOfANewHeroOpenItsUpgradeOnceTheInventoryIsReadAgain) {
    UIManager* hub = Lobby();
    // The expected record is the hero's row 200101. The owned case below stores 200103 instead, so
    // a different code of the same hero must count as owned too.
    const CharacterData* firstHero = GameBalance::characterData->GetCharacter(200101);
    for (const bool owned : {false, true}) {
        // The hub lives through both passes. Without this reset the hero shown in the first pass
        // would still be there in the second, where nothing may open.
        hub->heroUpgradeShown = nullptr;
        GameData::InvenData = InventoryDataList{};
        if (owned) {
            GameData::InvenData.RefreshInvenData(eDeckIndex::Normal, {Entry(1, 200103, -1)});
        }
        // Answers the piece request itself. The two failures scripted later are for the money and
        // inventory re-reads, so the replies must be queued in this order.
        transport_->Script({.body = "1"});
        data_->Send(StageRequests::UpdateHeroCryptoToServer{.cryptoCode = 4200101, .count = 10});
        // One frame is enough for the piece request to be answered, while the re-reads are still
        // waiting. The screen must not have opened yet.
        H().StepFrames(1);
        EXPECT_EQ(hub->heroUpgradeShown, nullptr);
        // The re-reads fail; the upgrade screen opens all the same for a hero not owned.
        transport_->ScriptFailure();
        transport_->ScriptFailure();
        // The two remaining frames let both failed re-reads finish, one after the other, before
        // the outcome is checked.
        H().StepFrames(2);
        EXPECT_EQ(hub->heroUpgradeShown, owned ? nullptr : firstHero) << owned;
    }
}

}  // namespace
