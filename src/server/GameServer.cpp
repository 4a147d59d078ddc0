#include "server/GameServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/ssl.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/ServerRules.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t kMaxBody = 4 * 1024 * 1024;
constexpr auto kIdleTimeout = std::chrono::seconds(60);

}  // namespace

struct GameServer::Impl {
    ServerRules& rules;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::uint16_t port = 0;
    std::vector<std::thread> threads;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};

    explicit Impl(ServerRules& r) : rules(r) {}
    void Accept();
};

namespace {

struct Session : std::enable_shared_from_this<Session> {
    Session(GameServer::Impl* s, tcp::socket socket)
        : server(s), stream(std::move(socket), server->tls) {}

    GameServer::Impl* server;
    beast::ssl_stream<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;

    void Run() {
        beast::get_lowest_layer(stream).expires_after(kIdleTimeout);
        auto self = shared_from_this();
        stream.async_handshake(asio::ssl::stream_base::server, [self](beast::error_code error) {
            if (!error) {
                self->Read();
            }
        });
    }

    void Read() {
        parser.emplace();
        parser->body_limit(kMaxBody);
        beast::get_lowest_layer(stream).expires_after(kIdleTimeout);
        auto self = shared_from_this();
        http::async_read(stream, buffer, *parser, [self](beast::error_code error, std::size_t) {
            if (!error) {
                self->Answer();
            }
        });
    }

    void Answer() {
        const auto& request = parser->get();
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
};

}  // namespace

void GameServer::Impl::Accept() {
    acceptor.async_accept(asio::make_strand(io),
                          [this](beast::error_code error, tcp::socket socket) {
                              if (error) {
                                  return;
                              }
                              std::make_shared<Session>(this, std::move(socket))->Run();
                              Accept();
                          });
}

GameServer::GameServer(ServerRules& rules, const std::string& certificatePem,
                       const std::string& privateKeyPem, Options options)
    : impl_(std::make_unique<Impl>(rules)) {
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
    for (int i = 0; i < std::max(1, options.threads); ++i) {
        impl_->threads.emplace_back([impl = impl_.get()] { impl->io.run(); });
    }
}

GameServer::~GameServer() {
    Stop();
    for (auto& thread : impl_->threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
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
    impl_->work.reset();
    impl_->io.stop();
}
