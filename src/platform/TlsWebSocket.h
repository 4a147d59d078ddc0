#pragma once

#include <memory>

#include "platform/WebSocket.h"

namespace platform {

/// The websocket client over TLS (Boost.Beast and OpenSSL, kept inside the .cpp), on one I/O
/// thread of its own that every handler and every network step runs on.
///
/// - TLS 1.2 only (lowest and highest version alike). The server's chain must lead to an
///   authority of `trustedAuthorities` (the system's when empty), name the host (a DNS name, or
///   an IP address for a numeric host) and be within its dates; a certificate that does not
///   verify fails the attempt like an unreachable server.
/// - The upgrade asks for the path "/" and offers no subprotocol.
/// - Liveness is the I/O thread's state: open, and pings answered (a ping goes out after half
///   the idle time; nothing received for the whole idle time closes), so asking never waits.
/// - Messages: binary ones are dropped; one over `maxMessageBytes` closes the connection with
///   1009 and a text that is not valid UTF-8 with 1007.
/// - Reconnecting: ReconnectLater (asked from the close handler) arms the next attempt on the I/O
///   thread after the run's pause: the first delay, doubling up to the largest. After
///   `reconnectFailures` failed attempts in a row the run ends; an open ends the count.
class TlsWebSocket : public WebSocket {
public:
    TlsWebSocket(WebSocketOptions options, WebSocketHandlers handlers);
    /// Stops the I/O thread; no handler runs after this returns.
    ~TlsWebSocket() override;
    TlsWebSocket(const TlsWebSocket&) = delete;
    TlsWebSocket& operator=(const TlsWebSocket&) = delete;

    void Connect() override;
    bool IsAlive() const override;
    bool Send(std::string text) override;
    void Close() override;
    void ReconnectLater() override;

    /// Connection attempts started so far.
    int Attempts() const;
    /// An attempt is in flight or the next one is scheduled.
    bool Connecting() const;

    /// The factory the program installs.
    static WebSocketFactory Factory();

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
