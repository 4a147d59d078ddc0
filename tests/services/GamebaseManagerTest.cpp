/*
 * Checks the login of GamebaseManager from the posted form to the stored user data, first over a
 * scripted fake transport and last against a local HTTP/2 server. The tests install a transport on
 * the harness's engine before they call AuthGamebaseToken and step frames where a reply has to
 * come in. They then read the outcome from the GameData singleton and from the requests the
 * recording callback kept.
 */
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "services/GamebaseManager.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"
#include "support/NghttpdServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::WebRequestResult;
using testsupport::FakeWebTransport;

class GamebaseManagerTest : public testsupport::GameTest {
protected:
    GamebaseManagerTest() : GameTest(testsupport::SettingsOnly()) {}
    // Holds one entry for each run of the callback, so its size tells how often a login called
    // back. The looping tests clear it before each round.
    std::vector<WebRequestPtr> calls_;
    PlainCallback Record() {
        return [this](const WebRequestPtr& request) { calls_.push_back(request); };
    }
};

TEST_F(GamebaseManagerTest, ANullTextSendsNothing) {
    auto& transport = FakeWebTransport::InstallOn(H().GetEngine());
    GamebaseManager* manager = GamebaseManager::GetInstance();
    EXPECT_FALSE(manager->AuthGamebaseToken(std::nullopt, "token", Record()));
    EXPECT_FALSE(manager->AuthGamebaseToken("id", std::nullopt, Record()));
    // Stepping frames gives a request or callback put off to a later frame the chance to show up
    // before both lists are checked for emptiness.
    H().StepFrames(2);
    EXPECT_TRUE(transport.Requests().empty());
    EXPECT_TRUE(calls_.empty());
}

TEST_F(GamebaseManagerTest, TheLoginPostsTheFormToLoginWithoutAUserId) {
    auto& transport = FakeWebTransport::InstallOn(H().GetEngine());
    GameNetwork::SetServerIP("game.test:15000");
    // A leftover user id is planted so that the exact comparison of the body would show it if the
    // login sent it along.
    GameData::GetInstance()->userId = "999";
    ASSERT_TRUE(GamebaseManager::GetInstance()->AuthGamebaseToken("G 1&2", "t/k=", Record()));
    ASSERT_EQ(transport.Requests().size(), 1u);
    const auto& request = *transport.Requests()[0];
    EXPECT_EQ(request.Method(), "POST");
    EXPECT_EQ(request.Url(), "https://game.test:15000/login/");
    // The space becomes + and the & becomes %26. Unescaped, that & would end the userid field
    // after "G 1" and make the 2 a field of its own.
    EXPECT_EQ(request.Body(), "userid=G+1%262&authToken=t%2Fk%3D");
    EXPECT_EQ(request.GetRequestHeader("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(request.GetCertificateHandler());
}

TEST_F(GamebaseManagerTest, TheReplyAloneDecidesTheUserId) {
    auto& transport = FakeWebTransport::InstallOn(H().GetEngine());
    // The reply is read as a number and not as text, so "+007" is stored as 7 and " 42 " as 42.
    // Zero, a negative number, a word and an empty reply clear the id.
    const struct {
        const char* reply;
        std::optional<std::string> userId;
    } cases[] = {
        {"12345", "12345"},   {"+007", "7"},         {" 42 ", "42"},     {"0", std::nullopt},
        {"-5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        calls_.clear();
        // The old value tells a cleared id from an untouched one: for the reply "0" the field has
        // to end up without a value.
        GameData::GetInstance()->userId = "old";
        transport.Script({.body = c.reply});
        GamebaseManager::GetInstance()->AuthGamebaseToken("gb-7", "tok", Record());
        H().StepFrames(2);
        ASSERT_EQ(calls_.size(), 1u) << c.reply;
        EXPECT_EQ(GameData::GetInstance()->userId, c.userId) << c.reply;
        EXPECT_EQ(GameData::GetInstance()->gamebaseId, "gb-7");
        EXPECT_EQ(GameData::GetInstance()->authToken, "tok");
    }
}

TEST_F(GamebaseManagerTest, AFailedLoginStoresNothingAndStillCallsBackOnce) {
    auto& transport = FakeWebTransport::InstallOn(H().GetEngine());
    GameData* data = GameData::GetInstance();
    data->userId = "5";
    data->gamebaseId = "before";
    for (const auto result : {WebRequestResult::ConnectionError, WebRequestResult::ProtocolError,
                              WebRequestResult::DataProcessingError}) {
        calls_.clear();
        // The protocol error is scripted as a completed transfer with status 500, so the request
        // itself has to turn the status into that result. The body "123" would be a valid id,
        // which a login that ignored the result would store in place of 5.
        transport.Script({.status = result == WebRequestResult::ProtocolError ? 500 : 0,
                          .body = "123",
                          .result = result == WebRequestResult::ProtocolError
                                        ? WebRequestResult::Success
                                        : result});
        GamebaseManager::GetInstance()->AuthGamebaseToken("after", "tok", Record());
        H().StepFrames(3);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0]->Result(), result);
        EXPECT_EQ(data->userId, "5");
        EXPECT_EQ(data->gamebaseId, "before");
        EXPECT_FALSE(data->authToken);
    }
}

// A real peer the client did not write: nghttpd, which speaks HTTP/2 alone, on a loopback port.
TEST_F(GamebaseManagerTest, TheLoginWorksAgainstNghttpdOverHttp2) {
    // The peer's certificate is issued for the same key that goes into the pinnedKeyDev setting,
    // and the setting has to be in place before the login.
    const auto key = testsupport::TestKey::Generate();
    H().OverrideSettings({{"pinnedKeyDev", key.publicKeyHex}});
    const auto certificate = testsupport::IssueCertificate(key, {});
    testsupport::NghttpdServer peer(certificate, {{.path = "/login/", .body = "2024"}});
    platform::InstallWebTransport<platform::CurlTransport>(H().GetEngine());
    GameNetwork::SetServerIP("127.0.0.1:" + std::to_string(peer.Port()));

    ASSERT_TRUE(GamebaseManager::GetInstance()->AuthGamebaseToken("gb-1", "tok", Record()));
    // Real sockets take real time, so the wait ends with the callback and not after a fixed number
    // of frames.
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return !calls_.empty(); }));
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0]->Result(), WebRequestResult::Success) << calls_[0]->Error();
    EXPECT_EQ(GameData::GetInstance()->userId, "2024");
    EXPECT_EQ(peer.AccessLog(), std::vector<std::string>{"POST /login/ HTTP/2 200"});
}

}  // namespace
