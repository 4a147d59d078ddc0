/*
 * Makes RSA keys and X.509 certificates in memory with OpenSSL and hands them on as PEM and DER.
 * Keys and issuers pass between calls as PEM text, which is parsed again on each use into OpenSSL
 * objects held by smart pointers. Generating a key also issues a temporary self-signed
 * certificate, because the public key's hex form is read back from a certificate. A failed check
 * throws std::runtime_error naming the step.
 */
#include "support/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/X509Certificate.h"

namespace testsupport {

namespace {

// The free function is a template argument, so the deleter carries no state; unique_ptr does not
// call it for a null pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void CheckOpenSsl(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificate: ") + what);
    }
}

std::string BioText(BIO* bio) {
    // The BIO lends a pointer into its own buffer, which has no terminating zero, so the text is
    // copied by length while the BIO is alive.
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

Key ReadKey(const std::string& pem) {
    // The BIO reads the string in place without copying it, so `pem` must outlive it; the parsed
    // key is an object of its own.
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    CheckOpenSsl(key != nullptr, "the key does not read");
    return key;
}

Cert ReadCert(const std::string& pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Cert cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    CheckOpenSsl(cert != nullptr, "the certificate does not read");
    return cert;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The "hash" key identifier is computed from the subject certificate given here, so that
    // certificate must already hold its public key.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    CheckOpenSsl(extension != nullptr, "an extension does not build");
    // The certificate takes a copy, appended at the end by -1, so the original is still freed
    // here.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A path that cannot be opened also fails here, since the failed open leaves the stream in an
    // error state.
    CheckOpenSsl(static_cast<bool>(file), "a file does not write");
}

}  // namespace

TestKey TestKey::Generate() {
    Key key(EVP_RSA_gen(2048));
    CheckOpenSsl(key != nullptr, "no RSA key");
    Bio bio(BIO_new(BIO_s_mem()));
    CheckOpenSsl(
        PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "the key does not write");
    TestKey out;
    out.privateKeyPem = BioText(bio.get());
    // The hex form of the public key is the one a certificate carrying it shows.
    CertificateSpec spec;
    // Issuing signs with `out`, so its private key must be filled in before this call.
    out.publicKeyHex =
        platform::X509Certificate::FromDer(IssueCertificate(out, spec).der)->GetPublicKeyString();
    return out;
}

std::filesystem::path TestCertificate::WritePem(const std::filesystem::path& path) const {
    WriteFile(path, pem);
    return path;
}

std::filesystem::path TestCertificate::WriteKeyPem(const std::filesystem::path& path) const {
    WriteFile(path, key.privateKeyPem);
    return path;
}

TestCertificate IssueCertificate(const TestKey& key, const CertificateSpec& spec,
                                 const TestCertificate* issuer) {
    const Key subjectKey = ReadKey(key.privateKeyPem);
    const Key signingKey = ReadKey(issuer ? issuer->key.privateKeyPem : key.privateKeyPem);
    Cert issuerCert = issuer ? ReadCert(issuer->pem) : nullptr;

    Cert cert(X509_new());
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    // The shift clears the top bit, so the serial stays positive and fits eight bytes:
    // 0xFFFFFFFFFFFFFFFF becomes 0x7FFFFFFFFFFFFFFF.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial >> 1);
    // The offset is in seconds from now: the default of -1 day gives -86400, and 30 days give
    // 2592000.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), long(spec.notBeforeDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(spec.notAfterDays) * 86400);
    X509_set_pubkey(cert.get(), subjectKey.get());
    // This pointer leads into the certificate, so adding an entry changes the subject directly.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(spec.commonName.c_str()), -1,
                               -1, 0);
    // The name is copied, so the common name has to be in place first for a self-signed
    // certificate to have equal issuer and subject.
    X509_set_issuer_name(cert.get(), issuerCert ? X509_get_subject_name(issuerCert.get()) : name);

    X509* signer = issuerCert ? issuerCert.get() : cert.get();
    if (spec.authority) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        std::string names;
        for (const auto& ip : spec.ipAddresses) {
            names += (names.empty() ? "" : ",") + std::string("IP:") + ip;
        }
        for (const auto& dns : spec.dnsNames) {
            names += (names.empty() ? "" : ",") + std::string("DNS:") + dns;
        }
        if (!names.empty()) {
            AddExtension(cert.get(), signer, NID_subject_alt_name, names);
        }
    }
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    // The signature covers the fields and extensions set above, so signing comes after them.
    CheckOpenSsl(X509_sign(cert.get(), signingKey.get(), EVP_sha256()) > 0, "signing failed");

    TestCertificate out;
    out.key = key;
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert.get());
    out.pem = BioText(bio.get());
    unsigned char* der = nullptr;
    // With a null `der` OpenSSL allocates the buffer itself, which is why it is released with
    // OPENSSL_free after the copy.
    const int length = i2d_X509(cert.get(), &der);
    CheckOpenSsl(length > 0, "the certificate does not encode");
    out.der.assign(der, der + length);
    OPENSSL_free(der);
    return out;
}

}  // namespace testsupport
