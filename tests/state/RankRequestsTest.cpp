// The ranking requests: what each sends, the guards, the reward completions and the readers of
// the rank lists and the hall of fame.

#include "state/GameNetwork.h"
#include "state/RankRequests.h"
#include "state/RequestFamilyFixture.h"
#include "state/RequestRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Adds the one request that the table below needs many times with nothing but the rank type
// changed.
class RankRequestsTest : public RequestFamilyFixture {
protected:
    // Built with GameNetwork::Create and started on the game data, where the other requests here
    // go through GameData::Send. The points are fixed at 1234, so a difference between two uploads
    // can come only from the rank type.
    void UploadRankPoint(GamebaseRankType type) {
        GameNetwork::Create(RankRequests::UpdateMyRankPoint{.rankType = type, .rankPoint = 1234})
            .StartOn(*data_);
    }
};

TEST_F(RankRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    // A row holds a label, the call that starts the request, the expected method and path, and the
    // body, with nullopt for none. The 77 that ends most paths is the user id. An upload puts a
    // factor in front of it, and the current and past type of a kind share that factor: both wave
    // types give 2-77, both arena types 5-77 and both raid types 0-77.
    ExpectSent({
        {"arena ranking",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(RankRequests::RequestGetPvpRankList{})); },
         "GET rank/list/pvp/77", std::nullopt},
        {"hero-arena ranking",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(RankRequests::RequestGetHeroPvpRankList{})); },
         "GET rank/list/pvpHero/77", std::nullopt},
        {"boss-raid ranking",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(RankRequests::RequestGetBossRaidRankList{})); },
         "GET rank/list/raid/77", std::nullopt},
        {"guild ranking",
         [&](RequestFixture&) {
             EXPECT_TRUE(d.Send(RankRequests::RequestGetBossRaidGuildRankList{}));
         },
         "GET rank/list/raid/guild/77", std::nullopt},
        {"hall of fame (no user id)",
         [&](RequestFixture&) { EXPECT_TRUE(d.Send(RankRequests::RequestGetHallofFame{})); },
         "GET rank/hallOfFame/pvp", std::nullopt},
        {"wave rank reward",
         [&](RequestFixture&) {
             // The count is an integer in the request but a JSON string in the body: 3 is sent as
             // "3".
             d.Send(RankRequests::RequestReceiveWaveRankReward{.rankCount = 3});
         },
         "PUT rank/reward/77", R"({"rankCount":"3"})"},
        {"arena rank reward",
         [&](RequestFixture&) {
             d.Send(RankRequests::RequestReceivePvPRankReward{.rankCount = 1});
         },
         "PUT rank/reward/pvp/77", R"({"rankCount":"1"})"},
        {"wave reward received?",
         [&](RequestFixture&) { d.Send(RankRequests::RequestGetIsWaveRankRewardReceived{}); },
         "GET rank/reward/got/77", std::nullopt},
        {"arena reward received?",
         [&](RequestFixture&) { d.Send(RankRequests::RequestGetIsPvPRankRewardReceived{}); },
         "GET rank/reward/pvp/got/77", std::nullopt},
        {"wave points", [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::WaveCurrent); },
         "PUT rank/update/2-77", R"({"rankPoint":"1234"})"},
        {"past wave points: the wave factor",
         [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::WavePast); },
         "PUT rank/update/2-77", R"({"rankPoint":"1234"})"},
        {"arena points", [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::PvPCurrent); },
         "PUT rank/update/5-77", R"({"rankPoint":"1234"})"},
        {"past arena points", [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::PvPPast); },
         "PUT rank/update/5-77", R"({"rankPoint":"1234"})"},
        {"raid points: factor 0",
         [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::RaidCurrent); },
         "PUT rank/update/0-77", R"({"rankPoint":"1234"})"},
        {"past raid points: factor 0",
         [&](RequestFixture&) { UploadRankPoint(GamebaseRankType::RaidPast); },
         "PUT rank/update/0-77", R"({"rankPoint":"1234"})"},
    });
}

TEST_F(RankRequestsTest, WithoutAUserIdTheListsAndTheHallOfFameSendNothing) {
    // The fixture supplies a user id, so it has to be taken away before the first Send.
    data_->userId.reset();
    EXPECT_FALSE(data_->Send(RankRequests::RequestGetPvpRankList{}));
    EXPECT_FALSE(data_->Send(RankRequests::RequestGetHeroPvpRankList{}));
    EXPECT_FALSE(data_->Send(RankRequests::RequestGetBossRaidRankList{}));
    EXPECT_FALSE(data_->Send(RankRequests::RequestGetBossRaidGuildRankList{}));
    // This path does not contain the user id, as the table above shows, yet the request is held
    // back without one just like the lists.
    EXPECT_FALSE(data_->Send(RankRequests::RequestGetHallofFame{}));
    // A false result has to mean that nothing reached the transport, not that a request went out
    // and failed.
    EXPECT_TRUE(transport_->Requests().empty());
}

TEST_F(RankRequestsTest, ARewardIsGrantedOrReceivedOnlyWhenTheReplyIsOne) {
    // A reply is answered when the status is 200 and the text is not empty, and granted when that
    // text is also exactly "1". So "1\n" is answered but not granted, and a "1" that comes with
    // status 500 is neither.
    const struct {
        long status;
        const char* reply;
        bool granted;
        bool answered;
    } cases[] = {
        {200, "1", true, true},  {200, "0", false, true},  {200, "1\n", false, true},
        {200, "", false, false}, {500, "1", false, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        // Makes a completion that notes its name with + or -, so a single vector shows which
        // callbacks ran, in which order and with what result.
        const auto flag = [&](const char* what) {
            return [&seen, what](const WebRequestPtr&, bool ok) {
                seen.push_back(std::string(what) + (ok ? "+" : "-"));
            };
        };
        // The same for completions with two flags, answered first: "wave got+-" means that the
        // server replied but the reward has not been received.
        const auto twoFlags = [&](const char* what) {
            return [&seen, what](const WebRequestPtr&, bool answered, bool received) {
                seen.push_back(std::string(what) + (answered ? "+" : "-") + (received ? "+" : "-"));
            };
        };
        // One scripted reply for each of the four requests below, queued before the first is sent.
        for (int i = 0; i < 4; ++i) {
            transport_->Script({.status = c.status, .body = c.reply});
        }
        data_->Send(RankRequests::RequestReceiveWaveRankReward{.rankCount = 1}, flag("wave"));
        data_->Send(RankRequests::RequestReceivePvPRankReward{.rankCount = 1}, flag("pvp"));
        data_->Send(RankRequests::RequestGetIsWaveRankRewardReceived{}, twoFlags("wave got"));
        data_->Send(RankRequests::RequestGetIsPvPRankRewardReceived{}, twoFlags("pvp got"));
        // Lets the replies arrive; the vector is compared only after these frames.
        H().StepFrames(3);
        const std::string g = c.granted ? "+" : "-";
        const std::string a = c.answered ? "+" : "-";
        // The receiving requests report only the granted flag, the checks report both. For status
        // 200 and "0" this gives "wave-", "pvp-", "wave got+-" and "pvp got+-". Comparing the
        // whole vector also catches a callback that is missing or runs twice.
        EXPECT_EQ(seen, (std::vector<std::string>{"wave" + g, "pvp" + g, "wave got" + a + g,
                                                  "pvp got" + a + g}))
            << c.status << " \"" << c.reply << '"';
    }
}

TEST_F(RankRequestsTest, TheReadersReadTheRankListsAndTheHallOfFame) {
    // This text and those below are compared character for character with the record written back.
    // They must therefore stay compact and keep the order in which the records write their
    // members; reordering a member here fails the test even though the JSON means the same.
    const std::string arena =
        R"({"all":[{"usn":512,"nickname":"Top","score":2400,"rank":1,"allRank":800,)"
        R"("power":90000,"tier":5,"isGotReward":-1,"icon":101,"borderline":201,"mark":301}],)"
        R"("PrevTop3":[512,513,514],"user":{"usn":77,"nickname":"Me","score":1250,"rank":150,)"
        R"("allRank":800,"power":40000,"tier":3,"isGotReward":0,"icon":102,"borderline":202,)"
        R"("mark":302},"season":12,"endDate":"2024-05-31 23:59:59"})";
    // Hero rows have no tier, unlike arena rows. The own row holds rank 0 and isGotReward -1, and
    // both must survive the round trip unchanged.
    const std::string hero =
        R"({"all":[{"usn":512,"nickname":"Top","score":2400,"rank":1,"allRank":800,)"
        R"("power":90000,"isGotReward":1,"icon":101,"borderline":201,"mark":301}],)"
        R"("PrevTop3":[512],"user":{"usn":77,"nickname":"Me","score":900,"rank":0,"allRank":800,)"
        R"("power":40000,"isGotReward":-1,"icon":102,"borderline":202,"mark":302},"season":4,)"
        R"("endDate":"2024-06-07 23:59:59"})";
    // The top score of 5000000000 is above 2147483647, the largest 32-bit int, so it comes back
    // intact only from a 64-bit member. This list also names its former top three raidPrevTop3,
    // not PrevTop3.
    const std::string boss =
        R"({"all":[{"usn":512,"nickname":"Top","score":5000000000,"rank":1,"allRank":300,)"
        R"("icon":101,"borderline":201,"mark":301}],"user":{"usn":77,"nickname":"Me",)"
        R"("score":123456,"rank":42,"allRank":300,"icon":102,"borderline":202,"mark":302},)"
        R"("raidPrevTop3":[512,513],"endDate":"2024-05-31 23:59:59"})";
    // The own row is zeros and empty strings apart from allRank. It still counts as a row and is
    // written back in full.
    const std::string guild =
        R"({"all":[{"guildNum":9,"score":7000,"name":"Knights","shortName":"KN",)"
        R"("memberCount":20,"memberMax":30,"rank":1,"allRank":55}],"user":{"guildNum":0,)"
        R"("score":0,"name":"","shortName":"","memberCount":0,"memberMax":0,"rank":0,)"
        R"("allRank":55},"season":3,"endDate":"2024-05-31 23:59:59"})";
    // This reply is a bare array, which the reader takes in under the key "data". The expected
    // text is therefore the wrapped form, and a reply that is already an object with "data" is the
    // wrong shape.
    const std::string fame =
        R"([{"season":11,"users":[{"usn":512,"nickname":"Champion","score":3100,"icon":101,)"
        R"("borderline":201}]},{"season":10,"users":[]}])";
    // The last text of each row must be refused as a whole: a string where a list belongs, an
    // array in place of the object, a score of 1e30 that no 64-bit integer can hold, an array as
    // the own row, and an array that is already wrapped.
    ExpectReaders({
        {"arena ranking", &WrittenBy<&RankRequests::ReadArenaRanking>, arena, arena,
         R"({"all":[],"PrevTop3":"512"})"},
        {"hero-arena ranking", &WrittenBy<&RankRequests::ReadHeroArenaRanking>, hero, hero, "[]"},
        {"boss-raid ranking: 64-bit damage", &WrittenBy<&RankRequests::ReadBossRaidRanking>, boss,
         boss, R"({"all":[{"score":1e30}]})"},
        {"guild ranking", &WrittenBy<&RankRequests::ReadGuildRanking>, guild, guild,
         R"({"user":[]})"},
        {"hall of fame", &WrittenBy<&RankRequests::ReadHallOfFame>, fame, Wrapped("data", fame),
         R"({"data":[]})"},
    });
}

TEST_F(RankRequestsTest, ARankListWithoutAnOwnRowReadsWithoutOne) {
    // The own row is optional: leaving "user" out, as here, and sending null, as below, both read
    // as no row. The other members left out of these texts do not stop the read either.
    const auto arena = RankRequests::ReadArenaRanking(R"({"all":[],"season":0})");
    ASSERT_TRUE(arena);
    EXPECT_FALSE(arena->user);
    const auto boss = RankRequests::ReadBossRaidRanking(R"({"user":null})");
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->user);
}

TEST_F(RankRequestsTest, TheHallOfFameFlagSaysTheReplyWasReadable) {
    // An empty array is a readable hall of fame, so "[]" gives true. An object or an empty text
    // gives false, and so does status 404 although its body could be read.
    const struct {
        long status;
        const char* reply;
        bool flag;
    } cases[] = {{200, "[]", true}, {200, "{}", false}, {200, "", false}, {404, "[]", false}};
    for (const auto& c : cases) {
        std::vector<bool> flags;
        transport_->Script({.status = c.status, .body = c.reply});
        data_->Send(RankRequests::RequestGetHallofFame{},
                    [&](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
        H().StepFrames(3);
        // Comparing with a vector of one flag also requires the callback to run exactly once, on
        // failure too.
        EXPECT_EQ(flags, std::vector<bool>{c.flag}) << c.status << " " << c.reply;
    }
}

}  // namespace
