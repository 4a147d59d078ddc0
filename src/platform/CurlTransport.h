#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/WebTransport.h"

namespace platform {

class BuildSettings;

/// The limits the transport puts on every transfer, so that a hung server never leaves a routine
/// waiting forever.
struct WebTransportLimits {
    /// The TCP connect and TLS handshake together.
    long connectTimeoutMs = 10000;
    /// A transfer that moves no byte, either way, for this long is aborted (a connection error).
    long stallTimeoutMs = 30000;
    /// A transfer that has not ended this long after it started is aborted (a connection error),
    /// however its bytes move: a server that trickles its reply cannot hold a request for ever.
    long transferTimeoutMs = 120000;
    /// A reply larger than this is a data-processing error.
    std::size_t maxReplyBytes = 8 * 1024 * 1024;

    /// The limits of the build settings "httpConnectTimeoutMs", "httpStallTimeoutMs",
    /// "httpTransferTimeoutMs" and "httpMaxReplyBytes"; an absent setting keeps the value above,
    /// a setting that is not a positive number is a BuildSettingsError.
    static WebTransportLimits FromSettings(const BuildSettings& settings);
};

/// HTTPS over one libcurl multi handle, driven only by Poll (curl_multi_perform, never a wait),
/// so the frame is never blocked. Connections are kept and reused, transfers run in parallel, and
/// HTTP/2 is used (and multiplexed) where the server offers it. Redirects are not followed.
///
/// A request with a certificate handler must have an https URL (any other ends at once in a
/// connection error, nothing sent) and is verified by that handler alone: it becomes OpenSSL's
/// certificate verification of the connection (through libcurl's SSL context hook), receives the
/// leaf's DER bytes and stops the handshake when it refuses; authorities and host name are not
/// consulted, and TLS sessions are not resumed, so every new connection is shown to its handler.
/// Such connections are reused only by other requests with a handler. Without a handler the usual
/// authority and host name checks apply.
class CurlTransport : public WebTransport {
public:
    explicit CurlTransport(WebTransportLimits limits = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    /// Trusts the authorities of this PEM file instead of the system's (requests without a
    /// handler). Empty: the system's.
    void SetTrustedAuthorities(std::string pemFile);

    void Start(std::shared_ptr<WebRequest> request) override;
    void Poll() override;

    /// Transfers started and not yet ended.
    std::size_t ActiveTransfers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
