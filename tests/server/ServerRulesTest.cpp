// The rules the server keeps: new users, stage reports, the reward ledger, the idle chest,
// deck saves, merges, gold summons and the money audit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "ServerFixture.h"

namespace {

using servertest::ServerFixture;

// The numbers travel as JSON strings, the form the stage route is sent throughout these tests. The
// result stays text because a draw is reported as "0.5", which an int parameter could not carry.
std::string StageBody(int stage, int normal, int hero, const char* result) {
    return nlohmann::json{{"stage", std::to_string(stage)},
                          {"normal", std::to_string(normal)},
                          {"hero", std::to_string(hero)},
                          {"isBattleResult", result},
                          {"heroPassiveBonus", "0"}}
        .dump();
}

// The sign gives the direction on the money route: a positive amount claims a reward and a
// negative one spends. The parameters are 64-bit so that a test can pass the lowest value of the
// type unchanged.
std::string MoneyBody(std::int64_t gold, std::int64_t cash) {
    return nlohmann::json{{"gold", std::to_string(gold)}, {"cash", std::to_string(cash)}}.dump();
}

// parse throws on text that is not JSON, so a malformed reply fails the test at the call. A bare
// "0" still parses, as the number 0, so callers that expect an object or an array check its shape
// themselves.
nlohmann::json ReadJson(const std::string& text) {
    return nlohmann::json::parse(text);
}

// Compares a first login with the template's own content rather than with fixed amounts, so a
// change of the template's gold, gems, units or mail needs no change here.
TEST(ServerRules, ANewUserStartsFromTheTemplateWithAWelcomeMailAndAnAuditedBalance) {
    ServerFixture server;
    const auto usn = server.Login("fresh");
    EXPECT_EQ(server.Login("fresh"), usn) << "the same platform id is the same user";
    EXPECT_NE(server.Login("other"), usn);
    const auto& t = ServerFixture::Content().newUser;
    EXPECT_EQ(server.Gold(usn), t.gold);
    EXPECT_EQ(server.Cash(usn), t.cash);
    const auto units = ReadJson(server.Body("GET", "users/inventoryall/" + std::to_string(usn)));
    ASSERT_EQ(units.size(), t.units.size());
    int placed = 0;
    int unplaced = 0;
    // A char_pos1 of -1 marks a unit that stands on no tile of deck 1. The ternary picks which of
    // the two counters is raised.
    for (const auto& unit : units) {
        (unit["char_pos1"].get<int>() == -1 ? unplaced : placed)++;
    }
    // The template has to supply both kinds of unit. With one kind missing, the tests that rely on
    // a placed and an unplaced unit would have nothing to work on.
    EXPECT_GT(placed, 0);
    EXPECT_GT(unplaced, 0);
    EXPECT_EQ(ReadJson(server.Body("GET", "mail/count/" + std::to_string(usn)))["mailCount"],
              t.mail.size());
    // The starting gold must itself be an audit row. If it were written to the user alone, the sum
    // of the deltas would fall short of the balance by the template's amount from the first login
    // on.
    EXPECT_EQ(server.Integer("SELECT SUM(gold_delta) FROM money_audit WHERE usn = ?", usn), t.gold);
    // An empty platform id names no user.
    EXPECT_EQ(server.Body("POST", "login/", "userid=&authToken=t"), "0");
}

// One report and its outcome. totalReward is checked twice, as the number in the reply and as the
// growth of the user's gold, so a reward that is announced but not credited fails, and so does the
// reverse.
struct StageCase {
    const char* name;
    int cleared;  // before the report
    int stage;
    int normal;
    int hero;
    const char* result;
    int clearedAfter;
    int totalReward;  // 0: refused or no reward
};

// The sums follow from the stage's table: three kills at 11 gold plus the 300 for the stage make
// 333, and 99 claimed kills still make 333. With kills of -5 the 300 remains, not 300 - 55. A
// defeat or a draw pays nothing, not even for its kills. With stage 60 cleared, 61 would be the
// next one, yet it is refused because the table ends at 60.
TEST(ServerRules, AStageReportIsAcceptedOnlyForAStageTheUserMayPlay) {
    // Stage 1 holds three enemies worth 11 gold each and rewards 300 gold; stage 60 is the last
    // and rewards 6200 gold.
    const StageCase cases[] = {
        {"first clear", 0, 1, 3, 0, "1", 1, 333},
        {"inflated kill counts are capped by the stage's enemies", 0, 1, 99, 9, "1", 1, 333},
        {"negative kill counts count as none", 0, 1, -5, -5, "1", 1, 300},
        {"replay of a cleared stage", 3, 1, 3, 0, "1", 3, 333},
        {"replay of the last stage", 60, 60, 0, 0, "1", 60, 6200},
        {"defeat", 0, 1, 3, 0, "0", 0, 0},
        {"draw", 0, 1, 3, 0, "0.5", 0, 0},
        {"a stage beyond the next", 0, 2, 3, 0, "1", 0, 0},
        {"stage 0", 0, 0, 3, 0, "1", 0, 0},
        {"out of range", 60, 61, 3, 0, "1", 60, 0},
    };
    // A new server for each case keeps the gold and the cleared stage of one report out of the
    // next.
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture server;
        const auto usn = server.Login("stage");
        // Writing the column directly puts the user at stage 3 or 60 without playing up to it. No
        // report is made on the way, so no reward is left over from the setup.
        server.Db().Query("UPDATE users SET cleared_stage = ? WHERE usn = ?",
                          {std::int64_t{c.cleared}, usn});
        const auto gold = server.Gold(usn);
        const auto reply = ReadJson(server.Body("PUT", "users/stage/" + std::to_string(usn),
                                                StageBody(c.stage, c.normal, c.hero, c.result)));
        // The whole set of fields is required in refusals too: a refused report answers with the
        // same record and a total of 0, not with a bare "0".
        for (const char* key :
             {"totalReward", "stageRewardBasic", "stageRewardSpecial", "killReward",
              "killRewardHeroSkill", "petBonusReward", "bonusEventReward"}) {
            EXPECT_TRUE(reply.contains(key)) << key;
        }
        // The JSON value is compared with an int, so a total sent as the text "333" would fail.
        EXPECT_EQ(reply["totalReward"], c.totalReward);
        EXPECT_EQ(server.Gold(usn), gold + c.totalReward);
        EXPECT_EQ(server.Integer("SELECT cleared_stage FROM users WHERE usn = ?", usn),
                  c.clearedAfter);
    }
}

// The bonus is tied to a stage report. The report opens one claim, and the next ad request closes
// it whether or not the ad was seen.
TEST(ServerRules, TheAdBonusOfAStageIsGrantedOnceAndNeverAboveTheStagesReward) {
    ServerFixture server;
    const auto usn = server.Login("ad");
    const std::string path = "users/stage/ad/" + std::to_string(usn);
    // The total is the client's own figure, which lets the test ask for more than the report
    // earned.
    const auto ad = [&](int total, int saw, int stage) {
        return nlohmann::json{{"totalReward", std::to_string(total)},
                              {"isSawAD", std::to_string(saw)},
                              {"stage", std::to_string(stage)}}
            .dump();
    };
    EXPECT_EQ(server.Body("PUT", path, ad(333, 1, 1)), "0") << "no report to claim on";
    server.Body("PUT", "users/stage/" + std::to_string(usn), StageBody(1, 3, 0, "1"));
    // Read after the report, so the 333 the report paid is already included and the comparisons
    // below measure the ad bonus alone.
    const auto gold = server.Gold(usn);
    EXPECT_EQ(server.Body("PUT", path, ad(99999, 1, 1)), "1");
    EXPECT_EQ(server.Gold(usn), gold + 333) << "an inflated claim is clamped";
    EXPECT_EQ(server.Body("PUT", path, ad(333, 1, 1)), "0");
    EXPECT_EQ(server.Gold(usn), gold + 333) << "a second ad report credits nothing";

    // A report closed without the ad cannot be claimed later.
    server.Body("PUT", "users/stage/" + std::to_string(usn), StageBody(1, 3, 0, "1"));
    // The replay has paid its own 333 by now, so the balance is read again. From here on it must
    // not move.
    const auto before = server.Gold(usn);
    // With isSawAD at 0 the reply is "0" and the claim is used up. The request after it asks for
    // the same 333 with the ad seen and gets nothing.
    EXPECT_EQ(server.Body("PUT", path, ad(333, 0, 1)), "0");
    EXPECT_EQ(server.Body("PUT", path, ad(333, 1, 1)), "0");
    EXPECT_EQ(server.Gold(usn), before);
}

// A stage report leaves its gems and its unit to be claimed through two other routes. Each claim
// must match an open entry, and taking one must not close or reopen the other.
TEST(ServerRules, TheLedgerGrantsEachStageRewardOnceInEitherOrder) {
    // Stage 2 rewards 10 gems and one unit 100101.
    const std::string unitClaim = R"({"armyIdx":0,"itemCode":100101,"deckIdx":0,"pos":-1})";
    // Both orders run because the gems and the unit arrive as separate requests, and the result
    // must not depend on which comes first.
    for (const bool gemsFirst : {true, false}) {
        SCOPED_TRACE(gemsFirst ? "gems first" : "unit first");
        ServerFixture server;
        const auto usn = server.Login("ledger");
        const auto id = std::to_string(usn);
        // With stage 1 cleared, stage 2 is the next one the user may report.
        server.Db().Query("UPDATE users SET cleared_stage = 1 WHERE usn = ?", {usn});
        EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(0, 10)), "0")
            << "nothing to claim before the report";
        EXPECT_EQ(server.Body("PUT", "users/deck/" + id, unitClaim), "0");
        server.Body("PUT", "users/stage/" + id, StageBody(2, 4, 0, "1"));
        // Both counts are taken after the report and before the claims, so the final checks show
        // exactly 10 gems and one unit added by the claims.
        const auto cash = server.Cash(usn);
        const auto units = server.Integer("SELECT COUNT(*) FROM units WHERE usn = ?", usn);
        // A lambda, so the identical request can be sent a second time below, where the reply has
        // to change from "1" to "0".
        const auto claimGems = [&] {
            return server.Body("PUT", "users/money/" + id, MoneyBody(0, 10));
        };
        const auto claimUnit = [&] { return server.Body("PUT", "users/deck/" + id, unitClaim); };
        if (gemsFirst) {
            EXPECT_EQ(claimGems(), "1");
            EXPECT_EQ(claimUnit(), "1");
        } else {
            EXPECT_EQ(claimUnit(), "1");
            EXPECT_EQ(claimGems(), "1");
        }
        EXPECT_EQ(claimGems(), "0");
        EXPECT_EQ(claimUnit(), "0");
        EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(0, 7)), "0")
            << "an unmatched amount";
        EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(500, 0)), "0")
            << "gold is granted by the report itself";
        // Same route and shape as the accepted claim, but with a character that the stage did not
        // reward. The item code is matched, not just the fact that a unit was due.
        EXPECT_EQ(server.Body("PUT", "users/deck/" + id,
                              R"({"armyIdx":0,"itemCode":100201,"deckIdx":0,"pos":-1})"),
                  "0");
        EXPECT_EQ(server.Cash(usn), cash + 10);
        EXPECT_EQ(server.Integer("SELECT COUNT(*) FROM units WHERE usn = ?", usn), units + 1);
    }
}

// Spending goes through the same route as claiming but is checked against the balance instead of
// the ledger.
TEST(ServerRules, SpendsNeedTheBalanceAndEveryChangeIsAudited) {
    ServerFixture server;
    const auto usn = server.Login("spend");
    const auto id = std::to_string(usn);
    const auto gold = server.Gold(usn);
    EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(-100, 0)), "1");
    // The full starting amount is now 100 too much: with 1000 at the start, 900 are left, and a
    // spend of 1000 is refused whole rather than taking the balance to zero.
    EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(-gold, 0)), "0");
    EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(0, -1'000'000)), "0");
    // The most negative spends have no positive counterpart: refused, not wrapped around.
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    // Negating the lowest 64-bit value overflows, since 9223372036854775808 does not fit the type.
    // A check that first turned the spend into a positive price could therefore go wrong here.
    EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(kLowest, 0)), "0");
    EXPECT_EQ(server.Body("PUT", "users/money/" + id, MoneyBody(0, kLowest)), "0");
    EXPECT_EQ(server.Gold(usn), gold - 100);
    // The sum of the deltas must equal the balance after refused spends as well, so a refusal may
    // not leave an amount in the audit that was not taken from the user.
    EXPECT_EQ(server.Integer("SELECT SUM(gold_delta) FROM money_audit WHERE usn = ?", usn),
              server.Gold(usn));
    EXPECT_EQ(server.Integer("SELECT SUM(cash_delta) FROM money_audit WHERE usn = ?", usn),
              server.Cash(usn));
}

// The minutes are counted back from the server's clock, so a negative number puts the last
// collection in the future. The gold and gems are the amounts credited, not the amounts claimed.
struct IdleCase {
    const char* name;
    std::int64_t minutes;
    bool vip;
    bool pets;
    int ad;
    std::int64_t gold;  // what the chest holds
    std::int64_t cash;
};

// Fractions are dropped: 59 minutes give 500 * 59 / 60 = 491 gold and 4 gems. The gem halves are
// cut one by one, so VIP and ad give 5 + 2 + 2 = 9, not 10. Time stops at 24 hours, and the pet
// share is taken from the base alone: 12000 + 6000 + 6000 + 1200 = 25200 gold and 120 + 60 + 60 +
// 6 = 246 gems.
TEST(ServerRules, TheIdleChestIsRecomputedWithTheServerClockAndClamped) {
    // 500 gold and 5 gems an hour; the ad and VIP each add half; pet 8001 adds 10 % of the
    // gold, pet 8002 5 % of the gems.
    const IdleCase cases[] = {
        {"0 minutes", 0, false, false, 0, 0, 0},
        {"59 minutes", 59, false, false, 0, 491, 4},
        {"60 minutes", 60, false, false, 0, 500, 5},
        {"60 minutes, ad", 60, false, false, 1, 750, 7},
        {"60 minutes, VIP and ad", 60, true, false, 1, 1000, 9},
        {"60 minutes, pets", 60, false, true, 0, 550, 5},
        {"over 24 hours", 1600, false, false, 0, 12000, 120},
        {"over 24 hours, VIP, pets and ad", 3000, true, true, 1, 25200, 246},
        {"a collection time ahead of the clock", -90, false, false, 0, 0, 0},
    };
    for (const IdleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServerFixture server;
        const auto usn = server.Login("idle");
        const auto id = std::to_string(usn);
        // The collection time is stored in seconds, hence the factor of 60. For -90 minutes it
        // lands 5400 seconds after the server's now.
        server.Db().Query(
            "UPDATE users SET is_purchased_vip = ?, chest_collect_time = ? "
            "WHERE usn = ?",
            {std::int64_t{c.vip ? 1 : 0}, server.now - c.minutes * 60, usn});
        // Pet 8001 raises the gold and pet 8002 the gems, so both are needed to see each effect.
        // At 60 minutes the gem share is a quarter of a gem and vanishes, which is why that case
        // still expects 5.
        if (c.pets) {
            server.Db().Query("INSERT INTO pets (usn, pet_unit_group) VALUES (?, 8001), (?, 8002)",
                              {usn, usn});
        }
        const auto gold = server.Gold(usn);
        const auto cash = server.Cash(usn);
        const auto claim = [&](std::int64_t g, std::int64_t m) {
            return nlohmann::json{{"gold", std::to_string(g)},
                                  {"cash", std::to_string(m)},
                                  {"isSawAD", std::to_string(c.ad)}}
                .dump();
        };
        // Each claim over-asks by a wide margin: the chest's own amount is granted.
        EXPECT_EQ(server.Body("PUT", "users/collectTime/" + id, claim(1'000'000, 1'000'000)), "1");
        EXPECT_EQ(server.Gold(usn), gold + c.gold);
        EXPECT_EQ(server.Cash(usn), cash + c.cash);
        // The time moves to the server's now in every case, including the empty chest and the
        // collection time that lay ahead of the clock. The latter is thereby brought back to the
        // present.
        EXPECT_EQ(server.Integer("SELECT chest_collect_time FROM users WHERE usn = ?", usn),
                  server.now);
        // Collected: an immediate second claim finds the chest empty; a negative one takes
        // nothing away.
        server.Body("PUT", "users/collectTime/" + id, claim(-50, -50));
        // server.now is not advanced between the claims, so no time has passed and the amount due
        // is zero whatever is asked.
        server.Body("PUT", "users/collectTime/" + id, claim(500, 5));
        EXPECT_EQ(server.Gold(usn), gold + c.gold);
        EXPECT_EQ(server.Cash(usn), cash + c.cash);
    }
}

// Repeats one login and one collection under three zones and compares the gold and the date text.
// A conversion through local time would shift one or the other.
TEST(ServerRules, TheChestTimeIsTheSameInstantWhateverTheServersTimeZone) {
    const char* saved = std::getenv("TZ");
    // Copied before the first setenv, because changing the variable may invalidate the text that
    // getenv pointed to. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string before = saved ? saved : "";
    std::vector<std::string> texts;
    std::vector<std::int64_t> golds;
    // Kiritimati is 14 hours ahead of UTC and Los Angeles 7 or 8 behind, so an error in either
    // direction shows.
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value. The fixture is built afterwards, so the
        // user's creation already runs under that zone.
        tzset();
        ServerFixture server;
        const auto usn = server.Login("zone");
        server.now += 90 * 60;
        server.Body("PUT", "users/collectTime/" + std::to_string(usn),
                    R"({"gold":"100000","cash":"100000","isSawAD":"0"})");
        golds.push_back(server.Gold(usn));
        texts.push_back(ReadJson(
            server.Body("GET", "users/getuser/" + std::to_string(usn)))[0]["chest_collect_time"]);
    }
    // The environment belongs to the whole process, so later tests would inherit the last zone. A
    // variable that was not set before has to be removed, because setenv would leave it defined.
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // Ties the text to an absolute instant, the fixture's starting clock of 1,800,000,000 plus
    // 5400 seconds. Comparing the three texts with each other would accept an error common to all
    // zones.
    EXPECT_EQ(texts[0], ServerRules::DateText(1'800'000'000 + 90 * 60));
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2], texts[0]);
    EXPECT_EQ(golds[1], golds[0]);
    EXPECT_EQ(golds[2], golds[0]);
}

// A save is one unit of work: a single bad entry refuses the whole list, and an accepted list
// replaces the deck, including the units it does not mention.
TEST(ServerRules, DeckSavesAreCheckedAndApplyWhole) {
    // The template: hero 1 at 100, army units 2, 3 (100101), 4 (100201) at 0..2 and 5 unplaced.
    ServerFixture server;
    const auto usn = server.Login("deck");
    const auto other = server.Login("someone else");
    const auto id = std::to_string(usn);
    // The other user's unit is looked up instead of written as a number, because only the ids 1 to
    // 5 of the first login are taken for granted here.
    const auto otherUnit = server.Integer("SELECT MIN(army_idx) FROM units WHERE usn = ?", other);
    const auto save = [](const std::string& entries, int deck) {
        return "{\"invendatas\":[" + entries + "], \"deckIdx\":" + std::to_string(deck) + "}";
    };
    // Each body breaks one rule and is otherwise well formed. Where two entries clash, the first
    // would be acceptable alone, so a save that applied entries as it read them would leave a
    // trace.
    struct {
        const char* name;
        std::string body;
    } refused[] = {
        {"another user's unit", save(R"({"army_idx":)" + std::to_string(otherUnit) +
                                         R"(,"char_code":200101,"char_pos":100})",
                                     2)},
        {"a wrong character", save(R"({"army_idx":2,"char_code":100201,"char_pos":0})", 2)},
        {"two units on one tile", save(R"({"army_idx":2,"char_code":100101,"char_pos":3},)"
                                       R"({"army_idx":3,"char_code":100101,"char_pos":3})",
                                       2)},
        {"a hero on an army tile", save(R"({"army_idx":1,"char_code":200101,"char_pos":4})", 2)},
        {"an army unit on a hero tile",
         save(R"({"army_idx":2,"char_code":100101,"char_pos":100})", 2)},
        {"a unit listed twice", save(R"({"army_idx":2,"char_code":100101,"char_pos":1},)"
                                     R"({"army_idx":2,"char_code":100101,"char_pos":2})",
                                     2)},
        {"deck 6", save(R"({"army_idx":2,"char_code":100101,"char_pos":1})", 6)},
        {"not the save's shape", R"({"invendatas":"x","deckIdx":2})"},
    };
    // Deck 2 is the target of the refused saves, apart from the one that names deck 6. Its full
    // reply is kept as text, so a change to any field of any unit shows.
    const auto deck2 = server.Body("GET", "users/inventory/" + id + "/2");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(server.Body("PUT", "users/deck/json/" + id, c.body), "0");
        EXPECT_EQ(server.Body("GET", "users/inventory/" + id + "/2"), deck2);
    }
    EXPECT_EQ(server.Body("PUT", "users/deck/json/" + id,
                          save(R"({"army_idx":1,"char_code":200101,"char_pos":101},)"
                               R"({"army_idx":5,"char_code":100301,"char_pos":7})",
                               1)),
              "1");
    const auto deck = ReadJson(server.Body("GET", "users/inventory/" + id + "/1"));
    // Keyed by unit, so the comparison does not depend on the order in which the deck is listed.
    std::map<int, int> positions;
    for (const auto& entry : deck) {
        positions[entry["army_idx"]] = entry["char_pos"];
    }
    // Units 2, 3 and 4 stood at tiles 0 to 2 but were not in the save, so they end at -1. Units 1
    // and 5 hold the tiles they were sent with.
    EXPECT_EQ(positions, (std::map<int, int>{{1, 101}, {2, -1}, {3, -1}, {4, -1}, {5, 7}}));
}

// The refused merges come first and must leave units 2 and 3 untouched, since the accepted one
// needs them both.
TEST(ServerRules, MergesAreCheckedAgainstTheCharacterTable) {
    ServerFixture server;
    const auto usn = server.Login("merge");
    const auto id = std::to_string(usn);
    const auto merge = [&](int a, int b, int item, int pos) {
        return server.Body("POST", "users/merge/manual/" + id,
                           "idx1=" + std::to_string(a) + "&idx2=" + std::to_string(b) + "&item=" +
                               std::to_string(item) + "&pos=" + std::to_string(pos) + "&deckIdx=1");
    };
    // Unit 2 is a 100101 and unit 4 a 100201, so the pair has no common next tier even though the
    // requested result would fit unit 2.
    EXPECT_EQ(merge(2, 4, 100102, 0), "0") << "different characters";
    EXPECT_EQ(merge(2, 2, 100102, 0), "0") << "one unit twice";
    EXPECT_EQ(merge(2, 3, 100103, 0), "0") << "a result two tiers up";
    // Tile 2 belongs to unit 4, which takes no part in the merge. Tile 1, accepted below, belongs
    // to unit 3, which the merge uses up.
    EXPECT_EQ(merge(2, 3, 100102, 2), "0") << "onto a tile another unit holds";
    EXPECT_EQ(merge(2, 999, 100102, 0), "0") << "a unit the user does not own";
    EXPECT_EQ(merge(2, 3, 100102, 1), "1");
    const auto units = ReadJson(server.Body("GET", "users/inventory/" + id + "/1"));
    // Five template units less the one consumed. The assertion stops the test here if the list is
    // too short for the indexing that follows.
    ASSERT_EQ(units.size(), 4u);
    // The unit named by idx1 survives under its own id with the new character and tile; the unit
    // named by idx2 is the one that disappears.
    EXPECT_EQ(units[1]["army_idx"], 2);
    EXPECT_EQ(units[1]["char_code"], 100102);
    EXPECT_EQ(units[1]["char_pos"], 1);
}

// A hero upgrade is paid in the hero level table's pieces, gold and gems for the tier reached,
// once; whatever is short, or a code that is no owned hero below the top tier, changes nothing.
TEST(ServerRules, AHeroUpgradeIsPaidInPiecesGoldAndGemsAtTheTable) {
    const ServerContent& content = ServerFixture::Content();
    // The costs are read from the content tables, so the cases follow a change of prices. The null
    // checks must stop the test, because the pointers are dereferenced right after them.
    const CharacterData* hero = content.characters.GetCharacter(200101);
    ASSERT_NE(hero, nullptr);
    // The row is that of the tier being reached, not of the current one, hence the + 1.
    const HeroLevel* cost = content.heroLevels.GetHeroLevel(hero->rarity, hero->tier + 1);
    ASSERT_NE(cost, nullptr);
    const int piece = content.items.FindHeroPiece(hero->unitGroup);
    ASSERT_NE(piece, 0);
    struct Case {
        const char* name;
        int code;
        std::int64_t pieces, gold, cash;
        int topTierCode;  // the owned hero is first set to this code (0: left as it is)
        bool upgrades;
    };
    const std::int64_t need = cost->heropiece;
    const std::int64_t gold = cost->upgradegold;
    const std::int64_t cash = cost->upgradegem;
    // The first case holds exactly the price, which proves that the limit is inclusive and that
    // nothing but the price is taken. The last three hold plenty of everything, so their refusal
    // can come only from the code that was sent.
    for (const Case& c : {
             Case{"everything held, exactly", 200101, need, gold, cash, 0, true},
             Case{"a piece short", 200101, need - 1, gold, cash, 0, false},
             Case{"gold short", 200101, need, gold - 1, cash, 0, false},
             Case{"an army unit", 100101, 99, 999999, 9999, 0, false},
             Case{"a hero not owned", 200301, 99, 999999, 9999, 0, false},
             Case{"the top tier", 200115, 99, 999999, 9999, 200115, false},
         }) {
        SCOPED_TRACE(c.name);
        ServerFixture server;
        const auto usn = server.Login("hero");
        const auto id = std::to_string(usn);
        server.Db().Query(
            "INSERT INTO hero_pieces (usn, crypto_code, crypto_count) VALUES (?, ?, ?)",
            {usn, piece, c.pieces});
        server.SetMoney(usn, "gold", c.gold);
        server.SetMoney(usn, "cash", c.cash);
        // Turns the template's hero into the top-tier one in place. The request then names a hero
        // the user does own, and the missing next tier is what refuses it.
        if (c.topTierCode)
            server.Db().Query("UPDATE units SET char_code = ? WHERE usn = ? AND char_code = 200101",
                              {c.topTierCode, usn});
        const std::string reply = server.Body("PUT", "hero/upgrade/" + id,
                                              "{\"itemCode\":" + std::to_string(c.code) + "}");
        const std::int64_t heroes =
            server.Integer("SELECT COUNT(*) FROM units WHERE usn = ? AND char_code = 200102", usn);
        // Integer is given the user as its bound value, so the piece code, a number from the
        // content table, is joined into the text.
        const std::int64_t left =
            server.Integer("SELECT crypto_count FROM hero_pieces WHERE usn = ? AND crypto_code = " +
                               std::to_string(piece),
                           usn);
        if (c.upgrades) {
            const auto units = ReadJson(reply);
            ASSERT_TRUE(units.is_array());
            // Still five: the hero is changed in place, with no second unit added beside the old
            // one.
            EXPECT_EQ(units.size(), 5u);
            EXPECT_EQ(units[0]["char_code"], 200102);
            EXPECT_EQ(heroes, 1);
            EXPECT_EQ(left, 0);
            EXPECT_EQ(server.Gold(usn), 0);
            EXPECT_EQ(server.Cash(usn), 0);
            // The same press again: the pieces are spent.
            EXPECT_EQ(server.Body("PUT", "hero/upgrade/" + id, R"({"itemCode":200101})"), "[]");
        } else {
            EXPECT_EQ(reply, "[]");
            EXPECT_EQ(heroes, 0);
            EXPECT_EQ(left, c.pieces);
            EXPECT_EQ(server.Gold(usn), c.gold);
            EXPECT_EQ(server.Cash(usn), c.cash);
        }
        // Checked for refusals too, where a partial payment could otherwise leave the money and
        // its audit apart.
        EXPECT_TRUE(server.BooksBalance());
    }
}

// On this route the gold is the price the client reports and is sent as a positive number, unlike
// a spend on the money route. It must equal the price of the current summon: 500 for the first and
// 700 for the second.
TEST(ServerRules, GoldSummonsArePaidAtTheCountsPrice) {
    ServerFixture server;
    const auto usn = server.Login("summon");
    const auto id = std::to_string(usn);
    const auto gold = server.Gold(usn);  // 1000
    EXPECT_EQ(server.Body("PUT", "users/goldChest/" + id, MoneyBody(400, 0)), "0");
    EXPECT_EQ(server.Body("PUT", "users/goldChest/" + id,
                          R"({"gold":"-9223372036854775808","cash":"0"})"),
              "0")
        << "the lowest 64-bit report is no price";
    EXPECT_EQ(server.Body("PUT", "users/goldChest/" + id, MoneyBody(500, 0)), "1");
    EXPECT_EQ(server.Body("PUT", "users/goldChest/" + id, MoneyBody(500, 0)), "0")
        << "the second costs 700";
    EXPECT_EQ(server.Gold(usn), gold - 500);
    // The price is right this time, but 1000 - 500 leaves only 500, so the balance alone is the
    // reason for the refusal.
    EXPECT_EQ(server.Body("PUT", "users/goldChest/" + id, MoneyBody(700, 0)), "0")
        << "more than the balance";
    // The counter sets the next price, so a refused request must not raise it.
    EXPECT_EQ(server.Integer("SELECT gold_chest FROM users WHERE usn = ?", usn), 1);
}

// The login and nickname texts contain quotes that would end an SQL literal if they were joined
// into a statement. They have to come back character for character.
TEST(ServerRules, TextsFromRequestsAreDataNeverSql) {
    ServerFixture server;
    const auto usn = server.Login("x'); DROP TABLE users; --");
    const auto id = std::to_string(usn);
    EXPECT_EQ(
        server.Body("PUT", "users/changeNick/" + id, R"({"newNick":"a' OR '1'='1","cash":"500"})"),
        "1");
    // Finding the same user again shows both that the id was stored whole and that the users table
    // still exists.
    EXPECT_EQ(server.Login("x'); DROP TABLE users; --"), usn);
    EXPECT_EQ(ReadJson(server.Body("GET", "users/getuser/" + id))[0]["nickname"], "a' OR '1'='1");
    // The nickname is already taken, and "-2" reports that. The comparison has to work on the
    // exact text, quotes included.
    EXPECT_EQ(server.Body("PUT", "users/changeNick/" + std::to_string(server.Login("b")),
                          R"({"newNick":"a' OR '1'='1","cash":"500"})"),
              "-2");
}

// Receiving a mail pays it and takes it off the list in one step, so a repeated request finds
// nothing to pay.
TEST(ServerRules, AWelcomeMailIsReceivedOnce) {
    ServerFixture server;
    const auto usn = server.Login("mail");
    const auto id = std::to_string(usn);
    const auto mails = ReadJson(server.Body("GET", "mail/list/" + id));
    ASSERT_EQ(mails.size(), ServerFixture::Content().newUser.mail.size());
    // The welcome mail is the template's first: 1000 gold.
    const int welcome = mails[0]["idx"].get<int>();
    // The path carries the mail's number first and the user's second, joined by a hyphen.
    const std::string path = "mail/attach/" + std::to_string(welcome) + "-" + id;
    const auto gold = server.Gold(usn);
    EXPECT_EQ(server.Body("GET", path), "1");
    EXPECT_EQ(server.Gold(usn), gold + 1000);
    EXPECT_EQ(server.Body("GET", path), "0");
    EXPECT_EQ(server.Gold(usn), gold + 1000);
    const auto left = ReadJson(server.Body("GET", "mail/list/" + id));
    EXPECT_EQ(left.size(), mails.size() - 1);
    for (const auto& mail : left) {
        EXPECT_NE(mail["idx"].get<int>(), welcome);
    }
    // Another user's mail is not this user's to receive.
    EXPECT_EQ(server.Body("GET", "mail/attach/1-" + std::to_string(server.Login("thief"))), "0");
}

}  // namespace

namespace {

// The sale route itself credits the price. The money claim that goes with it matches no ledger
// entry and is answered "0", so the user is not paid twice.
TEST(ServerRules, ASalePaysTheTablePriceOnceAndBoxesNeedTheLedger) {
    servertest::ServerFixture server;
    const auto usn = server.Login("sale");
    const auto id = std::to_string(usn);
    const int price = servertest::ServerFixture::Content().characters.GetCharacter(100301)->money;
    const auto gold = server.Gold(usn);
    // The client sends the money change and the sale; either order pays the price once.
    EXPECT_EQ(server.Body("PUT", "users/money/" + id,
                          nlohmann::json{{"gold", std::to_string(price)}, {"cash", "0"}}.dump()),
              "0");
    EXPECT_EQ(server.Body("POST", "shop/sell/" + id, "itemCode=100301&armyIdx=5"), "1");
    EXPECT_EQ(server.Body("POST", "shop/sell/" + id, "itemCode=100301&armyIdx=5"), "0");
    // Unit 4 exists and is owned, but it is a 100201. Accepting the pair would let a client choose
    // the price by naming another character.
    EXPECT_EQ(server.Body("POST", "shop/sell/" + id, "itemCode=100101&armyIdx=4"), "0")
        << "not that unit's character";
    EXPECT_EQ(server.Gold(usn), gold + price);
    // No reward has put this box in the ledger, so the request is refused and, as the count below
    // shows, no chest slot is filled.
    EXPECT_EQ(server.Body("PUT", "gacha/box/update/" + id,
                          R"({"pkgCode":3300041,"slotTimeLong":0,"count":1})"),
              "0");
    EXPECT_EQ(server.Integer("SELECT COUNT(*) FROM chest_slots WHERE usn = ?", usn), 0);
}

}  // namespace

namespace {

// Each route is tried at the upper limit, then with values outside the range, and read back
// through the record that clients receive.
TEST(ServerRules, StoredNumbersStayWithinWhatTheirRecordCarries) {
    // Each number a route stores is read back in a record of 32-bit fields: a value beyond them
    // is refused and the stored one stays.
    struct Stored {
        const char* name;
        const char* path;
        std::string body;  // "%" stands for the value
        const char* record;
        const char* field;
    };
    // The read-back field often has another name than the one sent: waveCount returns as
    // cleared_easy_wave or cleared_normal_wave, and itemType decides whether itemCode becomes the
    // icon or the border.
    const Stored stored[] = {
        {"stage auto count", "users/autocount/stage/", R"({"stageAutoCount":"%"})",
         "users/getuser/", "stageAutoCount"},
        {"wave auto count", "users/autocount/wave/", R"({"waveAutoCount":"%"})", "users/getuser/",
         "waveAutoCount"},
        {"easy waves", "users/updateWave/easy/", R"({"waveCount":"%"})", "users/getuser/",
         "cleared_easy_wave"},
        {"normal waves", "users/updateWave/normal/", R"({"waveCount":"%"})", "users/getuser/",
         "cleared_normal_wave"},
        {"profile icon", "users/profile/update/", R"({"itemType":"1","itemCode":"%"})",
         "users/profile/", "icon"},
        {"profile border", "users/profile/update/", R"({"itemType":"2","itemCode":"%"})",
         "users/getuser/", "profile_borderline"},
    };
    // The body is taken by value because replace changes it, and the template is needed again for
    // the next value. A template without "%" would make replace throw.
    const auto with = [](std::string body, const std::string& value) {
        return body.replace(body.find('%'), 1, value);
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.name);
        ServerFixture server;
        const auto id = std::to_string(server.Login("numbers"));
        // Some records come as an array holding one object and others as the object itself, so
        // both shapes are reduced to one here. Reading as 64-bit keeps the test from cutting a
        // large value down itself.
        const auto read = [&] {
            const auto record = ReadJson(server.Body("GET", std::string(s.record) + id));
            return (record.is_array() ? record[0] : record)[s.field].get<std::int64_t>();
        };
        EXPECT_EQ(server.Body("PUT", s.path + id, with(s.body, "2147483647")), "1");
        EXPECT_EQ(read(), 2147483647);
        // Stores a small known value first, so that the read after the refusals can tell an
        // unchanged field from one that was clamped to the limit.
        EXPECT_EQ(server.Body("PUT", s.path + id, with(s.body, "7")), "1");
        // 2147483648 is one past the limit. 4294967303 is 2^32 + 7 and would shrink to 7 in 32
        // bits, the very value stored, so the reply has to expose it. The largest 64-bit value
        // would shrink to -1.
        for (const char* refused : {"2147483648", "4294967303", "9223372036854775807", "-1"}) {
            EXPECT_EQ(server.Body("PUT", s.path + id, with(s.body, refused)), "0") << refused;
        }
        EXPECT_EQ(read(), 7);
    }
    // The combat power is kept to the same bound.
    ServerFixture server;
    const auto usn = server.Login("mmr");
    const auto path = "users/update/mmr/" + std::to_string(usn);
    EXPECT_EQ(server.Body("PUT", path, R"({"mmr":"2147483647"})"), "1");
    EXPECT_EQ(server.Body("PUT", path, R"({"mmr":"2147483648"})"), "0");
    EXPECT_EQ(server.Integer("SELECT mmr FROM users WHERE usn = ?", usn), 2147483647);
}

// Depth is judged for the whole body, whether or not the route uses the nested field. A refusal
// answers 400 and must leave the gold alone.
TEST(ServerRules, ABodyNestedTooDeepIsRefusedBeforeItIsRead) {
    ServerFixture server;
    const auto usn = server.Login("deep");
    const auto id = std::to_string(usn);
    // The opening and closing texts are parameters, so one helper builds nested arrays and nested
    // objects, whose opening part includes a key.
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* reply;  // for 200
    };
    // The outer object counts as one level: 15 arrays inside it make 16, which passes, and 16 make
    // 17, which does not. The case with brackets in a text adds an escaped quote and an escaped
    // backslash, so a counter that misreads either would lose track of where the text ends.
    const Case cases[] = {
        {"16 deep", R"({"gold":"-1","cash":"0","x":)" + nested(15, "[", "]") + "}", 200, "1"},
        {"17 deep", R"({"gold":"-1","cash":"0","x":)" + nested(16, "[", "]") + "}", 400, ""},
        {"arrays 70000 deep", nested(70000, "[", "]"), 400, ""},
        {"objects 70000 deep",
         R"({"gold":"-1","cash":"0","x":)" + nested(70000, R"({"a":)", "}") + "}", 400, ""},
        {"brackets inside a text",
         R"({"gold":"-1","cash":"0","x":")" + std::string(100, '[') + R"(\"\\"})", 200, "1"},
        {"arrays unclosed", std::string(70000, '['), 400, ""},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the accepted bodies spend one gold apiece from the same
        // user.
        const auto gold = server.Gold(usn);
        // Send is used instead of Body because the status is what separates a refused body from
        // one the rules have answered.
        const ServerReply reply = server.Send("PUT", "users/money/" + id, c.body);
        EXPECT_EQ(reply.status, c.status) << c.name;
        if (c.status == 200) {
            EXPECT_EQ(reply.body, c.reply) << c.name;
            EXPECT_EQ(server.Gold(usn), gold - 1) << c.name;
        } else {
            EXPECT_EQ(server.Gold(usn), gold) << c.name;
        }
    }
    // A form body is never read as JSON, and a member that is an array or an object is no text.
    EXPECT_EQ(server.Body("POST", "login/", "userid=deep&authToken=" + std::string(70000, '[')),
              id);
    EXPECT_EQ(server.Body("PUT", "users/changeNick/" + id, R"({"newNick":[12]})"), "-1");
}

}  // namespace
