/*
 * Runs a small HTTPS server on one background thread and answers with scripted replies. The accept
 * loop starts a session for a connection; the session goes from handshake to read, record and
 * answer, then reads again if the connection is kept alive. Each step is an asynchronous call
 * whose handler holds a shared pointer to the session, so a session with no pending step and no
 * place in `held` is destroyed and its socket closed. The test's thread and the server's thread
 * share the handler, the recorded requests and the connection count under one mutex.
 */
#include "support/LoopbackHttpsServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <mutex>
#include <thread>

#include "support/LoopbackListener.h"

namespace testsupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (beast::iequals(key, beast::string_view(name.data(), name.size()))) {
            return value;
        }
    }
    return std::nullopt;
}

// Pending handlers keep sessions alive and die with the io context; sessions only point at the
// implementation, which outlives the io context's handlers (the TLS context outlives the io
// context, the acceptor does not).
struct LoopbackHttpsServer::Impl {
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    Options options;
    std::uint16_t port = 0;
    std::thread thread;

    // Guards the fields below it; port and options need no lock, as they are set before the thread
    // starts and then only read.
    mutable std::mutex mutex;
    std::function<ScriptedReply(const RecordedRequest&)> handler;
    std::vector<RecordedRequest> requests;
    int connections = 0;
    // Connections held without an answer, kept until the server stops.
    std::vector<std::shared_ptr<void>> held;

    void Accept();
    ScriptedReply Record(RecordedRequest request);
};

namespace {

struct Session : std::enable_shared_from_this<Session> {
    Session(LoopbackHttpsServer::Impl* s, tcp::socket socket, int id)
        : server(s), stream(std::move(socket), server->tls), timer(server->io), connection(id) {}

    LoopbackHttpsServer::Impl* server;
    beast::ssl_stream<beast::tcp_stream> stream;
    asio::steady_timer timer;
    // Kept across requests, since a read may take in bytes of the next one.
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::response<http::string_body> response;
    std::optional<http::response_serializer<http::string_body>> serializer;
    std::chrono::milliseconds drip{0};
    std::size_t dripped = 0;
    int connection;

    void Run() {
        auto self = shared_from_this();
        stream.async_handshake(asio::ssl::stream_base::server, [self](beast::error_code error) {
            if (!error) {
                self->Read();
            }
        });
    }

    void Read() {
        // A parser handles one message, so each request on the connection needs a new one.
        parser.emplace();
        // A larger body ends the read with an error, and with it the session, without being
        // recorded.
        parser->body_limit(64 * 1024 * 1024);
        auto self = shared_from_this();
        http::async_read(stream, buffer, *parser, [self](beast::error_code error, std::size_t) {
            if (!error) {
                self->Answer();
            }
        });
    }

    void Answer() {
        const auto& request = parser->get();
        RecordedRequest recorded;
        recorded.method = std::string(request.method_string());
        recorded.target = std::string(request.target());
        for (const auto& field : request) {
            recorded.headers.emplace_back(std::string(field.name_string()),
                                          std::string(field.value()));
        }
        recorded.body = request.body();
        recorded.connection = connection;
        const bool keepAlive = request.keep_alive();
        ScriptedReply reply = server->Record(std::move(recorded));
        // The session is stored in `held` because without a pending handler it would be destroyed,
        // and the client would see a close instead of silence. Record has released the mutex by
        // now, so it can be locked again.
        if (!reply.answer) {
            std::lock_guard<std::mutex> lock(server->mutex);
            server->held.push_back(shared_from_this());
            return;
        }
        // The response is a member because the asynchronous writes use it after this method
        // returns; it is cleared so that no header of the previous reply remains.
        response = {};
        response.result(static_cast<unsigned>(reply.status));
        response.version(11);
        for (const auto& [name, value] : reply.headers) {
            response.set(name, value);
        }
        response.body() = std::move(reply.body);
        response.keep_alive(keepAlive);
        // Sets Content-Length from the body, so it must come after the body is in place. A dripped
        // reply relies on it too: its raw bytes need no further framing.
        response.prepare_payload();
        drip = reply.drip;
        auto self = shared_from_this();
        // A timer holds the reply back rather than a sleep, which would stop the other connections
        // on this thread. A zero delay takes the same path and expires at once.
        timer.expires_after(reply.delay);
        timer.async_wait([self](beast::error_code error) {
            if (error) {
                return;
            }
            if (self->drip.count() > 0) {
                self->WriteHeaderThenDrip();
            } else {
                self->Write();
            }
        });
    }

    void WriteHeaderThenDrip() {
        serializer.emplace(response);
        dripped = 0;
        auto self = shared_from_this();
        http::async_write_header(stream, *serializer, [self](beast::error_code error, std::size_t) {
            if (!error) {
                self->Drip();
            }
        });
    }

    // One byte of the body, then a pause; the connection is kept once the body is out.
    void Drip() {
        auto self = shared_from_this();
        if (dripped >= response.body().size()) {
            if (response.keep_alive()) {
                Read();
            }
            return;
        }
        // For the body "ab" this writes 'a', pauses, writes 'b', pauses, and the next call finds
        // `dripped` at 2 and ends the reply.
        asio::async_write(stream, asio::buffer(response.body().data() + dripped, 1),
                          [self](beast::error_code error, std::size_t) {
                              if (error) {
                                  return;
                              }
                              ++self->dripped;
                              self->timer.expires_after(self->drip);
                              self->timer.async_wait([self](beast::error_code waited) {
                                  if (!waited) {
                                      self->Drip();
                                  }
                              });
                          });
    }

    void Write() {
        auto self = shared_from_this();
        http::async_write(stream, response, [self](beast::error_code error, std::size_t) {
            if (error) {
                return;
            }
            if (self->response.keep_alive()) {
                self->Read();
            } else {
                // Sends the TLS close notice first; the socket closes when this handler, the
                // session's last owner, is gone.
                self->stream.async_shutdown([self](beast::error_code) {});
            }
        });
    }
};

}  // namespace

// Takes one connection and then calls itself for the next; an error ends the loop.
void LoopbackHttpsServer::Impl::Accept() {
    auto* self = this;
    acceptor.async_accept([self](beast::error_code error, tcp::socket socket) {
        if (error) {
            return;
        }
        int id = 0;
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            id = ++self->connections;
        }
        if (self->options.handshake) {
            std::make_shared<Session>(self, std::move(socket), id)->Run();
        } else {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->held.push_back(std::make_shared<tcp::socket>(std::move(socket)));
        }
        self->Accept();
    });
}

// Runs the handler with the mutex held, so the handler must not call SetHandler, ReplyWith,
// Requests or Connections, which would lock it a second time. The reference it gets is meant for
// the duration of the call, as a later request may move the stored ones.
ScriptedReply LoopbackHttpsServer::Impl::Record(RecordedRequest request) {
    std::lock_guard<std::mutex> lock(mutex);
    requests.push_back(request);
    return handler ? handler(requests.back()) : ScriptedReply{};
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificate& certificate)
    : LoopbackHttpsServer(certificate, Options{}) {}

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificate& certificate, Options options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->port = ListenOnLoopback(impl_->tls, impl_->acceptor, certificate);
    // The first accept is queued before the thread starts, because io.run returns as soon as there
    // is no work.
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    // Stops the loop without waiting for replies still delayed or dripping; after the join no
    // handler runs, so the implementation can be destroyed.
    impl_->io.stop();
    impl_->thread.join();
}

std::uint16_t LoopbackHttpsServer::Port() const {
    return impl_->port;
}

std::string LoopbackHttpsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(Port()) + "/";
}

void LoopbackHttpsServer::SetHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

void LoopbackHttpsServer::ReplyWith(ScriptedReply reply) {
    SetHandler([reply](const RecordedRequest&) { return reply; });
}

std::vector<RecordedRequest> LoopbackHttpsServer::Requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

int LoopbackHttpsServer::Connections() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->connections;
}

}  // namespace testsupport
