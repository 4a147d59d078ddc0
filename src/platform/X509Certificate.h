#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

/// What the client reads of an X.509 certificate.
class X509Certificate {
public:
    /// Reads a DER-encoded certificate; no value when the bytes are not one whole certificate.
    static std::optional<X509Certificate> FromDer(std::span<const std::uint8_t> der);

    /// The subject's public key as upper-case hex digits: the contents of the certificate's
    /// subject-public-key bit string. For RSA that is the DER sequence of modulus and exponent
    /// (270 bytes, 540 digits, for a 2048-bit key).
    const std::string& GetPublicKeyString() const { return publicKeyHex_; }

private:
    std::string publicKeyHex_;
};

}  // namespace platform
