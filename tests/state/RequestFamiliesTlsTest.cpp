// One request of each family over real TLS against the loopback server: what the server receives
// byte for byte and what the client makes of the answer.

#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "state/AdventureRequests.h"
#include "state/ArenaRequests.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/GuildRequests.h"
#include "state/RankRequests.h"
#include "state/ShopRequests.h"
#include "support/GameHarness.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

using testsupport::IssueCertificate;
using testsupport::LoopbackHttpsServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::TestKey;

// Generated on first use and then shared by every test in the process. The settings and the
// server's certificate both have to use this one key, so it must not be generated per call.
const TestKey& PinnedKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}

// Puts the real curl transport and a local HTTPS server in place of scripted replies, so a request
// passes through the whole client and back.
class RequestFamiliesTlsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        // Pins the public half of the key that the server's certificate is issued from below.
        H().OverrideSettings({{"pinnedKeyDev", PinnedKey().publicKeyHex}});
        platform::InstallWebTransport<platform::CurlTransport>(
            H().GetEngine(),
            platform::WebTransportLimits::FromSettings(platform::BuildSettings::Current()));
        server_ = std::make_unique<LoopbackHttpsServer>(IssueCertificate(PinnedKey(), {}));
        // The handler shares replies_ with the test, hence the lock. Replies are looked up by the
        // exact target as received, and an unknown one gets 404, so a wrongly built path shows up
        // as a failed request.
        server_->SetHandler([this](const RecordedRequest& request) {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto it = replies_.find(request.target);
            return it == replies_.end() ? ScriptedReply{.status = 404} : it->second;
        });
        // The port comes from the running server, so the address can be set only after the server
        // has been created.
        GameNetwork::SetServerIP("127.0.0.1:" + std::to_string(server_->Port()));
        data_ = GameData::GetInstance();
        data_->userId = "77";
    }
    // The server has to go before the members its handler uses. Members are destroyed in reverse
    // order of declaration, so without this reset replies_ and mutex_ would be destroyed while the
    // server still existed.
    void TearDown() override { server_.reset(); }

    /// Answers `target` with `body`, starts the request and steps until its callback ran; returns
    /// what the server received of it.
    RecordedRequest Exchange(const std::string& target, const std::string& body,
                             const std::function<void(std::function<void()> done)>& start) {
        {
            // Held only for this block: the handler needs the same mutex to answer, so keeping it
            // while waiting below would block the reply.
            const std::lock_guard<std::mutex> lock(mutex_);
            replies_[target] = ScriptedReply{.body = body};
        }
        bool called = false;
        start([&called] { called = true; });
        // A real connection takes real time, so frames are stepped until the callback has run or
        // the wait gives up, which fails the test with the target's name.
        EXPECT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return called; })) << target;
        const auto received = server_->Requests();
        EXPECT_FALSE(received.empty()) << target;
        // The newest request is the one just exchanged, provided the reply set off no others. An
        // empty record is returned when nothing arrived, so the caller's checks fail without
        // reading past the end.
        return received.empty() ? RecordedRequest{} : received.back();
    }

    std::unique_ptr<LoopbackHttpsServer> server_;
    std::mutex mutex_;
    std::map<std::string, ScriptedReply> replies_;
    // Points to the shared GameData instance; the fixture does not own it.
    GameData* data_ = nullptr;
};

TEST_F(RequestFamiliesTlsTest, ArenaScoreUpdate) {
    std::optional<PvpBattleResult> result;
    const auto sent =
        Exchange("/rank/update/pvp/77", R"({"scoreGap":25,"petBonusPoint":3,"eventBonusPoint":5})",
                 [&](std::function<void()> done) {
                     data_->Send(ArenaRequests::UpdatePvpPoint{.rivalUsn = 512,
                                                               .rivalScore = 1300,
                                                               .myScore = 1200,
                                                               .battleResult = 1.0f,
                                                               .pvpIdx = 99},
                                 [&, done](const WebRequestPtr& request) {
                                     // Parsed inside the callback, while the request is at hand.
                                     // If the reader refuses the text, result stays empty and the
                                     // ASSERT below stops the test before it is used.
                                     result = ArenaRequests::ReadBattleResult(request->Text());
                                     done();
                                 });
                 });
    EXPECT_EQ(sent.method, "PUT");
    // Every value is sent as a JSON string, and the float 1.0 is written as "1" without decimals.
    EXPECT_EQ(
        sent.body,
        R"({"rival":"512","rivalScore":"1300","myScore":"1200","battleResult":"1","pvpIdx":"99"})");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->scoreGap, 25);
}

TEST_F(RequestFamiliesTlsTest, RankRewardReceivedCheck) {
    // Both flags start as false, so the final pair of true values can come only from the callback.
    std::pair<bool, bool> flags;
    const auto sent = Exchange("/rank/reward/pvp/got/77", "1", [&](std::function<void()> done) {
        data_->Send(RankRequests::RequestGetIsPvPRankRewardReceived{},
                    [&, done](const WebRequestPtr&, bool answered, bool received) {
                        flags = {answered, received};
                        done();
                    });
    });
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.body, "");
    EXPECT_EQ(flags, std::make_pair(true, true));
}

TEST_F(RequestFamiliesTlsTest, DailyDungeonStateIsStored) {
    // Starts from a default record, so the 8 and 10 checked below must have come from the reply.
    data_->_dailyInfo = DailyInfo{};
    bool flag = false;
    Exchange("/dungeon/daily/info/77",
             R"({"gold_battle":8,"gem_battle":5,"event_battle":2,"event_max_stage":10})",
             [&](std::function<void()> done) {
                 data_->Send(AdventureRequests::RequestGetDailyBattleInfo{},
                             [&, done](const WebRequestPtr&, bool ok) {
                                 flag = ok;
                                 done();
                             });
             });
    EXPECT_TRUE(flag);
    ASSERT_TRUE(data_->_dailyInfo);
    EXPECT_EQ(data_->_dailyInfo->gold_battle, 8);
    EXPECT_EQ(data_->_dailyInfo->event_max_stage, 10);
}

TEST_F(RequestFamiliesTlsTest, GuildSearchTextStaysOneSegmentOnTheWire) {
    std::string reply;
    const auto sent =
        Exchange("/guild/list/Iron%20%26%20Co%2F%3Fx%3D1", R"([{"guild_num":9}])",
                 [&](std::function<void()> done) {
                     data_->Send(GuildRequests::GetGuildListSearch{.guildName = "Iron & Co/?x=1"},
                                 [&, done](const WebRequestPtr& request) {
                                     reply = request->Text();
                                     done();
                                 });
                 });
    EXPECT_EQ(sent.target, "/guild/list/Iron%20%26%20Co%2F%3Fx%3D1");
    EXPECT_EQ(reply, R"([{"guild_num":9}])");
}

TEST_F(RequestFamiliesTlsTest, GachaBalanceReplacesTheMoney) {
    ::Money money;
    money.cash = 1000;
    // Gives the player 1000 cash before the exchange. The reply's 700 must replace it; adding the
    // two would give 1700.
    data_->LoadMoneyFromServer(money);
    Exchange("/gacha/77", R"({"itemCode":[1001],"currency":[{"gold":42,"cash":700}]})",
             [&](std::function<void()> done) {
                 data_->Send(
                     ShopRequests::UpdateGachaToServer{
                         .itemCode = 3300011, .isUseCurrency = 1, .count = 1, .contentsCode = 201},
                     [done](const WebRequestPtr&) { done(); });
             });
    const auto received = server_->Requests();
    ASSERT_FALSE(received.empty());
    // Looks at the first request received, because any that the reply set off would come after it.
    // The numbers in this body are plain JSON numbers, unlike the quoted ones of the arena update.
    EXPECT_EQ(received.front().body,
              R"({"itemCode":3300011,"isUseCurrency":1,"count":1,"contentsCode":201})");
    EXPECT_EQ(data_->Cash(), 700);
    // The reply's gold is what Coin() returns.
    EXPECT_EQ(data_->Coin(), 42);
}

TEST_F(RequestFamiliesTlsTest, AttendanceIsStored) {
    std::string items;
    // Builds seven items with serial_count 1 to 7, with a comma before each one but the first.
    for (int day = 1; day <= 7; ++day) {
        items +=
            (day > 1 ? "," : "") + std::string(R"({"serial_count":)") + std::to_string(day) + "}";
    }
    bool flag = false;
    Exchange("/users/attendance/info/77",
             R"({"items":[)" + items + R"(],"userInfo":[{"serialCount":2,"isTakeReward":0}]})",
             [&](std::function<void()> done) {
                 // Send has to report that the request was started; otherwise the callback would
                 // not run and the exchange would wait in vain.
                 EXPECT_TRUE(data_->Send(EventRequests::GetAttendanceInfoFromServer{},
                                         [&, done](const WebRequestPtr&, bool ok) {
                                             flag = ok;
                                             done();
                                         }));
             });
    EXPECT_TRUE(flag);
    ASSERT_TRUE(data_->myAttendance);
    // userInfo arrives as an array with one row, so the player's own count is read from its front.
    EXPECT_EQ(data_->myAttendance->userInfo->front().serialCount, 2);
}

}  // namespace
