// The local game server: `zug_server [--data <folder>] [--resources <folder>] [--port <n>]
// [--seed <n>]`.
// Listens on 127.0.0.1 only; stops on SIGINT or SIGTERM. `zug_server [--data <folder>] --show
// <user>` prints what the store holds of one user and exits. `zug_server [--data <folder>]
// --check <port>` exits 0 when the server answering on that port is the one of that folder (it
// holds the key the folder's settings overlay pins), 1 with what is wrong otherwise.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include <pthread.h>

#include "server/GameServer.h"
#include "server/RunningServerCheck.h"
#include "server/ServerCertificate.h"
#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerHoldings.h"
#include "server/ServerRules.h"

namespace fs = std::filesystem;

namespace {

fs::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return fs::path(xdg) / "zug-server";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "zug-server";
    }
    return fs::temp_directory_path() / "zug-server";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path data = DefaultDataDirectory();
    fs::path resources = "resources";
    long port = 15000;
    const char* show = nullptr;
    const char* check = nullptr;
    ServerRules::Options options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
            data = argv[++i];
        } else if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) {
            resources = argv[++i];
        } else if (!std::strcmp(argv[i], "--port") && i + 1 < argc) {
            port = std::strtol(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--show") && i + 1 < argc) {
            show = argv[++i];
        } else if (!std::strcmp(argv[i], "--check") && i + 1 < argc) {
            check = argv[++i];
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            // A fixed seed of the server's random source, so that a test's pulls repeat.
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr,
                         "usage: zug_server [--data <folder>] [--resources <folder>] "
                         "[--port <n>] [--seed <n>] | [--data <folder>] --show <user> | "
                         "[--data <folder>] --check <port>\n");
            return 2;
        }
    }
    if (check != nullptr) {
        char* end = nullptr;
        const long checked = std::strtol(check, &end, 10);
        if (end == check || *end != '\0' || checked < 1 || checked > 65535) {
            std::fprintf(stderr, "zug_server: no such port\n");
            return 2;
        }
        // A peer that drops the handshake must not end the check with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        const std::string wrong = CheckRunningServer(data, static_cast<std::uint16_t>(checked));
        if (!wrong.empty()) {
            std::fprintf(stderr, "zug_server: %s\n", wrong.c_str());
            return 1;
        }
        return 0;
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "zug_server: no such port\n");
        return 2;
    }
    if (show != nullptr) {
        const fs::path file = data / "zug.sqlite3";
        char* end = nullptr;
        const long long usn = std::strtoll(show, &end, 10);
        std::error_code ec;
        if (end == show || *end != '\0' || !fs::is_regular_file(file, ec)) {
            std::fprintf(stderr, "zug_server: no user %s in %s\n", show, file.string().c_str());
            return 1;
        }
        try {
            ServerDatabase database(file);
            ServerHoldings holdings;
            if (!ServerHoldings::Read(database, usn, holdings)) {
                std::fprintf(stderr, "zug_server: no user %s in %s\n", show, file.string().c_str());
                return 1;
            }
            std::printf("the server holds (%s):\n%s", file.string().c_str(),
                        holdings.Describe().c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zug_server: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    std::error_code ec;
    if (!fs::is_regular_file(resources / "settings.json", ec)) {
        std::fprintf(stderr,
                     "zug_server: no resource folder at \"%s\" (give the built one with "
                     "--resources <folder>, or start the server with ./zug server, which does)\n",
                     resources.string().c_str());
        return 2;
    }
    // Signals are taken by this thread alone (sigwait below), not by the listener's threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        const ServerContent content = ServerContent::Load(resources);
        const ServerCertificate certificate = ServerCertificate::LoadOrCreate(data);
        ServerDatabase database(data / "zug.sqlite3");
        ServerRules rules(database, content, {}, options);
        GameServer server(rules, certificate.chainPem, certificate.privateKeyPem,
                          GameServer::Options{.port = static_cast<std::uint16_t>(port)});
        std::printf("zug_server: listening on %s (data in %s, settings overlay %s)\n",
                    server.BaseUrl().c_str(), data.string().c_str(),
                    ServerCertificate::OverlayPath(data).string().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
        std::printf("zug_server: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zug_server: %s\n", e.what());
        return 1;
    }
    return 0;
}
