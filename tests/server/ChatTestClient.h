#pragma once

// One chat client of the relay with its own connection, speaking as the game's chat client does
// (Boost.Beast's websocket client over TLS 1.2, the certificate checked), for the tests that
// watch what the relay delivers.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace servertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// One chat client with its own connection, speaking as the game's chat client does.
class ChatClient {
public:
    ChatClient(std::uint16_t port, const std::string& authority) : ws_(io_, tls_) {
        SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
        SSL_CTX_set_max_proto_version(tls_.native_handle(), TLS1_2_VERSION);
        tls_.load_verify_file(authority);
        ws_.next_layer().set_verify_mode(asio::ssl::verify_peer);
        ws_.next_layer().set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
        tcp::resolver resolver(io_);
        asio::connect(beast::get_lowest_layer(ws_),
                      resolver.resolve("127.0.0.1", std::to_string(port)));
        ws_.next_layer().handshake(asio::ssl::stream_base::client);
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/");
    }

    static std::string Packet(int type, const std::string& usn, const std::string& text,
                              const std::string& guild, int flag = 0) {
        return nlohmann::json{{"packetType", type}, {"usn", usn},      {"nickname", ""},
                              {"text", text},       {"text2", ""},     {"text3", ""},
                              {"icon", ""},         {"frame", ""},     {"mark", ""},
                              {"guildId", guild},   {"chatFlag", flag}}
            .dump();
    }

    void Greet(std::int64_t usn, const std::string& guild) {
        Say(Packet(1, std::to_string(usn), "", guild));
    }
    void Say(const std::string& text) {
        ws_.text(true);
        ws_.write(asio::buffer(text));
    }
    void SayBinary(const std::string& bytes) {
        ws_.binary(true);
        ws_.write(asio::buffer(bytes));
    }

    // The next frame, or no value when the connection closed (its close code kept) or none came
    // within `wait`.
    std::optional<std::string> Next(std::chrono::milliseconds wait = std::chrono::seconds(1)) {
        beast::flat_buffer buffer;
        std::optional<std::string> out;
        bool done = false;
        ws_.async_read(buffer, [&](beast::error_code error, std::size_t) {
            done = true;
            if (!error) {
                out = beast::buffers_to_string(buffer.data());
            }
        });
        io_.restart();
        io_.run_for(wait);
        if (!done) {
            // Nothing came: the read is given up and the connection with it.
            beast::get_lowest_layer(ws_).cancel();
            io_.restart();
            io_.run();
            open_ = false;
        }
        if (!out && done) {
            open_ = false;
        }
        return out;
    }

    // The close code the server sent (0 while none).
    int CloseCode() const { return ws_.reason().code; }
    bool Open() const { return open_; }

private:
    asio::io_context io_;
    asio::ssl::context tls_{asio::ssl::context::tls_client};
    websocket::stream<beast::ssl_stream<tcp::socket>> ws_;
    bool open_ = true;
};

}  // namespace servertest
