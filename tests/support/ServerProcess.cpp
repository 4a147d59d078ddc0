/*
 * Launches a program with its output sent to a log file and treats it as ready once its port
 * accepts a TCP connection. The constructor forks, execs and polls; if the child ends or time runs
 * out, it reaps the child and throws with the log's text. After a successful start `pid_` owns the
 * child until the destructor stops it.
 */
#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

sockaddr_in ProcessLoopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool ProcessAccepts(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = ProcessLoopback(port);
    const bool ok =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return ok;
}

// A log that cannot be opened gives an empty string, so the error is still thrown, just without
// output.
std::string ProcessLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::uint16_t ServerProcess::FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = ProcessLoopback(0);
    socklen_t length = sizeof address;
    // The kernel replaces port 0 with a free one at bind, and getsockname reports which.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error("no free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             const std::filesystem::path& log, std::uint16_t port,
                             std::chrono::seconds patience, const Names& names) {
    // Everything the child needs is made before the fork: it only opens, duplicates and execs.
    const std::string logPath = log.string();
    // These pointers refer to the caller's strings, which outlive the exec; execv needs the null
    // pointer at the end of the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both streams share one open file and thus one offset, so output and errors follow each
        // other instead of overwriting.
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        // execv returns only on failure; the parent then sees the child as ended and reports that
        // it did not come up.
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error(names.name + " could not be started");
    }
    // A real server process needs real time to come up.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ProcessAccepts(port)) {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            // An ended child was already reaped by the waitpid above. One still running must be
            // stopped here, since a throwing constructor never reaches the destructor.
            if (!ended) {
                kill(pid_, SIGTERM);
                waitpid(pid_, &status, 0);
            }
            pid_ = -1;
            // With the chat relay's names this reads "the chat relay did not come up
            // (python3-websockets is installed by ./zug deps): " and then the log.
            throw std::runtime_error(names.name + " did not come up" + names.hint + ": " +
                                     ProcessLog(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    // Waiting after the signal leaves no zombie and ensures the program has ended before its owner
    // removes the folder it uses.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

}  // namespace testsupport
