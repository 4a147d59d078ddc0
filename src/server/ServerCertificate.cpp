/*
 * Makes the server's keys and certificates at the first start, then loads them and checks that
 * key, certificate and overlay belong together. When the certificate folder is absent,
 * LoadOrCreate has Issue make an authority and a server certificate signed by it, and writes them
 * with the overlay that gives the client its pin. New and existing folders then take the same
 * path: the files are read back and compared. Failed checks end in a ServerCertificateError, so a
 * returned object has a key that matches its certificate and the pin on disk.
 */
#include "server/ServerCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "platform/X509Certificate.h"
#include "server/OpenSslHandles.h"

namespace fs = std::filesystem;

namespace {

using opensslhandles::Bio;
using opensslhandles::Cert;
using opensslhandles::Key;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        throw ServerCertificateError("server certificate: " + what);
    }
}

// The data pointer belongs to the BIO, so the text is copied out before the caller's BIO is freed.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(length));
}

// No cipher is given, so the PEM is unencrypted and loads without a passphrase. Whoever stores it
// must set the file mode; LoadOrCreate uses 0600.
std::string KeyPem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "a key does not write");
    return BioText(bio.get());
}

std::string CertPem(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(bio.get(), cert) == 1, "a certificate does not write");
    return BioText(bio.get());
}

Key ReadKey(const std::string& pem) {
    // The BIO reads straight from `pem` without a copy, so the string must outlive it.
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    // Text that does not parse gives a null handle, not an exception; LoadOrCreate tests for that.
    // ReadCert does the same.
    return Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

Cert ReadCert(const std::string& pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return Cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

// Builds one extension from its text form. The certificate must already hold its public key,
// because the value "hash" is computed from the subject's key, which is reached through the
// context.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "an extension does not build");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_EXTENSION_free(extension);
}

// Builds and signs one certificate. A null `issuer` makes it self-signed, with its own name as
// issuer, and `signer` must then be its own key; otherwise `signer` must be the key of `issuer`,
// or the chain will not verify.
Cert Issue(EVP_PKEY* subject, EVP_PKEY* signer, X509* issuer, const char* commonName,
           bool authority, long days) {
    Cert cert(X509_new());
    // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    std::uint64_t serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    // The shift clears the top bit, so the encoded serial needs no extra leading zero byte and
    // fits in 8 bytes.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial >> 1);
    // Valid from a day ago, so a clock somewhat behind does not find the certificate not yet
    // valid. The end is counted from now, in days.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 86400);
    X509_set_pubkey(cert.get(), subject);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // The name is copied here, so the common name must have been added before this line for a
    // self-signed certificate.
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509* signingCert = issuer ? issuer : cert.get();
    if (authority) {
        AddExtension(cert.get(), signingCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signingCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signingCert, NID_basic_constraints, "critical,CA:FALSE");
        // Clients that check names compare the address they dialled with these entries, so the
        // loopback address is listed as an IP and not as a DNS name.
        AddExtension(cert.get(), signingCert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert.get(), signingCert, NID_ext_key_usage, "serverAuth");
    }
    AddExtension(cert.get(), signingCert, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all the fields and extensions; a change
    // after it would make it invalid.
    Check(X509_sign(cert.get(), signer, EVP_sha256()) > 0, "signing failed");
    return cert;
}

// Written whole with the given mode from the start, so a private key is never readable by
// others, not even for a moment.
void WriteFile(const fs::path& path, const std::string& text, mode_t mode) {
    // The temporary file lies in the same folder, so the final rename replaces the target in one
    // step and a reader finds either the old text or the new.
    const fs::path temporary = path.string() + ".new";
    // The mode given here is cut by the umask and does not apply to a ".new" file left from an
    // earlier run, so fchmod sets it again after writing.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    Check(fd >= 0, "cannot write " + temporary.string());
    std::size_t written = 0;
    // write may take only part of the text, so the loop goes on from where it stopped.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            Check(false, "cannot write " + temporary.string());
        }
        written += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, mode);
    // The data is flushed before the rename, so a crash should not leave the final name on a file
    // whose contents never reached the disk.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    Check(synced, "cannot write " + temporary.string());
    fs::rename(temporary, path);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    Check(static_cast<bool>(file), "cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The pin comes from the parsed public key, not from the whole certificate. RunningServerCheck
// derives the presented pin by the same steps, so a change here must be made there too.
std::string PinOf(X509* cert) {
    unsigned char* der = nullptr;
    const int length = i2d_X509(cert, &der);
    Check(length > 0, "the certificate does not encode");
    const std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    const auto parsed = platform::X509Certificate::FromDer(bytes);
    Check(parsed.has_value(), "the certificate does not read");
    return parsed->GetPublicKeyString();
}

// The name "pinnedKeyDev" is read back by LoadOrCreate and by the running-server check; renaming
// it breaks both. The file carries no private key, hence mode 0644.
void WriteOverlay(const fs::path& path, const std::string& pin, const fs::path& authority) {
    const nlohmann::json overlay = {
        {"serverHostDev", "127.0.0.1"},
        {"pinnedKeyDev", pin},
        {"chatHostDev", "127.0.0.1"},
        {"chatTrustedAuthorities", authority.string()},
    };
    WriteFile(path, overlay.dump(2) + "\n", 0644);
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The data folder holds the store and the keys: one the server makes is its owner's alone
// (0700). A folder that exists is left as it is.
void MakeOwnFolder(const fs::path& dataDirectory) {
    fs::path folder = dataDirectory.lexically_normal();
    // A path with a trailing slash has an empty file name: "data/" is cut to "data", so that the
    // parent below is the real parent.
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    if (fs::exists(folder)) {
        return;
    }
    if (folder.has_parent_path()) {
        // Missing folders above get the default mode; only the last one is made with 0700.
        fs::create_directories(folder.parent_path());
    }
    // EEXIST is accepted because another process may have made the folder since the test above.
    Check(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST,
          "cannot make " + folder.string() + ": " + Reason(errno));
}

}  // namespace

fs::path ServerCertificate::FolderPath(const fs::path& dataDirectory) {
    return dataDirectory / "certificate";
}

fs::path ServerCertificate::OverlayPath(const fs::path& dataDirectory) {
    return dataDirectory / "local-settings.json";
}

ServerCertificate ServerCertificate::LoadOrCreate(const fs::path& dataDirectory) {
    const fs::path folder = FolderPath(dataDirectory);
    const fs::path caCert = folder / "ca.pem";
    const fs::path serverKey = folder / "server.key";
    const fs::path serverCert = folder / "server.pem";
    const fs::path overlay = OverlayPath(dataDirectory);
    MakeOwnFolder(dataDirectory);
    // The folder's existence alone decides whether keys are made. An existing folder is not filled
    // up, so a file missing from it makes ReadFile throw.
    if (!fs::exists(folder)) {
        Check(::mkdir(folder.c_str(), 0700) == 0,
              "cannot make " + folder.string() + ": " + Reason(errno));
        Key caKey(EVP_RSA_gen(2048));
        Key key(EVP_RSA_gen(2048));
        Check(caKey && key, "no RSA key");
        const Cert ca = Issue(caKey.get(), caKey.get(), nullptr, "zug local authority", true, 3650);
        const Cert cert = Issue(key.get(), caKey.get(), ca.get(), "127.0.0.1", false, 825);
        WriteFile(folder / "ca.key", KeyPem(caKey.get()), 0600);
        WriteFile(caCert, CertPem(ca.get()), 0600);
        WriteFile(serverKey, KeyPem(key.get()), 0600);
        WriteFile(serverCert, CertPem(cert.get()), 0600);
        // Replaces an overlay left from earlier keys. Without this, deleting the folder as the
        // messages below advise would leave the old pin and fail the last check.
        WriteOverlay(overlay, PinOf(cert.get()), caCert);
    }
    ::chmod(folder.c_str(), 0700);

    ServerCertificate out;
    out.privateKeyPem = ReadFile(serverKey);
    const std::string certPem = ReadFile(serverCert);
    // The server's own certificate must come first and its issuer after it, the order in which TLS
    // expects a chain.
    out.chainPem = certPem + ReadFile(caCert);
    out.authorityFile = caCert;
    const Key key = ReadKey(out.privateKeyPem);
    const Cert cert = ReadCert(certPem);
    Check(key && cert, "the key or certificate in " + folder.string() + " does not read");
    // Compares the public halves, which catches a key or certificate file that was exchanged
    // alone.
    Check(X509_check_private_key(cert.get(), key.get()) == 1,
          "the key in " + folder.string() +
              " does not match its certificate; delete the folder "
              "to make new keys");
    out.pin = PinOf(cert.get());
    // An overlay that was deleted alone is rebuilt from the existing key, so the pin stays the
    // same.
    if (!fs::exists(overlay)) {
        WriteOverlay(overlay, out.pin, caCert);
    }
    nlohmann::json written;
    try {
        written = nlohmann::json::parse(ReadFile(overlay));
    } catch (const nlohmann::json::exception&) {
        Check(false, "the overlay " + overlay.string() + " is damaged; delete " + folder.string() +
                         " to make new keys and a new overlay");
    }
    // The tests run from left to right, so the pin is fetched only once it is known to be a
    // string. The comparison is exact, letter case included.
    Check(written.is_object() && written.contains("pinnedKeyDev") &&
              written["pinnedKeyDev"].is_string() &&
              written["pinnedKeyDev"].get<std::string>() == out.pin,
          "the server key does not match the pin in " + overlay.string() + "; delete " +
              folder.string() + " to make new keys and a new overlay");
    return out;
}
