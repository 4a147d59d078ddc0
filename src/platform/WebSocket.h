#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class BuildSettings;

/// How one websocket client connects, keeps its connection and tries again.
struct WebSocketOptions {
    /// "wss://" + host + ":" + port; no path, no query.
    std::string url;
    /// The PEM file of the authorities the server's chain must lead to; empty: the system's.
    std::string trustedAuthorities;
    /// TCP connect, TLS handshake and websocket upgrade, each.
    std::chrono::milliseconds connectTimeout{10000};
    /// An open connection on which nothing arrives for this long is closed; a ping goes out
    /// after half of it, so a live server always answers in time.
    std::chrono::milliseconds idleTimeout{30000};
    /// The first pause before trying again after a close; each further pause of the run doubles,
    /// up to `reconnectMaxDelay`.
    std::chrono::milliseconds reconnectFirstDelay{1000};
    std::chrono::milliseconds reconnectMaxDelay{30000};
    /// After this many failed attempts in a row a run of attempts ends; the next Connect starts
    /// a new one.
    int reconnectFailures = 8;
    /// A message longer than this closes the connection (close code 1009).
    std::size_t maxMessageBytes = 64 * 1024;

    /// The options of the settings "chatConnectTimeoutMs", "chatIdleTimeoutMs",
    /// "chatReconnectFirstMs", "chatReconnectMaxMs", "chatReconnectAttempts" and
    /// "chatTrustedAuthorities" (each optional: the defaults above stay), for `url`.
    static WebSocketOptions FromSettings(const BuildSettings& settings, std::string url);
};

/// What a websocket client tells its owner. Every handler runs on the client's own I/O thread,
/// one at a time, never while the owner's calls hold anything of the client.
struct WebSocketHandlers {
    /// The connection is open (the TLS handshake and the upgrade succeeded).
    std::function<void()> onOpen;
    /// One text message. Binary messages are dropped before they reach the owner.
    std::function<void(const std::string& text)> onMessage;
    /// A connection attempt failed, or an open connection ended. `closeCode` is the code of the
    /// server's close frame (RFC 6455), 0 when the server sent none.
    std::function<void(int closeCode)> onClose;
};

/// One websocket connection that a program keeps for its whole run, made through the installed
/// factory. No call waits on the network: each hands its work to the client's I/O thread.
class WebSocket {
public:
    virtual ~WebSocket() = default;
    /// Starts a new run of connection attempts when the client is neither open nor connecting:
    /// one attempt now. Does nothing otherwise.
    virtual void Connect() = 0;
    /// The connection is open and its keep-alive pings are answered. Asking costs nothing.
    virtual bool IsAlive() const = 0;
    /// Sends one text message when alive; otherwise drops it (false). A send that the dropping
    /// connection cannot finish is lost.
    virtual bool Send(std::string text) = 0;
    /// Closes the connection (or abandons the attempt) and ends the run; only a Connect starts
    /// again.
    virtual void Close() = 0;
    /// Asked from the close handler: schedules the run's next attempt after its pause, unless the
    /// run has failed too often in a row, the owner closed or a new attempt already started.
    virtual void ReconnectLater() = 0;
};

/// Makes the one connection of a client. The program installs the TLS client, a test installs
/// its own; without a factory no websocket can be made.
using WebSocketFactory =
    std::function<std::unique_ptr<WebSocket>(const WebSocketOptions&, WebSocketHandlers)>;

/// Installs `factory` for the engine's life (the engine's teardown forgets it).
void InstallWebSocketFactory(WebSocketFactory factory);
/// A websocket from the installed factory; nullptr when none is installed.
std::unique_ptr<WebSocket> MakeWebSocket(const WebSocketOptions& options,
                                         WebSocketHandlers handlers);

}  // namespace platform
