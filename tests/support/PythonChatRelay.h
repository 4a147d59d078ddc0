#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/EngineHarness.h"
#include "support/ServerProcess.h"
#include "support/TestCertificates.h"

namespace testsupport {

/// The chat relay of tests/support/chat_relay.py (Debian's python3-websockets, run with
/// /usr/bin/python3) as a child process on a free loopback port, over TLS 1.2 with the given
/// certificate. The constructor returns once the relay accepts connections; a relay that does
/// not come up (the package missing, say) is a std::runtime_error carrying its output.
class PythonChatRelay {
public:
    explicit PythonChatRelay(const TestCertificate& certificate);
    ~PythonChatRelay();
    PythonChatRelay(const PythonChatRelay&) = delete;
    PythonChatRelay& operator=(const PythonChatRelay&) = delete;

    std::uint16_t Port() const { return port_; }

private:
    TempDir dir_;
    std::uint16_t port_ = 0;
    std::optional<ServerProcess> process_;
};

}  // namespace testsupport
