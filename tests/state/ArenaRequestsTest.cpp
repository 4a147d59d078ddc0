// The arena and hero-arena requests: what each sends, the guards, the season readers' flag and
// the readers of the replies.

#include "battle/BattleManager.h"
#include "state/ArenaRequests.h"
#include "state/GameNetwork.h"
#include "state/RequestFamilyFixture.h"
#include "state/RequestRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::WebRequestResult;

// Sets the shared bonus that the reward and hero score requests add to their bodies without having
// a field for it.
class ArenaRequestsTest : public RequestFamilyFixture {
protected:
    void SetUp() override {
        RequestFamilyFixture::SetUp();
        // Written after the base set-up so that it stands when a test begins. The rows below
        // expect it as "heroPassiveBonus":"7".
        BattleManager::GetInstance()->HeroBuffKillBouns = 7;
    }
};

// Paths and bodies are compared as text, so the order of the fields, their names and the quotes
// around numbers are all part of what is checked. Where a path ends in 77, that is the id of the
// current user.
TEST_F(ArenaRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    ExpectSent({
        {"match list", [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetPvPUserList{}); },
         "GET match/get/async/77", std::nullopt},
        {"ticket", [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetMatchTicketCheck{}); },
         "GET match/ticket/77", std::nullopt},
        {"rival deck (no user id in the path)",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetPvpRivalDeck{.rivalUsn = 512}); },
         "PUT match/ready", R"({"rivalUsn":"512"})"},
        {"match start",
         [&](RequestFixture&) {
             // This one is a POST with a form body, not JSON, and the rival's number travels under
             // the shorter name usn.
             d.Send(ArenaRequests::UpdateMatchStart{
                 .rivalUsn = 512, .myScore = 1200, .rivalScore = 1300});
         },
         "POST match/start/77", "usn=512&myScore=1200&rivalScore=1300"},
        {"own score update",
         [&](RequestFixture&) {
             // The body follows the order of the struct, but rivalUsn is renamed to rival. Compare
             // with the next row, which takes the same numbers and sends them from the other side.
             d.Send(ArenaRequests::UpdatePvpPoint{.rivalUsn = 512,
                                                  .rivalScore = 1300,
                                                  .myScore = 1200,
                                                  .battleResult = 0.5f,
                                                  .pvpIdx = 99});
         },
         "PUT rank/update/pvp/77",
         R"({"rival":"512","rivalScore":"1300","myScore":"1200","battleResult":"0.5","pvpIdx":"99"})"},
        {"rival's score update: own number and the two scores swapped",
         [&](RequestFixture&) {
             // The caller passes the values from its own point of view and the request turns them
             // round. The path takes the rival's 512, the body names 77 as the rival, and scores
             // 1300 and 1200 change places. The battle result is not turned: 0.0f goes out as "0",
             // so the caller must pass the rival's result already.
             d.Send(ArenaRequests::UpdateRivalPvpPoint{.rivalUsn = 512,
                                                       .rivalScore = 1300,
                                                       .myScore = 1200,
                                                       .battleResult = 0.0f,
                                                       .pvpIdx = 99});
         },
         "PUT rank/update/pvp/512",
         R"({"rival":"77","rivalScore":"1200","myScore":"1300","battleResult":"0","pvpIdx":"99"})"},
        {"match result",
         [&](RequestFixture&) {
             // A whole float is sent without a decimal point, 1.0f as "1". The callback given here
             // is the game data's empty one, as this row looks only at what is sent.
             d.Send(ArenaRequests::UpdateMatchResult{.battleResult = 1.0f,
                                                     .rivalUsn = 512,
                                                     .myScore = 1200,
                                                     .rivalScore = 1300,
                                                     .scoreGap = 25,
                                                     .pvpIdx = 99},
                    &GameData::EmptyCallback);
         },
         "PUT match/result/77",
         R"({"battleResult":"1","rivalUsn":"512","myScore":"1200","rivalScore":"1300",)"
         R"("scoreGap":"25","pvpIdx":"99"})"},
        {"reward with the battle's bonus",
         [&](RequestFixture&) { d.Send(ArenaRequests::UpdatePvpReward{.unit = 52}); },
         "PUT match/reward/77", R"({"unit":"52","heroPassiveBonus":"7"})"},
        {"revenge: the rival bare",
         [&](RequestFixture&) {
             // The two numbers are written differently in one body: battleIdx is quoted text,
             // rivalUsn a bare number. Making them alike would change what the server receives.
             d.Send(ArenaRequests::UpdateMatchRevenge{._battleIdx = 31, .rivalUsn = 512});
         },
         "PUT match/revenge/77", R"({"battleIdx":"31","rivalUsn":512})"},
        {"record", [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetPvPRecordList{}); },
         "GET match/record/pvp/77", std::nullopt},
        {"reward table",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetArenaRewardList{}); },
         "GET match/list/reward/77", std::nullopt},
        {"season reward claim",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(ArenaRequests::RequestGetMatchReward{})); },
         "GET match/reward/season/77", std::nullopt},
        {"result upload: cp taken first, sent second",
         [&](RequestFixture&) {
             // Built through GameNetwork and started by hand, not through Send. The struct takes
             // cp first but the body puts targetusn before it; six different values make sure that
             // any mix-up shows.
             GameNetwork::Create(ArenaRequests::UpdatePvPArenaResult{.cp = 1,
                                                                     .targetusn = 2,
                                                                     .targetcp = 3,
                                                                     .result = 4,
                                                                     .rankscore = 5,
                                                                     .rankpoint = 6})
                 .StartOn(d);
         },
         "POST match/post/result/77",
         "targetusn=2&cp=1&targetcp=3&result=4&rankscore=5&rankpoint=6"},
        {"hero match list",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetHeroArenaUserList{}); },
         "GET heroMatch/get/async/77", std::nullopt},
        {"hero ticket",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetHeroMatchTicketCheck{}); },
         "GET heroMatch/ticket/77", std::nullopt},
        {"hero rival (no user id in the path)",
         [&](RequestFixture&) {
             // The user's id appears nowhere, in neither path nor body; the rival's number alone
             // is sent.
             d.Send(ArenaRequests::RequestReceiveHeroPvPRivalDeck{.rivalUsn = 512});
         },
         "PUT heroMatch/ready", R"({"rivalUsn":"512"})"},
        {"hero match start",
         [&](RequestFixture&) {
             // Same form layout as the other ladder's start request, under the heroMatch path.
             d.Send(ArenaRequests::UpdateHeroMatchStart{
                 .rivalUsn = 512, .myScore = 900, .rivalScore = 950});
         },
         "POST heroMatch/start/77", "usn=512&myScore=900&rivalScore=950"},
        {"hero formation",
         [&](RequestFixture&) {
             d.Send(ArenaRequests::UpdateHeroMatchFormation{.formationNum = 3});
         },
         "PUT heroMatch/formation/77", R"({"formationNum":"3"})"},
        {"hero score update, own record",
         [&](RequestFixture&) {
             // The record to update is named by userNumber, which is text and goes into the path,
             // so one request type can write either side's record. The bonus comes last, after the
             // unit.
             d.Send(ArenaRequests::UpdateHeroMatch{.rivalUsn = 512,
                                                   .rivalScore = 950,
                                                   .userNumber = "77",
                                                   .myScore = 900,
                                                   .battleResult = 1.0f,
                                                   .unit = 52});
         },
         "PUT rank/update/pvpHero/77",
         R"({"rival":"512","rivalScore":"950","myScore":"900","battleResult":"1","unit":"52",)"
         R"("heroPassiveBonus":"7"})"},
        {"hero score update, the rival's record mirrored after a win",
         [&](RequestFixture&) {
             // Unlike the rival's update of the other ladder, nothing is swapped inside the
             // request. The caller has to pass both numbers and both scores already exchanged: 77
             // as the rival, 900 as its score and 512 as the record's owner. The bonus of 7 is
             // still added, though the unit is 0.
             d.Send(ArenaRequests::UpdateHeroMatch{.rivalUsn = 77,
                                                   .rivalScore = 900,
                                                   .userNumber = "512",
                                                   .myScore = 950,
                                                   .battleResult = 0.0f,
                                                   .unit = 0});
         },
         "PUT rank/update/pvpHero/512",
         R"({"rival":"77","rivalScore":"900","myScore":"950","battleResult":"0","unit":"0",)"
         R"("heroPassiveBonus":"7"})"},
        {"hero score update, mirrored without a result",
         [&](RequestFixture&) {
             // A result of -1 must go out as "-1", with its sign and without decimals, and must
             // not be clamped to the range of 0 to 1 used in the other rows.
             d.Send(ArenaRequests::UpdateHeroMatch{.rivalUsn = 77,
                                                   .rivalScore = 900,
                                                   .userNumber = "512",
                                                   .myScore = 950,
                                                   .battleResult = -1.0f,
                                                   .unit = 0});
         },
         "PUT rank/update/pvpHero/512",
         R"({"rival":"77","rivalScore":"900","myScore":"950","battleResult":"-1","unit":"0",)"
         R"("heroPassiveBonus":"7"})"},
        {"hero match result",
         [&](RequestFixture&) {
             // A negative gap keeps its sign inside the quotes, "-10". This result also carries
             // the unit and the bonus, where the other ladder's carries pvpIdx.
             d.Send(ArenaRequests::UpdateHeroMatchResult{.battleResult = 0.5f,
                                                         .rivalUsn = 512,
                                                         .myScore = 900,
                                                         .rivalScore = 950,
                                                         .scoreGap = -10,
                                                         .unit = 49});
         },
         "PUT heroMatch/result/77",
         R"({"battleResult":"0.5","rivalUsn":"512","myScore":"900","rivalScore":"950",)"
         R"("scoreGap":"-10","unit":"49","heroPassiveBonus":"7"})"},
        {"hero revenge: the rival bare",
         [&](RequestFixture&) {
             // The same mixed form as the other ladder's revenge, quoted battleIdx and bare
             // rivalUsn, under its own path.
             d.Send(ArenaRequests::UpdateHeroMatchRevenge{._battleIdx = 31, .rivalUsn = 512});
         },
         "PUT heroMatch/revenge/77", R"({"battleIdx":"31","rivalUsn":512})"},
        {"hero record",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetHeroArenaRecordList{}); },
         "GET heroMatch/record/pvp/77", std::nullopt},
        {"hero reward table",
         [&](RequestFixture&) { d.Send(ArenaRequests::RequestGetHeroArenaRewardList{}); },
         "GET heroMatch/list/reward/77", std::nullopt},
        {"hero season reward claim",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(ArenaRequests::RequestGetHeroArenaMatchReward{}));
         },
         "GET heroMatch/reward/season/77", std::nullopt},
        {"seasons of both ladders",
         [&](RequestFixture&) {
             // A single request under the heroMatch path covers both ladders; the reply holds the
             // two seasons side by side, as the reader test below shows.
             EXPECT_TRUE(d.Send(ArenaRequests::RequestGetCurrentArenaSeason{}));
         },
         "GET heroMatch/currentSeason/77", std::nullopt},
    });
}

// Creating a routine and starting it are separate steps. Both outside values are changed between
// the two, and the bonus once more afterwards, to pin down when they are read.
TEST_F(ArenaRequestsTest, TheBonusAndTheUserIdAreThoseOfTheMomentTheRoutineStarts) {
    // At this point the bonus is 7 and the user is 77. Neither may turn up in the request.
    RequestRoutine reward = GameNetwork::Create(ArenaRequests::UpdatePvpReward{.unit = 10});
    BattleManager::GetInstance()->HeroBuffKillBouns = 0;  // the battle manager was reset
    data_->userId = "78";
    // Starting uses up the routine, hence the move. The URL and the body are fixed here, with
    // bonus 0 and user 78.
    std::move(reward).StartOn(*data_);
    // Changed after the start, so a body that contains 30 would mean that the bonus was read too
    // late.
    BattleManager::GetInstance()->HeroBuffKillBouns = 30;
    // Stops the test when there is not exactly one request, as the lines below index into the
    // list.
    ASSERT_EQ(transport_->Requests().size(), 1u);
    EXPECT_EQ(transport_->Requests()[0]->Url(), std::string(kBase) + "match/reward/78");
    EXPECT_EQ(transport_->Requests()[0]->Body(), R"({"unit":"10","heroPassiveBonus":"0"})");
}

// Covers both kinds of behaviour: three requests refuse to start without a user, while the others
// go out with an empty text where the id would stand.
TEST_F(ArenaRequestsTest, WithoutAUserIdTheGuardedWrappersSendNothingAndTheOthersAnEmptySegment) {
    data_->userId.reset();
    EXPECT_FALSE(data_->Send(ArenaRequests::RequestGetCurrentArenaSeason{}));
    EXPECT_FALSE(data_->Send(ArenaRequests::RequestGetMatchReward{}));
    EXPECT_FALSE(data_->Send(ArenaRequests::RequestGetHeroArenaMatchReward{}));
    // Must be checked before the unguarded requests are sent, because those add to the same list.
    EXPECT_TRUE(transport_->Requests().empty());

    data_->Send(ArenaRequests::RequestGetPvPUserList{});
    // The path of this request uses the rival's 512, so the missing id shows in the body instead,
    // as an empty "rival". The scores are swapped as usual: 1 and 2 go in, and rivalScore "2" and
    // myScore "1" come out.
    data_->Send(ArenaRequests::UpdateRivalPvpPoint{
        .rivalUsn = 512, .rivalScore = 1, .myScore = 2, .battleResult = 1.0f, .pvpIdx = 3});
    ASSERT_EQ(transport_->Requests().size(), 2u);
    // The URL ends in the slash, with nothing after it where the id would be.
    EXPECT_EQ(transport_->Requests()[0]->Url(), std::string(kBase) + "match/get/async/");
    EXPECT_EQ(transport_->Requests()[1]->Body(),
              R"({"rival":"","rivalScore":"2","myScore":"1","battleResult":"1","pvpIdx":"3"})");
}

// Sends a request without arguments with `callback`, as a case table names its starter.
template <class Request>
bool SendNew(GameData& data, FlagCallback callback) {
    // Gives each request type a plain function of one signature, so that the table below can hold
    // them as function pointers.
    return data.Send(Request{}, std::move(callback));
}

TEST_F(ArenaRequestsTest, TheSeasonReadersReportAFailedTransferOrAnotherShapeAsAFailure) {
    // Only one ladder's season is present here, and the reply still counts as readable.
    const std::string season =
        R"({"pvpSeasonNum":12,"pvpSeasonEndDate":"2024-05-31 23:59:59","pvpScore":1250})";
    // An empty tier list next to a filled rank list is a valid claim, so empty lists must not be
    // taken for a wrong shape.
    const std::string claim = R"({"tier":[],"rank":[{"retValue":1,"item_code":7,"item_count":2}]})";
    using Starter = bool (*)(GameData&, FlagCallback);
    // The failed transfers carry the good body with status 500 or 502, so a reader that looked
    // only at the text would wrongly report success. The array row has valid JSON of the wrong
    // outer shape, and the empty reply arrives with status 200.
    const struct {
        const char* name;
        Starter start;
        long status;
        std::string reply;
        bool flag;
    } cases[] = {
        {"season", &SendNew<ArenaRequests::RequestGetCurrentArenaSeason>, 200, season, true},
        {"season, an error page", &SendNew<ArenaRequests::RequestGetCurrentArenaSeason>, 200,
         "<html>", false},
        {"season, an array", &SendNew<ArenaRequests::RequestGetCurrentArenaSeason>, 200,
         "[" + season + "]", false},
        {"season, failed transfer", &SendNew<ArenaRequests::RequestGetCurrentArenaSeason>, 500,
         season, false},
        {"arena claim", &SendNew<ArenaRequests::RequestGetMatchReward>, 200, claim, true},
        {"arena claim, empty", &SendNew<ArenaRequests::RequestGetMatchReward>, 200, "", false},
        {"hero claim", &SendNew<ArenaRequests::RequestGetHeroArenaMatchReward>, 200, claim, true},
        {"hero claim, failed transfer", &SendNew<ArenaRequests::RequestGetHeroArenaMatchReward>,
         502, claim, false},
    };
    GameData& data = *data_;
    for (const auto& c : cases) {
        // Collects every call, so a missing or repeated callback fails just like a wrong flag.
        std::vector<bool> flags;
        // The reply has to be in place before the request starts.
        transport_->Script({.status = c.status, .body = c.reply});
        const bool started = c.start(data, [&](const WebRequestPtr& request, bool ok) {
            // The callback can still get at the raw text of the reply when the flag is false,
            // whether it was the status or the shape that failed.
            EXPECT_EQ(request->Text(), c.reply);
            flags.push_back(ok);
        });
        EXPECT_TRUE(started) << c.name;
        // The callback runs while frames are stepped, so it must not be expected before this, and
        // the list it refers to must still be alive.
        H().StepFrames(3);
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.name;
    }
}

TEST_F(ArenaRequestsTest, TheReadersReadTheirReplyShapes) {
    const std::string rivals =
        R"([{"usn":512,"nickname":"Rival","score":1300,"power":45000,"icon":101,)"
        R"("borderline":201,"mark":301}])";
    const std::string deck =
        R"([{"char_code":1001,"char_pos":3},{"char_code":2001,"char_pos":100}])";
    // Here the deck lies inside an object beside the formation number, while the other ladder's
    // deck is a bare list. That is why the wrong reply for this reader is a list.
    const std::string heroDeck = R"({"formation":2,"deck":[{"char_code":2001,"char_pos":100}]})";
    // A fractional result and a negative gap in one entry: battleResult has to be read as a float
    // and scoreGap as a signed integer.
    const std::string record =
        R"([{"idx":31,"rivalUsn":512,"rivalNick":"Rival","rivalScore":1300,"battleResult":0.5,)"
        R"("scoreGap":-12,"isAttack":0,"isAbleRevenge":1,"icon":101,"borderline":201}])";
    // Both parts of this table use the same field names. The tier entry leaves its rank limits at
    // 0, and these zeros must survive being written out again.
    const std::string rewards =
        R"({"reward_rank":[{"rank_tier":1,"pvp_rank_min":1,"pvp_rank_max":1,)"
        R"("reward_item_type":"r","reward_item_count":500}],"reward_tier":[{"rank_tier":2,)"
        R"("pvp_rank_min":0,"pvp_rank_max":0,"reward_item_type":"g","reward_item_count":10000}],)"
        R"("user_score":1250,"user_rank":42})";
    // The hero table differs from the one above: places are limited by min_rank and max_rank,
    // tiers by min_percent and max_percent. The two readers therefore cannot be exchanged. A
    // user_rank of 0 is kept as it is.
    const std::string heroRewards =
        R"({"reward_rank":[{"rank_tier":1,"min_rank":1,"max_rank":3,"reward_item_type":"k",)"
        R"("reward_item_count":30}],"reward_tier":[{"rank_tier":2,"min_percent":1,)"
        R"("max_percent":10,"reward_item_type":"r","reward_item_count":100}],"user_score":900,)"
        R"("user_rank":0})";
    const std::string claim = R"({"tier":[{"retValue":1,"item_code":2010101,"item_count":500}],)"
                              R"("rank":[{"retValue":1,"item_code":2010102,"item_count":20}]})";
    const std::string season =
        R"({"pvpSeasonNum":12,"pvpSeasonEndDate":"2024-05-31 23:59:59","pvpScore":1250,)"
        R"("pvpHeroSeasonNum":4,"pvpHeroSeasonEndDate":"2024-06-07 23:59:59","pvpHeroScore":900})";
    // Columns are the reader, a reply, the expected text after reading and writing, and a reply it
    // must refuse. The score update refuses 2.5 for a whole number. The gold reward accepts a
    // leading space but not trailing words. The match index takes the digits out of any text, so
    // 0042 gives 42, while 99999999999 is refused: it exceeds 2147483647, the largest signed
    // 32-bit number.
    ExpectReaders({
        {"match list", &WrittenBy<&ArenaRequests::ReadMatchList>, rivals,
         Wrapped("_rivals", rivals), R"({"_rivals":[]})"},
        {"rival deck", &WrittenBy<&ArenaRequests::ReadRivalDeck>, deck, Wrapped("RivalDecks", deck),
         R"([{"char_code":"1001"}])"},
        {"hero rival", &WrittenBy<&ArenaRequests::ReadHeroRivalDeck>, heroDeck, heroDeck,
         R"([{"formation":2}])"},
        {"score update", &WrittenBy<&ArenaRequests::ReadBattleResult>,
         R"({"scoreGap":25,"petBonusPoint":3,"eventBonusPoint":5})",
         R"({"scoreGap":25,"petBonusPoint":3,"eventBonusPoint":5})", R"({"scoreGap":2.5})"},
        {"hero score update", &WrittenBy<&ArenaRequests::ReadHeroBattleResult>,
         R"({"scoreGap":-10,"petBonusPoint":3,"eventBonusPoint":5,"reward":1500})",
         R"({"scoreGap":-10,"petBonusPoint":3,"eventBonusPoint":5,"reward":1500})", "\"1500\""},
        {"battle record", &WrittenBy<&ArenaRequests::ReadRecordList>, record,
         Wrapped("_rivals", record), R"({"idx":31})"},
        {"reward table", &WrittenBy<&ArenaRequests::ReadArenaRewardList>, rewards, rewards,
         R"({"reward_rank":{}})"},
        {"hero reward table", &WrittenBy<&ArenaRequests::ReadHeroArenaRewardList>, heroRewards,
         heroRewards, "[]"},
        {"season reward claim", &WrittenBy<&ArenaRequests::ReadSeasonRewardClaim>, claim, claim,
         R"({"tier":"none"})"},
        {"seasons", &WrittenBy<&ArenaRequests::ReadCurrentSeason>, season, season,
         "<html>502</html>"},
        {"gold reward", &WrittenBy<&ArenaRequests::ReadReward>, " 1500", "1500", "1500 gold"},
        {"match index: the digits alone", &WrittenBy<&ArenaRequests::ReadMatchIndex>,
         "{\"pvpIdx\": 0042}\n", "42", "99999999999"},
    });
    // Text without a digit gives no index at all, written as "none", and not an index of 0 that
    // could be mistaken for a real one.
    EXPECT_EQ(Written(ArenaRequests::ReadMatchIndex("no digits")), "none");
}

// The reply is compared as a whole. Reading it as a number would also accept "01" and "1 ", and
// reading it as JSON would let a quoted 1 come near, so each of these has a row that must be
// refused.
TEST_F(ArenaRequestsTest, ATicketIsGrantedOnlyByTheReplyOne) {
    const struct {
        const char* reply;
        bool granted;
    } cases[] = {{"1", true},      {"0", false},  {"-1", false}, {"1 ", false},
                 {"\"1\"", false}, {"01", false}, {"", false}};
    for (const auto& c : cases) {
        // The reply is printed between quotes on failure, so that an empty one or a trailing space
        // can be seen.
        EXPECT_EQ(ArenaRequests::ReadTicketGranted(c.reply), c.granted) << '"' << c.reply << '"';
    }
}

}  // namespace
