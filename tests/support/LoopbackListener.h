#pragma once

// For the loopback test servers' own sources only: it carries Boost.Asio and its TLS layer.

#include <cstdint>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "support/TestCertificates.h"

namespace testsupport {

/// Makes `tls` present `certificate` (its chain and key) and opens `acceptor` listening on
/// 127.0.0.1 and a port the system picks; that port. Accepting is the caller's.
std::uint16_t ListenOnLoopback(boost::asio::ssl::context& tls,
                               boost::asio::ip::tcp::acceptor& acceptor,
                               const TestCertificate& certificate);

}  // namespace testsupport
