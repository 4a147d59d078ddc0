/*
 * Drives a real TLS WebSocket client against a peer on the loopback address and checks opening,
 * refusal, message limits, idle time, reconnecting and closing. The fixture's Client wires
 * handlers that record events into heard_ under its mutex, because they run on the client's thread
 * while the test polls from its own. Tests set the options, reconnect_ and onOpen_ first, then
 * call Connect and wait in real time for each result. A failed attempt shows up as close code 0
 * with no open before it, so refused handshakes and unreachable servers are checked through the
 * same close list.
 */
#include "platform/TlsWebSocket.h"
#include "support/EngineHarness.h"
#include "support/LoopbackWebSocketPeer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::TlsWebSocket;
using platform::WebSocketOptions;
using testsupport::CertificateSpec;
using testsupport::IssueCertificate;
using testsupport::LoopbackWebSocketPeer;
using testsupport::TestCertificate;
using testsupport::TestKey;
using testsupport::WaitUntilRealTime;
using PeerOptions = LoopbackWebSocketPeer::Options;

// Keys take a while to make: the tests of one process share them.
const TestKey& WsServerKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}
const TestCertificate& WsAuthority() {
    // The authority gets a key of its own and no host names. Certificates from WsLeaf chain to it,
    // and the client is told to accept it through the PEM file in trust_.
    static const TestCertificate authority = [] {
        CertificateSpec spec;
        spec.commonName = "zug test authority";
        spec.ipAddresses = {};
        spec.dnsNames = {};
        spec.authority = true;
        return IssueCertificate(TestKey::Generate(), spec);
    }();
    return authority;
}
TestCertificate WsLeaf(CertificateSpec spec = {}) {
    return IssueCertificate(WsServerKey(), spec, &WsAuthority());
}

// What the client told its owner, in order, from the client's thread.
struct Heard {
    // Guards the fields below. The accessors return copies, so a test can look at a result while
    // the client's thread goes on adding.
    mutable std::mutex mutex;
    int opens = 0;
    std::vector<std::string> messages;
    std::vector<int> closes;
    // Filled under the same lock as closes, so once a test has seen n closes, their n times are
    // there as well.
    std::vector<std::chrono::steady_clock::time_point> closeTimes;

    int Opens() const {
        std::lock_guard<std::mutex> lock(mutex);
        return opens;
    }
    std::vector<std::string> Messages() const {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    std::vector<int> Closes() const {
        std::lock_guard<std::mutex> lock(mutex);
        return closes;
    }
};

class TlsWebSocketTest : public ::testing::Test {
protected:
    WebSocketOptions Options(std::uint16_t port) const {
        WebSocketOptions options;
        options.url = "wss://127.0.0.1:" + std::to_string(port);
        options.trustedAuthorities = trust_.string();
        options.connectTimeout = 2s;
        return options;
    }
    // A client whose close handler asks for the next attempt while `reconnect` is set, as the
    // chat client does while logged in.
    std::unique_ptr<TlsWebSocket> Client(const WebSocketOptions& options) {
        platform::WebSocketHandlers handlers;
        handlers.onOpen = [this] {
            {
                std::lock_guard<std::mutex> lock(heard_.mutex);
                ++heard_.opens;
            }
            // Called after the lock is released: onOpen_ may call into the client, and a
            // std::mutex must not be held over code that could come back to it.
            if (onOpen_)
                onOpen_();
        };
        handlers.onMessage = [this](const std::string& text) {
            std::lock_guard<std::mutex> lock(heard_.mutex);
            heard_.messages.push_back(text);
        };
        handlers.onClose = [this](int code) {
            {
                std::lock_guard<std::mutex> lock(heard_.mutex);
                heard_.closes.push_back(code);
                heard_.closeTimes.push_back(std::chrono::steady_clock::now());
            }
            // Runs on the client's thread and reads both members without a lock, so set them
            // before Connect and leave them alone while that client runs.
            if (reconnect_ && client_)
                client_->ReconnectLater();
        };
        auto client = std::make_unique<TlsWebSocket>(options, std::move(handlers));
        // client_ does not own the client; the test does. As a local of the test, the client is
        // destroyed before the fixture members its handlers refer to.
        client_ = client.get();
        return client;
    }

    // dir_ must stay above trust_: members are initialised in declaration order, and the
    // certificate is written into that folder.
    testsupport::TempDir dir_;
    std::filesystem::path trust_ = WsAuthority().WritePem(dir_.Path() / "authority.pem");
    Heard heard_;
    bool reconnect_ = false;
    TlsWebSocket* client_ = nullptr;
    /// Run by the open handler after it counted the open.
    std::function<void()> onOpen_;
};

TEST_F(TlsWebSocketTest, OpensOverTls12ToTheRootPathWithoutASubprotocolAndCarriesText) {
    LoopbackWebSocketPeer peer(WsLeaf());
    auto client = Client(Options(peer.Port()));
    EXPECT_FALSE(client->IsAlive());
    EXPECT_FALSE(client->Send("too early"));
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return client->IsAlive(); }));
    // Read without waiting: the client may report itself alive only once the open handler has run.
    EXPECT_EQ(heard_.Opens(), 1);
    // The peer offers 1.2 and 1.3: the client takes 1.2.
    EXPECT_EQ(peer.TlsVersions(), std::vector<std::string>{"TLSv1.2"});
    EXPECT_EQ(peer.Targets(), std::vector<std::string>{"/"});
    EXPECT_EQ(peer.Subprotocols(), std::vector<std::string>{""});

    // A second Connect while open starts nothing.
    client->Connect();
    EXPECT_TRUE(client->Send(R"({"guildId":"0","text":"hi"})"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Received().size() == 1; }));
    EXPECT_EQ(peer.Received()[0], R"({"guildId":"0","text":"hi"})");
    peer.SendText(1, R"({"guildId":"0","text":"back"})");
    ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Messages().size() == 1; }));
    EXPECT_EQ(heard_.Messages()[0], R"({"guildId":"0","text":"back"})");
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_EQ(client->Attempts(), 1);
}

struct RefusedHandshake {
    const char* name;
    PeerOptions::Tls tls;
    CertificateSpec spec;
    bool selfSigned;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const RefusedHandshake& c, std::ostream* os) {
    *os << c.name;
}

CertificateSpec OtherHost() {
    CertificateSpec spec;
    spec.commonName = "other.example";
    spec.ipAddresses = {"10.9.9.9"};
    spec.dnsNames = {"other.example"};
    return spec;
}
CertificateSpec Expired() {
    CertificateSpec spec;
    spec.notBeforeDays = -20;
    spec.notAfterDays = -1;
    return spec;
}
// Starts two days from now, so the date check must look at the start as well as the end.
CertificateSpec NotYetValid() {
    CertificateSpec spec;
    spec.notBeforeDays = 2;
    spec.notAfterDays = 30;
    return spec;
}

class TlsWebSocketRefusedTest : public TlsWebSocketTest,
                                public ::testing::WithParamInterface<RefusedHandshake> {};

TEST_P(TlsWebSocketRefusedTest, AFailedHandshakeOrVerificationIsAFailedConnect) {
    const RefusedHandshake& c = GetParam();
    const TestCertificate certificate =
        c.selfSigned ? IssueCertificate(WsServerKey(), c.spec) : WsLeaf(c.spec);
    PeerOptions options;
    options.tls = c.tls;
    LoopbackWebSocketPeer peer(certificate, options);
    auto client = Client(Options(peer.Port()));
    client->Connect();
    // A failed attempt is announced through the close handler. reconnect_ is off, so exactly one
    // close is expected, with code 0 because no connection ever opened.
    ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Closes().empty(); }));
    EXPECT_EQ(heard_.Closes(), std::vector<int>{0});
    EXPECT_EQ(heard_.Opens(), 0);
    EXPECT_FALSE(client->IsAlive());
    EXPECT_EQ(peer.Opened(), 0);
    EXPECT_FALSE(client->Send("{}"));
}

// The client settles on TLS 1.2, so a peer offering only an older or only a newer version shares
// none with it. The remaining rows use the default protocol setting and fail on the certificate
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, TlsWebSocketRefusedTest,
    ::testing::Values(RefusedHandshake{"Tls11Only", PeerOptions::Tls::Tls11Only, {}, false},
                      RefusedHandshake{"Tls13Only", PeerOptions::Tls::Tls13Only, {}, false},
                      RefusedHandshake{"OtherHost", PeerOptions::Tls::Default, OtherHost(), false},
                      RefusedHandshake{"Expired", PeerOptions::Tls::Default, Expired(), false},
                      RefusedHandshake{"NotYetValid", PeerOptions::Tls::Default, NotYetValid(),
                                       false},
                      RefusedHandshake{"Untrusted", PeerOptions::Tls::Default, {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TlsWebSocketTest, WhatTheOpenHandlerSendsGoesOutBeforeWhatTheOwnerSendsOnceAlive) {
    LoopbackWebSocketPeer peer(WsLeaf());
    onOpen_ = [this] { client_->Send("greeting"); };
    // Several connections: the owner's send races the open handler's on each.
    std::vector<std::string> expected;
    for (int round = 0; round < 10; ++round) {
        auto client = Client(Options(peer.Port()));
        client->Connect();
        // The owner sends as soon as it sees the connection alive, as a screen may.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Polls without sleeping, to send as close as possible to the moment IsAlive turns true.
        // If that moment came before the open handler had run, "line" could overtake "greeting" in
        // some round.
        while (!client->IsAlive() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(client->Send("line")) << round;
        // Two texts per round: round 0 waits for 2 received, round 9 for 20. Waiting before Close
        // keeps the close from cutting off a text still on its way.
        expected.insert(expected.end(), {"greeting", "line"});
        ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Received().size() == expected.size(); }))
            << round;
        client->Close();
    }
    EXPECT_EQ(peer.Received(), expected);
}

TEST_F(TlsWebSocketTest, BinaryMessagesAreDroppedAndTheConnectionGoesOn) {
    LoopbackWebSocketPeer peer(WsLeaf());
    auto client = Client(Options(peer.Port()));
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Opened() == 1; }));
    peer.SendBinary(1, "{\"text\":\"binary\"}");
    // Sent second as a marker: messages arrive in order, so once this one is heard the binary one
    // has already been handled, and its absence from the list means it was dropped.
    peer.SendText(1, "after");
    ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Messages().empty(); }));
    EXPECT_EQ(heard_.Messages(), std::vector<std::string>{"after"});
    EXPECT_TRUE(client->IsAlive());
}

struct BadMessage {
    const char* name;
    std::size_t largeBytes;  // 0: a text that is not valid UTF-8
    bool delivered;
    // Compared only when delivered is false; a delivered message leaves the connection open.
    int closeCode;
};
void PrintTo(const BadMessage& c, std::ostream* os) {
    *os << c.name;
}

class TlsWebSocketMessageTest : public TlsWebSocketTest,
                                public ::testing::WithParamInterface<BadMessage> {};

TEST_P(TlsWebSocketMessageTest, AMessageOverTheLimitOrNotUtf8ClosesWithItsCode) {
    const BadMessage& c = GetParam();
    LoopbackWebSocketPeer peer(WsLeaf());
    auto client = Client(Options(peer.Port()));
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Opened() == 1; }));
    if (c.largeBytes > 0)
        peer.SendLarge(1, c.largeBytes);
    else
        peer.SendInvalidUtf8(1);
    if (c.delivered) {
        ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Messages().size() == 1; }));
        EXPECT_EQ(heard_.Messages()[0].size(), c.largeBytes);
        EXPECT_TRUE(client->IsAlive());
        EXPECT_TRUE(heard_.Closes().empty());
        return;
    }
    ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Closes().empty(); }));
    EXPECT_EQ(heard_.Closes().size(), 1u);
    EXPECT_TRUE(heard_.Messages().empty());
    EXPECT_FALSE(client->IsAlive());
    // The close code reaches the peer apart from the client's own close handler, so it needs a
    // wait of its own.
    ASSERT_TRUE(WaitUntilRealTime([&] { return !peer.CloseCodes().empty(); }));
    EXPECT_EQ(peer.CloseCodes(), std::vector<int>{c.closeCode});
}

// The limit is inclusive: 65536 bytes arrive, while 65537 close with 1009, the standard code for a
// message too big. 1007 is the one for data that does not fit its type, here text that is not
// UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, TlsWebSocketMessageTest,
                         ::testing::Values(BadMessage{"Exactly64KiB", 64 * 1024, true, 0},
                                           BadMessage{"OneByteOver64KiB", 64 * 1024 + 1, false,
                                                      1009},
                                           BadMessage{"InvalidUtf8", 0, false, 1007}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TlsWebSocketTest, UnansweredPingsCloseTheConnectionAfterTheIdleTime) {
    PeerOptions options;
    options.answerPings = false;
    LoopbackWebSocketPeer peer(WsLeaf(), options);
    WebSocketOptions clientOptions = Options(peer.Port());
    clientOptions.idleTimeout = 200ms;
    auto client = Client(clientOptions);
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Opens() == 1; }));
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Closes().empty(); }));
    // The clock starts when the test notices the open, a little after the open itself, so the
    // bound is 150 ms and not the full 200.
    EXPECT_GE(heard_.closeTimes[0] - opened, 150ms);
    EXPECT_FALSE(client->IsAlive());
}

TEST_F(TlsWebSocketTest, ADroppedConnectionOpensAgainAfterThePauseAndAnOpenEndsTheCount) {
    PeerOptions options;
    options.dropAfterMessages = 1;
    LoopbackWebSocketPeer peer(WsLeaf(), options);
    WebSocketOptions clientOptions = Options(peer.Port());
    clientOptions.reconnectFirstDelay = 5ms;
    clientOptions.reconnectMaxDelay = 20ms;
    clientOptions.reconnectFailures = 2;
    reconnect_ = true;
    auto client = Client(clientOptions);
    client->Connect();
    // Each open is followed by a drop: far more than two drops in a row, since an open ends the
    // count of failures.
    for (int round = 1; round <= 4; ++round) {
        ASSERT_TRUE(WaitUntilRealTime([&] { return client->IsAlive(); })) << round;
        EXPECT_TRUE(client->Send("{}"));
        ASSERT_TRUE(WaitUntilRealTime([&] {
            return heard_.Closes().size() == static_cast<std::size_t>(round);
        })) << round;
    }
    // One open from Connect and one after each of the four drops.
    ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Opens() == 5; }));
    EXPECT_EQ(peer.Opened(), 5);
}

struct UnreachableServer {
    const char* name;
    PeerOptions::Accept accept;
};
void PrintTo(const UnreachableServer& c, std::ostream* os) {
    *os << c.name;
}

class TlsWebSocketReconnectTest : public TlsWebSocketTest,
                                  public ::testing::WithParamInterface<UnreachableServer> {};

TEST_P(TlsWebSocketReconnectTest, ARunEndsAfterEightFailuresWithDoublingPausesUntilTheNextConnect) {
    PeerOptions options;
    options.accept = GetParam().accept;
    LoopbackWebSocketPeer peer(WsLeaf(), options);
    WebSocketOptions clientOptions = Options(peer.Port());
    clientOptions.connectTimeout = 30ms;
    clientOptions.reconnectFirstDelay = 10ms;
    // Caps the doubling: 10, 20, 40, and then 40 again where 80 would come next. reconnectFailures
    // is left at its default, which must therefore be eight.
    clientOptions.reconnectMaxDelay = 40ms;
    reconnect_ = true;
    auto client = Client(clientOptions);
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Closes().size() == 8; }));
    // The eighth close is recorded before its handler asks for another attempt, so the run may
    // still be ending when eight are counted.
    ASSERT_TRUE(WaitUntilRealTime([&] { return !client->Connecting(); }));
    EXPECT_EQ(client->Attempts(), 8);
    EXPECT_EQ(peer.Connections(), 8);
    EXPECT_EQ(heard_.Closes(), std::vector<int>(8, 0));
    // Each attempt waited at least its pause after the failure before it: 10, 20, 40, then 40.
    const std::vector<std::chrono::milliseconds> pauses = {10ms, 20ms, 40ms, 40ms,
                                                           40ms, 40ms, 40ms};
    {
        std::lock_guard<std::mutex> lock(heard_.mutex);
        // Eight closes have seven gaps between them. A gap also holds the time the next attempt
        // took, so it can only be checked from below.
        for (std::size_t i = 0; i < pauses.size(); ++i)
            EXPECT_GE(heard_.closeTimes[i + 1] - heard_.closeTimes[i], pauses[i]) << i;
    }

    // The next Connect starts a new run of eight.
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return heard_.Closes().size() == 16; }));
    ASSERT_TRUE(WaitUntilRealTime([&] { return !client->Connecting(); }));
    // Attempts counts over the life of the client and is not reset by a new run: 8 + 8.
    EXPECT_EQ(client->Attempts(), 16);
    EXPECT_EQ(peer.Connections(), 16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TlsWebSocketReconnectTest,
    ::testing::Values(UnreachableServer{"Refusing", PeerOptions::Accept::Refuse},
                      UnreachableServer{"SilentHandshake", PeerOptions::Accept::SilentHandshake}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TlsWebSocketTest, CloseSendsANormalCloseAndEndsTheRunForGood) {
    LoopbackWebSocketPeer peer(WsLeaf());
    WebSocketOptions clientOptions = Options(peer.Port());
    clientOptions.reconnectFirstDelay = 5ms;
    reconnect_ = true;
    auto client = Client(clientOptions);
    client->Connect();
    ASSERT_TRUE(WaitUntilRealTime([&] { return client->IsAlive(); }));
    client->Close();
    ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Closes().empty(); }));
    EXPECT_EQ(heard_.Closes(), std::vector<int>{1000});
    ASSERT_TRUE(WaitUntilRealTime([&] { return !peer.CloseCodes().empty(); }));
    EXPECT_EQ(peer.CloseCodes(), std::vector<int>{1000});
    // The close handler asked for another attempt: none follows a close by the owner.
    EXPECT_FALSE(client->Connecting());
    EXPECT_EQ(client->Attempts(), 1);
    EXPECT_FALSE(client->IsAlive());
}

TEST_F(TlsWebSocketTest, AnAddressThatIsNotWssFailsEveryAttempt) {
    // These fail in turn for a scheme without TLS, a path after the port, an empty host, and a
    // scheme that is not a WebSocket one.
    for (const char* url :
         {"ws://127.0.0.1:1", "wss://127.0.0.1:1/chat", "wss://:15000", "https://x"}) {
        WebSocketOptions options;
        options.url = url;
        // The client of the previous address is gone by now, as it lives for one iteration;
        // without this its close would satisfy the wait below at once.
        heard_.closes.clear();
        auto client = Client(options);
        client->Connect();
        // Connect reports a bad address through the close handler, the same as an unreachable
        // server, rather than by throwing.
        ASSERT_TRUE(WaitUntilRealTime([&] { return !heard_.Closes().empty(); })) << url;
        EXPECT_EQ(heard_.Opens(), 0) << url;
    }
}

}  // namespace
