#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/EngineHarness.h"
#include "support/ServerProcess.h"
#include "support/TestCertificates.h"

namespace testsupport {

/// nghttpd (Debian's nghttp2-server), a standalone HTTP/2 server over TLS that this project did
/// not write, started as a child process on 127.0.0.1 and a free port with a certificate made at
/// test time, serving canned replies from its own folder; stopped (and the folder removed) when
/// the object goes. It speaks nothing but HTTP/2: a client that cannot negotiate it gets no reply.
class NghttpdServer {
public:
    /// One canned reply, answered with status 200 to any method. Any other path is a 404.
    struct Route {
        /// An absolute path ("/login/", "/users/getuser/2024"); one ending in "/" is served from
        /// that folder's index.html.
        std::string path;
        std::string body;
    };

    /// Starts nghttpd and waits until it accepts connections; a std::runtime_error when it is not
    /// installed or does not come up, std::invalid_argument for a route path that is not a plain
    /// absolute path.
    NghttpdServer(const TestCertificate& certificate, const std::vector<Route>& routes);
    ~NghttpdServer();
    NghttpdServer(const NghttpdServer&) = delete;
    NghttpdServer& operator=(const NghttpdServer&) = delete;

    std::uint16_t Port() const { return port_; }
    /// "https://127.0.0.1:<port>/".
    std::string BaseUrl() const;
    /// One line per answered request, in the order answered: "<method> <path> HTTP/2 <status>"
    /// (read from the server's own frame log).
    std::vector<std::string> AccessLog() const;

    static constexpr const char* kBinary = "/usr/sbin/nghttpd";

private:
    TempDir dir_;
    std::uint16_t port_ = 0;
    std::optional<ServerProcess> process_;
};

}  // namespace testsupport
