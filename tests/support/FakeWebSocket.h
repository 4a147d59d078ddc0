#pragma once

#include <string>
#include <vector>

#include "platform/WebSocket.h"

namespace testsupport {

/// A websocket without a network: it records what its owner asks and lets the test play the
/// server (open, deliver, drop). Its handlers run on the test's thread, at once.
class FakeWebSocket : public platform::WebSocket {
public:
    FakeWebSocket(platform::WebSocketOptions options, platform::WebSocketHandlers handlers,
                  bool openOnConnect);

    void Connect() override;
    bool IsAlive() const override { return alive; }
    bool Send(std::string text) override;
    void Close() override;
    void ReconnectLater() override { ++reconnectsAsked; }

    /// The server's side.
    void Open();
    void Deliver(const std::string& text);
    void Drop();

    platform::WebSocketOptions options;
    platform::WebSocketHandlers handlers;
    bool openOnConnect = true;
    bool alive = false;
    int connects = 0;
    int closes = 0;
    int reconnectsAsked = 0;
    /// Messages sent while alive, and those dropped while not.
    std::vector<std::string> sent;
    std::vector<std::string> dropped;
};

/// Installs a factory of FakeWebSockets for the engine's life.
class FakeWebSockets {
public:
    /// `openOnConnect`: a Connect opens the socket at once.
    explicit FakeWebSockets(bool openOnConnect = true);
    FakeWebSockets(const FakeWebSockets&) = delete;
    FakeWebSockets& operator=(const FakeWebSockets&) = delete;
    /// Whether the sockets made from now on open as soon as they are asked to connect.
    void OpenOnConnect(bool open) { openOnConnect_ = open; }
    /// The last socket made (owned by its client), or nullptr.
    FakeWebSocket* Last() const { return last_; }
    int Made() const { return made_; }

private:
    bool openOnConnect_ = true;
    FakeWebSocket* last_ = nullptr;
    int made_ = 0;
};

}  // namespace testsupport
