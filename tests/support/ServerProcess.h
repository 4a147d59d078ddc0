#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// A server program this project did not write, run as a child process that listens on a
/// loopback port, for the tests that talk to a real peer. It is stopped (SIGTERM, then waited
/// for) when the object goes.
class ServerProcess {
public:
    /// What a server is called in the errors, and what the test should know when it does not
    /// come up.
    struct Names {
        /// "nghttpd": "<name> could not be started", "<name> did not come up".
        std::string name;
        /// Set after "did not come up" (" (the package is installed by ...)"), or empty.
        std::string hint{};
    };

    /// Runs `arguments` (the first the program's path) with its standard output and errors
    /// written to `log`, and returns once 127.0.0.1:`port` accepts connections. A program that
    /// ends first or is not up within `patience` (it is stopped then) is a std::runtime_error
    /// carrying what it wrote to the log.
    ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                  std::uint16_t port, std::chrono::seconds patience, const Names& names);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// A loopback port the system just handed out, for a server to bind right after.
    static std::uint16_t FreePort();

private:
    int pid_ = -1;
};

}  // namespace testsupport
