/*
 * Runs nginx as a child process that gives fixed replies over TLS on a loopback port. The
 * constructor writes the certificate, the key and a generated nginx.conf into the object's
 * temporary folder, forks and execs nginx on that file, then polls the port until a connection
 * succeeds. The destructor stops and reaps the child while the folder still exists. AccessLog
 * reads back the file nginx writes there, in the format the configuration sets.
 */
#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port the system just handed out; nginx binds it right after.
std::uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel choose the port; getsockname then overwrites `address`
    // with the chosen one, in network byte order.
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

// One probe: a completed TCP connect counts as up, without a TLS handshake. A failed socket and a
// refused connection both give false, so the caller simply tries again.
bool Accepts(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool ok =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return ok;
}

// Makes a double-quoted nginx string; the backslash keeps a quote in the body from ending it
// early, so a"b becomes "a\"b".
std::string Quoted(const std::string& body) {
    std::string out = "\"";
    for (const char c : body) {
        if (c == '"' || c == '\\' || c == '$') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

NginxServer::NginxServer(const TestCertificate& certificate, const std::vector<Route>& routes) {
    if (access(kBinary, X_OK) != 0) {
        throw std::runtime_error("nginx is not installed (./zug deps installs nginx-light)");
    }
    const auto& dir = dir_.Path();
    certificate.WritePem(dir / "server.pem");
    certificate.WriteKeyPem(dir / "server.key");
    port_ = FreePort();

    std::ofstream conf(dir / "nginx.conf");
    // Without daemon and master modes the forked pid is the server itself, so the signals and
    // waitpid calls below reach the right process.
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         << "error_log " << (dir / "error.log").string() << " warn;\n"
         << "pid " << (dir / "nginx.pid").string() << ";\n"
         << "events { worker_connections 64; }\n"
         << "http {\n"
         << "  default_type text/plain;\n"
         << "  log_format proto '$request_method $request_uri $server_protocol $status';\n"
         << "  access_log " << (dir / "access.log").string() << " proto;\n";
    // nginx creates these folders at startup; placing them here spares it the system-wide
    // defaults, which a test user may not be able to write.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        conf << "  " << temp << "_temp_path " << (dir / temp).string() << ";\n";
    }
    conf << "  server {\n"
         << "    listen 127.0.0.1:" << port_ << " ssl http2;\n"
         << "    ssl_certificate " << (dir / "server.pem").string() << ";\n"
         << "    ssl_certificate_key " << (dir / "server.key").string() << ";\n";
    for (const Route& route : routes) {
        // The "=" makes the match exact, so "/login/" does not also answer "/login/x", which falls
        // through to the 404 below.
        conf << "    location = " << route.path << " { return " << route.status << " "
             << Quoted(route.body) << "; }\n";
    }
    conf << "    location / { return 404; }\n  }\n}\n";
    // Flushes the configuration to disk before the child can read it.
    conf.close();

    pid_ = fork();
    if (pid_ == 0) {
        const std::string prefix = dir.string() + "/";
        const std::string config = (dir / "nginx.conf").string();
        execl(kBinary, kBinary, "-p", prefix.c_str(), "-c", config.c_str(), nullptr);
        // Reached only when execl failed; _exit ends the child without running the parent's exit
        // handlers or destructors in it.
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("nginx could not be started");
    }
    // A real server process needs real time to come up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port_)) {
        int status = 0;
        // WNOHANG polls without blocking, so an nginx that exits early, over a bad configuration
        // for instance, is noticed at once instead of after ten seconds.
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            // The destructor does not run when a constructor throws, so a child still alive has to
            // be stopped and reaped here.
            if (!ended) {
                kill(pid_, SIGTERM);
                waitpid(pid_, &status, 0);
            }
            pid_ = -1;
            std::ifstream log(dir / "error.log");
            std::string text((std::istreambuf_iterator<char>(log)),
                             std::istreambuf_iterator<char>());
            throw std::runtime_error("nginx did not come up: " + text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

NginxServer::~NginxServer() {
    // The guard matters: kill with a pid of -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::string NginxServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<std::string> NginxServer::AccessLog() const {
    // A log that cannot be opened yields an empty list.
    std::ifstream log(dir_.Path() / "access.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace testsupport
