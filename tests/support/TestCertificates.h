#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// An RSA key made at test time.
struct TestKey {
    /// A new 2048-bit RSA key.
    static TestKey Generate();

    std::string privateKeyPem;
    /// The subject-public-key bit string's contents as upper-case hex (540 digits).
    std::string publicKeyHex;
};

/// What a made certificate says.
struct CertificateSpec {
    std::string commonName = "127.0.0.1";
    /// Subject alternative names: IP addresses and DNS names.
    std::vector<std::string> ipAddresses = {"127.0.0.1"};
    std::vector<std::string> dnsNames = {"localhost"};
    /// Validity, in days from now (negative: in the past).
    int notBeforeDays = -1;
    int notAfterDays = 30;
    /// A certificate authority that may sign others.
    bool authority = false;
};

/// A certificate with its key.
struct TestCertificate {
    TestKey key;
    std::string pem;
    std::vector<std::uint8_t> der;

    /// Writes the certificate (PEM) to `path` and returns it.
    std::filesystem::path WritePem(const std::filesystem::path& path) const;
    /// Writes the private key (PEM) to `path` and returns it.
    std::filesystem::path WriteKeyPem(const std::filesystem::path& path) const;
};

/// A certificate for `key`, signed by `issuer` (its own key when none: self-signed).
TestCertificate IssueCertificate(const TestKey& key, const CertificateSpec& spec,
                                 const TestCertificate* issuer = nullptr);

}  // namespace testsupport
