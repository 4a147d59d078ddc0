#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/Chat.h"

namespace platform {
class WebSocket;
}

/// The world and guild chat client; GameData holds the one instance of the run. One websocket
/// (made by the installed factory: the TLS client in the program) carries one Chat packet per
/// text message. The socket's handlers run on its own I/O thread: received packets go to the
/// pending list and the history under the client's one lock, which is never held across a call
/// into the socket; the screens take the pending packets one per frame on the main thread.
class ChatData {
public:
    /// The history keeps the last 200 packets received.
    static constexpr std::size_t kHistoryLimit = 200;
    /// The pending list keeps at most 1000 packets: while no screen takes them, the oldest go.
    static constexpr std::size_t kPendingLimit = 1000;

    /// The chat port "15000" and the live chat host; no socket, no lists yet.
    ChatData();
    /// Closes the socket and stops its thread before the lists go.
    ~ChatData();
    ChatData(const ChatData&) = delete;
    ChatData& operator=(const ChatData&) = delete;

    /// The chat host, chosen by the server kind in InitChat.
    std::string IP;
    /// The chat port: "15000" (the setting "chatPort" where a build names another).
    std::string PORT;

    /// Reconnecting is allowed while it is set: set by InitChat, cleared when the game quits.
    bool IsLogined() const { return _isLogined; }
    void SetIsLogined(bool logined) { _isLogined = logined; }

    /// Chooses the host by GameNetwork's server kind (Dev/DevSSL the setting "chatHostDev",
    /// Review "chatHostReview", Local the loopback address, every other kind the live host),
    /// makes the socket for "wss://" + IP + ":" + PORT through the installed factory and sets
    /// IsLogined. Does not connect. Without a factory (or with settings that do not read) there
    /// is no socket, and every later operation does nothing.
    void InitChat();
    /// Starts connecting when the socket is not alive (a new run of attempts); never waits.
    void ConnectServer();
    /// ConnectServer when the socket is not alive.
    void ConnectionCheck();
    /// Closes the connection, and ends an attempt under way or scheduled.
    void DisconncectServer();
    /// Keeps GameData's user id and guild number as the greeting's snapshot (the open handler
    /// reads it on the socket's thread) and sends the greeting: packetType 1, usn = the user id,
    /// guildId = the guild number as decimal text ("0" without a guild), every other text empty.
    void SendMessageToServerFirst();
    /// Sends the JSON text of one packet as one text message when the socket is alive, else
    /// drops it; nothing is reported to the caller either way.
    void SendMsg(const std::string& msg);
    /// Empties the pending list (the history keeps its packets).
    void ResetCurChat();

    /// The socket's handlers (on the socket's thread). OnOpen greets from the snapshot (nothing
    /// before the first user record was stored); Recv reads one packet (a text that is not one
    /// JSON object of the packet's shape is dropped) and appends it to both lists; CloseConnect
    /// asks the socket for its next attempt while IsLogined.
    void OnOpen();
    void Recv(const std::string& message);
    void CloseConnect(int closeCode);

    /// A pending packet with its arrival number.
    struct Pending {
        std::uint64_t serial = 0;
        Chat chat;
    };
    /// The head of the pending list (element 0), if any.
    std::optional<Pending> PeekCurChat() const;
    /// Removes the head when it is still the packet `serial` looked at (the cap may have dropped
    /// it meanwhile); true when removed.
    bool RemoveCurChat(std::uint64_t serial);
    /// Packets pending now.
    std::size_t CurChatCount() const;
    /// A copy of the history, oldest first.
    std::vector<Chat> ChatList() const;

    /// The socket (nullptr without one).
    platform::WebSocket* WebSocket() const { return _webSocket.get(); }

private:
    bool Alive() const;

    mutable std::mutex _lock;
    std::deque<Pending> _curChatList;
    std::deque<Chat> _chatList;
    std::uint64_t _nextSerial = 1;
    /// Written on the main thread when a user record was stored, read by the open handler.
    struct Snapshot {
        bool stored = false;
        std::string usn;
        std::string guildId;
    } _snapshot;
    std::atomic<bool> _isLogined{false};
    /// Last: it goes first, so no handler runs once the rest starts to go.
    std::unique_ptr<platform::WebSocket> _webSocket;
};
