#include "support/PythonChatRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

constexpr const char* kPython = "/usr/bin/python3";

sockaddr_in RelayLoopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::uint16_t RelayFreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = RelayLoopback(0);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("no free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

bool RelayAccepts(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = RelayLoopback(port);
    const bool ok =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

std::string RelayOutput(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

PythonChatRelay::PythonChatRelay(const TestCertificate& certificate) {
    const auto& dir = dir_.Path();
    const std::string key = certificate.WriteKeyPem(dir / "relay.key").string();
    const std::string cert = certificate.WritePem(dir / "relay.pem").string();
    const std::string log = (dir / "relay.log").string();
    const std::string script = std::string(ZUG_TESTS_DIR) + "/support/chat_relay.py";
    port_ = RelayFreePort();
    const std::string port = std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0)
            _exit(126);
        execl(kPython, kPython, script.c_str(), port.c_str(), cert.c_str(), key.c_str(), nullptr);
        _exit(127);
    }
    if (pid_ < 0)
        throw std::runtime_error("the chat relay could not be started");
    // A real server process needs real time to come up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!RelayAccepts(port_)) {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            if (!ended) {
                kill(pid_, SIGTERM);
                waitpid(pid_, &status, 0);
            }
            pid_ = -1;
            throw std::runtime_error("the chat relay did not come up (python3-websockets is " +
                                     std::string("installed by ./zug deps): ") + RelayOutput(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PythonChatRelay::~PythonChatRelay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

}  // namespace testsupport
