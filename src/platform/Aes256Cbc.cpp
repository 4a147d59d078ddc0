/*
 * Enciphers and deciphers byte strings with AES-256-CBC through OpenSSL's EVP interface. Encrypt
 * and Decrypt follow the same path: check the lengths, make a context for the direction, size an
 * output buffer with a spare block, run Transform and cut the buffer to the length it returns. An
 * OpenSSL failure surfaces as a CryptoError. The one state that calls share is the fetched cipher.
 */
#include "platform/Aes256Cbc.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Updates are fed in pieces that fit the interface's int lengths.
constexpr std::size_t MaxChunk = static_cast<std::size_t>(INT_MAX) - Aes256Cbc::BlockSize;

// OpenSSL gets bare pointers and reads 32 and 16 bytes whatever the views hold, so a shorter key
// or vector would be read past its end.
void CheckKeyAndVector(std::string_view key, std::string_view iv) {
    if (key.size() != Aes256Cbc::KeySize) {
        throw CryptoError("AES-256 key must be 32 bytes, got " + std::to_string(key.size()));
    }
    if (iv.size() != Aes256Cbc::BlockSize) {
        throw CryptoError("AES initialisation vector must be 16 bytes, got " +
                          std::to_string(iv.size()));
    }
}

// The cipher is looked up among the providers once and kept: the lookup costs more than a
// small text's whole decipher.
const EVP_CIPHER* Cipher() {
    // Initialised once even under concurrent first calls. A failed fetch is kept too: later calls
    // throw again without another lookup.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!cipher)
        throw CryptoError("AES-256-CBC is not available");
    return cipher;
}

Context MakeContext(std::string_view key, std::string_view iv, bool encrypt) {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw CryptoError("cannot create an AES cipher context");
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    // Padding is left at OpenSSL's default, on; the last step of Transform relies on it.
    const int ok = encrypt
                       ? EVP_EncryptInit_ex(context.get(), Cipher(), nullptr, keyBytes, ivBytes)
                       : EVP_DecryptInit_ex(context.get(), Cipher(), nullptr, keyBytes, ivBytes);
    if (ok != 1) {
        throw CryptoError("cannot set up AES-256-CBC");
    }
    return context;
}

// Runs the whole input through the context and finishes it; returns the output length.
std::size_t Transform(EVP_CIPHER_CTX* context, bool encrypt, const unsigned char* input,
                      std::size_t inputSize, unsigned char* output) {
    std::size_t written = 0;
    // An update may produce fewer bytes than it takes in, as the context holds back an incomplete
    // block and, when deciphering, the last full one. Read and write offsets therefore advance
    // separately. Empty input skips the loop.
    for (std::size_t offset = 0; offset < inputSize;) {
        const std::size_t chunk = std::min(MaxChunk, inputSize - offset);
        int produced = 0;
        const int ok = encrypt ? EVP_EncryptUpdate(context, output + written, &produced,
                                                   input + offset, static_cast<int>(chunk))
                               : EVP_DecryptUpdate(context, output + written, &produced,
                                                   input + offset, static_cast<int>(chunk));
        if (ok != 1) {
            throw CryptoError("AES-256-CBC failed");
        }
        written += static_cast<std::size_t>(produced);
        offset += chunk;
    }
    int produced = 0;
    // Finishing writes the padded last block, or checks and strips the padding. A 20-byte text
    // gives 16 bytes from the update and 16 here; deciphering those 32 gives 16 and then 4.
    const int ok = encrypt ? EVP_EncryptFinal_ex(context, output + written, &produced)
                           : EVP_DecryptFinal_ex(context, output + written, &produced);
    if (ok != 1) {
        throw CryptoError(encrypt ? "AES-256-CBC failed"
                                  : "AES cipher text does not decipher: bad padding (damaged, "
                                    "or enciphered under another key or vector)");
    }
    return written + static_cast<std::size_t>(produced);
}

}  // namespace

std::vector<std::uint8_t> Aes256Cbc::Encrypt(std::string_view plaintext, std::string_view key32,
                                             std::string_view iv16) {
    CheckKeyAndVector(key32, iv16);
    const auto context = MakeContext(key32, iv16, true);
    // Padding adds at most one block: 16 bytes of text become 32 and fill the buffer exactly.
    std::vector<std::uint8_t> cipher(plaintext.size() + BlockSize);
    const auto size =
        Transform(context.get(), true, reinterpret_cast<const unsigned char*>(plaintext.data()),
                  plaintext.size(), cipher.data());
    cipher.resize(size);
    return cipher;
}

std::string Aes256Cbc::Decrypt(std::span<const std::uint8_t> cipher, std::string_view key32,
                               std::string_view iv16) {
    CheckKeyAndVector(key32, iv16);
    if (cipher.empty() || cipher.size() % BlockSize != 0) {
        throw CryptoError("AES cipher text must be a positive multiple of 16 bytes, got " +
                          std::to_string(cipher.size()));
    }
    const auto context = MakeContext(key32, iv16, false);
    // When deciphering, OpenSSL asks for room for the input and one more block: 32 bytes of cipher
    // text get a 48-byte buffer, cut afterwards to the text's length.
    std::string plaintext(cipher.size() + BlockSize, '\0');
    const auto size = Transform(context.get(), false, cipher.data(), cipher.size(),
                                reinterpret_cast<unsigned char*>(plaintext.data()));
    plaintext.resize(size);
    return plaintext;
}

}  // namespace platform
