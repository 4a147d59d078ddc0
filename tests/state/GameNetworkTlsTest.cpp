// The game's requests over real TLS against the loopback server: pinning, bodies, limits and the
// callback rules.
#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/UserRequests.h"
#include "support/GameHarness.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using platform::WebRequestResult;
using testsupport::CertificateSpec;
using testsupport::IssueCertificate;
using testsupport::LoopbackHttpsServer;
using testsupport::TestKey;

// The pair is generated on the first call and kept for the rest of the process, so the hex that
// SetUp pins and the certificates the tests issue later always share one key.
const TestKey& DevKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}
const TestKey& LiveKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}
// Never put into the settings, so a certificate under this key can't pass the pinning check on its
// own.
const TestKey& OtherKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, and plain char may be
        // signed, hence the cast first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

class GameNetworkTlsTest : public testsupport::GameTest {
protected:
    GameNetworkTlsTest() : GameTest(testsupport::SettingsOnly()) {}
    // The overrides have to come first: the limits are computed from the current settings at the
    // moment the transport is installed. The short timeouts keep the test with the unresponsive
    // servers quick.
    void SetUp() override {
        // The pinned keys as the settings file holds them: upper-case and lower-case digits.
        H().OverrideSettings({{"pinnedKeyDev", DevKey().publicKeyHex},
                              {"pinnedKeyLive", LowerCase(LiveKey().publicKeyHex)},
                              {"httpConnectTimeoutMs", "300"},
                              {"httpStallTimeoutMs", "500"}});
        transport_ = &platform::InstallWebTransport<platform::CurlTransport>(
            H().GetEngine(),
            platform::WebTransportLimits::FromSettings(platform::BuildSettings::Current()));
    }
    // The address is host and port without a scheme. Call this before Login, which takes no server
    // of its own.
    void PointAt(const LoopbackHttpsServer& server) {
        GameNetwork::SetServerIP("127.0.0.1:" + std::to_string(server.Port()));
    }
    // Logs in against the current server; returns the finished requests the callback received.
    std::vector<WebRequestPtr> Login(bool withCallback = true) {
        std::vector<WebRequestPtr> calls;
        PlainCallback callback;
        if (withCallback) {
            // The lambda writes to a local by reference, which is why Login steps the engine until
            // the routine has stopped before it returns.
            callback = [&calls](const WebRequestPtr& r) { calls.push_back(r); };
        }
        RequestRoutine routine = GameNetwork::Create(
            UserRequests::RequestAuthGamebaseToken{._gamebaseId = "gb-1", ._authToken = "token"},
            std::move(callback));
        auto handle = std::move(routine).StartOn(*GameData::GetInstance());
        // Bytes really travel over a socket here, so the frames are stepped against real time.
        // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return !handle.IsRunning(); }));
        return calls;
    }

    platform::CurlTransport* transport_ = nullptr;
};

TEST_F(GameNetworkTlsTest, CertificatesCarryingAPinnedKeyAreAcceptedWhateverTheirDates) {
    CertificateSpec expired;
    // The validity window closed ten days ago, so the third case passes only if the pinned key
    // outweighs the dates.
    expired.notBeforeDays = -400;
    expired.notAfterDays = -10;
    const struct {
        const char* name;
        testsupport::TestCertificate certificate;
    } cases[] = {
        {"development key (pinned in upper case)", IssueCertificate(DevKey(), {})},
        {"live key (pinned in lower case)", IssueCertificate(LiveKey(), {})},
        {"expired, with the live key", IssueCertificate(LiveKey(), expired)},
    };
    for (const auto& c : cases) {
        // All three servers reply with the same id; without the reset, a later case could pass on
        // the id left by an earlier one.
        GameData::GetInstance()->userId.reset();
        LoopbackHttpsServer server(c.certificate);
        server.ReplyWith({.body = "31337"});
        PointAt(server);
        const auto calls = Login();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0]->Result(), WebRequestResult::Success) << c.name << calls[0]->Error();
        EXPECT_EQ(GameData::GetInstance()->userId, "31337") << c.name;
    }
}

TEST_F(GameNetworkTlsTest, AnotherKeyIsRefusedEvenWhenATrustedAuthoritySignedIt) {
    testsupport::TempDir dir;
    const auto authority =
        IssueCertificate(OtherKey(), {.commonName = "Test Authority", .authority = true});
    transport_->SetTrustedAuthorities(authority.WritePem(dir.Path() / "ca.pem").string());
    // The fresh key is not pinned, but its signature leads to the authority that the transport was
    // just told to trust. That separates a pinning refusal from an ordinary trust failure.
    const auto chained = IssueCertificate(TestKey::Generate(), {}, &authority);
    LoopbackHttpsServer server(chained);
    server.ReplyWith({.body = "31337"});
    // Without the pinning check the transport itself would trust this server.
    auto plain = platform::WebRequest::Get(server.BaseUrl());
    plain->SendWebRequest();
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return plain->IsDone(); }));
    ASSERT_EQ(plain->Result(), WebRequestResult::Success) << plain->Error();

    PointAt(server);
    // A known old id shows that the refused login neither overwrites nor clears what was there.
    GameData::GetInstance()->userId = "5";
    const auto calls = Login();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(server.Requests().size(), 1u);  // only the unpinned one got through
    EXPECT_EQ(GameData::GetInstance()->userId, "5");
    EXPECT_FALSE(GameData::GetInstance()->gamebaseId);
}

TEST_F(GameNetworkTlsTest, APutWithoutBodySendsNoBytesButItsContentType) {
    LoopbackHttpsServer server(IssueCertificate(DevKey(), {}));
    auto request =
        GameNetwork::GetWebRequestGetPut(server.BaseUrl() + "users/updatePVPCount/7", std::nullopt);
    request->SendWebRequest();
    ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "PUT");
    EXPECT_EQ(received[0].body, "");
    // Both a missing Content-Length and an explicit 0 are accepted as "no body".
    EXPECT_EQ(received[0].Header("Content-Length").value_or("0"), "0");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
}

TEST_F(GameNetworkTlsTest, AServerThatNeverAnswersEndsInOneFailedCompletion) {
    const auto certificate = IssueCertificate(DevKey(), {});
    // The first server stalls before the TLS handshake, the second completes it and then never
    // answers the request, so a login is cut off on either side of the connection setup.
    LoopbackHttpsServer silent(certificate, {.handshake = false});
    LoopbackHttpsServer mute(certificate);
    mute.ReplyWith({.answer = false});
    for (const auto* server : {&silent, &mute}) {
        PointAt(*server);
        const auto calls = Login();
        // Exactly one call: a timeout must neither be swallowed nor reported twice.
        ASSERT_EQ(calls.size(), 1u) << server->BaseUrl();
        EXPECT_EQ(calls[0]->Result(), WebRequestResult::ConnectionError);
        EXPECT_FALSE(GameData::GetInstance()->userId);
    }
}

TEST_F(GameNetworkTlsTest, ANullCallbackIsSkippedWhileTheLoginIsSentAndApplied) {
    LoopbackHttpsServer server(IssueCertificate(DevKey(), {}));
    server.ReplyWith({.body = "42"});
    PointAt(server);
    // The list is empty by construction here, as no callback exists to fill it. The evidence that
    // the login ran is the request the server saw and the stored user id.
    EXPECT_TRUE(Login(false).empty());
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].target, "/login/");
    EXPECT_EQ(received[0].body, "userid=gb-1&authToken=token");
    EXPECT_EQ(GameData::GetInstance()->userId, "42");
    // A failure inside the routine, such as calling the missing callback, would not reach the test
    // as an exception, so the collected routine errors are checked.
    EXPECT_TRUE(H().GetEngine().TakeRoutineErrors().empty());
}

}  // namespace
