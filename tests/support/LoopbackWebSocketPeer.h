#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/TestCertificates.h"

namespace testsupport {

/// A TLS websocket peer on 127.0.0.1 and a free port, on a thread of its own (Boost.Beast), for
/// the faults the chat client must survive. It takes the chat relay's set-up (TLS 1.2 the lowest
/// version offered, 1.3 too; messages up to 64 KiB) but relays nothing: it records what it
/// receives and writes what the test tells it to (the game server's relay is the normal peer).
/// Its faults are chosen by Options.
class LoopbackWebSocketPeer {
public:
    struct Options {
        enum class Tls { Default, Tls11Only, Tls13Only };
        enum class Accept {
            Normal,
            Refuse,          ///< every TCP connection is closed as soon as it is accepted
            SilentHandshake  ///< connections are accepted and the TLS handshake never answered
        };
        Tls tls = Tls::Default;
        Accept accept = Accept::Normal;
        /// Positive: a connection is dropped (no close frame) after it sent this many messages.
        int dropAfterMessages = 0;
        /// False: after the upgrade nothing is read any more, so pings go unanswered.
        bool answerPings = true;
    };

    explicit LoopbackWebSocketPeer(const TestCertificate& certificate);
    LoopbackWebSocketPeer(const TestCertificate& certificate, Options options);
    ~LoopbackWebSocketPeer();
    LoopbackWebSocketPeer(const LoopbackWebSocketPeer&) = delete;
    LoopbackWebSocketPeer& operator=(const LoopbackWebSocketPeer&) = delete;

    std::uint16_t Port() const;

    /// TCP connections accepted so far.
    int Connections() const;
    /// Upgrades completed so far (connections numbered from 1 in this order).
    int Opened() const;
    /// Connections whose TLS handshake failed.
    int FailedHandshakes() const;
    /// The TLS version of each completed handshake ("TLSv1.2", ...), in order.
    std::vector<std::string> TlsVersions() const;
    /// The request target and the subprotocol header of each upgrade, in order.
    std::vector<std::string> Targets() const;
    std::vector<std::string> Subprotocols() const;
    /// Every text message received, in arrival order.
    std::vector<std::string> Received() const;
    /// The close code of each close frame a client sent.
    std::vector<int> CloseCodes() const;

    /// Writes to connection `connection` (numbered from 1): a text, a binary message, a text
    /// that is not valid UTF-8, a text of `bytes` bytes.
    void SendText(int connection, const std::string& text);
    void SendBinary(int connection, const std::string& bytes);
    void SendInvalidUtf8(int connection);
    void SendLarge(int connection, std::size_t bytes);
    /// Drops connection `connection` without a close frame.
    void Drop(int connection);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
