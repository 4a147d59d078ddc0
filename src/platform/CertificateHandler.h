#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// The check a web request carries to decide on the server's certificate itself. When a request
/// has one, it alone decides: neither the trusted authorities nor the host name are consulted, and
/// a refusal stops the TLS handshake. It is called once per new connection, during the handshake,
/// on the thread that drives the transfer; it must touch nothing but its argument and immutable
/// data.
class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;

    /// `certificateData` is the DER encoding of the leaf certificate the server presents. True
    /// accepts the server; false makes the transfer fail with a connection error.
    virtual bool ValidateCertificate(std::span<const std::uint8_t> certificateData) = 0;
};

}  // namespace platform
