// Requests of many connections at once: the home batch over TLS, and writes of one user from
// several threads.
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "support/GameHarness.h"
#include "support/RealTimeSteps.h"

namespace {

class ServerConcurrencyTest : public testsupport::GameTest {
protected:
    ServerConcurrencyTest() : GameTest(testsupport::SettingsOnly()) {}
    testsupport::TempDir dir_;
};

TEST_F(ServerConcurrencyTest, TheHomeBatchIsAnsweredInParallel) {
    servertest::ServerFixture rules;
    const auto usn = std::to_string(rules.Login("batch"));
    const auto keys = ServerCertificate::LoadOrCreate(dir_.Path());
    GameServer server(rules.Rules(), keys.chainPem, keys.privateKeyPem, {.port = 0});
    auto& transport = platform::InstallWebTransport<platform::CurlTransport>(
        H().GetEngine(), platform::WebTransportLimits{});
    transport.SetTrustedAuthorities(keys.authorityFile.string());
    const std::vector<std::string> paths = {
        "users/currency/all/", "users/getuser/",    "users/profile/level/", "users/pet/list/",
        "mail/count/",         "mail/list/",        "users/inventoryall/",  "users/profile/",
        "users/getMode/",      "users/getPVPCount/"};
    std::vector<std::shared_ptr<platform::WebRequest>> requests;
    for (const auto& path : paths) {
        requests.push_back(platform::WebRequest::Get(server.BaseUrl() + path + usn));
    }
    requests.push_back(platform::WebRequest::Get(server.BaseUrl() + "noti"));
    requests.push_back(platform::WebRequest::Get(server.BaseUrl() + "gacha/time/now"));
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
    EXPECT_EQ(server.Gold(usn), 0);
    EXPECT_EQ(
        server.Integer("SELECT COUNT(*) FROM money_audit WHERE usn = ? AND reason = 'spend'", usn),
        start / 10);
}

}  // namespace
