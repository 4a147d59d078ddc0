// The boss-raid, daily-dungeon and expedition requests: what each sends, the guards, the readers
// that report a reply of another shape as a failure, and the readers of the replies.

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "state/AdventureRequests.h"
#include "state/RequestFamilyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes the bonus into the shared BattleManager, because the daily result request has no field
// for it: the body has to pick it up from there.
class AdventureRequestsTest : public RequestFamilyFixture {
protected:
    // The base set-up goes first, so nothing it does can overwrite the bonus written after it.
    void SetUp() override {
        RequestFamilyFixture::SetUp();
        // This 7 comes back as "heroPassiveBonus":"7" in the daily result body below, so changing
        // it here means changing that row too.
        BattleManager::GetInstance()->HeroBuffKillBouns = 7;
    }
};

// Each row gives a name, the code that sends, the expected method with path, and the expected
// body, with nullopt for a GET that has none. The 77 that ends most paths is the user id, which
// the requests take from the game data and not from their own fields.
TEST_F(AdventureRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    ExpectSent({
        {"raid state",
         [&](RequestFixture&) { d.Send(AdventureRequests::RequestGetRaidBossInfo{}); },
         "GET raid/ready/77", std::nullopt},
        {"raid ticket",
         [&](RequestFixture&) { d.Send(AdventureRequests::RequestGetRaidTicketCheck{}); },
         "GET raid/ticket/77", std::nullopt},
        {"raid result",
         [&](RequestFixture&) {
             // The three fields are integers, yet the body carries them as quoted text: 12 becomes
             // "12". A change to bare JSON numbers would fail this row.
             d.Send(AdventureRequests::UpdateBossRaidResult{
                 .bossLevel = 12, .totalDamage = 987654, .raidResult = 1});
         },
         "PUT raid/result/77", R"({"bossLevel":"12","totalDamage":"987654","raidResult":"1"})"},
        {"daily state",
         [&](RequestFixture&) { d.Send(AdventureRequests::RequestGetDailyBattleInfo{}); },
         "GET dungeon/daily/info/77", std::nullopt},
        {"daily result with the battle's bonus before the stage",
         [&](RequestFixture&) {
             // Four values are passed but five are sent. The bonus is inserted between
             // battleResult and stage, and the comparison is by text, so its position counts. The
             // float 0.5f has to come out as "0.5", without trailing zeros.
             d.Send(AdventureRequests::UpdateClearedDailyStage{
                 .modeNum = 5, .normal = 49, .hero = 3, .battleResult = 0.5f, .stage = 8});
         },
         "PUT dungeon/daily/update/77",
         R"({"modeNum":"5","normal":"49","hero":"3","battleResult":"0.5",)"
         R"("heroPassiveBonus":"7","stage":"8"})"},
        {"daily ad result",
         [&](RequestFixture&) {
             // Designated initializers must follow the order of declaration, so this row also
             // shows that the body keeps the order of the struct.
             d.Send(AdventureRequests::UpdateADResult_DailyDungeon{
                 .totalReward = 1500, .isSawAD = 1, .modeNum = 6, .stage = 4});
         },
         "PUT dungeon/daily/ad/77",
         R"({"totalReward":"1500","isSawAD":"1","modeNum":"6","stage":"4"})"},
        {"event dungeon check (no user id)",
         [&](RequestFixture&) {
             // The path holds no user id, but the request still reports whether it was sent. It
             // does so here because the id is set; the next test shows the refusal.
             EXPECT_TRUE(d.Send(AdventureRequests::RequestGetDailyDungeonEventCheck{}));
         },
         "GET dungeon/daily/isEvent", std::nullopt},
        {"expedition state",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(AdventureRequests::RequestGetExpeditionInfo{}));
         },
         "GET expedition/info/77", std::nullopt},
        {"expedition completion check",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(AdventureRequests::RequestGetExpeditionCompleteCheck{}));
         },
         "GET expedition/isComplete/77", std::nullopt},
        {"expedition start: the squad is one text value",
         [&](RequestFixture&) {
             // The squad is passed as finished text and must arrive as one quoted value, inner
             // space and brackets included. Sent as a JSON array, [101, 205] without the quotes,
             // it would no longer match.
             d.Send(AdventureRequests::UpdateExpeditionStart{
                 .expeditionIdx = 2, .heroRate = 180, .heroSquad = "[101, 205]"});
         },
         "PUT expedition/start/77",
         R"({"expeditionIdx":"2","heroRate":"180","heroSquad":"[101, 205]"})"},
        {"expedition completion",
         [&](RequestFixture&) {
             // A price of zero is still written, as "0", and not left out as if it were a default.
             d.Send(AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = 2,
                                                                .completePrice = 0});
         },
         "PUT expedition/complete/77", R"({"expeditionIdx":"2","completePrice":"0"})"},
        {"expedition unlock",
         [&](RequestFixture&) {
             d.Send(AdventureRequests::UpdateExpeditionPurchase{.expeditionIdx = 3});
         },
         "PUT expedition/purchase/77", R"({"expeditionIdx":"3"})"},
    });
}

TEST_F(AdventureRequestsTest, WithoutAUserIdTheChecksAndTheExpeditionStateSendNothing) {
    // Only the id is removed, so a refusal below can have no other cause within this test.
    data_->userId.reset();
    // Refused although its path would not need the id: the guard goes by the presence of a user,
    // not by what the path contains.
    EXPECT_FALSE(data_->Send(AdventureRequests::RequestGetDailyDungeonEventCheck{}));
    EXPECT_FALSE(data_->Send(AdventureRequests::RequestGetExpeditionInfo{}));
    EXPECT_FALSE(data_->Send(AdventureRequests::RequestGetExpeditionCompleteCheck{}));
    // A false result alone would not prove that nothing left, so the transport is checked as well.
    EXPECT_TRUE(transport_->Requests().empty());
}

TEST_F(AdventureRequestsTest, OnlyAReadableDailyStateReplacesTheStoredOne) {
    // The stored value starts at 3 and this reply carries 8, so the number found afterwards tells
    // which of the two was kept.
    const std::string good = R"({"gold_battle":8,"gem_battle":5,"event_battle":0})";
    // The array row wraps the very same object in brackets, so only its outer shape is wrong. The
    // 503 row carries the good body unchanged, which shows that the status decides before the text
    // does.
    const struct {
        const char* name;
        long status;
        std::string reply;
        bool flag;
        int goldBattle;
    } cases[] = {
        {"readable", 200, good, true, 8},
        {"an error page", 200, "<html>busy</html>", false, 3},
        {"an array", 200, "[" + good + "]", false, 3},
        {"empty", 200, "", false, 3},
        {"failed transfer", 503, good, false, 3},
    };
    for (const auto& c : cases) {
        // Stored anew in every round. Without this the 8 from the first row would stay, and the
        // failing rows, which expect 3, would be comparing against a leftover.
        data_->_dailyInfo = DailyInfo{};
        data_->_dailyInfo->gold_battle = 3;
        // A list and not a single bool, so that a callback that never runs, or runs twice, fails
        // the comparison too.
        std::vector<bool> flags;
        // The reply must be scripted before the request is sent, since the transport answers from
        // it.
        transport_->Script({.status = c.status, .body = c.reply});
        data_->Send(AdventureRequests::RequestGetDailyBattleInfo{},
                    [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
        // The request runs over frames, so the flag and the stored state are looked at only after
        // some have passed.
        H().StepFrames(3);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
        // Stops the test here if the stored state was cleared, because the next line dereferences
        // it. A failed reply must leave the old state, not an empty one.
        ASSERT_TRUE(data_->_dailyInfo) << c.name;
        EXPECT_EQ(data_->_dailyInfo->gold_battle, c.goldBattle) << c.name;
    }
}

// Here the flag is the only thing checked. The three requests want different outer shapes: the
// state and the unlock an object, the completion an array.
TEST_F(AdventureRequestsTest, TheExpeditionFlagsSayTheReplyHadItsShape) {
    using Start = std::function<void(FlagCallback)>;
    // The starters give three request types one signature, so that a single table and loop can
    // serve them all. The callback is moved on because the starter has no further use for it.
    const Start info = [&](FlagCallback f) {
        data_->Send(AdventureRequests::RequestGetExpeditionInfo{}, std::move(f));
    };
    const Start complete = [&](FlagCallback f) {
        data_->Send(
            AdventureRequests::UpdateExpeditionComplete{.expeditionIdx = 1, .completePrice = 0},
            std::move(f));
    };
    const Start purchase = [&](FlagCallback f) {
        data_->Send(AdventureRequests::UpdateExpeditionPurchase{.expeditionIdx = 1}, std::move(f));
    };
    // The "{}" and "[]" in the failed rows have the right outer shape for their request, so the
    // status is what makes them fail. The object {"rewards":[]} fails with status 200, as the list
    // must stand bare.
    const struct {
        const char* name;
        Start start;
        long status;
        std::string reply;
        bool flag;
    } cases[] = {
        {"state", info, 200, R"({"info":[],"userPurchase":{"expedition_idx_1":1}})", true},
        {"state, not JSON", info, 200, "Bad Gateway", false},
        {"state, failed transfer", info, 500, "{}", false},
        {"completion", complete, 200, R"([{"rewardItemCode":1,"rewardItemCount":2}])", true},
        {"completion, an object", complete, 200, R"({"rewards":[]})", false},
        {"completion, failed transfer", complete, 500, "[]", false},
        {"unlock", purchase, 200, R"({"expedition_idx_2":1})", true},
        {"unlock, empty", purchase, 200, "", false},
        {"unlock, failed transfer", purchase, 404, "{}", false},
    };
    for (const auto& c : cases) {
        std::vector<bool> flags;
        transport_->Script({.status = c.status, .body = c.reply});
        // The callback holds a reference to this round's list, which is why the frames are stepped
        // before the round ends.
        c.start([&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
        H().StepFrames(3);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
    }
}

TEST_F(AdventureRequestsTest, TheRaidStateIsKeptForTheBattleOnlyWhenItReads) {
    PickingManager& picking = *PickingManager::GetInstance();
    // An unreadable reply gives no result and, with nothing stored before, leaves the stored state
    // empty.
    EXPECT_FALSE(AdventureRequests::KeepRaidBossInfo("<html>"));
    EXPECT_FALSE(picking.CurrentBossInfo);
    // Only two fields are given, without damage, rank or end date, and the reply still reads. The
    // result is both returned and stored in the picking manager.
    const auto info = AdventureRequests::KeepRaidBossInfo(R"({"bossCount":5001,"bossLevel":12})");
    ASSERT_TRUE(info);
    ASSERT_TRUE(picking.CurrentBossInfo);
    EXPECT_EQ(picking.CurrentBossInfo->bossLevel, 12);
    // An empty reply comes after a good one on purpose: it must fail without wiping what the
    // battle already has, so bossCount is still 5001 on the next line.
    EXPECT_FALSE(AdventureRequests::KeepRaidBossInfo(""));
    EXPECT_EQ(picking.CurrentBossInfo->bossCount, 5001);
}

TEST_F(AdventureRequestsTest, TheReadersReadTheirReplyShapes) {
    // The damage of 5000000000 is above 4294967295, the largest unsigned 32-bit number, so a
    // narrower field could not give it back.
    const std::string raid = R"({"damage":5000000000,"rank":42,"bossCount":5001,"bossLevel":12,)"
                             R"("endDate":"2024-05-31 23:59:59"})";
    const std::string daily =
        R"({"gold_battle":8,"gem_battle":5,"event_battle":2,"event_max_stage":10,)"
        R"("event_str_code":90123,"event_end_date":"2024-06-01 00:00:00"})";
    const std::string dailyReward =
        R"([{"itemCode":2010101,"itemCount":1200,"killReward":300,"petRewardGold":50,)"
        R"("petRewardCash":0,"bonusRewardGold":100,"bonusRewardCash":5}])";
    // One reply with five sections: the expeditions, the unlock flags, the reward table, the
    // running expeditions and the heroes. The second hero has the index -1, so that field has to
    // stay signed.
    const std::string expedition =
        R"({"info":[{"idx":1,"hero_min":1,"hero_max":5,"open_price_type":"r",)"
        R"("open_price_count":300,"string_code":91001,"hero_specificity":2,)"
        R"("success_max_rate":250,"reward_idx":11,"expedition_duration":4}],)"
        R"("userPurchase":{"expedition_idx_1":1,"expedition_idx_2":0,"expedition_idx_3":0},)"
        R"("rewardInfo":[{"idx":1,"reward_idx":11,"reward_num":1,"reward_item_code":2010101,)"
        R"("reward_item_type":1,"reward_percentage":0,"reward_count_min":100,)"
        R"("reward_count_max":200}],"userInfo":[{"expedition_idx":1,"success_rate":950,)"
        R"("expire_date":"2024-05-01 12:00:00"}],"userDeck":[{"hero_code":101,)"
        R"("current_expedition_idx":1},{"hero_code":205,"current_expedition_idx":-1}]})";
    const std::string complete =
        R"([{"rewardItemCode":2010101,"rewardItemType":"g","rewardItemCount":150}])";
    const std::string purchase =
        R"({"expedition_idx_1":1,"expedition_idx_2":1,"expedition_idx_3":0})";
    // Each row holds the reader, a reply, the text expected when the result is written out again,
    // and a reply of another shape. Bare lists come back under a key, "reward" or "rewards", while
    // objects come back unchanged. The wrong replies vary the fault: text or true in place of a
    // number, a list for an object, an object for a list.
    ExpectReaders({
        {"raid state: 64-bit damage", &WrittenBy<&AdventureRequests::ReadRaidBossInfo>, raid, raid,
         R"({"damage":"big"})"},
        {"raid reward", &WrittenBy<&AdventureRequests::ReadBossRaidReward>,
         R"({"itemCode":2010101,"itemCount":300,"ticketCount":2})",
         R"({"itemCode":2010101,"itemCount":300,"ticketCount":2})", "[1,2,3]"},
        {"daily state", &WrittenBy<&AdventureRequests::ReadDailyInfo>, daily, daily,
         R"({"gold_battle":true})"},
        {"daily reward", &WrittenBy<&AdventureRequests::ReadDailyDungeonReward>, dailyReward,
         Wrapped("reward", dailyReward), R"({"itemCode":1})"},
        {"expedition state", &WrittenBy<&AdventureRequests::ReadExpeditionInfo>, expedition,
         expedition, R"({"info":{}})"},
        {"expedition completion", &WrittenBy<&AdventureRequests::ReadExpeditionComplete>, complete,
         Wrapped("rewards", complete), R"({"rewards":[]})"},
        {"expedition unlock", &WrittenBy<&AdventureRequests::ReadExpeditionPurchase>, purchase,
         purchase, "\"1\""},
    });
}

TEST_F(AdventureRequestsTest, TheTicketAndTheMarksCompareTheReplyTextOnly) {
    for (const char* reply : {"1", "0", "1 ", "true", ""}) {
        // The expected answer is itself an exact text comparison, so only "1" counts. "1 " with a
        // trailing space and "true" must both be refused, which rules out trimming or reading the
        // reply as a JSON value.
        const bool one = std::string(reply) == "1";
        EXPECT_EQ(AdventureRequests::ReadTicketGranted(reply), one) << '"' << reply << '"';
        EXPECT_EQ(AdventureRequests::ReadBadgeShown(reply), one) << '"' << reply << '"';
    }
}

}  // namespace
