/*
 * Starts the relay script under Python and leaves launching, waiting and stopping to
 * ServerProcess; this code only prepares the key and certificate files, the port and the argument
 * list.
 */
#include "support/PythonChatRelay.h"

#include <chrono>
#include <vector>

namespace testsupport {

namespace {

constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

PythonChatRelay::PythonChatRelay(const TestCertificate& certificate) {
    const auto& dir = dir_.Path();
    const std::string key = certificate.WriteKeyPem(dir / "relay.key").string();
    const std::string cert = certificate.WritePem(dir / "relay.pem").string();
    const std::string log = (dir / "relay.log").string();
    const std::string script = std::string(ZUG_TESTS_DIR) + "/support/chat_relay.py";
    port_ = ServerProcess::FreePort();
    process_.emplace(
        std::vector<std::string>{kPython, script, std::to_string(port_), cert, key}, log, port_,
        std::chrono::seconds(15),
        ServerProcess::Names{"the chat relay", " (python3-websockets is installed by ./zug deps)"});
}

// Members go in reverse order of declaration, so the child is stopped before its folder is
// removed.
PythonChatRelay::~PythonChatRelay() = default;

}  // namespace testsupport
