#include "server/GameServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <deque>
#include <latch>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/ServerRules.h"
#include "server/rules/ChatRelay.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t kMaxHeader = 8 * 1024;
constexpr std::size_t kMaxBody = 4 * 1024 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(60);
// After a refusal the rest of the request is read and dropped for this long at most (or up to
// kMaxDrain bytes), so that closing never resets the connection before the client has read the
// answer.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr std::size_t kMaxDrain = 2 * kMaxBody;

}  // namespace

struct GameServer::Impl {
    ServerRules& rules;
    Options options;
    ChatRelay relay{rules};

    // Declared before the io context: sessions that its destruction ends still count out here.
    mutable std::mutex mutex;
    int open = 0;
    int failedAccepts = 0;
    bool paused = false;
    bool stopping = false;

    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::uint16_t port = 0;
    std::vector<std::thread> threads;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};

    Impl(ServerRules& r, Options o) : rules(r), options(o) {}
    ~Impl() {
        // Sessions still queued on the io context end with it, after the relay they point to:
        // stop and drop them first.
        io.stop();
    }
    /// Starts one accept; only one is ever outstanding.
    void Accept();
    void Accepted(const beast::error_code& error, tcp::socket socket);
    /// A session closed: accepting goes on if the cap had paused it.
    void SessionEnded();
};

namespace {

struct Session : std::enable_shared_from_this<Session> {
    Session(GameServer::Impl* s, tcp::socket socket)
        : server(s), stream(std::move(socket), server->tls) {}
    ~Session() { server->SessionEnded(); }

    GameServer::Impl* server;
    beast::ssl_stream<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    std::array<char, 16 * 1024> drain{};
    std::size_t drained = 0;

    void Run() {
        beast::get_lowest_layer(stream).expires_after(server->options.handshakeTimeout);
        auto self = shared_from_this();
        stream.async_handshake(asio::ssl::stream_base::server, [self](beast::error_code error) {
            if (!error) {
                self->Read();
            }
        });
    }

    void Read() {
        parser.emplace();
        parser->header_limit(kMaxHeader);
        parser->body_limit(kMaxBody);
        beast::get_lowest_layer(stream).expires_after(kIdleTimeout);
        auto self = shared_from_this();
        http::async_read(stream, buffer, *parser, [self](beast::error_code error, std::size_t) {
            if (!error) {
                self->Answer();
            } else if (error == http::error::header_limit) {
                self->Refuse(http::status::request_header_fields_too_large,
                             "the request header is larger than 8 KiB");
            } else if (error == http::error::body_limit) {
                self->Refuse(http::status::payload_too_large,
                             "the request body is larger than 4 MiB");
            }
        });
    }

    void Answer() {
        const auto& request = parser->get();
        if (websocket::is_upgrade(request)) {
            Upgrade();
            return;
        }
        ServerRequest in{std::string(request.method_string()), std::string(request.target()),
                         request.body()};
        const ServerReply reply = server->rules.Handle(in);
        response = {};
        response.result(static_cast<unsigned>(reply.status));
        response.version(11);
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = reply.body;
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        auto self = shared_from_this();
        http::async_write(stream, response, [self](beast::error_code error, std::size_t) {
            if (error) {
                return;
            }
            if (self->response.keep_alive()) {
                self->Read();
            } else {
                self->stream.async_shutdown([self](beast::error_code) {});
            }
        });
    }

    // A GET with the websocket upgrade is the chat: the connection becomes a chat session (which
    // keeps this session, and so the connection's place in the count, while it lasts).
    void Upgrade();

    // Answers a request the limits refuse, then closes the connection: the rest of the request
    // is not read as a request.
    void Refuse(http::status status, const char* why) {
        response = {};
        response.result(status);
        response.version(11);
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = why;
        response.keep_alive(false);
        response.prepare_payload();
        auto self = shared_from_this();
        http::async_write(stream, response, [self](beast::error_code error, std::size_t) {
            if (!error) {
                self->Linger();
            }
        });
    }

    // Ends the sending side and reads what the client still sends until it closes, so that the
    // client reads the answer before the connection goes.
    void Linger() {
        auto& socket = beast::get_lowest_layer(stream);
        beast::error_code ignored;
        socket.socket().shutdown(tcp::socket::shutdown_send, ignored);
        socket.expires_after(kLingerTime);
        Drain();
    }

    void Drain() {
        auto self = shared_from_this();
        beast::get_lowest_layer(stream).async_read_some(
            asio::buffer(drain), [self](beast::error_code error, std::size_t bytes) {
                self->drained += bytes;
                if (!error && self->drained < kMaxDrain) {
                    self->Drain();
                }
            });
    }
};

// One chat connection: a websocket over the session's TLS stream, its frames read one at a time
// and handed to the relay, the relay's frames written in order from a queue.
struct ChatSession : ChatRelay::Peer, std::enable_shared_from_this<ChatSession> {
    ChatSession(std::shared_ptr<Session> s)
        : owner(std::move(s)), relay(owner->server->relay), ws(std::move(owner->stream)) {}

    std::shared_ptr<Session> owner;
    ChatRelay& relay;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
    beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::string>> queue;
    bool writing = false;
    bool closing = false;

    void Start(http::request<http::string_body> request) {
        // The websocket keeps its own time: no idle limit, a ping when quiet.
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(ChatRelay::kMaxFrame);
        auto self = shared_from_this();
        ws.async_accept(request, [self](beast::error_code error) {
            if (error) {
                return;
            }
            self->relay.Joined(self);
            self->Read();
        });
    }

    void Read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](beast::error_code error, std::size_t) {
            if (error) {
                // Closed, failed, or a frame over the limit (the stream has sent 1009 then).
                self->relay.Left(self.get());
                return;
            }
            if (!self->closing) {
                if (!self->ws.got_text()) {
                    self->CloseNow(ChatRelay::kUnsupportedData);
                } else {
                    self->relay.Received(self, beast::buffers_to_string(self->buffer.data()));
                }
            }
            self->buffer.consume(self->buffer.size());
            self->Read();
        });
    }

    void Send(std::shared_ptr<const std::string> text) override {
        auto self = shared_from_this();
        asio::post(ws.get_executor(), [self, text = std::move(text)]() mutable {
            if (self->closing) {
                return;
            }
            if (self->queue.size() >= ChatRelay::kMaxQueued) {
                self->CloseNow(ChatRelay::kPolicyViolation);
                return;
            }
            self->queue.push_back(std::move(text));
            if (!self->writing) {
                self->Write();
            }
        });
    }

    void Write() {
        writing = true;
        auto self = shared_from_this();
        ws.text(true);
        ws.async_write(asio::buffer(*queue.front()), [self](beast::error_code error, std::size_t) {
            self->queue.pop_front();
            self->writing = false;
            if (error || self->closing) {
                return;
            }
            if (!self->queue.empty()) {
                self->Write();
            }
        });
    }

    void Close(int code) override {
        auto self = shared_from_this();
        asio::post(ws.get_executor(), [self, code] { self->CloseNow(code); });
    }

    void CloseNow(int code) {
        if (closing) {
            return;
        }
        closing = true;
        queue.clear();
        relay.Left(this);
        auto self = shared_from_this();
        ws.async_close(websocket::close_reason(static_cast<std::uint16_t>(code)),
                       [self](beast::error_code) {});
    }
};

void Session::Upgrade() {
    auto chat = std::make_shared<ChatSession>(shared_from_this());
    chat->Start(parser->release());
}

}  // namespace

void GameServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io),
                          [this](beast::error_code error, tcp::socket socket) {
                              Accepted(error, std::move(socket));
                          });
}

void GameServer::Impl::Accepted(const beast::error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) {
        return;  // the listener closes
    }
    if (error) {
        // The descriptor table is full or memory short for a moment: one failure must not end
        // the listening, so it is tried again after a pause in which connections may close.
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++failedAccepts;
        }
        retry.expires_after(options.acceptPause);
        retry.async_wait([this](beast::error_code waited) {
            if (!waited) {
                Accept();
            }
        });
        return;
    }
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++open;
        again = !stopping && open < options.maxConnections;
        paused = !again;
    }
    std::make_shared<Session>(this, std::move(socket))->Run();
    if (again) {
        Accept();
    }
}

void GameServer::Impl::SessionEnded() {
    bool resume = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        --open;
        resume = paused && !stopping && open < options.maxConnections;
        if (resume) {
            paused = false;
        }
    }
    if (resume) {
        // From a session's handler: the accept starts on the listener's own executor.
        asio::post(io, [this] { Accept(); });
    }
}

GameServer::GameServer(ServerRules& rules, const std::string& certificatePem,
                       const std::string& privateKeyPem, Options options)
    : impl_(std::make_unique<Impl>(rules, options)) {
    impl_->options.maxConnections = std::max(1, impl_->options.maxConnections);
    impl_->tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                           asio::ssl::context::no_tlsv1_1);
    SSL_CTX_set_min_proto_version(impl_->tls.native_handle(), TLS1_2_VERSION);
    impl_->tls.use_certificate_chain(asio::buffer(certificatePem));
    impl_->tls.use_private_key(asio::buffer(privateKeyPem), asio::ssl::context::pem);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), options.port);
    beast::error_code error;
    impl_->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        impl_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        impl_->acceptor.bind(endpoint, error);
    }
    if (!error) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options.port) +
                                 ": " + error.message());
    }
    impl_->port = impl_->acceptor.local_endpoint().port();
    impl_->Accept();
    // The server is started once every thread of it runs: a thread that first runs later could
    // meet a descriptor table filled in the meantime (the tests fill it) with nothing to start.
    const int threads = std::max(1, options.threads);
    std::latch running(threads);
    for (int i = 0; i < threads; ++i) {
        impl_->threads.emplace_back([impl = impl_.get(), &running] {
            running.count_down();
            impl->io.run();
        });
    }
    running.wait();
}

GameServer::~GameServer() {
    Stop();
    for (auto& thread : impl_->threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

int GameServer::DefaultThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 4, 16);
}

std::uint16_t GameServer::Port() const {
    return impl_->port;
}

std::string GameServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(Port()) + "/";
}

void GameServer::Wait() {
    for (auto& thread : impl_->threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void GameServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->work.reset();
    impl_->io.stop();
}

int GameServer::OpenConnections() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->open;
}

int GameServer::ChatClients() const {
    return impl_->relay.Connected();
}

int GameServer::FailedAccepts() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->failedAccepts;
}
