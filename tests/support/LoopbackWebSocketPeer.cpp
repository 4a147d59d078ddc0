/*
 * Plays the server end of secure WebSocket connections on one background thread. An accepted
 * socket goes through the TLS handshake, the HTTP upgrade and the WebSocket accept, and then gets
 * a number and a place in the session map. From there a read loop records what the client sends,
 * while a queue sends what the test asks for. The test's calls reach a session by being posted to
 * the peer's thread, so the session's own state needs no lock; the counters and records the test
 * reads back are behind the mutex.
 */
#include "support/LoopbackWebSocketPeer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "support/LoopbackListener.h"

namespace testsupport {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct PeerSession;

}  // namespace

// Every handler runs on the peer's one thread; the test's calls post to it. What the tests read
// is kept under the mutex.
struct LoopbackWebSocketPeer::Impl {
    asio::ssl::context tls{asio::ssl::context::tls_server};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    Options options;
    std::uint16_t port = 0;

    // Peer thread only.
    std::map<int, std::shared_ptr<PeerSession>> sessions;
    std::vector<std::shared_ptr<void>> held;

    mutable std::mutex mutex;
    int connections = 0;
    int opened = 0;
    int failedHandshakes = 0;
    std::vector<std::string> versions;
    std::vector<std::string> targets;
    std::vector<std::string> subprotocols;
    std::vector<std::string> received;
    std::vector<int> closeCodes;

    std::thread thread;

    void Accept();
    void WithSession(int connection, std::function<void(PeerSession&)> act);
};

namespace {

struct PeerSession : std::enable_shared_from_this<PeerSession> {
    PeerSession(LoopbackWebSocketPeer::Impl* p, tcp::socket socket)
        : peer(p), ws(std::move(socket), p->tls) {}

    LoopbackWebSocketPeer::Impl* peer;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;
    beast::flat_buffer buffer;
    http::request<http::string_body> upgrade;
    std::deque<std::pair<bool, std::string>> outbox;
    bool writing = false;
    bool gone = false;
    // Set when the WebSocket opens, by order of opening. If the first connection fails its
    // handshake, the second one gets number 1.
    int id = 0;
    int messages = 0;

    void Run() {
        auto self = shared_from_this();
        ws.next_layer().async_handshake(
            asio::ssl::stream_base::server, [self](const beast::error_code& error) {
                if (error) {
                    std::lock_guard<std::mutex> lock(self->peer->mutex);
                    ++self->peer->failedHandshakes;
                    return;
                }
                {
                    std::lock_guard<std::mutex> lock(self->peer->mutex);
                    self->peer->versions.emplace_back(
                        SSL_get_version(self->ws.next_layer().native_handle()));
                }
                self->ReadUpgrade();
            });
    }

    void ReadUpgrade() {
        auto self = shared_from_this();
        // The request is read here instead of by async_accept so that its target and subprotocol
        // can be recorded.
        http::async_read(ws.next_layer(), buffer, upgrade,
                         [self](const beast::error_code& error, std::size_t) {
                             if (error) {
                                 return;
                             }
                             self->Upgrade();
                         });
    }

    void Upgrade() {
        {
            std::lock_guard<std::mutex> lock(peer->mutex);
            peer->targets.emplace_back(upgrade.target());
            // An absent header is recorded as an empty string, which keeps targets and
            // subprotocols in step: the same index belongs to the same request.
            const auto found = upgrade.find(http::field::sec_websocket_protocol);
            peer->subprotocols.emplace_back(found == upgrade.end() ? std::string()
                                                                   : std::string(found->value()));
        }
        // Limits incoming messages only: a longer one fails the read and ends the session. What
        // SendLarge sends is not bound by it.
        ws.read_message_max(64 * 1024);
        auto self = shared_from_this();
        ws.async_accept(upgrade, [self](const beast::error_code& error) {
            if (error) {
                return;
            }
            {
                std::lock_guard<std::mutex> lock(self->peer->mutex);
                // Opened can show the new number before the map holds the session. A call the test
                // then posts still finds it, because it runs on this thread after the handler has
                // returned.
                self->id = ++self->peer->opened;
            }
            self->peer->sessions[self->id] = self;
            // Beast answers pings inside a read, so leaving out the read loop leaves them
            // unanswered. It also means that no message is recorded and a close by the client goes
            // unnoticed.
            if (self->peer->options.answerPings) {
                self->Read();
            }
        });
    }

    void Read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](const beast::error_code& error, std::size_t) {
            if (error) {
                // Reported when the client closed with a close frame; a connection that just
                // breaks leaves no code.
                if (error == websocket::error::closed) {
                    std::lock_guard<std::mutex> lock(self->peer->mutex);
                    self->peer->closeCodes.push_back(static_cast<int>(self->ws.reason().code));
                }
                self->Gone();
                return;
            }
            const std::string text = beast::buffers_to_string(self->buffer.data());
            // async_read appends to the buffer, so without this the next message would start with
            // this one's bytes.
            self->buffer.consume(self->buffer.size());
            if (self->ws.got_text()) {
                std::lock_guard<std::mutex> lock(self->peer->mutex);
                self->peer->received.push_back(text);
            }
            ++self->messages;
            const int dropAfter = self->peer->options.dropAfterMessages;
            // With a limit of 2 the first message leads to another read, and after the second the
            // connection is dropped. Binary messages count as well, though they are not recorded;
            // zero means no limit.
            if (dropAfter > 0 && self->messages >= dropAfter) {
                self->Drop();
                return;
            }
            self->Read();
        });
    }

    void Queue(bool text, std::string bytes) {
        if (gone) {
            return;
        }
        outbox.emplace_back(text, std::move(bytes));
        // A WebSocket stream allows one write at a time. While one is running the message just
        // waits in the queue, and the running write's handler goes on to it.
        if (!writing) {
            Write();
        }
    }

    void Write() {
        writing = true;
        ws.text(outbox.front().first);
        auto self = shared_from_this();
        // The bytes must stay in place until the write ends. They do, since the front is removed
        // in the handler and push_back on a deque does not move its elements.
        ws.async_write(asio::buffer(outbox.front().second),
                       [self](const beast::error_code& error, std::size_t) {
                           self->outbox.pop_front();
                           self->writing = false;
                           if (!error && !self->outbox.empty()) {
                               self->Write();
                           }
                       });
    }

    // Closes the TCP socket with no WebSocket close frame and no TLS close notice, so the client
    // sees a lost connection, not an orderly end.
    void Drop() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).socket().close(ignored);
        Gone();
    }

    // A read still pending when Drop closes the socket fails and comes here a second time; erasing
    // an absent number does nothing.
    void Gone() {
        gone = true;
        peer->sessions.erase(id);
    }
};

}  // namespace

void LoopbackWebSocketPeer::Impl::Accept() {
    acceptor.async_accept([this](const beast::error_code& error, tcp::socket socket) {
        if (error) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++connections;
        }
        switch (options.accept) {
            case Options::Accept::Refuse: {
                beast::error_code ignored;
                socket.close(ignored);
                break;
            }
            case Options::Accept::SilentHandshake:
                held.push_back(std::make_shared<tcp::socket>(std::move(socket)));
                break;
            case Options::Accept::Normal:
                std::make_shared<PeerSession>(this, std::move(socket))->Run();
                break;
        }
        Accept();
    });
}

// Runs `act` on the peer's thread. A number with no session, because it has not opened or is gone,
// is ignored without a report, so a test should wait for Opened first.
void LoopbackWebSocketPeer::Impl::WithSession(int connection,
                                              std::function<void(PeerSession&)> act) {
    asio::post(io, [this, connection, act = std::move(act)] {
        const auto found = sessions.find(connection);
        if (found != sessions.end()) {
            act(*found->second);
        }
    });
}

LoopbackWebSocketPeer::LoopbackWebSocketPeer(const TestCertificate& certificate)
    : LoopbackWebSocketPeer(certificate, Options{}) {}

LoopbackWebSocketPeer::LoopbackWebSocketPeer(const TestCertificate& certificate, Options options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    SSL_CTX* ctx = impl_->tls.native_handle();
    // The versions must be set before the first accept, because a session's TLS state takes them
    // from the context when it is created.
    switch (options.tls) {
        case Options::Tls::Default:
            SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
            break;
        case Options::Tls::Tls11Only:
            // Version 1.1 needs the lowest security level to be offered at all.
            SSL_CTX_set_security_level(ctx, 0);
            SSL_CTX_set_min_proto_version(ctx, TLS1_1_VERSION);
            SSL_CTX_set_max_proto_version(ctx, TLS1_1_VERSION);
            break;
        case Options::Tls::Tls13Only:
            SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
            SSL_CTX_set_max_proto_version(ctx, TLS1_3_VERSION);
            break;
    }
    impl_->port = ListenOnLoopback(impl_->tls, impl_->acceptor, certificate);
    impl_->Accept();
    impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

LoopbackWebSocketPeer::~LoopbackWebSocketPeer() {
    impl_->io.stop();
    impl_->thread.join();
    // The thread has ended, so the map may be touched from here.
    impl_->sessions.clear();
}

std::uint16_t LoopbackWebSocketPeer::Port() const {
    return impl_->port;
}

int LoopbackWebSocketPeer::Connections() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->connections;
}

int LoopbackWebSocketPeer::Opened() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->opened;
}

int LoopbackWebSocketPeer::FailedHandshakes() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->failedHandshakes;
}

std::vector<std::string> LoopbackWebSocketPeer::TlsVersions() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->versions;
}

std::vector<std::string> LoopbackWebSocketPeer::Targets() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->targets;
}

std::vector<std::string> LoopbackWebSocketPeer::Subprotocols() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->subprotocols;
}

std::vector<std::string> LoopbackWebSocketPeer::Received() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->received;
}

std::vector<int> LoopbackWebSocketPeer::CloseCodes() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->closeCodes;
}

void LoopbackWebSocketPeer::SendText(int connection, const std::string& text) {
    impl_->WithSession(connection, [text](PeerSession& s) { s.Queue(true, text); });
}

void LoopbackWebSocketPeer::SendBinary(int connection, const std::string& bytes) {
    impl_->WithSession(connection, [bytes](PeerSession& s) { s.Queue(false, bytes); });
}

// C3 opens a two-byte UTF-8 sequence and needs a byte from 80 to BF next; 28 is '(', so the
// message is malformed although it is marked as text.
void LoopbackWebSocketPeer::SendInvalidUtf8(int connection) {
    impl_->WithSession(connection,
                       [](PeerSession& s) { s.Queue(true, "{\"text\":\"\xC3\x28\"}"); });
}

void LoopbackWebSocketPeer::SendLarge(int connection, std::size_t bytes) {
    impl_->WithSession(connection,
                       [bytes](PeerSession& s) { s.Queue(true, std::string(bytes, 'a')); });
}

// Posted calls run in order, but a send only starts its write there; a Drop right after it can cut
// the message off.
void LoopbackWebSocketPeer::Drop(int connection) {
    impl_->WithSession(connection, [](PeerSession& s) { s.Drop(); });
}

}  // namespace testsupport
