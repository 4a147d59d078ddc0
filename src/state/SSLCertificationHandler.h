#pragma once

#include <string>

#include "platform/CertificateHandler.h"

/// The certificate check every game-server request carries: the server is accepted only when its
/// certificate holds one of the two pinned public keys, whatever its issuer, names or dates.
class SSLCertificationHandler : public platform::CertificateHandler {
public:
    /// The pinned key of the development server and of the live server: hex digits of the
    /// subject public key (for RSA the DER sequence of modulus and exponent), from the build
    /// settings "pinnedKeyDev" and "pinnedKeyLive", read when the first handler is made.
    static inline std::string PUB_KEY_DEV;
    static inline std::string PUB_KEY_KORVLIVE;

    SSLCertificationHandler();

    /// True when the DER certificate's public key, compared without regard to letter case, is
    /// one of the two pinned keys; false for any other key and for bytes that are no certificate.
    bool ValidateCertificate(std::span<const std::uint8_t> certificateData) override;

    /// Forgets the keys, so the next handler reads them from the current settings again.
    static void ResetStatics();

private:
    static inline bool keysRead_ = false;
};
