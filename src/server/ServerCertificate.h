#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

/// The server's certificate cannot be made or does not hold together (its key does not match
/// the pin of the overlay); the message says what to do.
class ServerCertificateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The local server's keys: on first start a local certificate authority and an RSA-2048 server
/// key with a certificate for 127.0.0.1 signed by it, kept as 0600 files in a 0700 folder
/// ("certificate" under the data directory), and the settings overlay
/// ("local-settings.json" beside it) that the client reads in its local profile: the Dev key
/// slot holds the server's pin, the Dev and chat hosts are loopback and the authority is the
/// chat's trust anchor. The overlay holds no private key. Deleting the folder makes everything
/// anew on the next start.
class ServerCertificate {
public:
    /// Makes what is missing and checks what is there: a key that does not match its
    /// certificate or the overlay's pin is a ServerCertificateError. A data directory it makes
    /// is 0700; one that exists keeps its mode.
    static ServerCertificate LoadOrCreate(const std::filesystem::path& dataDirectory);

    /// The overlay's path for a data directory.
    static std::filesystem::path OverlayPath(const std::filesystem::path& dataDirectory);
    /// The key folder's path for a data directory.
    static std::filesystem::path FolderPath(const std::filesystem::path& dataDirectory);

    /// The server certificate followed by the authority's (PEM).
    std::string chainPem;
    std::string privateKeyPem;
    /// The server key's pin as the client compares it (upper-case hex).
    std::string pin;
    /// The authority's certificate file.
    std::filesystem::path authorityFile;
};
