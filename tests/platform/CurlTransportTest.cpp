/*
 * Runs the libcurl transport against TLS servers on the loopback address and checks results,
 * errors and what the servers received. A test installs the transport on its engine harness,
 * starts a server with a certificate issued on the spot and sends requests, stepping frames in
 * real time until they are done. Apart from the test of trusted authorities, the requests carry a
 * RecordingHandler that accepts or refuses the server's certificate and keeps what it was shown.
 * The servers' own counts of requests and connections tell whether anything went out.
 */
#include "platform/BuildSettings.h"
#include "platform/CertificateHandler.h"
#include "platform/CurlTransport.h"
#include "platform/WebForm.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpsServer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::WebRequest;
using platform::WebRequestResult;
using testsupport::CertificateSpec;
using testsupport::IssueCertificate;
using testsupport::LoopbackHttpsServer;
using testsupport::ScriptedReply;
using testsupport::TestCertificate;
using testsupport::TestKey;

// Keys take a while to make; the tests of one process share them.
const TestKey& ServerKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}
// The authority signs with a key of its own, so a certificate issued from ServerKey alone is
// self-signed and not one of the authority's.
const TestKey& AuthorityKey() {
    static const TestKey key = TestKey::Generate();
    return key;
}

class RecordingHandler : public platform::CertificateHandler {
public:
    explicit RecordingHandler(bool accept) : accept_(accept) {}
    bool ValidateCertificate(std::span<const std::uint8_t> der) override {
        // The span does not own its bytes, so they are copied for checks that come after the
        // transfer.
        seen.emplace_back(der.begin(), der.end());
        return accept_;
    }
    std::vector<std::vector<std::uint8_t>> seen;

private:
    bool accept_;
};

class CurlTransportTest : public ::testing::Test {
protected:
    platform::CurlTransport& Install(platform::WebTransportLimits limits = {}) {
        return platform::InstallWebTransport<platform::CurlTransport>(harness_.GetEngine(), limits);
    }
    // Sends the request and steps frames until it ended.
    void Run(const std::shared_ptr<WebRequest>& request) {
        request->SendWebRequest();
        // ASSERT leaves just this function, so after a timeout the test goes on with its own
        // checks. The steps follow the real clock because the servers answer in real time.
        ASSERT_TRUE(testsupport::StepUntilRealTime(harness_, [&] { return request->IsDone(); }))
            << request->Url();
    }
    static std::shared_ptr<WebRequest> Pinned(const std::string& url, bool accept) {
        auto request = WebRequest::Get(url);
        request->SetCertificateHandler(std::make_shared<RecordingHandler>(accept));
        return request;
    }
    // The cast holds for requests whose handler is a RecordingHandler, as Pinned makes them; it
    // must not be used on a request without a handler.
    static RecordingHandler& HandlerOf(const WebRequest& request) {
        return static_cast<RecordingHandler&>(*request.GetCertificateHandler());
    }

    testsupport::EngineHarness harness_;
};

TEST_F(CurlTransportTest, AHandlerAloneDecidesAndSeesTheLeafCertificate) {
    Install();
    // Expired and made out to another host: only the handler's word counts.
    CertificateSpec spec;
    spec.commonName = "elsewhere.example";
    spec.ipAddresses = {};
    spec.dnsNames = {"elsewhere.example"};
    // Valid from 30 days ago until yesterday.
    spec.notBeforeDays = -30;
    spec.notAfterDays = -1;
    const TestCertificate certificate = IssueCertificate(ServerKey(), spec);
    LoopbackHttpsServer server(certificate);
    server.ReplyWith({.body = "pong"});

    auto accepted = Pinned(server.BaseUrl() + "ping", true);
    Run(accepted);
    EXPECT_EQ(accepted->Result(), WebRequestResult::Success) << accepted->Error();
    EXPECT_EQ(accepted->Text(), "pong");
    ASSERT_EQ(HandlerOf(*accepted).seen.size(), 1u);
    EXPECT_EQ(HandlerOf(*accepted).seen[0], certificate.der);

    // A second server has a request log without the accepted call, so an empty log can speak for
    // the refusal.
    LoopbackHttpsServer refusing(certificate);
    auto refused = Pinned(refusing.BaseUrl() + "ping", false);
    Run(refused);
    EXPECT_EQ(refused->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(HandlerOf(*refused).seen.size(), 1u);
    // The handshake stopped: the server never saw the request.
    EXPECT_TRUE(refusing.Requests().empty());
}

TEST_F(CurlTransportTest, WithoutAHandlerTrustedAuthoritiesAndTheHostNameApply) {
    // The authority's file lives in this folder, so the folder has to last until the final request
    // is done.
    testsupport::TempDir dir;
    CertificateSpec authoritySpec;
    authoritySpec.commonName = "Test Authority";
    authoritySpec.authority = true;
    const TestCertificate authority = IssueCertificate(AuthorityKey(), authoritySpec);
    auto& transport = Install();
    transport.SetTrustedAuthorities(authority.WritePem(dir.Path() / "ca.pem").string());

    CertificateSpec otherHost;
    otherHost.commonName = "elsewhere.example";
    otherHost.ipAddresses = {};
    otherHost.dnsNames = {"elsewhere.example"};
    // The failing cases have one fault each: the self-signed certificate suits the host but has no
    // trusted issuer, while the last one has the trusted issuer and the wrong host name.
    const struct {
        const char* name;
        TestCertificate certificate;
        WebRequestResult result;
    } cases[] = {
        {"signed by the trusted authority", IssueCertificate(ServerKey(), {}, &authority),
         WebRequestResult::Success},
        {"self-signed", IssueCertificate(ServerKey(), {}), WebRequestResult::ConnectionError},
        {"another host name", IssueCertificate(ServerKey(), otherHost, &authority),
         WebRequestResult::ConnectionError},
    };
    for (const auto& c : cases) {
        LoopbackHttpsServer server(c.certificate);
        auto request = WebRequest::Get(server.BaseUrl());
        Run(request);
        EXPECT_EQ(request->Result(), c.result) << c.name << ": " << request->Error();
    }
}

TEST_F(CurlTransportTest, TransfersRunInParallelAndConnectionsAreReused) {
    auto& transport = Install();
    LoopbackHttpsServer server(IssueCertificate(ServerKey(), {}));
    // The delay keeps the six transfers of a batch open together; with instant replies a later one
    // could take over a finished connection, and the first count would fall below six.
    server.ReplyWith({.body = "ok", .delay = std::chrono::milliseconds(20)});
    constexpr int kBatch = 6;
    const auto batch = [&] {
        std::vector<std::shared_ptr<WebRequest>> requests;
        for (int i = 0; i < kBatch; ++i) {
            requests.push_back(Pinned(server.BaseUrl() + "item/" + std::to_string(i), true));
            requests.back()->SendWebRequest();
        }
        ASSERT_TRUE(testsupport::StepUntilRealTime(
            harness_, [&] { return transport.ActiveTransfers() == 0; }));
        for (const auto& request : requests) {
            EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
        }
    };
    batch();
    // HTTP/1.1 carries one transfer per connection at a time: one connection per transfer.
    EXPECT_EQ(server.Connections(), kBatch);
    batch();
    // The second batch finds six idle connections: the count stays at 6 while the requests rise to
    // 12.
    EXPECT_EQ(server.Connections(), kBatch);
    EXPECT_EQ(server.Requests().size(), 2u * kBatch);
}

TEST_F(CurlTransportTest, AHungServerEndsInAConnectionErrorWithinTheLimits) {
    platform::WebTransportLimits limits;
    limits.connectTimeoutMs = 300;
    limits.stallTimeoutMs = 500;
    Install(limits);
    const TestCertificate certificate = IssueCertificate(ServerKey(), {});
    // The two servers hang at different points: silent does not complete the TLS handshake, while
    // mute takes the request and then sends nothing, so both the connecting and the waiting phase
    // are covered.
    LoopbackHttpsServer silent(certificate, {.handshake = false});
    LoopbackHttpsServer mute(certificate);
    mute.ReplyWith({.answer = false});
    for (const auto* server : {&silent, &mute}) {
        auto request = Pinned(server->BaseUrl(), true);
        Run(request);
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError) << server->BaseUrl();
        EXPECT_FALSE(request->Error().empty());
    }
    // Shows that mute hung after the request had arrived, and that the failed request was not sent
    // a second time.
    EXPECT_EQ(mute.Requests().size(), 1u);
}

TEST_F(CurlTransportTest, ATricklingReplyEndsAtTheTransferDeadline) {
    platform::WebTransportLimits limits;
    limits.stallTimeoutMs = 500;
    limits.transferTimeoutMs = 1000;
    Install(limits);
    LoopbackHttpsServer server(IssueCertificate(ServerKey(), {}));
    // A byte every 10 ms keeps the stall watch content; the short reply is whole long before
    // the deadline, the long one would take 100 s.
    server.SetHandler([](const testsupport::RecordedRequest& request) {
        // Five bytes take about 50 ms, well below the deadline of 1000 ms.
        return ScriptedReply{.body = std::string(request.target == "/short" ? 5 : 10000, 'd'),
                             .drip = std::chrono::milliseconds(10)};
    });
    auto whole = Pinned(server.BaseUrl() + "short", true);
    Run(whole);
    EXPECT_EQ(whole->Result(), WebRequestResult::Success) << whole->Error();
    EXPECT_EQ(whole->Text(), "ddddd");

    auto trickle = Pinned(server.BaseUrl() + "long", true);
    Run(trickle);
    EXPECT_EQ(trickle->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(trickle->Error(), "the transfer did not end within 1000 ms");
    // Bytes had been arriving until the deadline; they are dropped, so a cut-off reply is not
    // taken for a whole one.
    EXPECT_TRUE(trickle->Text().empty());
}

TEST_F(CurlTransportTest, ARequestWithAHandlerNeedsAnHttpsUrl) {
    Install();
    LoopbackHttpsServer server(IssueCertificate(ServerKey(), {}));
    server.ReplyWith({.body = "pong"});
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.Port()) + "/ping";
    // A plain http connection shows no certificate, so the handler would not be asked. The scheme
    // is compared without regard to case, and an address without one is refused as well, since
    // libcurl would guess http for it. The handler accepts in all these cases, so a refusal cannot
    // come from it.
    const struct {
        const char* name;
        std::string url;
        WebRequestResult result;
    } cases[] = {
        {"http", "http://" + hostAndPort, WebRequestResult::ConnectionError},
        {"HTTP in capitals", "HTTP://" + hostAndPort, WebRequestResult::ConnectionError},
        {"no scheme", hostAndPort, WebRequestResult::ConnectionError},
        {"HTTPS in capitals", "HTTPS://" + hostAndPort, WebRequestResult::Success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's count runs on over the cases, so it is compared before and after each
        // request.
        const int connections = server.Connections();
        auto request = Pinned(c.url, true);
        Run(request);
        EXPECT_EQ(request->Result(), c.result) << request->Error();
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(HandlerOf(*request).seen.size(), 1u);
        } else {
            EXPECT_EQ(request->Error(), "a request with a certificate handler needs an https URL");
            EXPECT_TRUE(HandlerOf(*request).seen.empty());
            EXPECT_EQ(server.Connections(), connections) << "nothing went out";
        }
    }
}

TEST(WebTransportLimits, SettingsGiveTheLimitsAndRefuseWhatIsNoPositiveNumber) {
    using Values = std::map<std::string, std::string, std::less<>>;
    const auto limits = platform::WebTransportLimits::FromSettings(
        platform::BuildSettings(Values{{"httpConnectTimeoutMs", "250"},
                                       {"httpStallTimeoutMs", "900"},
                                       {"httpTransferTimeoutMs", "4000"},
                                       {"httpMaxReplyBytes", "64"}}));
    EXPECT_EQ(limits.connectTimeoutMs, 250);
    EXPECT_EQ(limits.stallTimeoutMs, 900);
    EXPECT_EQ(limits.transferTimeoutMs, 4000);
    EXPECT_EQ(limits.maxReplyBytes, 64u);
    // A missing entry leaves the built-in value in place, while an entry that is present but
    // unusable is an error and does not fall back to it.
    const platform::WebTransportLimits defaults;
    const auto unset = platform::WebTransportLimits::FromSettings(platform::BuildSettings());
    EXPECT_EQ(unset.stallTimeoutMs, defaults.stallTimeoutMs);
    EXPECT_EQ(unset.transferTimeoutMs, defaults.transferTimeoutMs);
    for (const char* key : {"httpStallTimeoutMs", "httpTransferTimeoutMs"}) {
        for (const char* bad : {"0", "-5", "soon", ""}) {
            EXPECT_THROW(platform::WebTransportLimits::FromSettings(
                             platform::BuildSettings(Values{{key, bad}})),
                         platform::BuildSettingsError)
                << key << " " << bad;
        }
    }
}

TEST_F(CurlTransportTest, RepliesAreCappedAndErrorStatusesKeepTheirReply) {
    platform::WebTransportLimits limits;
    limits.maxReplyBytes = 1000;
    Install(limits);
    LoopbackHttpsServer server(IssueCertificate(ServerKey(), {}));
    server.SetHandler([](const testsupport::RecordedRequest& request) {
        if (request.target == "/fits") {
            return ScriptedReply{.body = std::string(1000, 'a')};
        }
        if (request.target == "/over") {
            return ScriptedReply{.body = std::string(1001, 'a')};
        }
        return ScriptedReply{.status = 500, .body = "oops"};
    });
    // The limit itself still fits: 1000 bytes pass, while 1001 end in DataProcessingError with the
    // status 200 kept and no part of the text. A 500 counts as a ProtocolError, but its 4 bytes of
    // oops remain readable.
    const struct {
        const char* path;
        WebRequestResult result;
        long status;
        std::size_t bytes;
    } cases[] = {
        {"fits", WebRequestResult::Success, 200, 1000},
        {"over", WebRequestResult::DataProcessingError, 200, 0},
        {"fails", WebRequestResult::ProtocolError, 500, 4},
    };
    for (const auto& c : cases) {
        auto request = Pinned(server.BaseUrl() + c.path, true);
        Run(request);
        EXPECT_EQ(request->Result(), c.result) << c.path;
        EXPECT_EQ(request->ResponseCode(), c.status) << c.path;
        EXPECT_EQ(request->Text().size(), c.bytes) << c.path;
    }
}

TEST_F(CurlTransportTest, TheServerReceivesMethodTargetHeadersAndBodyAsBuilt) {
    Install();
    LoopbackHttpsServer server(IssueCertificate(ServerKey(), {}));
    platform::WebForm form;
    // Field values are form-encoded, so this one travels as a+b%26c and the & inside it does not
    // start a new field.
    form.AddField("userid", "a b&c");
    form.AddField("n", 5LL);
    auto post = WebRequest::Post(server.BaseUrl() + "login/", form);
    post->SetRequestHeader("X-Secret-Key", "k");
    // The address already holds %20 and no body is given; the target must arrive as written and
    // not be encoded again into %2520.
    auto put = WebRequest::Put(server.BaseUrl() + "users/x/%20y", std::nullopt);
    put->SetRequestHeader("Content-Type", "application/json");
    auto json = WebRequest::Put(server.BaseUrl() + "users/y", "{\"gold\":\"-5\"}");
    json->SetRequestHeader("Content-Type", "application/json");
    for (const auto& request : {post, put, json}) {
        request->SetCertificateHandler(std::make_shared<RecordingHandler>(true));
        // Run waits for each request to end, so the server's list is in the order post, put, json,
        // which the indexes below rely on.
        Run(request);
        EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    }

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/login/");
    EXPECT_EQ(requests[0].body, "userid=a+b%26c&n=5");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Header("X-Secret-Key"), "k");
    // libcurl can add Expect: 100-continue to a POST and then hold back the body while it waits
    // for the server's go-ahead; this checks that the header is left out.
    EXPECT_FALSE(requests[0].Header("Expect"));

    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].target, "/users/x/%20y");
    EXPECT_EQ(requests[1].body, "");
    // An empty PUT may either leave out the length or state 0. What must not happen is a chunked
    // body, which is how libcurl sends an upload whose size it was not told.
    EXPECT_EQ(requests[1].Header("Content-Length").value_or("0"), "0");
    EXPECT_FALSE(requests[1].Header("Transfer-Encoding"));
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");

    EXPECT_EQ(requests[2].body, "{\"gold\":\"-5\"}");
    // The body has 13 characters: 6 for "gold", 4 for "-5", and the colon and two braces.
    EXPECT_EQ(requests[2].Header("Content-Length"), "13");
}

}  // namespace
