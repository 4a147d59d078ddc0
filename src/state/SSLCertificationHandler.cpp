/*
 * Decides whether a server is accepted by comparing its certificate's public key with two keys
 * from the build settings. The first handler loads both into static members that later handlers
 * share, until ResetStatics clears them and the next constructor loads them again.
 */
#include "state/SSLCertificationHandler.h"

#include "engine/core/TeardownHook.h"
#include "platform/BuildSettings.h"
#include "platform/X509Certificate.h"

namespace {

// The pinned keys, read once from the settings, live as long as the engine.
const engine::TeardownHook kForgetKeys([] { SSLCertificationHandler::ResetStatics(); });

std::string Lower(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters alone, which is enough for hex digits and does not depend on the
        // locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

SSLCertificationHandler::SSLCertificationHandler() {
    if (!keysRead_) {
        const auto& settings = platform::BuildSettings::Current();
        PUB_KEY_DEV = settings.GetString("pinnedKeyDev");
        PUB_KEY_KORVLIVE = settings.GetString("pinnedKeyLive");
        keysRead_ = true;
    }
}

bool SSLCertificationHandler::ValidateCertificate(std::span<const std::uint8_t> certificateData) {
    const auto certificate = platform::X509Certificate::FromDer(certificateData);
    if (!certificate) {
        return false;
    }
    // Both sides are lowered, so AB12 in the settings equals ab12 from the certificate.
    const std::string key = Lower(certificate->GetPublicKeyString());
    return key == Lower(PUB_KEY_DEV) || key == Lower(PUB_KEY_KORVLIVE);
}

void SSLCertificationHandler::ResetStatics() {
    PUB_KEY_DEV.clear();
    PUB_KEY_KORVLIVE.clear();
    keysRead_ = false;
}
