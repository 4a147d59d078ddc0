/*
 * Runs a websocket client on a private I/O thread that owns the connection state; public calls
 * hand work to that thread or read a few atomics. An attempt goes through name lookup, TCP
 * connect, TLS handshake and websocket upgrade, and a step that fails leads to AttemptFailed. Once
 * open, a read loop delivers text messages and an outbox sends one message at a time. When the
 * current attempt or open connection ends, the close handler is called, and from there the owner
 * may ask for a timed retry.
 */
#include "platform/TlsWebSocket.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <string_view>
#include <thread>
#include <utility>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// The host and port of a "wss://host:port" address; no path, query or user part.
struct WssAddress {
    std::string host;
    std::string port;
    bool valid = false;
};

// Splits the text without any lookup. A remainder of "host:8443" gives port 8443, "host" alone
// gets 443, and "host:" is refused because its port is empty.
WssAddress ParseWssAddress(std::string_view url) {
    constexpr std::string_view kScheme = "wss://";
    WssAddress address;
    if (url.size() <= kScheme.size()) {
        return address;
    }
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) {
            return address;
        }
    }
    std::string_view rest = url.substr(kScheme.size());
    if (rest.find_first_of("/?#@ ") != std::string_view::npos) {
        return address;
    }
    std::string_view host = rest;
    std::string_view port = "443";
    // Brackets enclose a numeric IPv6 host, whose own colons would otherwise be taken for the port
    // separator.
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            return address;
        }
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return address;
            }
            port = after.substr(1);
        }
    } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
    }
    if (host.empty() || port.empty() ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return address;
    }
    address.host = std::string(host);
    address.port = std::string(port);
    address.valid = true;
    return address;
}

bool IsIpAddress(const std::string& host) {
    beast::error_code error;
    asio::ip::make_address(host, error);
    return !error;
}

}  // namespace

// Everything below runs on the I/O thread, except the atomics and the posts of the public calls.
// Handlers hold the connection they belong to; a connection that is no longer the current one
// is finished quietly. The TLS context outlives the io context, whose destruction drops the
// handlers still queued (and with them the connections they hold).
struct TlsWebSocket::Impl {
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // One attempt and the open connection that may follow from it. Pending handlers share
    // ownership, so stream, buffer and outbox outlive the operations that use them.
    struct Connection {
        Connection(asio::io_context& io, asio::ssl::context& tls) : resolver(io), ws(io, tls) {}
        tcp::resolver resolver;
        Stream ws;
        beast::flat_buffer buffer;
        std::deque<std::string> outbox;
        bool writing = false;
        // Set when a close is asked for during a write; from then on new texts are dropped.
        bool closeAfterWrite = false;
        bool ended = false;
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    enum class State { Idle, Connecting, Open, RetryPending };

    Impl(WebSocketOptions o, WebSocketHandlers h)
        : options(std::move(o)), handlers(std::move(h)), address(ParseWssAddress(options.url)) {}

    // The address is parsed from options.url during construction, so options must stay declared
    // before it.
    WebSocketOptions options;
    WebSocketHandlers handlers;
    WssAddress address;
    asio::ssl::context tls{asio::ssl::context::tls_client};
    bool tlsReady = false;

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::steady_timer retryTimer{io};
    ConnectionPtr current;
    State state = State::Idle;
    int failures = 0;
    int retries = 0;
    // Set by Close and cleared when Connect starts a run; while set, ScheduleRetry does nothing.
    bool closedByOwner = false;

    std::atomic<bool> alive{false};
    std::atomic<bool> connecting{false};
    std::atomic<int> attempts{0};
    std::thread thread;

    void SetUpTls();
    void Run();
    void PublishConnecting() {
        connecting = state == State::Connecting || state == State::RetryPending;
    }

    void StartRun();
    void StartAttempt();
    void AttemptFailed(const ConnectionPtr& c);
    void Opened(const ConnectionPtr& c);
    void Read(const ConnectionPtr& c);
    void Ended(const ConnectionPtr& c, const beast::error_code& error);
    void Write(const ConnectionPtr& c);
    void CloseOpen(const ConnectionPtr& c);
    void ScheduleRetry();
    void CloseByOwner();
};

// Called before the thread starts, so it needs no locking. An early return leaves tlsReady false,
// and StartAttempt then fails without touching the network.
void TlsWebSocket::Impl::SetUpTls() {
    SSL_CTX* ctx = tls.native_handle();
    // Version 1.2 and no other: the lowest and the highest version the client offers.
    if (SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION) != 1) {
        return;
    }
    beast::error_code error;
    tls.set_verify_mode(asio::ssl::verify_peer, error);
    if (error) {
        return;
    }
    if (options.trustedAuthorities.empty()) {
        tls.set_default_verify_paths(error);
    } else {
        tls.load_verify_file(options.trustedAuthorities, error);
    }
    tlsReady = !error;
}

void TlsWebSocket::Impl::Run() {
    for (;;) {
        try {
            // The work guard keeps run() from returning when the queue is empty. After an
            // exception it may be entered again without a restart.
            io.run();
            return;
        } catch (...) {
            // A handler of the owner that threw: the connection goes on with the next handler.
        }
    }
}

void TlsWebSocket::Impl::StartRun() {
    // Connect during an attempt or an open connection changes nothing. During a retry pause it
    // cuts the pause short and starts at once.
    if (state == State::Connecting || state == State::Open) {
        return;
    }
    retryTimer.cancel();
    closedByOwner = false;
    failures = 0;
    retries = 0;
    StartAttempt();
}

void TlsWebSocket::Impl::StartAttempt() {
    state = State::Connecting;
    PublishConnecting();
    ++attempts;
    auto c = std::make_shared<Connection>(io, tls);
    current = c;
    if (!address.valid || !tlsReady) {
        // Posted rather than called, so the close handler runs after StartAttempt has returned, as
        // it does for a network failure.
        asio::post(io, [this, c] { AttemptFailed(c); });
        return;
    }
    c->resolver.async_resolve(
        address.host, address.port,
        [this, c](const beast::error_code& error, const tcp::resolver::results_type& results) {
            if (error || c != current) {
                return AttemptFailed(c);
            }
            // The timer starts after the lookup and is set anew for the TLS handshake; the upgrade
            // has its own limit. With a connectTimeout of 10 seconds these three steps may take 30
            // together.
            beast::get_lowest_layer(c->ws).expires_after(options.connectTimeout);
            beast::get_lowest_layer(c->ws).async_connect(
                results, [this, c](const beast::error_code& connected, const tcp::endpoint&) {
                    if (connected || c != current) {
                        return AttemptFailed(c);
                    }
                    auto& tlsStream = c->ws.next_layer();
                    // The TLS server name extension carries DNS names only, so a numeric host is
                    // not sent.
                    if (!IsIpAddress(address.host)) {
                        SSL_set_tlsext_host_name(tlsStream.native_handle(), address.host.c_str());
                    }
                    tlsStream.set_verify_mode(asio::ssl::verify_peer);
                    // Ties the certificate to the requested host; verify_peer alone would accept a
                    // valid chain issued for another name.
                    tlsStream.set_verify_callback(asio::ssl::host_name_verification(address.host));
                    beast::get_lowest_layer(c->ws).expires_after(options.connectTimeout);
                    tlsStream.async_handshake(
                        asio::ssl::stream_base::client, [this, c](const beast::error_code& shook) {
                            if (shook || c != current) {
                                return AttemptFailed(c);
                            }
                            // The websocket layer brings its own timeouts; the TCP stream's timer
                            // must be off or it would cut the connection.
                            beast::get_lowest_layer(c->ws).expires_never();
                            websocket::stream_base::timeout timeouts{};
                            timeouts.handshake_timeout = options.connectTimeout;
                            timeouts.idle_timeout = options.idleTimeout;
                            timeouts.keep_alive_pings = true;
                            c->ws.set_option(timeouts);
                            c->ws.read_message_max(options.maxMessageBytes);
                            c->ws.async_handshake(address.host + ":" + address.port, "/",
                                                  [this, c](const beast::error_code& upgraded) {
                                                      if (upgraded || c != current) {
                                                          return AttemptFailed(c);
                                                      }
                                                      Opened(c);
                                                  });
                        });
                });
        });
}

// Ends an attempt that did not open. A connection that is no longer current only has its socket
// closed; the current one counts as a failure and is reported with code 0.
void TlsWebSocket::Impl::AttemptFailed(const ConnectionPtr& c) {
    if (c->ended) {
        return;
    }
    c->ended = true;
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
    if (c != current) {
        return;
    }
    current.reset();
    ++failures;
    // Idle must be set before the handler runs, because ScheduleRetry refuses any other state.
    state = State::Idle;
    alive = false;
    if (handlers.onClose) {
        handlers.onClose(0);
    }
    // Published after the handler: if that asked for a retry, Connecting() stays true from the
    // failed attempt into the pause.
    PublishConnecting();
}

void TlsWebSocket::Impl::Opened(const ConnectionPtr& c) {
    // State and alive are set before the open handler, so a Send from inside it is accepted.
    // Clearing the counters lets a later drop start again from the first delay.
    state = State::Open;
    failures = 0;
    retries = 0;
    alive = true;
    PublishConnecting();
    if (handlers.onOpen) {
        handlers.onOpen();
    }
    Read(c);
}

// Keeps one read outstanding and starts the next from its completion. A failed read is also what
// leads to Ended.
void TlsWebSocket::Impl::Read(const ConnectionPtr& c) {
    c->ws.async_read(c->buffer, [this, c](const beast::error_code& error, std::size_t) {
        if (error) {
            return Ended(c, error);
        }
        const bool text = c->ws.got_text();
        std::string message = beast::buffers_to_string(c->buffer.data());
        // async_read appends to the buffer, so an unconsumed message would be joined to the next
        // one.
        c->buffer.consume(c->buffer.size());
        if (text && c == current && handlers.onMessage) {
            handlers.onMessage(message);
        }
        Read(c);
    });
}

void TlsWebSocket::Impl::Ended(const ConnectionPtr& c, const beast::error_code&) {
    if (c->ended) {
        return;
    }
    c->ended = true;
    // The server's close code; when the client closed (a message too long or not UTF-8: the
    // stream sent 1009 or 1007 itself) the server may have sent none.
    const int code = static_cast<int>(c->ws.reason().code);
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
    if (c != current) {
        return;
    }
    current.reset();
    state = State::Idle;
    alive = false;
    if (handlers.onClose) {
        handlers.onClose(code);
    }
    PublishConnecting();
}

void TlsWebSocket::Impl::Write(const ConnectionPtr& c) {
    c->writing = true;
    c->ws.text(true);
    // The buffer only points at the front string, which must stay until the write completes. A
    // push_back on a deque keeps references to its elements valid, so Send may add texts
    // meanwhile.
    c->ws.async_write(asio::buffer(c->outbox.front()),
                      [this, c](const beast::error_code& error, std::size_t) {
                          c->outbox.pop_front();
                          c->writing = false;
                          if (error || c->ended) {
                              return;
                          }
                          if (c->closeAfterWrite) {
                              return CloseOpen(c);
                          }
                          if (!c->outbox.empty()) {
                              Write(c);
                          }
                      });
}

// Waiting texts are dropped: with three queued and the first being written, the first is finished
// and the other two are cleared before the close.
void TlsWebSocket::Impl::CloseOpen(const ConnectionPtr& c) {
    if (c->writing) {
        // A close must not overlap a write: it follows the write under way.
        c->closeAfterWrite = true;
        return;
    }
    c->outbox.clear();
    c->ws.async_close(websocket::close_code::normal, [](const beast::error_code&) {});
}

void TlsWebSocket::Impl::ScheduleRetry() {
    // With reconnectFailures at 5, the fifth failed attempt in a row brings failures to 5 and no
    // further one is armed.
    if (state != State::Idle || closedByOwner || failures >= options.reconnectFailures) {
        return;
    }
    // With a first delay of 1 s and a largest of 30 s, the pauses are 1, 2, 4, 8, 16 and then 30,
    // since 32 is cut by the min.
    auto delay = options.reconnectFirstDelay;
    for (int i = 0; i < retries && delay < options.reconnectMaxDelay; ++i) {
        delay *= 2;
    }
    delay = std::min(delay, options.reconnectMaxDelay);
    ++retries;
    state = State::RetryPending;
    PublishConnecting();
    retryTimer.expires_after(delay);
    retryTimer.async_wait([this](const beast::error_code& error) {
        // Cancelling cannot recall a completion already queued without an error, so the state is
        // checked as well.
        if (error || state != State::RetryPending) {
            return;
        }
        StartAttempt();
    });
}

void TlsWebSocket::Impl::CloseByOwner() {
    // Set first, so a close handler that asks for a retry after this gets none.
    closedByOwner = true;
    retryTimer.cancel();
    switch (state) {
        case State::RetryPending:
            state = State::Idle;
            break;
        case State::Connecting:
            if (current) {
                beast::error_code ignored;
                beast::get_lowest_layer(current->ws).socket().cancel(ignored);
                beast::get_lowest_layer(current->ws).socket().close(ignored);
            }
            break;
        case State::Open:
            if (current) {
                CloseOpen(current);
            }
            break;
        case State::Idle:
            break;
    }
    PublishConnecting();
}

TlsWebSocket::TlsWebSocket(WebSocketOptions options, WebSocketHandlers handlers)
    : impl_(std::make_shared<Impl>(std::move(options), std::move(handlers))) {
    impl_->SetUpTls();
    // The raw pointer stays valid because the destructor joins the thread before impl_ is
    // released.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

// Handlers still queued are dropped, not run. The destructor must not run on the I/O thread, since
// a thread cannot join itself.
TlsWebSocket::~TlsWebSocket() {
    impl_->work.reset();
    impl_->io.stop();
    impl_->thread.join();
}

void TlsWebSocket::Connect() {
    asio::post(impl_->io, [impl = impl_.get()] { impl->StartRun(); });
}

bool TlsWebSocket::IsAlive() const {
    return impl_->alive;
}

// True means accepted, not delivered. The connection can end between the check here and the queued
// function, which looks at the state again and then drops the text.
bool TlsWebSocket::Send(std::string text) {
    if (!impl_->alive) {
        return false;
    }
    auto queue = [impl = impl_.get(), text = std::move(text)]() mutable {
        const auto c = impl->current;
        if (impl->state != Impl::State::Open || !c || c->closeAfterWrite) {
            return;
        }
        c->outbox.push_back(std::move(text));
        if (!c->writing) {
            impl->Write(c);
        }
    };
    // From a handler (the open handler's greeting) the message is queued at once: it goes out
    // before anything the owner sent once it saw the connection alive.
    if (impl_->io.get_executor().running_in_this_thread()) {
        queue();
    } else {
        asio::post(impl_->io, std::move(queue));
    }
    return true;
}

void TlsWebSocket::Close() {
    asio::post(impl_->io, [impl = impl_.get()] { impl->CloseByOwner(); });
}

void TlsWebSocket::ReconnectLater() {
    // From the close handler this runs at once, on the I/O thread, before the handler returns.
    asio::dispatch(impl_->io, [impl = impl_.get()] { impl->ScheduleRetry(); });
}

int TlsWebSocket::Attempts() const {
    return impl_->attempts;
}

bool TlsWebSocket::Connecting() const {
    return impl_->connecting;
}

WebSocketFactory TlsWebSocket::Factory() {
    return [](const WebSocketOptions& options, WebSocketHandlers handlers) {
        return std::make_unique<TlsWebSocket>(options, std::move(handlers));
    };
}

}  // namespace platform
