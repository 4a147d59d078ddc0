// The server's keys and the settings overlay the client reads in its local profile.
#include "server/ServerCertificate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "support/EngineHarness.h"
#include "support/TestCertificates.h"

namespace {

namespace fs = std::filesystem;

// The mask keeps only the nine permission bits. A failed stat is reported as a test failure and,
// as the struct starts zeroed, gives 0, which equals neither mode expected below.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A file that cannot be opened gives an empty string without a failure here; parsing that as JSON
// then throws.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ServerCertificate, FirstStartMakesPrivateKeysAndAnOverlayWithoutThem) {
    testsupport::TempDir dir;
    const auto made = ServerCertificate::LoadOrCreate(dir.Path());
    const fs::path folder = ServerCertificate::FolderPath(dir.Path());
    EXPECT_EQ(Mode(folder), 0700u);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(Mode(entry.path()), 0600u) << entry.path();
    }
    const std::string overlayText = Read(ServerCertificate::OverlayPath(dir.Path()));
    EXPECT_EQ(overlayText.find("PRIVATE KEY"), std::string::npos);
    const auto overlay = nlohmann::json::parse(overlayText);
    EXPECT_EQ(overlay["pinnedKeyDev"], made.pin);
    EXPECT_EQ(overlay["serverHostDev"], "127.0.0.1");
    EXPECT_EQ(overlay["chatHostDev"], "127.0.0.1");
    EXPECT_EQ(fs::path(overlay["chatTrustedAuthorities"].get<std::string>()), made.authorityFile);
    // The pin is hex, two digits a byte: 540 digits are 270 bytes, the DER form of a 2048-bit
    // public key (4 bytes of sequence header, 261 of modulus, 5 of exponent).
    EXPECT_EQ(made.pin.size(), 540u) << "an RSA-2048 key";
    EXPECT_NE(made.chainPem.find("BEGIN CERTIFICATE"), std::string::npos);

    // A second start keeps the keys.
    EXPECT_EQ(ServerCertificate::LoadOrCreate(dir.Path()).pin, made.pin);
}

TEST(ServerCertificate, AKeyThatDoesNotMatchThePinIsRefusedAndDeletingTheFolderRotates) {
    testsupport::TempDir dir;
    const auto made = ServerCertificate::LoadOrCreate(dir.Path());
    const fs::path folder = ServerCertificate::FolderPath(dir.Path());
    const fs::path overlay = ServerCertificate::OverlayPath(dir.Path());

    // The overlay pins another key.
    const std::string original = Read(overlay);
    auto edited = nlohmann::json::parse(original);
    edited["pinnedKeyDev"] = testsupport::TestKey::Generate().publicKeyHex;
    // The unnamed stream truncates the file and closes it at the end of this statement, so the new
    // text is written out before the next load reads it.
    std::ofstream(overlay) << edited.dump();
    EXPECT_THROW(ServerCertificate::LoadOrCreate(dir.Path()), ServerCertificateError);
    std::ofstream(overlay) << "{ damaged";
    EXPECT_THROW(ServerCertificate::LoadOrCreate(dir.Path()), ServerCertificateError);
    std::ofstream(overlay) << original;
    // The same pin after the restore shows that the two refused loads did not replace the keys.
    EXPECT_EQ(ServerCertificate::LoadOrCreate(dir.Path()).pin, made.pin);

    // The key file was replaced by another key.
    const std::string key = Read(folder / "server.key");
    // This time the overlay stays as it was and the key changes, so the mismatch is met from the
    // other side.
    std::ofstream(folder / "server.key") << testsupport::TestKey::Generate().privateKeyPem;
    EXPECT_THROW(ServerCertificate::LoadOrCreate(dir.Path()), ServerCertificateError);
    std::ofstream(folder / "server.key") << key;

    // With the folder gone no old key is left to hold against the pin, so the load makes a new one
    // and writes its pin to the overlay instead of throwing.
    fs::remove_all(folder);
    const auto rotated = ServerCertificate::LoadOrCreate(dir.Path());
    EXPECT_NE(rotated.pin, made.pin);
    EXPECT_EQ(nlohmann::json::parse(Read(overlay))["pinnedKeyDev"], rotated.pin);
}

}  // namespace
