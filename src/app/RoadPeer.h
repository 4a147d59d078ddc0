#pragma once

#include <sys/types.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The line channel between the whole road's two clients: the first player's client starts the
/// second player's as a process of its own (another engine in one process is not possible while
/// the game's state is process-wide), and the two meet over one socket pair where the road needs
/// both alive at once: the second player's steps, the guild application and the chat lines. A
/// message is one line of text; a peer that is gone reads as the end of the channel.
class RoadPeer {
public:
    /// Starts `program` with `arguments` and "--peer-fd" and the number of its end of the
    /// channel; stdin, stdout and stderr are shared. Throws std::runtime_error when the process
    /// cannot be started.
    static std::unique_ptr<RoadPeer> Start(const std::string& program,
                                           const std::vector<std::string>& arguments);
    /// The channel a process was started with (the number after "--peer-fd").
    static std::unique_ptr<RoadPeer> Adopt(int fd);

    /// What the second player's client is started with.
    struct SecondPlayerClient {
        /// The zug_client program.
        std::string program;
        std::string resources;
        /// The local server's overlay and port.
        std::string localSettings;
        std::uint16_t port = 0;
        /// The second player's own data folder.
        std::string dataFolder;
        /// The person chooses its taps too.
        bool interactive = false;
    };
    /// Starts the second player's zug_client on the whole road against the first player's user
    /// number and guild ("" for none).
    static std::unique_ptr<RoadPeer> StartSecondPlayer(const SecondPlayerClient& client,
                                                       const std::string& rivalUser,
                                                       const std::string& rivalGuild);

    /// Closes the channel; for a started process, waits for its end.
    ~RoadPeer();
    RoadPeer(const RoadPeer&) = delete;
    RoadPeer& operator=(const RoadPeer&) = delete;

    /// Sends one line (no line break in it); false when the peer is gone.
    bool Send(const std::string& line);
    /// The next line, waiting at most `seconds` for it; no value when none came in time or the
    /// peer is gone (see Gone).
    std::optional<std::string> Receive(double seconds);
    /// The peer closed its end (or the channel broke).
    bool Gone() const { return gone_; }
    /// For a started process: waits for its end and returns its exit code (128 + the signal for
    /// one a signal ended, -1 when there is no process to wait for).
    int Wait();

private:
    explicit RoadPeer(int fd, pid_t child = -1);
    std::optional<std::string> TakeLine();

    int fd_ = -1;
    pid_t child_ = -1;
    bool gone_ = false;
    std::string received_;
};
