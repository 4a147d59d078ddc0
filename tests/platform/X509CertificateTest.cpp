/*
 * Issues a certificate for a freshly generated key in each test and feeds its DER bytes to the
 * parser. One test checks the public key text; the other damages the bytes and expects no
 * certificate.
 */
#include "platform/X509Certificate.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(X509Certificate, ThePublicKeyTextIsTheHexOfTheKeyBitString) {
    const auto key = testsupport::TestKey::Generate();
    const auto certificate = testsupport::IssueCertificate(key, {});
    const auto read = platform::X509Certificate::FromDer(certificate.der);
    ASSERT_TRUE(read);
    const std::string& hex = read->GetPublicKeyString();
    // An RSA-2048 key with exponent 65537: SEQUENCE { INTEGER (257 bytes), INTEGER 65537 }.
    EXPECT_EQ(hex.size(), 540u);
    // 0x010A is 266 content bytes: 261 for the modulus INTEGER and 5 for the exponent. With the
    // 4-byte header that makes 270 bytes, or 540 hex digits.
    EXPECT_EQ(hex.substr(0, 18), "3082010A0282010100");
    EXPECT_EQ(hex.substr(hex.size() - 10), "0203010001");
    EXPECT_EQ(hex, key.publicKeyHex);
}

TEST(X509Certificate, BytesThatAreNotOneCertificateReadAsNothing) {
    const auto der = testsupport::IssueCertificate(testsupport::TestKey::Generate(), {}).der;
    std::vector<std::uint8_t> truncated(der.begin(), der.end() - 1);
    std::vector<std::uint8_t> trailing = der;
    trailing.push_back(0);
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x30, 0x00},
                              truncated, trailing}) {
        EXPECT_FALSE(platform::X509Certificate::FromDer(bytes)) << bytes.size();
    }
}

}  // namespace
