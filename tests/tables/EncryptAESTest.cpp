/*
 * Checks EncryptAES against fixed cipher texts and checks which error a bad key, missing settings
 * or damaged input raises. The key and vector come from the current build settings, which are
 * shared state looked up when a text is ciphered. The fixture therefore installs the shipped
 * settings before each test and resets them afterwards, so a test may replace them.
 */
#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "tables/EncryptAES.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::BuildSettings;

// Takes two digits per byte, so "d400" gives 0xD4 and 0x00; a single digit left at the end is
// dropped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class EncryptAESTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildSettings::SetCurrent(
            BuildSettings::LoadFile(std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json"));
    }
    void TearDown() override { BuildSettings::ResetCurrent(); }
};

// Cipher texts computed independently with openssl enc -aes-256-cbc over the key and vector of
// the shipped settings.
TEST_F(EncryptAESTest, EnciphersUnderTheShippedKeyAndVector) {
    // Padding always adds at least one byte: the empty text fills one 16-byte block, and the
    // 16-byte text needs two.
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"", "d400cac58b5b193b82345aa4120016b2"},
        {"0123456789abcdef", "2908ea3079d973b18e9203d1ee18b05c2d6c880c58f9e2b80a5b3d48cbc1e832"},
        {R"({"characters":[]})",
         "bc73e699f6fed6391c46c27ee8778282e31795c3be3a6a576bdde151a63c6693"},
    };
    for (const auto& [text, hex] : answers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EncryptAES::Encrypt256(text), FromHex(hex));
        EXPECT_EQ(EncryptAES::Decrypt256(FromHex(hex)), text);
    }
}

TEST_F(EncryptAESTest, KeyAndVectorComeFromTheCurrentSettings) {
    // This is a copy, so the shipped vector stays and just the key differs.
    auto other = BuildSettings::Current();
    other.Set("privateKey", "another-key-of-32-bytes-exactly!");
    BuildSettings::SetCurrent(other);
    const auto foreign =
        FromHex("b39ca089c43e30dbd1e7d78a95b825a1dd66d1c786cee8605d0daa2f38bfb31c");
    EXPECT_EQ(EncryptAES::Encrypt256(R"({"characters":[]})"), foreign);

    // The vector has its 16 bytes, so the five-byte key is what fails: AES-256 needs 32.
    BuildSettings::SetCurrent(BuildSettings(std::map<std::string, std::string, std::less<>>{
        {"privateKey", "short"}, {"vectorKey", "mogwestharplunde"}}));
    EXPECT_THROW(EncryptAES::Encrypt256("x"), platform::CryptoError);

    // Settings without the keys and no settings at all raise the same error type, distinct from
    // the cipher's own.
    BuildSettings::SetCurrent(BuildSettings());
    EXPECT_THROW(EncryptAES::Encrypt256("x"), platform::BuildSettingsError);
    BuildSettings::ResetCurrent();
    EXPECT_THROW(EncryptAES::Decrypt256(foreign), platform::BuildSettingsError);
}

TEST_F(EncryptAESTest, DamagedCipherTextFails) {
    const auto good = FromHex("2908ea3079d973b18e9203d1ee18b05c2d6c880c58f9e2b80a5b3d48cbc1e832");
    // 31 bytes are not a whole number of 16-byte blocks, and even an empty text enciphers to one
    // block, so empty input is damaged too.
    EXPECT_THROW(EncryptAES::Decrypt256(std::vector<std::uint8_t>(good.begin(), good.end() - 1)),
                 platform::CryptoError);
    EXPECT_THROW(EncryptAES::Decrypt256({}), platform::CryptoError);
}

}  // namespace
