#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A key or vector of the wrong length, a cipher text of the wrong length, or padding that does
/// not check out (a damaged text, or one enciphered under another key or vector).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// AES with a 256-bit key in CBC mode with PKCS#7 padding. The cipher text is the bare blocks: no
/// header, no stored vector, no length. Each call uses its own cipher context, so calls share no
/// state.
class Aes256Cbc {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    /// Enciphers the bytes of the text; the result is 1 to 16 bytes longer than the text and a
    /// multiple of 16 long (the empty text gives one block). Throws CryptoError when the key is
    /// not 32 bytes or the vector not 16.
    static std::vector<std::uint8_t> Encrypt(std::string_view plaintext, std::string_view key32,
                                             std::string_view iv16);

    /// Deciphers and strips the padding. Throws CryptoError for a wrong key or vector length, a
    /// cipher text that is not a positive multiple of 16 bytes, or bad padding; no partial text is
    /// ever returned.
    static std::string Decrypt(std::span<const std::uint8_t> cipher, std::string_view key32,
                               std::string_view iv16);
};

}  // namespace platform
