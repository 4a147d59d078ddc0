#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class ServerRules;

/// The server's one listener: HTTPS/1.1 on 127.0.0.1 only, with keep-alive, TLS 1.2 and later
/// offered, requests of many connections read and written concurrently on a few threads and
/// handed to the rules (reads side by side, writes one at a time). An HTTP/1.1 GET with
/// `Upgrade: websocket` is the chat: the connection becomes one of the chat relay's. Binding to
/// loopback is the protocol's only protection: its requests carry no session.
///
/// No client can stop it serving others: a failed accept (the descriptor table full, a passing
/// shortage) is tried again after a short pause; at most `maxConnections` connections are open
/// at once (further ones wait in the listen queue until one closes); a TLS handshake has
/// `handshakeTimeout`, an idle connection 60 s. A request header over 8 KiB is answered 431, a
/// body over 4 MiB 413, and the connection is then closed.
class GameServer {
public:
    /// One thread a core, at least 4 and at most 16.
    static int DefaultThreads();

    struct Options {
        /// 0 picks a free port (tests).
        std::uint16_t port = 15000;
        /// The listener's threads (TLS, parsing and the rules run on them; a write waiting for
        /// the write transaction holds its thread): one a core, from 4 to 16.
        int threads = DefaultThreads();
        /// Connections open at once.
        int maxConnections = 256;
        /// The time a new connection has to complete its TLS handshake.
        std::chrono::milliseconds handshakeTimeout{5000};
        /// The pause before accepting again after a failed accept.
        std::chrono::milliseconds acceptPause{100};
    };

    /// Starts listening with the certificate chain and key (PEM texts); a port in use is a
    /// std::runtime_error.
    GameServer(ServerRules& rules, const std::string& certificatePem,
               const std::string& privateKeyPem, Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    std::uint16_t Port() const;
    /// "https://127.0.0.1:<port>/".
    std::string BaseUrl() const;
    /// Blocks until Stop() (from another thread or a signal handler's thread).
    void Wait();
    void Stop();

    /// Connections open now (accepted and not yet closed).
    int OpenConnections() const;
    /// Accepts that failed so far (each was tried again after the pause).
    int FailedAccepts() const;
    /// Chat connections open now (upgraded, not yet closed).
    int ChatClients() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
