#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class ServerRules;

/// The chat relay behind the listener's websocket upgrade. Every packet is one chat record as a
/// JSON object in one text frame. A connection says who it is with a greeting (`packetType` 1):
/// the `usn` must name a user the store holds, or the connection is closed (policy, 1008); the
/// greeting's `guildId` is kept when the store holds the user as a member of that guild, and
/// "0" (world chat only) otherwise; a later greeting replaces the earlier one. Every other packet
/// of a greeted connection is relayed unchanged to its sender and to the clients that are to see
/// it: `guildId` "0" to every connected client, a guild's packet to the connections whose
/// greeting named that guild (a guild's packets are also kept for its chat history). A packet
/// before any greeting closes its connection (1008). A binary frame closes it with 1003, text
/// that is not one JSON object with 1007, a frame over 64 KiB with 1009; only that connection
/// closes. A connection that does not take its frames as fast as they come (over 4096 waiting)
/// is closed (1008) rather than held in memory without end.
class ChatRelay {
public:
    /// One connected client, as the listener's websocket session presents it. Both calls may
    /// come from any thread.
    class Peer {
    public:
        virtual ~Peer() = default;
        /// Queues one text frame.
        virtual void Send(std::shared_ptr<const std::string> text) = 0;
        /// Closes the connection with a close code of RFC 6455.
        virtual void Close(int code) = 0;
    };

    static constexpr std::size_t kMaxFrame = 64 * 1024;
    static constexpr std::size_t kMaxQueued = 4096;
    static constexpr int kUnsupportedData = 1003;
    static constexpr int kInvalidPayload = 1007;
    static constexpr int kPolicyViolation = 1008;
    static constexpr int kTooBig = 1009;

    explicit ChatRelay(ServerRules& rules);

    /// A client connected.
    void Joined(const std::shared_ptr<Peer>& peer);
    /// A text frame of a connected client.
    void Received(const std::shared_ptr<Peer>& peer, const std::string& text);
    /// The client left (its connection closed).
    void Left(const Peer* peer);

    /// Clients connected now.
    int Connected() const;
    /// Frames handed to clients so far.
    std::uint64_t Delivered() const { return delivered_; }

private:
    struct Member {
        std::weak_ptr<Peer> peer;
        std::int64_t usn = 0;
        /// "0" for world chat only, else the guild number as decimal text.
        std::string guild = "0";
        bool greeted = false;
    };

    bool Greet(Member& member, const std::string& usn, const std::string& guild);

    ServerRules& rules_;
    mutable std::mutex mutex_;
    std::map<const Peer*, Member> members_;
    std::atomic<std::uint64_t> delivered_{0};
};
