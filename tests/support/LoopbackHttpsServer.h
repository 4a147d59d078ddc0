#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TestCertificates.h"

namespace testsupport {

/// One request as the loopback server received it.
struct RecordedRequest {
    std::string method;
    /// The request target: path and query as sent.
    std::string target;
    /// Header fields in the order and spelling they arrived.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Which accepted connection carried it (1 for the first).
    int connection = 0;

    /// The value of a header (name compared without case), if it was sent.
    std::optional<std::string> Header(std::string_view name) const;
};

/// What the server answers to one request.
struct ScriptedReply {
    int status = 200;
    std::string body{};
    std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "text/plain"}};
    /// Held this long before it is written (other connections go on meanwhile).
    std::chrono::milliseconds delay{0};
    /// False: nothing is ever written; the connection stays open until the server stops.
    bool answer = true;
    /// Positive: the header is written at once and the body one byte at a time, this long apart
    /// (a slow peer whose bytes keep moving).
    std::chrono::milliseconds drip{0};
};

/// An HTTPS/1.1 server on 127.0.0.1 and a free port, on a thread of its own (Boost.Beast), for
/// tests and benchmarks: it presents the given certificate, records every request and answers
/// each with what the handler returns (200 and an empty body by default), keeping connections
/// alive; a reply can be delayed, withheld or dripped. Built to grow into the local game server.
class LoopbackHttpsServer {
public:
    struct Options {
        /// False: connections are accepted but the TLS handshake is never answered.
        bool handshake = true;
    };

    explicit LoopbackHttpsServer(const TestCertificate& certificate);
    LoopbackHttpsServer(const TestCertificate& certificate, Options options);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    std::uint16_t Port() const;
    /// "https://127.0.0.1:<port>/".
    std::string BaseUrl() const;

    /// Replaces the handler; it runs on the server's thread.
    void SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);
    /// Answers every request with this reply.
    void ReplyWith(ScriptedReply reply);

    /// Copies of the requests received so far, in arrival order.
    std::vector<RecordedRequest> Requests() const;
    /// Connections accepted so far.
    int Connections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
