#include "support/NghttpdServer.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

// The file under the document root that answers `path`.
std::filesystem::path FileFor(const std::filesystem::path& root, const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos ||
        path.find_first_of("?#%\\") != std::string::npos) {
        throw std::invalid_argument("not a plain absolute path: \"" + path + "\"");
    }
    const std::string relative = path.substr(1);
    return root / (path.back() == '/' ? relative + "index.html" : relative);
}

// The text after `marker` on `line`, or nothing when the line does not hold it.
bool After(const std::string& line, const std::string& marker, std::string& out) {
    const auto at = line.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    out = line.substr(at + marker.size());
    return true;
}

// Requests and answers read from nghttpd's verbose frame log. Its lines of one connection start
// with "[id=<connection>]"; a received header reads "recv (stream_id=<n>) :method: POST", an
// answer starts with "send HEADERS frame <..., stream_id=<n>>" and its status follows on an
// indented line of its own, ":status: 200".
struct FrameLog {
    std::vector<std::string> answered;
    /// Requests whose headers arrived and whose answer is not in the log yet.
    int unanswered = 0;
};

FrameLog ReadFrameLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    struct Request {
        std::string method, path;
        bool answered = false;
    };
    std::map<std::pair<std::string, std::string>, Request> requests;
    std::pair<std::string, std::string> answering;
    FrameLog log;
    for (std::string line; std::getline(in, line);) {
        std::string rest;
        if (line.rfind("[id=", 0) == 0) {
            const std::string connection = line.substr(0, line.find(']'));
            answering = {};
            if (After(line, "recv (stream_id=", rest)) {
                const std::string stream = rest.substr(0, rest.find(')'));
                std::string value;
                if (After(rest, ") :method: ", value)) {
                    requests[{connection, stream}].method = value;
                } else if (After(rest, ") :path: ", value)) {
                    requests[{connection, stream}].path = value;
                }
            } else if (After(line, "send HEADERS frame <", rest) &&
                       After(rest, "stream_id=", rest)) {
                answering = {connection, rest.substr(0, rest.find('>'))};
            }
        } else if (!answering.first.empty() && After(line, ":status: ", rest)) {
            Request& request = requests[answering];
            request.answered = true;
            log.answered.push_back(request.method + " " + request.path + " HTTP/2 " + rest);
            answering = {};
        }
    }
    for (const auto& [key, request] : requests) {
        if (!request.answered) {
            ++log.unanswered;
        }
    }
    return log;
}

}  // namespace

NghttpdServer::NghttpdServer(const TestCertificate& certificate, const std::vector<Route>& routes) {
    if (access(kBinary, X_OK) != 0) {
        throw std::runtime_error("nghttpd is not installed (./zug deps installs nghttp2-server)");
    }
    const auto& dir = dir_.Path();
    const auto root = dir / "htdocs";
    std::filesystem::create_directories(root);
    for (const Route& route : routes) {
        const auto file = FileFor(root, route.path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << route.body;
    }
    const std::string key = certificate.WriteKeyPem(dir / "server.key").string();
    const std::string cert = certificate.WritePem(dir / "server.pem").string();
    const std::string log = (dir / "frames.log").string();
    const std::string htdocs = "--htdocs=" + root.string();
    port_ = ServerProcess::FreePort();
    // Its frame log (standard output) and its errors go to one file of its folder.
    process_.emplace(std::vector<std::string>{kBinary, "--address=127.0.0.1", htdocs, "--verbose",
                                              std::to_string(port_), key, cert},
                     log, port_, std::chrono::seconds(10), ServerProcess::Names{"nghttpd"});
}

NghttpdServer::~NghttpdServer() = default;

std::string NghttpdServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<std::string> NghttpdServer::AccessLog() const {
    // The server logs an answer as it sends it, so the client may hold the answer a moment before
    // the log does: a request that arrived is waited for until its answer is logged too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    FrameLog log = ReadFrameLog(dir_.Path() / "frames.log");
    while (log.unanswered > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = ReadFrameLog(dir_.Path() / "frames.log");
    }
    return log.answered;
}

}  // namespace testsupport
