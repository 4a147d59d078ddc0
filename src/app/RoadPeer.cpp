/*
 * Exchanges text lines with a second process over a connected socket. Start creates a socket pair
 * and launches a program with one end, and Adopt wraps a descriptor that is already open. Send
 * writes one line per call, while Receive gathers bytes in received_ until TakeLine can cut a full
 * line from them. Both set gone_ once the channel fails or ends, after which nothing more is sent
 * or read. Destruction closes the channel and then reaps the child.
 */
#include "app/RoadPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

extern char** environ;

RoadPeer::RoadPeer(int fd, pid_t child) : fd_(fd), child_(child) {}

// Returns a peer that owns the near end of the channel and the child process, or throws with both
// ends closed if the program cannot be started.
std::unique_ptr<RoadPeer> RoadPeer::Start(const std::string& program,
                                          const std::vector<std::string>& arguments) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        throw std::runtime_error(std::string("no channel for the second player: ") +
                                 std::strerror(errno));
    // Only the child's end crosses into the new program.
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // All words must be in place before argv takes pointers into them, since a later push_back
    // could move the strings. They also have to live until posix_spawn returns.
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The child's end keeps its number in the new program, so passing the number is enough:
    // descriptor 6 becomes "--peer-fd 6".
    words.push_back("--peer-fd");
    words.push_back(std::to_string(ends[1]));
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns its error code instead of setting errno. The child's end is closed here
    // in either case; if it stayed open, this side would not read the end of the channel when the
    // child exits.
    const int failed =
        ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        throw std::runtime_error("the second player's client \"" + program +
                                 "\" did not start: " + std::strerror(failed));
    }
    return std::unique_ptr<RoadPeer>(new RoadPeer(ends[0], child));
}

std::unique_ptr<RoadPeer> RoadPeer::StartSecondPlayer(const SecondPlayerClient& client,
                                                      const std::string& rivalUser,
                                                      const std::string& rivalGuild) {
    std::vector<std::string> arguments = {"--resources", client.resources,
                                          "--local",     client.localSettings,
                                          "--port",      std::to_string(client.port),
                                          "--data",      client.dataFolder,
                                          "--play",      "--rival-user",
                                          rivalUser};
    if (!rivalGuild.empty())
        arguments.insert(arguments.end(), {"--rival-guild", rivalGuild});
    if (client.interactive)
        arguments.push_back("--interactive");
    return Start(client.program, arguments);
}

std::unique_ptr<RoadPeer> RoadPeer::Adopt(int fd) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<RoadPeer>(new RoadPeer(fd));
}

RoadPeer::~RoadPeer() {
    // The other side reads the end of the channel and stops; a started process is waited for,
    // so none is left behind.
    if (fd_ >= 0)
        ::close(fd_);
    // Returns at once if Wait has already collected the child.
    Wait();
}

// Line breaks inside the text become spaces, because '\n' ends a message: "a\nb" arrives as the
// single line "a b".
bool RoadPeer::Send(const std::string& line) {
    if (gone_)
        return false;
    std::string text = line;
    std::replace(text.begin(), text.end(), '\n', ' ');
    text += '\n';
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a closed far end into an error return; otherwise SIGPIPE would by
        // default end this process. A call may take only part of the text, hence the loop.
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            gone_ = true;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> RoadPeer::TakeLine() {
    const auto end = received_.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = received_.substr(0, end);
    received_.erase(0, end + 1);
    return line;
}

// Lines already buffered come first, even after the channel has ended. Otherwise it waits once and
// reads once, so it can return nothing before the time is up if only part of a line came.
std::optional<std::string> RoadPeer::Receive(double seconds) {
    if (auto line = TakeLine())
        return line;
    if (gone_)
        return std::nullopt;
    pollfd readable{.fd = fd_, .events = POLLIN, .revents = 0};
    // Rounds up so that a short wait does not become none: 0.0004 s gives 1 ms. Zero or less only
    // checks what is there.
    const int ready =
        ::poll(&readable, 1, static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000)));
    if (ready <= 0)
        return std::nullopt;
    char buffer[4096];
    ssize_t n;
    do {
        n = ::recv(fd_, buffer, sizeof buffer, 0);
    } while (n < 0 && errno == EINTR);
    // Zero bytes mean the other side closed its end. An unfinished line left in received_ is then
    // never returned.
    if (n <= 0) {
        gone_ = true;
        return std::nullopt;
    }
    // One read can bring several lines; the later ones stay buffered for the next calls.
    received_.append(buffer, static_cast<std::size_t>(n));
    return TakeLine();
}

// Blocks until the child ends and gives its exit code, or 128 plus the signal that ended it
// (SIGKILL, 9, gives 137). Without a child to wait for it gives -1.
int RoadPeer::Wait() {
    if (child_ <= 0)
        return -1;
    int status = 0;
    pid_t ended;
    do {
        ended = ::waitpid(child_, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // Forgets the process id, so that a second call cannot wait for an id the system may have
    // given to another process.
    child_ = -1;
    if (ended < 0)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}
