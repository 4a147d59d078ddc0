/*
 * Enciphers and deciphers text by handing it to the platform's AES with a key and vector read from
 * the current build settings on each call.
 */
#include "tables/EncryptAES.h"

#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"

namespace {

const platform::BuildSettings& Settings() {
    return platform::BuildSettings::Current();
}

}  // namespace

std::vector<std::uint8_t> EncryptAES::Encrypt256(std::string_view textToEncrypt) {
    const auto& settings = Settings();
    return platform::Aes256Cbc::Encrypt(textToEncrypt, settings.GetString("privateKey"),
                                        settings.GetString("vectorKey"));
}

std::string EncryptAES::Decrypt256(std::span<const std::uint8_t> textToDecrypt) {
    const auto& settings = Settings();
    // Must name the same two settings as Encrypt256, or text written there could not be read back.
    return platform::Aes256Cbc::Decrypt(textToDecrypt, settings.GetString("privateKey"),
                                        settings.GetString("vectorKey"));
}
