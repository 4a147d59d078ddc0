/*
 * Simulates a web socket without a network: the test opens it, delivers text or drops it, and
 * outgoing text is kept for inspection. The second class installs a factory that builds these
 * sockets and remembers the latest.
 */
#include "support/FakeWebSocket.h"

#include <memory>
#include <utility>

namespace testsupport {

FakeWebSocket::FakeWebSocket(platform::WebSocketOptions o, platform::WebSocketHandlers h, bool open)
    : options(std::move(o)), handlers(std::move(h)), openOnConnect(open) {}

void FakeWebSocket::Connect() {
    ++connects;
    // Connecting while already open is counted but raises no second open event.
    if (openOnConnect && !alive)
        Open();
}

bool FakeWebSocket::Send(std::string text) {
    if (!alive) {
        dropped.push_back(std::move(text));
        return false;
    }
    sent.push_back(std::move(text));
    return true;
}

void FakeWebSocket::Close() {
    ++closes;
    if (!alive)
        return;
    // Cleared before the handler runs, so a handler that calls Close again returns early.
    alive = false;
    if (handlers.onClose)
        handlers.onClose(1000);
}

void FakeWebSocket::Open() {
    alive = true;
    if (handlers.onOpen)
        handlers.onOpen();
}

void FakeWebSocket::Deliver(const std::string& text) {
    if (handlers.onMessage)
        handlers.onMessage(text);
}

void FakeWebSocket::Drop() {
    alive = false;
    // Code 0 tells a lost connection from the 1000 of a normal close.
    if (handlers.onClose)
        handlers.onClose(0);
}

FakeWebSockets::FakeWebSockets(bool openOnConnect) : openOnConnect_(openOnConnect) {
    // The factory captures `this`, so this object must outlive its use.
    platform::InstallWebSocketFactory([this](const platform::WebSocketOptions& options,
                                             platform::WebSocketHandlers handlers) {
        auto socket = std::make_unique<FakeWebSocket>(options, std::move(handlers), openOnConnect_);
        // Not owning: the caller gets the socket, and the pointer lasts only as long as that
        // socket.
        last_ = socket.get();
        ++made_;
        return std::unique_ptr<platform::WebSocket>(std::move(socket));
    });
}

}  // namespace testsupport
