// The local game server under load, measured from outside over its own listener: 64 keep-alive
// TLS connections (each one player) sending the lobby's request batch, gacha pulls, or both
// mixed, against one server; requests per second with the p50 and p99 latency. Then the chat
// relay's world lines per second with 100 greeted clients. Beside them, where the time goes: the
// rules alone (no TLS, no HTTP) for one read and one write on one thread, and many threads at
// once on the rules. Prints figures; asserts nothing.
#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "server/ServerContent.h"
#include "server/ServerDatabase.h"
#include "server/ServerRules.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Each of these connections gets its own thread and its own user. World logs in max(64, 100) = 100
// users, so raising either count also raises the number of users and the index into users stays in
// range.
constexpr int kConnections = 64;
constexpr int kChatClients = 100;
// Time in which new requests may start. A request already under way when it ends still finishes
// and is still counted.
constexpr auto kRun = std::chrono::seconds(4);

// The lobby's home batch: what the home screen asks for when it shows.
const char* const kLobby[] = {
    "users/getuser/",  "users/currency/all/", "users/profile/level/",   "users/pet/list/",
    "mail/count/",     "mail/list/",          "users/inventoryall/",    "users/profile/",
    "users/getMode/",  "users/getPVPCount/",  "users/attendance/info/", "event/info/user/",
    "gacha/box/info/", "shop/list/",          "gacha/dailyDeal/items/",
};

// What the benchmarks share: a scratch folder, the database in it, the rules on that database, a
// listening server on those rules, and the logged-in users. The constructor builds them in that
// order because each step uses the one before.
struct World {
    // The process id in the name keeps two runs at the same time out of each other's database.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zug-bench-" + std::to_string(::getpid()));
    ServerContent content = ServerContent::Load(ZUG_GAME_RESOURCES);
    std::unique_ptr<ServerDatabase> db;
    std::unique_ptr<ServerRules> rules;
    ServerCertificate keys;
    std::unique_ptr<GameServer> server;
    std::vector<std::int64_t> users;

    World() {
        std::filesystem::create_directories(dir);
        db = std::make_unique<ServerDatabase>(dir / "zug.sqlite3");
        rules = std::make_unique<ServerRules>(*db, content, ServerRules::Clock{},
                                              ServerRules::Options{.seed = 1});
        keys = ServerCertificate::LoadOrCreate(dir / "data");
        // Port 0 lets the system choose a free port, so clients must ask server->Port() for the
        // real one.
        server = std::make_unique<GameServer>(*rules, keys.chainPem, keys.privateKeyPem,
                                              GameServer::Options{.port = 0});
        // Logins go straight to the rules, without the network. The reply body is the user's
        // number as plain text, and std::stoll throws if it does not start with one, which ends
        // the setup. users[i] belongs to "bench" + i.
        for (int i = 0; i < std::max(kConnections, kChatClients); ++i) {
            const auto reply = rules->Handle(
                {"POST", "/login/", "userid=bench" + std::to_string(i) + "&authToken=t"});
            users.push_back(std::stoll(reply.body));
        }
        // Gems enough for every pull of the run.
        db->ExecuteScript("UPDATE money SET cash = 2000000000");
    }
    // Takes things down in the reverse order of building: the server before the rules it was
    // given, the rules before their database, and the database before the folder that holds its
    // file.
    ~World() {
        server.reset();
        rules.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
};

// Built on the first call and kept until the process exits, so the benchmarks work on the same
// database and what one of them writes is there for the next.
World& TheWorld() {
    static World world;
    return world;
}

// One keep-alive TLS connection doing requests one after another.
class Connection {
public:
    // Connects and finishes the TLS handshake before returning, so neither is part of a request's
    // latency. `authority` is the file of the certificate authority the server's chain must lead
    // to. The verify mode is set on the stream and not on the context, because a stream copies the
    // context's mode when it is created, and stream_ already exists here.
    Connection(std::uint16_t port, const std::string& authority) : stream_(io_, tls_) {
        tls_.load_verify_file(authority);
        stream_.set_verify_mode(asio::ssl::verify_peer);
        tcp::resolver resolver(io_);
        beast::get_lowest_layer(stream_).connect(
            *resolver.resolve("127.0.0.1", std::to_string(port)).begin());
        stream_.handshake(asio::ssl::stream_base::client);
    }
    // Sends one request and blocks until its whole reply is read, so a connection has one request
    // in flight. False means a status other than 200; a network or TLS failure throws instead.
    // `target` comes without its leading slash.
    bool Request(http::verb method, const std::string& target, const std::string& body) {
        http::request<http::string_body> request{method, "/" + target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.keep_alive(true);
        request.body() = body;
        // Sets Content-Length from the body, so it must come after the body is assigned.
        request.prepare_payload();
        http::write(stream_, request);
        http::response<http::string_body> response;
        http::read(stream_, buffer_, response);
        return response.result() == http::status::ok;
    }

private:
    // Order matters: stream_ is built from io_ and tls_, so both must be declared before it, and
    // they outlive it on destruction.
    asio::io_context io_;
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    beast::ssl_stream<beast::tcp_stream> stream_;
    // Kept between requests because a read may take in more bytes than one reply needs; the rest
    // has to be there for the next read.
    beast::flat_buffer buffer_;
};

// Result of one load run. Latencies are in milliseconds, and errors counts the replies that were
// not 200.
struct Figures {
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    long errors = 0;
};

// Lobby sends GETs only, Pulls sends PUTs only, and Mixed makes one request in 16 a pull.
enum class Load { Lobby, Pulls, Mixed };

// Starts one thread per connection, holds them at a gate until all can start together, and lets
// each send requests back to back until the deadline. Each thread writes to its own latency
// vector, so the samples need no lock; they are merged after the joins.
Figures RunLoad(Load load) {
    World& world = TheWorld();
    std::vector<std::vector<double>> latencies(kConnections);
    std::atomic<long> errors{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    const auto deadline = std::make_shared<Clock::time_point>();
    for (int c = 0; c < kConnections; ++c) {
        threads.emplace_back([&, c] {
            Connection connection(world.server->Port(), world.keys.authorityFile.string());
            const std::string usn = std::to_string(world.users[static_cast<std::size_t>(c)]);
            const std::string pull =
                R"({"itemCode":3300011,"isUseCurrency":1,"count":1,"contentsCode":201})";
            // The deadline is a plain value, not an atomic. It is written before `go` is set and
            // read only after `go` is seen, and that order is what makes the read sound.
            while (!go) {
                std::this_thread::yield();
            }
            std::size_t step = 0;
            while (Clock::now() < *deadline) {
                // Steps 15, 31, 47 and so on are pulls in a mixed run. kLobby has 15 entries, so
                // steps 0 to 14 ask for each once, step 15 pulls in place of entry 0, and step 16
                // goes on with entry 1. The skipped entry thus moves along from round to round.
                const bool write = load == Load::Pulls || (load == Load::Mixed && step % 16 == 15);
                const auto start = Clock::now();
                const bool ok =
                    write ? connection.Request(http::verb::put, "gacha/" + usn, pull)
                          : connection.Request(http::verb::get,
                                               kLobby[step % std::size(kLobby)] + usn, "");
                latencies[static_cast<std::size_t>(c)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                // A failed request keeps its latency sample too, so it counts in the rate and the
                // percentiles as well as here.
                errors += ok ? 0 : 1;
                ++step;
            }
        });
    }
    // Every connection's handshake is done before the clock starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto started = Clock::now();
    *deadline = started + kRun;
    // Opens the gate, and must stay after the deadline is written.
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // Measured after the joins, so it covers the requests that ran past the deadline. The rate is
    // divided by this real time and not by kRun.
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& one : latencies) {
        all.insert(all.end(), one.begin(), one.end());
    }
    std::sort(all.begin(), all.end());
    Figures out;
    out.perSecond = static_cast<double>(all.size()) / seconds;
    // Picks a sample by its rank without interpolating: with 1000 sorted samples p50 is index 500
    // and p99 is index 990. Integer division keeps the index below the size, even for a single
    // sample.
    out.p50 = all.empty() ? 0 : all[all.size() / 2];
    out.p99 = all.empty() ? 0 : all[all.size() * 99 / 100];
    out.errors = errors;
    return out;
}

// Puts the figures in the benchmark's table and prints them as a line. The counters are assigned,
// not added up, so with several iterations the table would show the last one.
void Report(benchmark::State& state, const char* label, const Figures& figures) {
    state.counters["requests_per_s"] = figures.perSecond;
    state.counters["p50_ms"] = figures.p50;
    state.counters["p99_ms"] = figures.p99;
    state.counters["errors"] = static_cast<double>(figures.errors);
    std::printf("%s: %.0f requests/s, p50 %.2f ms, p99 %.2f ms, %ld errors\n", label,
                figures.perSecond, figures.p50, figures.p99, figures.errors);
}

// One iteration is a whole load run of about four seconds, so the figures to read are the
// counters, not the library's time per iteration.
void BM_LobbyBatch64Tls(benchmark::State& state) {
    for (auto _ : state) {
        Report(state, "lobby batch, 64 TLS connections", RunLoad(Load::Lobby));
    }
}

void BM_Pulls64Tls(benchmark::State& state) {
    for (auto _ : state) {
        Report(state, "gacha pulls, 64 TLS connections", RunLoad(Load::Pulls));
    }
}

void BM_LobbyAndPulls64Tls(benchmark::State& state) {
    for (auto _ : state) {
        Report(state, "lobby batch with a pull in 16, 64 TLS connections", RunLoad(Load::Mixed));
    }
}

// The rules alone, without TLS or HTTP: what SQLite and the rules cost per request.
void BM_RulesAlone(benchmark::State& state) {
    World& world = TheWorld();
    const std::string usn = std::to_string(world.users[0]);
    // Handle is called directly here, so the paths below carry the leading slash that
    // Connection::Request adds for the TLS runs.
    const bool write = state.range(0) == 1;
    const int threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::atomic<long> done{0};
        const auto start = Clock::now();
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                const std::string me = std::to_string(world.users[static_cast<std::size_t>(t)]);
                for (int n = 0; n < 2000; ++n) {
                    if (write) {
                        world.rules->Handle(
                            {"PUT", "/gacha/" + me,
                             R"({"itemCode":3300011,"isUseCurrency":1,"count":1,"contentsCode":201})"});
                    } else {
                        world.rules->Handle(
                            {"GET", "/" + std::string(kLobby[n % std::size(kLobby)]) + me, ""});
                    }
                    ++done;
                }
            });
        }
        for (auto& worker : workers) {
            worker.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["requests_per_s"] = static_cast<double>(done) / seconds;
        // Wall time multiplied by the threads gives the thread time spent. If 8 threads do their
        // 16000 requests in 2 s, that is 8000 requests/s and 1000 us a request on a thread.
        state.counters["us_per_request_per_thread"] =
            seconds * 1e6 * threads / static_cast<double>(done);
        std::printf(
            "rules alone, %s on %d threads: %.0f requests/s, %.1f us a request on a "
            "thread\n",
            write ? "pulls" : "lobby reads", threads, static_cast<double>(done) / seconds,
            seconds * 1e6 * threads / static_cast<double>(done));
        (void)usn;
    }
}

// The chat relay: 100 greeted clients, ten of them saying world lines as fast as they can;
// each line reaches all 100.
void BM_Relay100(benchmark::State& state) {
    World& world = TheWorld();
    // Each client has its own io_context, so its blocking calls can run on a thread of their own.
    // ws is built from io and tls and must stay declared after them.
    struct Client {
        asio::io_context io;
        asio::ssl::context tls{asio::ssl::context::tls_client};
        websocket::stream<beast::ssl_stream<tcp::socket>> ws{io, tls};
    };
    for (auto _ : state) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < kChatClients; ++i) {
            auto client = std::make_unique<Client>();
            client->tls.load_verify_file(world.keys.authorityFile.string());
            client->ws.next_layer().set_verify_mode(asio::ssl::verify_peer);
            tcp::resolver resolver(client->io);
            asio::connect(beast::get_lowest_layer(client->ws),
                          resolver.resolve("127.0.0.1", std::to_string(world.server->Port())));
            client->ws.next_layer().handshake(asio::ssl::stream_base::client);
            client->ws.handshake("127.0.0.1", "/");
            // The greeting tells the relay which user this connection belongs to. It is sent
            // before the clock starts.
            const std::string greeting = nlohmann::json{
                {"packetType", 1},
                {"usn", std::to_string(world.users[static_cast<std::size_t>(i)])},
                {"guildId", "0"}}.dump();
            client->ws.write(asio::buffer(greeting));
            clients.push_back(std::move(client));
        }
        constexpr int kSenders = 10;
        constexpr int kLinesEach = 200;
        std::atomic<long> received{0};
        // 10 senders * 200 lines * 100 clients = 200000 frames. The senders' own connections
        // receive lines too but are not counted.
        const long expected = static_cast<long>(kSenders) * kLinesEach * kChatClients;
        std::vector<std::thread> readers;
        const auto start = Clock::now();
        for (auto& client : clients) {
            // A reader ends after 2000 frames or at the first read error, so `received` cannot
            // exceed `expected`. The error_code overload makes a broken connection end the thread
            // quietly and show up as a shortfall in the printed count.
            readers.emplace_back([&, c = client.get()] {
                beast::flat_buffer buffer;
                for (int n = 0; n < kSenders * kLinesEach; ++n) {
                    beast::error_code error;
                    c->ws.read(buffer, error);
                    if (error) {
                        return;
                    }
                    // Reads append to the buffer, so without this it would grow with every frame.
                    buffer.consume(buffer.size());
                    ++received;
                }
            });
        }
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([&, s] {
                // A second connection of the sender's user: its own lines come back to it too.
                Client own;
                own.tls.load_verify_file(world.keys.authorityFile.string());
                tcp::resolver resolver(own.io);
                asio::connect(beast::get_lowest_layer(own.ws),
                              resolver.resolve("127.0.0.1", std::to_string(world.server->Port())));
                own.ws.next_layer().handshake(asio::ssl::stream_base::client);
                own.ws.handshake("127.0.0.1", "/");
                const std::string usn = std::to_string(world.users[static_cast<std::size_t>(s)]);
                own.ws.write(asio::buffer(
                    nlohmann::json{{"packetType", 1}, {"usn", usn}, {"guildId", "0"}}.dump()));
                // Each line then goes out as one frame.
                own.ws.auto_fragment(false);
                beast::flat_buffer buffer;
                for (int n = 0; n < kLinesEach; ++n) {
                    own.ws.write(asio::buffer(nlohmann::json{
                        {"packetType", 0},
                        {"usn", usn},
                        {"text", "line " + std::to_string(n)},
                        {"guildId", "0"},
                        {"chatFlag", 0}}.dump()));
                    own.ws.read(buffer);  // its own line back: one line in flight a sender
                    buffer.consume(buffer.size());
                }
                beast::error_code ignored;
                // Closing reads and drops what is still arriving, such as other senders' lines,
                // until the relay answers the close. Its error has no bearing on the figures.
                own.ws.close(websocket::close_code::normal, ignored);
            });
        }
        for (auto& sender : senders) {
            sender.join();
        }
        for (auto& reader : readers) {
            reader.join();
        }
        // Runs until the last reader is done, not until the last line is sent, and includes the
        // senders' connecting. At 4 s it would give 500 lines/s and 50000 deliveries/s.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["lines_per_s"] = kSenders * kLinesEach / seconds;
        state.counters["deliveries_per_s"] = static_cast<double>(received) / seconds;
        std::printf(
            "%s: %.0f lines/s relayed to %d clients (%.0f frames delivered a second, %ld "
            "of %ld)\n",
            "relay", kSenders * kLinesEach / seconds, kChatClients,
            static_cast<double>(received) / seconds, received.load(), expected);
        // Comes after the readers are joined because close also reads from the stream, and two
        // threads must not read one stream at once.
        for (auto& client : clients) {
            beast::error_code ignored;
            client->ws.close(websocket::close_code::normal, ignored);
        }
    }
}

}  // namespace

// Pairs of kind and thread count. Being registered first, this normally builds the shared world,
// and does so before its timed loop. One iteration is enough since each does a fixed amount of
// work; real time is used because that work happens on other threads.
BENCHMARK(BM_RulesAlone)
    ->Args({0, 1})
    ->Args({0, 8})
    ->Args({1, 1})
    ->Args({1, 8})
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_LobbyBatch64Tls)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Pulls64Tls)->Iterations(1)->UseRealTime();
BENCHMARK(BM_LobbyAndPulls64Tls)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Relay100)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
