#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ServerRules;

/// The server's one listener: HTTPS/1.1 on 127.0.0.1 only, with keep-alive, TLS 1.2 and later
/// offered, requests of many connections read and written concurrently on a few threads and
/// handed to the rules (which apply them one at a time). Binding to loopback is the protocol's
/// only protection: its requests carry no session.
class GameServer {
public:
    struct Options {
        /// 0 picks a free port (tests).
        std::uint16_t port = 15000;
        int threads = 4;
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

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
