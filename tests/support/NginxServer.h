#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/EngineHarness.h"
#include "support/TestCertificates.h"

namespace testsupport {

/// Debian's nginx, started as a child process on 127.0.0.1 and a free port with HTTPS and HTTP/2,
/// serving canned replies; stopped (and its folder removed) when the object goes. Its access log
/// records "<method> <uri> <protocol> <status>" per request.
class NginxServer {
public:
    struct Route {
        /// An exact location ("/login/").
        std::string path;
        int status = 200;
        std::string body;
    };

    /// Starts nginx and waits until it accepts connections; a std::runtime_error when it is not
    /// installed or does not come up.
    NginxServer(const TestCertificate& certificate, const std::vector<Route>& routes);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    std::uint16_t Port() const { return port_; }
    /// "https://127.0.0.1:<port>/".
    std::string BaseUrl() const;
    /// The access log so far, one line per request.
    std::vector<std::string> AccessLog() const;

    static constexpr const char* kBinary = "/usr/sbin/nginx";

private:
    TempDir dir_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testsupport
