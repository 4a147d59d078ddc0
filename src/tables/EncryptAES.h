#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The cipher of the game's enciphered JSON (static tables, localisation tables, local files):
/// AES-256-CBC with PKCS#7 padding under the build settings `privateKey` (32 bytes) and
/// `vectorKey` (16 bytes), the same pair for every text. The cipher text is the bare blocks.
/// Every call makes its own cipher context.
class EncryptAES {
public:
    /// The enciphered UTF-8 bytes of the text. Throws platform::BuildSettingsError when the key or
    /// vector is not set, platform::CryptoError when either has the wrong length.
    static std::vector<std::uint8_t> Encrypt256(std::string_view textToEncrypt);

    /// The deciphered text. Throws platform::CryptoError for a cipher text whose length is not a
    /// positive multiple of 16 or whose padding does not check out (damaged, or written under
    /// another key or vector); never returns partial text.
    static std::string Decrypt256(std::span<const std::uint8_t> textToDecrypt);
};
