/*
 * Loads a certificate into a TLS context and opens a listening loopback socket on a free port.
 */
#include "support/LoopbackListener.h"

#include <boost/asio/buffer.hpp>

namespace testsupport {

std::uint16_t ListenOnLoopback(boost::asio::ssl::context& tls,
                               boost::asio::ip::tcp::acceptor& acceptor,
                               const TestCertificate& certificate) {
    namespace asio = boost::asio;
    tls.use_certificate_chain(asio::buffer(certificate.pem));
    tls.use_private_key(asio::buffer(certificate.key.privateKeyPem), asio::ssl::context::pem);
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    // From here the system queues incoming connections, even before the caller's first accept.
    acceptor.listen();
    // Port 0 in the bind asked the system to choose, so the real number has to be read from the
    // bound socket.
    return acceptor.local_endpoint().port();
}

}  // namespace testsupport
