/*
 * Moves text between storage and the record loaders. Files are read whole through ReadAllBytes and
 * resources through LoadTextResource; the AES variants then decipher the bytes, while the plain
 * ones use them as text. Writers hand finished content to AtomicFile. Errors from deciphering or
 * parsing are thrown again as the same type with the path in front, so callers can catch by type
 * and still see which source failed.
 */
#include "tables/JsonParser.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"

#include "platform/Aes256Cbc.h"
#include "tables/EncryptAES.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error) {
    throw std::filesystem::filesystem_error(what, std::filesystem::path(path),
                                            std::error_code(error, std::generic_category()));
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowFileError("cannot open the file for reading", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    // The size only serves to reserve memory; the loop below reads until the end, so a file that
    // reports size 0 or grows meanwhile is still read through.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so the read is simply
            // repeated.
            if (errno == EINTR) {
                continue;
            }
            // Saved first because close may overwrite errno, and the exception must carry the
            // read's own error.
            const int error = errno;
            ::close(fd);
            ThrowFileError("cannot read the file", path, error);
        }
        if (got == 0) {
            break;
        }
        // A read may return less than the buffer holds, so just the bytes received are appended.
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

void JsonParser::CreateJsonFileAES(const std::string& path, std::string_view json) {
    // The cipher text is complete before Replace is entered, so a failure to encipher leaves the
    // old file untouched.
    engine::AtomicFile::Replace(path, EncryptAES::Encrypt256(json));
}

void JsonParser::CreateJsonFile(const std::string& folderPath, const std::string& fileName,
                                std::string_view json) {
    engine::AtomicFile::Replace(PlainFilePath(folderPath, fileName), json);
}

std::string JsonParser::PlainFilePath(const std::string& folderPath, const std::string& fileName) {
    return folderPath + "/" + fileName + ".json";
}

std::string JsonParser::ReadFileText(const std::string& path) {
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string JsonParser::ReadFileTextAES(const std::string& path) {
    const auto bytes = ReadAllBytes(path);
    try {
        return EncryptAES::Decrypt256(bytes);
    } catch (const platform::CryptoError& error) {
        throw platform::CryptoError("\"" + path + "\": " + error.what());
    }
}

// Called from the catch blocks of the loader templates; as it never returns, they need no return
// value after it.
void JsonParser::ThrowJsonErrorIn(const std::string& path, const platform::JsonError& error) {
    throw platform::JsonError("\"" + path + "\": " + error.what());
}

namespace {

std::shared_ptr<engine::TextAsset> LoadTextResource(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset)
        throw std::runtime_error("missing text resource \"" + path + "\"");
    return asset;
}

}  // namespace

std::string JsonParser::ReadResourceTextAES(const std::string& path) {
    const auto asset = LoadTextResource(path);
    try {
        return EncryptAES::Decrypt256(asset->Bytes());
    } catch (const platform::CryptoError& error) {
        throw platform::CryptoError("\"" + path + "\": " + error.what());
    }
}

std::string JsonParser::ReadResourceTextPlain(const std::string& path) {
    const auto asset = LoadTextResource(path);
    // This reference points into the asset, so the local shared pointer must outlive it.
    const auto& bytes = asset->Bytes();
    if (bytes.size() < 3)
        throw std::runtime_error("text resource \"" + path + "\" is shorter than its order mark");
    // The mark is skipped by count without looking at its bytes, so a resource must begin with
    // one. Exactly 3 bytes give an empty text.
    return std::string(bytes.begin() + 3, bytes.end());
}
