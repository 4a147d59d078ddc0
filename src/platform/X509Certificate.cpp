/*
 * Parses the bytes with OpenSSL and keeps only the public key, as hex text that no longer depends
 * on the parsed certificate.
 */
#include "platform/X509Certificate.h"

#include <openssl/x509.h>

#include <climits>
#include <memory>

namespace platform {

std::optional<X509Certificate> X509Certificate::FromDer(std::span<const std::uint8_t> der) {
    if (der.empty() || der.size() > static_cast<std::size_t>(LONG_MAX)) {
        return std::nullopt;
    }
    // d2i_X509 moves this pointer past what it parsed, which is how the check below finds leftover
    // bytes.
    const unsigned char* cursor = der.data();
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &cursor, static_cast<long>(der.size())), &X509_free);
    // Trailing bytes mean the input was not one certificate.
    if (!certificate || cursor != der.data() + der.size()) {
        return std::nullopt;
    }
    // The key still belongs to the certificate, so its bytes are copied out before that is freed
    // on return.
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    if (!key) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    X509Certificate out;
    const unsigned char* bytes = ASN1_STRING_get0_data(key);
    const int length = ASN1_STRING_length(key);
    out.publicKeyHex_.reserve(static_cast<std::size_t>(length) * 2);
    for (int i = 0; i < length; ++i) {
        out.publicKeyHex_ += kHex[bytes[i] >> 4];
        out.publicKeyHex_ += kHex[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace platform
