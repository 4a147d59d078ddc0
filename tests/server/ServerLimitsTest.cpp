// What one client can do to the listener without stopping it serving the next one: a body that
// nests too deep, a full descriptor table, connections that never finish their handshake, and a
// header or body over the limits.
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "ServerFixture.h"
#include "support/EngineHarness.h"
#include "support/RealTimeSteps.h"

namespace {

// Whether this program runs under AddressSanitizer (GCC and Clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using platform::WebRequest;
using platform::WebRequestResult;

// The keys take a while to make; the tests of one process share them.
const ServerCertificate& ServerKeys() {
    static const testsupport::TempDir dir;
    static const ServerCertificate keys = ServerCertificate::LoadOrCreate(dir.Path());
    return keys;
}

// A TCP connection to the server that says nothing (no TLS handshake).
int ConnectRaw(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// Whether the server closed the connection within `limit` (the socket reads its end).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(limit.count())) != 1) {
        return false;
    }
    char byte = 0;
    return ::recv(fd, &byte, 1, 0) <= 0;
}

// Polls `condition` a millisecond apart for at most `limit`.
template <class Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ServerLimitsTest : public ::testing::Test {
protected:
    void Start(GameServer::Options options) {
        options.port = 0;
        usn_ = std::to_string(rules_.Login("limits"));
        server_ = std::make_unique<GameServer>(rules_.Rules(), ServerKeys().chainPem,
                                               ServerKeys().privateKeyPem, options);
        transport_ = &platform::InstallWebTransport<platform::CurlTransport>(
            harness_.GetEngine(), platform::WebTransportLimits{});
        transport_->SetTrustedAuthorities(ServerKeys().authorityFile.string());
    }

    // Sends the request and steps frames until it ended.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        EXPECT_TRUE(testsupport::StepUntilRealTime(harness_, [&] { return request->IsDone(); }))
            << request->Url();
        return request;
    }

    // The user record: the server answers.
    void ExpectServed() {
        const auto request = Run(WebRequest::Get(server_->BaseUrl() + "users/getuser/" + usn_));
        EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
    }

    std::string Url(const std::string& path) const { return server_->BaseUrl() + path + usn_; }

    servertest::ServerFixture rules_;
    testsupport::EngineHarness harness_;
    std::unique_ptr<GameServer> server_;
    platform::CurlTransport* transport_ = nullptr;
    std::string usn_;
};

TEST_F(ServerLimitsTest, ABodyNestedTooDeepIsRefusedAndTheServerGoesOn) {
    Start({});
    // About 140 KB: deep enough to overflow any stack a recursive walk of it would use.
    const std::string body = std::string(70000, '[') + std::string(70000, ']');
    const auto refused = Run(WebRequest::Put(Url("users/money/"), body));
    EXPECT_EQ(refused->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(refused->ResponseCode(), 400);
    ExpectServed();
}

TEST_F(ServerLimitsTest, AFullDescriptorTableDoesNotEndTheListening) {
    if (kSanitized) {
        // The sanitizers' runtime opens descriptors for its own checks (a pipe to test memory
        // before it reads a type) and reports a false fault when none is free; the release suite
        // runs this.
        GTEST_SKIP() << "the sanitizer runtime needs free descriptors of its own";
    }
    Start({.acceptPause = std::chrono::milliseconds(20)});
    // The connection's own socket is made first: once the table is full nothing can be opened.
    const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(waiting, 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    {
        // The lowest free descriptor becomes the limit: every further one is refused.
        const int probe = ::dup(0);
        ASSERT_GE(probe, 0);
        ::close(probe);
        const rlimit full{static_cast<rlim_t>(probe), saved.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &full), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server_->Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int connected =
            ::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const bool failed =
            Within(std::chrono::seconds(5), [&] { return server_->FailedAccepts() >= 2; });
        ::setrlimit(RLIMIT_NOFILE, &saved);
        ASSERT_EQ(connected, 0);
        ASSERT_TRUE(failed) << "the server never met the full table";
    }
    // The connection that waited through the failures is taken, and so is the next request.
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return server_->OpenConnections() >= 1; }));
    ::close(waiting);
    ExpectServed();
}

TEST_F(ServerLimitsTest, ConnectionsAreCappedAndAHandshakeHasItsOwnTimeLimit) {
    Start({.maxConnections = 2, .handshakeTimeout = std::chrono::milliseconds(300)});
    const int first = ConnectRaw(server_->Port());
    const int second = ConnectRaw(server_->Port());
    const int third = ConnectRaw(server_->Port());
    // The two that never greet are dropped at the handshake's limit, far before the idle time;
    // the third waits for a place, takes it and is dropped in turn. No more than two are ever
    // open.
    int fds[] = {first, second, third};
    int most = 0;
    const bool allClosed = Within(std::chrono::seconds(10), [&] {
        most = std::max(most, server_->OpenConnections());
        bool all = true;
        for (int& fd : fds) {
            if (fd >= 0 && ClosedWithin(fd, std::chrono::milliseconds(0))) {
                ::close(fd);
                fd = -1;
            }
            all = all && fd < 0;
        }
        return all;
    });
    EXPECT_TRUE(allClosed);
    EXPECT_LE(most, 2);
    for (const int fd : fds) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ExpectServed();
    EXPECT_LE(server_->OpenConnections(), 2);
}

TEST_F(ServerLimitsTest, AHeaderOrBodyOverTheLimitsIsAnsweredAndTheServerGoesOn) {
    Start({});
    struct Case {
        const char* name;
        std::size_t header;  // bytes of one extra header field's value
        std::size_t body;    // bytes of body (JSON padded with blanks)
        long status;
    };
    const Case cases[] = {
        {"a header within 8 KiB", 7000, 0, 200},
        {"a header over 8 KiB", 9000, 0, 431},
        {"a body of 4 MiB", 0, 4 * 1024 * 1024, 200},
        {"a body over 4 MiB", 0, 4 * 1024 * 1024 + 1, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<WebRequest> request;
        if (c.body > 0) {
            std::string body = R"({"gold":"0","cash":"0"})";
            body.resize(c.body, ' ');
            request = WebRequest::Put(Url("users/money/"), body);
        } else {
            request = WebRequest::Get(Url("users/getuser/"));
            request->SetRequestHeader("X-Filler", std::string(c.header, 'f'));
        }
        Run(request);
        EXPECT_EQ(request->ResponseCode(), c.status) << request->Error();
        ExpectServed();
    }
}

}  // namespace
