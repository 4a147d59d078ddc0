// Requests of many connections at once: the home batch over TLS, and writes of one user from
// several threads.
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "support/GameHarness.h"
#include "support/RealTimeSteps.h"

namespace {

// Base of the tests that go through real sockets; the folder holds the keys made for the test's
// own server. The tests that call the rules directly from threads use plain TEST and need no
// engine.
class ServerConcurrencyTest : public testsupport::GameTest {
protected:
    ServerConcurrencyTest() : GameTest(testsupport::SettingsOnly()) {}
    testsupport::TempDir dir_;
};

TEST_F(ServerConcurrencyTest, TheHomeBatchIsAnsweredInParallel) {
    servertest::ServerFixture rules;
    // The login goes straight to the rules. The server below is built on the same rules object, so
    // it already knows this user.
    const auto usn = std::to_string(rules.Login("batch"));
    const auto keys = ServerCertificate::LoadOrCreate(dir_.Path());
    // Port 0 lets the system choose a free port, so the URLs must come from BaseUrl().
    GameServer server(rules.Rules(), keys.chainPem, keys.privateKeyPem, {.port = 0});
    auto& transport = platform::InstallWebTransport<platform::CurlTransport>(
        H().GetEngine(), platform::WebTransportLimits{});
    // The server's chain comes from an authority made for this folder, so the client has to be
    // told of it before the first request.
    transport.SetTrustedAuthorities(keys.authorityFile.string());
    const std::vector<std::string> paths = {
        "users/currency/all/", "users/getuser/",    "users/profile/level/", "users/pet/list/",
        "mail/count/",         "mail/list/",        "users/inventoryall/",  "users/profile/",
        "users/getMode/",      "users/getPVPCount/"};
    std::vector<std::shared_ptr<platform::WebRequest>> requests;
    // These ten paths end in the user number, as in "mail/count/1"; the two added after the loop
    // take none, which makes twelve requests.
    for (const auto& path : paths) {
        requests.push_back(platform::WebRequest::Get(server.BaseUrl() + path + usn));
    }
    requests.push_back(platform::WebRequest::Get(server.BaseUrl() + "noti"));
    requests.push_back(platform::WebRequest::Get(server.BaseUrl() + "gacha/time/now"));
    // Sending is finished before the first step, so the requests are under way together rather
    // than one after another.
    for (auto& request : requests) {
        request->SendWebRequest();
    }
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] {
        for (const auto& request : requests) {
            if (!request->IsDone()) {
                return false;
            }
        }
        return true;
    }));
    for (const auto& request : requests) {
        EXPECT_EQ(request->ResponseCode(), 200) << request->Url() << " " << request->Error();
    }
}

// Eight threads call the rules directly, without sockets, so the spends meet inside the rules and
// the database.
TEST(ServerConcurrency, TwoWritesOfOneUserKeepMoneyConsistent) {
    servertest::ServerFixture server;
    const auto usn = server.Login("race");
    const auto path = "users/money/" + std::to_string(usn);
    const auto start = server.Gold(usn);  // 1000
    std::atomic<int> applied{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                // A reply of "1" means the spend was applied; once the gold has run out the other
                // replies are not counted.
                if (server.Send("PUT", path, R"({"gold":"-10","cash":"0"})").body == "1") {
                    ++applied;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 160 spends of 10 against 1000 gold: exactly 100 fit.
    EXPECT_EQ(applied.load(), start / 10);
    // A lost update would show here as gold left over, or above as more than 100 applied spends.
    EXPECT_EQ(server.Gold(usn), 0);
    // A refused spend must leave no audit row, so the rows match the applied spends and not the
    // 160 attempts.
    EXPECT_EQ(
        server.Integer("SELECT COUNT(*) FROM money_audit WHERE usn = ? AND reason = 'spend'", usn),
        start / 10);
}

TEST_F(ServerConcurrencyTest, TwoClientsAtOnceNeverOversellALimitedItemNorPayTwice) {
    servertest::ServerFixture rules;
    const auto usn = rules.Login("race for the package");
    // 5000 gems would pay for both purchases (2 x 980 = 1960), so the second is refused for the
    // limit and not for want of gems.
    rules.SetMoney(usn, "cash", 5000);
    const auto keys = ServerCertificate::LoadOrCreate(dir_.Path());
    GameServer server(rules.Rules(), keys.chainPem, keys.privateKeyPem, {.port = 0});
    auto& transport = platform::InstallWebTransport<platform::CurlTransport>(
        H().GetEngine(), platform::WebTransportLimits{});
    transport.SetTrustedAuthorities(keys.authorityFile.string());
    // Two clients of one player buy the package sold once, in the same moment, each on its own
    // connection.
    std::vector<std::shared_ptr<platform::WebRequest>> requests;
    for (int client = 0; client < 2; ++client) {
        requests.push_back(platform::WebRequest::Post(
            server.BaseUrl() + "shop/purchase/ingame/" + std::to_string(usn),
            std::string("itemCode=3100007&itemCount=1")));
    }
    for (auto& request : requests) {
        request->SendWebRequest();
    }
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] {
        return std::all_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request->IsDone(); });
    }));
    // Either client may win, so the replies are compared without regard to order: one "1" and one
    // "0".
    std::multiset<std::string> replies;
    for (const auto& request : requests) {
        EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
        replies.insert(request->Text());
    }
    EXPECT_EQ(replies, (std::multiset<std::string>{"0", "1"}));
    // That is 4520; being charged and credited twice would leave 4040.
    EXPECT_EQ(rules.Cash(usn), 5000 - 980 + 500) << "paid once, its gems credited once";
    EXPECT_EQ(rules.Integer("SELECT count FROM shop_purchases WHERE usn = ? AND item_code = "
                            "3100007",
                            usn),
              1);
    EXPECT_TRUE(rules.BooksBalance());
}

TEST(ServerConcurrency, ManyWritersOnOneLimitedStockSellItExactly) {
    servertest::ServerFixture server;
    const auto usn = server.Login("stock");
    // Sixteen purchases at 30 tokens cost 480, so the balance never decides the outcome; only the
    // stock of three does.
    server.SetMoney(usn, "hero_token", 1000);
    const auto path = "shop/secret/purchase/" + std::to_string(usn);
    std::atomic<int> bought{0};
    std::vector<std::thread> threads;
    // An offer of three a day, asked for by 16 threads at once, together with reads.
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            if (server.Send("PUT", path, R"({"itemCode":"4200101","uiOrder":"1"})").body == "1") {
                ++bought;
            }
            // The read runs between the other threads' purchases and must succeed whether or not
            // the offer is sold out.
            EXPECT_EQ(server.Send("GET", "shop/secret/list/" + std::to_string(usn)).status, 200);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(bought.load(), 3);
    // Three sales leave 910 tokens; a refused purchase that still took its price would leave
    // fewer.
    EXPECT_EQ(server.Integer("SELECT hero_token FROM money WHERE usn = ?", usn), 1000 - 3 * 30);
    EXPECT_TRUE(server.BooksBalance());
}

}  // namespace
