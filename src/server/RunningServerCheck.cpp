/*
 * Tells whether the server on a loopback port holds the key of a given data folder by comparing
 * two pins. The folder's overlay is read first, so without a pin no connection is made. A real TLS
 * handshake then gets the certificate, whose public key is taken through the same X509Certificate
 * calls that ServerCertificate uses to write the pin. The helpers return no value on failure, and
 * CheckRunningServer turns that into its sentence.
 */
#include "server/RunningServerCheck.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "platform/X509Certificate.h"
#include "server/OpenSslHandles.h"
#include "server/ServerCertificate.h"

namespace fs = std::filesystem;

namespace {

using opensslhandles::Cert;
using opensslhandles::Context;
using opensslhandles::SslSession;

// Closes the descriptor on every way out of PresentedPin. A copy would close the same descriptor
// again, so keep one object for each socket.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Changes ASCII letters only and does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The overlay's pin, or nothing when the file is missing, damaged or holds none.
std::optional<std::string> OverlayPin(const fs::path& overlay) {
    std::ifstream in(overlay);
    if (!in) {
        return std::nullopt;
    }
    // With exceptions turned off, damaged JSON gives a discarded value, which is not an object and
    // so fails the next test.
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object() || !document.contains("pinnedKeyDev") ||
        !document["pinnedKeyDev"].is_string()) {
        return std::nullopt;
    }
    return document["pinnedKeyDev"].get<std::string>();
}

// The public key (as the client pins it) that the TLS server on the loopback port presents, or
// nothing when no TLS handshake completes there within a few seconds. The certificate is not
// verified: the pin alone decides, as in the client.
std::optional<std::string> PresentedPin(std::uint16_t port) {
    Socket socket{::socket(AF_INET, SOCK_STREAM, 0)};
    if (socket.fd < 0) {
        return std::nullopt;
    }
    // The limit holds for each blocking read or write, not for the handshake as a whole. A server
    // that accepts and then stays silent makes SSL_connect fail after about 5 seconds.
    const timeval limit{.tv_sec = 5, .tv_usec = 0};
    ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::nullopt;
    }
    const Context context(SSL_CTX_new(TLS_client_method()));
    if (!context) {
        return std::nullopt;
    }
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_NONE, nullptr);
    const SslSession session(SSL_new(context.get()));
    // SSL_set_fd does not hand over the descriptor: freeing the session leaves it open, and
    // `socket`, declared earlier and so destroyed later, closes it.
    if (!session || SSL_set_fd(session.get(), socket.fd) != 1 || SSL_connect(session.get()) != 1) {
        return std::nullopt;
    }
    // This call returns a reference of our own, which Cert must free.
    const Cert peer(SSL_get1_peer_certificate(session.get()));
    if (!peer) {
        return std::nullopt;
    }
    // Given a null pointer, i2d_X509 allocates the buffer itself; it is copied and then released
    // with OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_X509(peer.get(), &der);
    if (length <= 0) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    const auto parsed = platform::X509Certificate::FromDer(bytes);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->GetPublicKeyString();
}

}  // namespace

std::string CheckRunningServer(const fs::path& dataDirectory, std::uint16_t port) {
    const fs::path overlay = ServerCertificate::OverlayPath(dataDirectory);
    const auto pin = OverlayPin(overlay);
    if (!pin) {
        return "no settings overlay with a pin at " + overlay.string();
    }
    const std::string where = "127.0.0.1:" + std::to_string(port);
    const auto presented = PresentedPin(port);
    // Covers a refused connection, a failed or timed-out handshake and a certificate that does not
    // read.
    if (!presented) {
        return "no TLS server answers on " + where;
    }
    // Case is ignored, so pins that differ only in the case of their letters match.
    if (Lower(*presented) != Lower(*pin)) {
        return "the server on " + where + " does not hold the key pinned in " + overlay.string() +
               ": it runs with another data folder";
    }
    return "";
}
