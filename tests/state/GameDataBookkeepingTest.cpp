// GameData's local bookkeeping: prices and progress, hero pieces, local money changes and the
// money changes it reports, item grants from mail and from stage rewards, new characters, stage
// rewards, unit sales, the deck save and the weighted gacha-box draw.

#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "platform/JsonRecord.h"
#include "state/ModeManager.h"
#include "state/RequestFixture.h"
#include "tables/CharacterDatas.h"
#include "tables/GachaBoxDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs GameData against a fake transport and compares its return values, its local money record
// and the exact requests it sends. The fixture loads 1000 gold and 50 gems, and tests that change
// the money load it again for each case, so expected balances count from there. Requests pile up
// during a test, so a case notes their number first and compares only what follows. Table lookups
// go through GameBalance, where a test installs its own rows before calling GameData. Answering
// requests explicitly separates the effects of sending from those of the reply.
ItemData ItemRow(int code, const char* type, int addGold = 0, int addGem = 0) {
    ItemData item;
    item.itemIndex = code;
    item.itemType = type;
    item.addGold = addGold;
    item.addGem = addGem;
    return item;
}

class GameDataBookkeepingTest : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        // Expected balances are these amounts plus or minus a case's change, such as 1000 + 7 =
        // 1007 after earning 7 gold. The record goes into the inherited data_, after the base
        // set-up has run.
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
    }

    /// The method, path and body of every request sent from `from` on.
    std::vector<std::string> SentWithBodies(std::size_t from = 0) const {
        // Entry i of the list pairs with request from + i below, so this relies on Sent giving one
        // entry per request, in sending order.
        std::vector<std::string> out = Sent(from);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto& body = transport_->Requests()[from + i]->Body();
            // A request without a body keeps its bare form, such as "GET users/inventoryall/77";
            // otherwise one space and the body follow.
            out[i] += body ? " " + *body : "";
        }
        return out;
    }
};

TEST_F(GameDataBookkeepingTest, PricesProgressAndHeroPiecesReadTheirRecords) {
    // The three points lie on one line, 500 plus 200 for each chest counted: 10 chests give 500 +
    // 10 * 200 = 2500.
    for (const auto& [chests, price] : std::map<int, int>{{0, 500}, {1, 700}, {10, 2500}}) {
        data_->goldChestCount = chests;
        EXPECT_EQ(data_->GetCoinGachaPrice(), price) << chests;
    }

    const int stages = GameBalance::stageData->GetStageCount();
    ASSERT_GT(stages, 1);
    // The next stage is the cleared one plus one, capped at the table's stage count, so a cleared
    // value beyond the table still gives the last stage. The fixed pair {4, 5} relies on a table
    // of at least five stages.
    for (const auto& [cleared, next] : std::map<int, int>{
             {0, 1}, {4, 5}, {stages - 1, stages}, {stages, stages}, {stages + 2, stages}}) {
        data_->clearedStage = cleared;
        EXPECT_EQ(data_->GetNextStage(), next) << cleared;
    }

    // Code 7 is listed twice, with 2 and then 9 pieces. The lookup must give 9, neither the first
    // entry nor the sum of 11.
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(
        R"({"hero_crypto":[{"crypto_code":7,"crypto_count":2},{"crypto_code":8,"crypto_count":5},)"
        R"({"crypto_code":7,"crypto_count":9}]})"));
    EXPECT_EQ(data_->GetHeroPieceCount(7), 9);  // the later entry of the code
    EXPECT_EQ(data_->GetHeroPieceCount(8), 5);
    EXPECT_EQ(data_->GetHeroPieceCount(9), 0);
    // With no money record at all, the lookup answers 0 just as it does for the unlisted code 9.
    data_->_moneyData.reset();
    EXPECT_EQ(data_->GetHeroPieceCount(7), 0);
}

TEST_F(GameDataBookkeepingTest, LocalMoneyChangesOnlyTouchTheRecord) {
    // The ad reward credits the row's 300 gold twice over: 1000 + 2 * 300 = 1600. A row left
    // without gold still returns true and changes nothing, while a null row returns false.
    StageRewardData row;
    row.gold = 300;
    StageRewardData noGold;
    const struct {
        const char* name;
        std::function<bool(GameData&)> change;
        bool result;
        std::int64_t gold;
        // Expected gems after the change. In the limit case 50 + 2147483647 does not fit a signed
        // 32-bit integer, so the balance must stop at 2147483647 instead of wrapping to a negative
        // number.
        std::int64_t gems;
    } cases[] = {
        {"earn gems", [](GameData& d) { return d.EarnCash(5); }, true, 1000, 55},
        {"spend all gems", [](GameData& d) { return d.SpendCash(50, "test"); }, true, 1000, 0},
        {"spend more gems than held", [](GameData& d) { return d.SpendCash(51, ""); }, false, 1000,
         50},
        {"earn gold", [](GameData& d) { return d.EarnCoin(7); }, true, 1007, 50},
        {"spend all gold", [](GameData& d) { return d.SpendCoin(1000); }, true, 0, 50},
        {"spend more gold than held", [](GameData& d) { return d.SpendCoin(1001); }, false, 1000,
         50},
        {"the ad doubles a stage's gold",
         [&](GameData& d) { return d.ReceiveStageADRewards(&row); }, true, 1600, 50},
        {"a stage without gold", [&](GameData& d) { return d.ReceiveStageADRewards(&noGold); },
         true, 1000, 50},
        {"no stage row", [](GameData& d) { return d.ReceiveStageADRewards(nullptr); }, false, 1000,
         50},
        {"gems stop at their limit", [](GameData& d) { return d.EarnCash(2147483647); }, true, 1000,
         2147483647},
    };
    for (const auto& c : cases) {
        // Each change alters the record, so it is loaded afresh; otherwise a case would start from
        // the balance the one before it left behind.
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
        EXPECT_EQ(c.change(*data_), c.result) << c.name;
        EXPECT_EQ(data_->Coin(), c.gold) << c.name;
        EXPECT_EQ(data_->Cash(), c.gems) << c.name;
    }
    // Without a money record nothing can be spent and nothing is booked.
    data_->_moneyData.reset();
    // Even a spend of zero fails here, so the missing record is refused in its own right and not
    // merely treated as a balance of 0.
    EXPECT_FALSE(data_->SpendCash(0, ""));
    EXPECT_FALSE(data_->SpendCoin(0));
    EXPECT_TRUE(data_->EarnCash(5));
    EXPECT_TRUE(data_->EarnCoin(5));
    // Earning reported success above, yet it must not have created a record.
    EXPECT_FALSE(data_->Money());
    // Covers the whole test: none of the earn, spend or ad calls sent a request. Telling the
    // server is a separate call.
    EXPECT_TRUE(transport_->Requests().empty());
}

// A report goes out when at least one of the two amounts is positive, and then both are sent,
// whatever the sign of the other. Spending flips the signs: spending 5 gold and -3 gems gives gold
// "-5" and cash "3". Earning sends the amounts as they are. The numbers travel as JSON strings.
TEST_F(GameDataBookkeepingTest, ReportedMoneyChangesCarryTheDeltasTheClientComputes) {
    const struct {
        const char* name;
        std::function<void(GameData&)> report;
        std::vector<std::string> sent;
    } cases[] = {
        {"spend nothing", [](GameData& d) { d.UpdateSpendCurrency(0, 0); }, {}},
        {"spend a negative gold", [](GameData& d) { d.UpdateSpendCurrency(-5, 0); }, {}},
        {"spend gems",
         [](GameData& d) { d.UpdateSpendCurrency(0, 3); },
         {R"(PUT users/money/77 {"gold":"0","cash":"-3"})"}},
        {"spend gold with negative gems",
         [](GameData& d) { d.UpdateSpendCurrency(5, -3); },
         {R"(PUT users/money/77 {"gold":"-5","cash":"3"})"}},
        {"earn gold",
         [](GameData& d) { d.UpdateEarnCurrency(7, 0); },
         {R"(PUT users/money/77 {"gold":"7","cash":"0"})"}},
        {"earn nothing", [](GameData& d) { d.UpdateEarnCurrency(-1, 0); }, {}},
    };
    for (const auto& c : cases) {
        // The requests of earlier cases stay in the transport's list, so the case compares only
        // those from this index on.
        const std::size_t before = transport_->Requests().size();
        c.report(*data_);
        EXPECT_EQ(SentWithBodies(before), c.sent) << c.name;
    }
    // Reporting alone leaves the local record as it was. No request has been answered at this
    // point, so no reply could have changed it either.
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(data_->Cash(), 50);
}

// The same item can take a different path by source. Gold from mail is booked locally, 10 * 2 =
// 20, while gold from a stage returns true with neither a booking nor a request. Gems from mail
// are booked, 3 * 2 = 6, while a stage sends those 6 to the server and leaves the record alone.
// Characters and the two known boxes send the same request either way.
TEST_F(GameDataBookkeepingTest, ItemGrantsBookByTypeAndBySource) {
    auto items = std::make_shared<ItemDatas>();
    items->items = {ItemRow(11, "g", 10),  ItemRow(12, "r", 0, 3), ItemRow(100101, "c"),
                    ItemRow(13, "c"),      ItemRow(4200101, "s"),  ItemRow(3300041, "x"),
                    ItemRow(3300042, "z"), ItemRow(3300051, "y"),  ItemRow(14, "i")};
    // EarnItem and EarnItemStage find an item's type and its amounts per unit here. Item 15 is
    // left out on purpose, to reach the branch for an unknown item.
    GameBalance::itemData = items;
    const platform::DateTime now(2026, 5, 1, 12, 0, 0);
    // A box request carries the server clock in its body, so the clock must be fixed for the
    // expected text to match.
    data_->SetServerTime(now);
    const std::string fileTime = std::to_string(*now.ToFileTime());
    const std::string newUnit =
        R"(PUT users/deck/77 {"armyIdx":0,"itemCode":100101,"deckIdx":0,"pos":-1})";
    // Builds the expected box request with the clock as a file time. The comparison is on text, so
    // the order of the fields matters as well as their values.
    const auto box = [&fileTime](int pkgCode, int count) {
        return R"(PUT gacha/box/update/77 {"pkgCode":)" + std::to_string(pkgCode) +
               R"(,"slotTimeLong":)" + fileTime + R"(,"count":)" + std::to_string(count) + "}";
    };

    // One source's expected result. A false result does not mean that nothing happened: the hero
    // pieces from mail and the two known boxes return false and still send a request.
    struct Outcome {
        bool result;
        std::int64_t gold;
        std::int64_t gems;
        std::vector<std::string> sent;
    };
    const struct {
        const char* name;
        int item;
        int amount;
        Outcome mail;
        Outcome stage;
    } cases[] = {
        {"gold", 11, 2, {true, 1020, 50, {}}, {true, 1000, 50, {}}},
        {"gems",
         12,
         2,
         {true, 1000, 56, {}},
         {true, 1000, 50, {R"(PUT users/money/77 {"gold":"0","cash":"6"})"}}},
        {"a character", 100101, 1, {true, 1000, 50, {newUnit}}, {true, 1000, 50, {newUnit}}},
        {"a character without a row", 13, 1, {false, 1000, 50, {}}, {false, 1000, 50, {}}},
        {"hero pieces",
         4200101,
         3,
         {false, 1000, 50, {"GET users/inventoryall/77"}},
         {false, 1000, 50, {}}},
        {"the normal box",
         3300041,
         2,
         {false, 1000, 50, {box(3300041, 2)}},
         {false, 1000, 50, {box(3300041, 2)}}},
        {"the silver box",
         3300042,
         1,
         {false, 1000, 50, {box(3300042, 1)}},
         {false, 1000, 50, {box(3300042, 1)}}},
        {"another box", 3300051, 1, {false, 1000, 50, {}}, {false, 1000, 50, {}}},
        {"another type", 14, 1, {false, 1000, 50, {}}, {false, 1000, 50, {}}},
        {"an item not in the table", 15, 1, {false, 1000, 50, {}}, {false, 1000, 50, {}}},
        {"no amount", 11, 0, {false, 1000, 50, {}}, {false, 1000, 50, {}}},
    };
    for (const auto& c : cases) {
        // Both sources run from the same starting money and clock, so a difference between them
        // comes from the method called.
        for (const bool fromMail : {true, false}) {
            data_->SetServerTime(now);  // earlier answers let the clock run on
            const Outcome& expected = fromMail ? c.mail : c.stage;
            const std::string name =
                std::string(c.name) + (fromMail ? " from mail" : " on a stage");
            data_->LoadMoneyFromServer(
                platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
            // Taken after the reload and before the grant, so that the slice holds just this
            // grant's requests.
            const std::size_t before = transport_->Requests().size();
            const bool result = fromMail ? data_->EarnItem(c.item, c.amount, nullptr)
                                         : data_->EarnItemStage(c.item, c.amount, nullptr);
            EXPECT_EQ(result, expected.result) << name;
            EXPECT_EQ(data_->Coin(), expected.gold) << name;
            EXPECT_EQ(data_->Cash(), expected.gems) << name;
            EXPECT_EQ(SentWithBodies(before), expected.sent) << name;
            // Answering now keeps this case's requests from staying open into the next one. The
            // checks stand before it because a reply may change the state they look at.
            AnswerPending();
        }
    }

    // A box from mail refreshes the mail screen once its grant has answered; one from a stage
    // does not.
    UIManager* hub = Lobby();
    for (const bool fromMail : {true, false}) {
        // The counter lives on the shared hub, so it is cleared for each source before the grant.
        hub->mailListReloads = 0;
        const std::size_t before = transport_->Requests().size();
        fromMail ? data_->EarnItem(3300041, 1, nullptr) : data_->EarnItemStage(3300041, 1, nullptr);
        ASSERT_EQ(Sent(before), std::vector<std::string>{"PUT gacha/box/update/77"});
        // Checked while the request is still open: sending the grant alone must not reload the
        // mail list.
        EXPECT_EQ(hub->mailListReloads, 0);
        AnswerPending("1");
        EXPECT_EQ(hub->mailListReloads, fromMail ? 1 : 0);
    }
}

// A grant of three units sends three separate requests, and the callback runs once for each with
// that request's own outcome. A failed registration is told as false, still with the character
// row, and does not stop the others.
TEST_F(GameDataBookkeepingTest, ANewCharacterGrantTellsWhetherEachUnitWasRegistered) {
    const CharacterData* row = GameBalance::characterData->GetCharacter(100101);
    std::vector<std::pair<bool, const CharacterData*>> told;
    // The scripted replies are success, failure, success, and the told list below must show them
    // in that order.
    transport_->Script({.urlContains = "users/deck/", .body = "1"});
    transport_->ScriptFailure();
    transport_->Script({.urlContains = "users/deck/", .body = "1"});
    // The grant returns true before any reply has come, so the result says that the item was
    // accepted and not that the units were registered.
    ASSERT_TRUE(data_->EarnItem(100101, 3, [&told](bool isNew, const CharacterData* character) {
        told.emplace_back(isNew, character);
    }));
    EXPECT_EQ(Sent(), std::vector<std::string>(3, "PUT users/deck/77"));
    EXPECT_TRUE(told.empty());  // not before the server answered
    H().StepFrames(1);
    AnswerPending();
    using Told = std::pair<bool, const CharacterData*>;
    EXPECT_EQ(told, (std::vector<Told>{{true, row}, {false, row}, {true, row}}));

    // Without a callback the units are registered all the same.
    EXPECT_TRUE(data_->EarnItemStage(100101, 2, nullptr));
    // An amount of 2 gives two open requests, and answering them must also work with no callback
    // to run.
    EXPECT_EQ(transport_->Pending(), 2u);
    AnswerPending();
}

// Each item of the row goes through the stage rules for its type, and the row's own gems are
// reported last. An item missing from the table is skipped without ending the loop.
TEST_F(GameDataBookkeepingTest, AWonStageBooksItsRowAndReportsItsGems) {
    auto items = std::make_shared<ItemDatas>();
    items->items = {ItemRow(11, "g", 10), ItemRow(12, "r", 0, 3), ItemRow(100101, "c")};
    GameBalance::itemData = items;
    StageRewardData row;
    row.stage = 4;
    row.cash = 10;
    row.gold = 300;
    // Item 12 gives 2 * 3 = 6 gems and the character gives one registration. Item 11 causes no
    // request, and 999 has no table row.
    row.items = {{11, 5}, {12, 2}, {999, 1}, {100101, 1}};

    data_->clearedStage = 3;
    // With false as the second argument, or with no row, the call is refused before any effect:
    // the cleared stage stays at 3 and nothing is sent.
    EXPECT_FALSE(data_->ReceiveStageRewards(&row, false, 0, true));
    EXPECT_FALSE(data_->ReceiveStageRewards(nullptr, true, 0, true));
    EXPECT_EQ(data_->clearedStage, 3);
    EXPECT_TRUE(transport_->Requests().empty());

    EXPECT_TRUE(data_->ReceiveStageRewards(&row, true, 500, false));
    // The cleared stage has moved from 3 to the row's stage 4 without waiting for a reply.
    EXPECT_EQ(data_->clearedStage, 4);
    // Gems from the item and from the row go out as two requests, 6 and then 10, and are not
    // merged. The 300 gold of the row appears in neither.
    EXPECT_EQ(SentWithBodies(),
              (std::vector<std::string>{
                  R"(PUT users/money/77 {"gold":"0","cash":"6"})",
                  R"(PUT users/deck/77 {"armyIdx":0,"itemCode":100101,"deckIdx":0,"pos":-1})",
                  R"(PUT users/money/77 {"gold":"0","cash":"10"})"}));
    // The money is read again in the lobby; nothing is booked here.
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(data_->Cash(), 50);
}

// The sale credits the gold at once and takes it back if the sale fails, unless a newer money
// record has replaced the credited one in the meantime.
TEST_F(GameDataBookkeepingTest, ASaleKeepsItsCreditOnlyWhenTheSaleGoesThrough) {
    // As the request text below shows, 5 is the army index and 100101 the item code; 12 is the
    // unit's position.
    const auto placed = std::make_shared<InventoryData>(InventoryData{5, 100101, 12});
    EXPECT_EQ(data_->SellCharacterInArmy(nullptr), ArmySellErrorType::ArmyNotExist);
    EXPECT_EQ(
        data_->SellCharacterInArmy(std::make_shared<InventoryData>(InventoryData{6, 999, -1})),
        ArmySellErrorType::ArmyNotExist);
    EXPECT_TRUE(transport_->Requests().empty());

    enum class Answer { Succeeds, Fails, MoneyReplyThenFails };
    const struct {
        const char* name;
        Answer answer;
        std::int64_t gold;
    } cases[] = {
        {"sold", Answer::Succeeds, 1010},
        {"a failed sale", Answer::Fails, 1000},
        {"a money reply came in before the sale failed", Answer::MoneyReplyThenFails, 5000},
    };
    for (const auto& c : cases) {
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
        const std::size_t before = transport_->Requests().size();
        // A placed unit is sold all the same: this sale does not look at placement.
        EXPECT_EQ(data_->SellCharacterInArmy(placed), ArmySellErrorType::Success) << c.name;
        // The credit of 10 is visible before any answer, and the money report goes out ahead of
        // the sale itself.
        EXPECT_EQ(data_->Coin(), 1010) << c.name;
        EXPECT_EQ(SentWithBodies(before),
                  (std::vector<std::string>{R"(PUT users/money/77 {"gold":"10","cash":"0"})",
                                            "POST shop/sell/77 itemCode=100101&armyIdx=5"}))
            << c.name;
        if (c.answer == Answer::MoneyReplyThenFails) {
            // This reply replaces the record that held the credit. Undoing the sale afterwards
            // must not subtract 10 from the new one: 5000 has to stay 5000, not become 4990.
            data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":5000})"));
        }
        if (c.answer == Answer::Succeeds) {
            AnswerPending("1");
        } else {
            // No value stands for a failed transfer. In the plain failure the balance goes from
            // 1010 back to 1000.
            AnswerPending(std::nullopt);
        }
        EXPECT_EQ(data_->Coin(), c.gold) << c.name;
    }
}

// The callback must run exactly once whether or not a save is sent. A refused save calls back
// immediately with a null request, so callers have to test the request before using it.
TEST_F(GameDataBookkeepingTest, ADeckSaveWhoseCheckFailsStillCallsBack) {
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::Normal;
    std::vector<std::string> calls;
    const PlainCallback record = [&calls](const WebRequestPtr& request) {
        calls.push_back(!request ? "no request" : request->Succeeded() ? "sent" : "failed");
    };

    // A hero on an army position: nothing is sent, and the caller hears so at once.
    GameData::InvenData.RefreshInvenData(
        ZUG::eDeckIndex::Normal, {std::make_shared<InventoryData>(InventoryData{1, 200101, 99})});
    // The save works on the current array, so it has to be selected after the list is filled and
    // before UpdateAllDeck is called.
    GameData::InvenData.SetCurrentInven(ZUG::eDeckIndex::Normal);
    data_->UpdateAllDeck(record, GameData::InvenData, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"no request"});
    // The refusal path must also cope with a missing callback.
    data_->UpdateAllDeck(nullptr, GameData::InvenData, 1);
    // Nothing listed: no current array, no save.
    GameData::InvenData.SetCurrentInven(ZUG::eDeckIndex::Raid);
    data_->UpdateAllDeck(record, GameData::InvenData, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"no request", "no request"}));
    // Extra frames would bring out a late request or a second callback from the refused saves.
    H().StepFrames(2);
    EXPECT_TRUE(transport_->Requests().empty());
    EXPECT_EQ(calls.size(), 2u);

    // A deck that passes is saved, and the callback runs when the reply is in.
    GameData::InvenData.RefreshInvenData(
        ZUG::eDeckIndex::Raid, {std::make_shared<InventoryData>(InventoryData{2, 200101, 100})});
    GameData::InvenData.SetCurrentInven(ZUG::eDeckIndex::Raid);
    data_->UpdateAllDeck(record, GameData::InvenData, 4);
    EXPECT_EQ(SentWithBodies(),
              std::vector<std::string>{R"(PUT users/deck/json/77 {"invendatas":[{"army_idx":2,)"
                                       R"("char_code":200101,"char_pos":100}], "deckIdx":4})"});
    // The reply is scripted only after the save was sent, so the third entry in calls comes from
    // the reply and not from the sending.
    transport_->Script({.body = ""});
    H().StepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"no request", "no request", "sent"}));
}

// Rolls from a script; records the ranges asked for.
class ScriptedRolls : public engine::RandomSource {
public:
    // Rolls are taken over by value, but the list of ranges is held by reference: Random owns the
    // source, and the test reads the list from outside. That list must outlive every call to
    // Range.
    ScriptedRolls(std::deque<int> rolls, std::vector<std::pair<int, int>>& asked)
        : rolls_(std::move(rolls)), asked_(asked) {}
    int Range(int minInclusive, int maxExclusive) override {
        asked_.emplace_back(minInclusive, maxExclusive);
        // The deque must hold a roll for each integer call, since front on an empty one is
        // undefined. The test supplies three rolls for its three expected draws.
        const int roll = rolls_.front();
        rolls_.pop_front();
        return roll;
    }
    // Overrides the other overload of the interface; it takes no scripted roll and records
    // nothing.
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    std::deque<int> rolls_;
    std::vector<std::pair<int, int>>& asked_;
};

GachaDataClass Prize(int itemCode, int weight, int stage) {
    GachaDataClass row;
    row.itemCode = itemCode;
    row.weight = weight;
    row.stage = stage;
    return row;
}

// Rows whose stage is above the cleared stage are left out, and the weights of the others form
// consecutive spans. A roll from 1 to the total picks the row whose span contains it.
TEST_F(GameDataBookkeepingTest, TheGachaBoxDrawIsWeightedAmongTheRowsOfTheClearedStages) {
    EXPECT_EQ(data_->GetRandomGachaItemNo(7001), GameData::GACHABOX_ERROR);  // no box table
    auto boxes = std::make_shared<GachaBoxDatas>();
    GachaBoxData box;
    box.pkgCode = 7001;
    // A row of a later stage stands between the two that may be drawn, and one weighs nothing.
    box.gachaData = {Prize(1, 1, 0), Prize(2, 100, 5), Prize(3, 3, 3), Prize(4, 0, 0)};
    GachaBoxData later;
    later.pkgCode = 7002;
    later.gachaData = {Prize(5, 10, 4), Prize(6, 10, 9)};
    GachaBoxData weightless;
    weightless.pkgCode = 7003;
    weightless.gachaData = {Prize(7, 0, 0)};
    boxes->gachaBox = {box, later, weightless};
    GameBalance::gachaBoxData = boxes;
    // A row of exactly this stage may be drawn. In box 7001 that leaves items 1, 3 and 4 with
    // weights 1, 3 and 0, a total of 4: roll 1 gives item 1, and rolls 2 to 4 give item 3.
    data_->clearedStage = 3;

    // Each roll from 1 to the total weight lands on the first row whose span holds it.
    std::vector<std::pair<int, int>> asked;
    engine::Random::SetSource(std::make_unique<ScriptedRolls>(std::deque<int>{1, 2, 4}, asked));
    EXPECT_EQ(data_->GetRandomGachaItemNo(7001), 1);
    EXPECT_EQ(data_->GetRandomGachaItemNo(7001), 3);
    EXPECT_EQ(data_->GetRandomGachaItemNo(7001), 3);
    // The upper bound is exclusive, so a total weight of 4 is asked for as the range 1 to 5.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(3, {1, 5})));

    // Nothing to draw from: an unknown box, a box of later stages only, no weight. No roll.
    EXPECT_EQ(data_->GetRandomGachaItemNo(7999), GameData::GACHABOX_ERROR);
    EXPECT_EQ(data_->GetRandomGachaItemNo(7002), GameData::GACHABOX_ERROR);
    EXPECT_EQ(data_->GetRandomGachaItemNo(7003), GameData::GACHABOX_ERROR);
    // Still three ranges: the error is returned before any roll, which matters because the script
    // has none left.
    EXPECT_EQ(asked.size(), 3u);

    // Over many seeded draws each row comes up in proportion to its weight.
    engine::Random::InitState(20260501);
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[data_->GetRandomGachaItemNo(7001)];
    }
    // Only items 1 and 3 may appear. The weightless item, the later stage's item or the error
    // value would each add another key.
    EXPECT_EQ(counts.size(), 2u);
    // One quarter of 20000 is 5000, with a tolerance of 400 draws either way; item 3 is held to
    // 15000 within the same margin.
    EXPECT_NEAR(counts[1], kDraws / 4, kDraws / 50);
    EXPECT_NEAR(counts[3], kDraws * 3 / 4, kDraws / 50);

    // Once stage 5 is cleared its row weighs in.
    data_->clearedStage = 5;
    counts.clear();
    for (int i = 0; i < kDraws; ++i) {
        ++counts[data_->GetRandomGachaItemNo(7001)];
    }
    // The total is now 1 + 100 + 3 = 104, so item 2 is expected 20000 * 100 / 104 = 19230 times.
    // Multiplying before dividing keeps the integer result from becoming 0.
    EXPECT_NEAR(counts[2], kDraws * 100 / 104, kDraws / 50);
}

}  // namespace
