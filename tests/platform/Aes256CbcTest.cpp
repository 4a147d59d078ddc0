/*
 * Checks AES-256 in CBC mode in both directions against answers computed outside the program, then
 * the padding, the key and vector lengths and the failures. The tests share one key, one vector
 * and the table of known answers, and two of them pick entries of that table by position, so its
 * order matters. Damaged input must end in a CryptoError and not in partial text.
 */
#include "platform/Aes256Cbc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::Aes256Cbc;
using platform::CryptoError;

const std::string Key = "%kelpbrine&wadsort*hollowminty=q";
const std::string Vector = "mogwestharplunde";

// Reads two digits per byte, so "d4" becomes 212; a single digit left over at the end is dropped.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Computed independently with: printf '%s' TEXT | openssl enc -aes-256-cbc -K <hex of Key>
// -iv <hex of Vector> | xxd -p
struct KnownAnswer {
    std::string plaintext;
    std::string cipherHex;
};
// The last text is 31 bytes long because its two accented letters take two bytes each, so a single
// byte of padding fills its second block.
const std::vector<KnownAnswer> KnownAnswers = {
    // The empty text is one whole block of padding.
    {"", "d400cac58b5b193b82345aa4120016b2"},
    {"a", "120e8fa740d6d5b69613db3d39adff67"},
    // A 16-byte text gains a full block of padding (16 bytes of 0x10).
    {"0123456789abcdef", "2908ea3079d973b18e9203d1ee18b05c2d6c880c58f9e2b80a5b3d48cbc1e832"},
    {R"({"characters":[]})", "bc73e699f6fed6391c46c27ee8778282e31795c3be3a6a576bdde151a63c6693"},
    {"h\xC3\xA9llo w\xC3\xB6rld, 17 bytes or more",
     "f9d41119023865373e692cc2db50fd7c726e8812f0e7ab9ef172118c580ab5cd"},
};

TEST(Aes256Cbc, MatchesKnownAnswersBothWays) {
    for (const auto& answer : KnownAnswers) {
        SCOPED_TRACE(answer.plaintext);
        const auto expected = FromHex(answer.cipherHex);
        EXPECT_EQ(Aes256Cbc::Encrypt(answer.plaintext, Key, Vector), expected);
        EXPECT_EQ(Aes256Cbc::Decrypt(expected, Key, Vector), answer.plaintext);
    }
}

TEST(Aes256Cbc, CipherIsOneToSixteenBytesLongerAndWholeBlocks) {
    for (std::size_t length = 0; length <= 48; ++length) {
        const std::string text(length, 'x');
        const auto cipher = Aes256Cbc::Encrypt(text, Key, Vector);
        // Padding is added even to whole blocks: 15 bytes give 16, 16 give 32 and 48 give 64.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(Aes256Cbc::Decrypt(cipher, Key, Vector), text);
    }
}

TEST(Aes256Cbc, RejectsWrongKeyAndVectorLengths) {
    const auto cipher = FromHex(KnownAnswers[1].cipherHex);
    // Wrong lengths right beside the accepted ones are included: 31 and 33 for the key, 15 and 17
    // for the vector.
    const std::vector<std::pair<std::string, std::string>> badPairs = {
        {Key.substr(0, 31), Vector}, {Key + "x", Vector}, {"", Vector},
        {Key, Vector.substr(0, 15)}, {Key, Vector + "x"}, {Key, ""},
    };
    for (const auto& [key, iv] : badPairs) {
        SCOPED_TRACE(key + " / " + iv);
        EXPECT_THROW(Aes256Cbc::Encrypt("text", key, iv), CryptoError);
        EXPECT_THROW(Aes256Cbc::Decrypt(cipher, key, iv), CryptoError);
    }
}

TEST(Aes256Cbc, DamagedOrForeignCipherTextFailsWithoutPartialText) {
    const auto good = FromHex(KnownAnswers[2].cipherHex);  // two blocks
    auto lastByteFlipped = good;
    // Changing one bit of a block scrambles everything it decrypts to, and the last block here is
    // all padding.
    lastByteFlipped.back() ^= 0x01;
    // With its last block cut off the cipher is still a whole number of blocks, but the text then
    // ends in f, which is no valid padding length, so the padding check has to catch this case.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damaged = {
        {"empty", {}},
        {"one byte cut off", {good.begin(), good.end() - 1}},
        {"one byte added",
         [&] {
             auto longer = good;
             longer.push_back(0);
             return longer;
         }()},
        {"last block cut off", {good.begin(), good.begin() + 16}},
        {"padding damaged", lastByteFlipped},
    };
    for (const auto& [label, cipher] : damaged) {
        SCOPED_TRACE(label);
        EXPECT_THROW(Aes256Cbc::Decrypt(cipher, Key, Vector), CryptoError);
    }

    // Enciphered under another key (with openssl as above): the padding does not check out.
    const auto foreign =
        FromHex("b39ca089c43e30dbd1e7d78a95b825a1dd66d1c786cee8605d0daa2f38bfb31c");
    EXPECT_EQ(Aes256Cbc::Decrypt(foreign, "another-key-of-32-bytes-exactly!", Vector),
              R"({"characters":[]})");
    EXPECT_THROW(Aes256Cbc::Decrypt(foreign, Key, Vector), CryptoError);
}

}  // namespace
