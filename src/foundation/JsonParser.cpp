/*
 * Reads and writes JSON text as files, plain or AES-encrypted, and reads text from the engine's
 * resources. Both writers end in ReplaceFile, which swaps in a finished temporary file, and both
 * file readers start from ReadAllBytes. File, resource and decryption failures come out as
 * exceptions that name the path. The text is not parsed here.
 */
#include "foundation/JsonParser.h"

#include "engine/Resources.h"

#include "foundation/EncryptAES.h"
#include "platform/Aes256Cbc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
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
    // The size is only a hint for reserving memory. The loop below reads until the end, so a file
    // that reports 0 or grows meanwhile is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            // A signal interrupted the call before any data came, so asking again loses nothing.
            if (errno == EINTR) {
                continue;
            }
            // Kept before close(), which may change errno.
            const int error = errno;
            ::close(fd);
            ThrowFileError("cannot read the file", path, error);
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than offered: if 60 of 100 go out, the next round offers
        // the 40 from offset 60.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFileError("cannot write the file", path, errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

// Writes the bytes to "<path>.tmp" in the same folder, flushes them to disk and renames the
// temporary file over `path`. Until the rename the old file is untouched; the rename replaces it
// in one step. A temporary file left by an interrupted run is simply overwritten next time.
void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The same folder keeps both names on one file system, which rename() needs: it cannot move a
    // file across file systems.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        ThrowFileError("cannot create the temporary file", temporary, errno);
    }
    try {
        WriteAll(fd, bytes, temporary);
        // Must come before the rename: otherwise a power cut could leave the final name pointing
        // at content that never reached the disk.
        if (::fsync(fd) != 0) {
            ThrowFileError("cannot flush the temporary file", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    // close() can still report a failed write, so the old file is not replaced until it succeeds.
    // It stands outside the try block so that the descriptor is not closed twice.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowFileError("cannot close the temporary file", temporary, error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ThrowFileError("cannot replace the file", path, error);
    }
    // Make the rename itself durable; the new content is in place either way.
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder. Failures
    // from here on are ignored, as the file has already been replaced.
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

}  // namespace

void JsonParser::CreateJsonFileAES(const std::string& path, std::string_view json) {
    ReplaceFile(path, EncryptAES::Encrypt256(json));
}

void JsonParser::CreateJsonFile(const std::string& folderPath, const std::string& fileName,
                                std::string_view json) {
    ReplaceFile(PlainFilePath(folderPath, fileName),
                std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

// The folder "save" and the name "user" give "save/user.json". The folder must exist before
// writing, which creates only the file.
std::string JsonParser::PlainFilePath(const std::string& folderPath, const std::string& fileName) {
    return folderPath + "/" + fileName + ".json";
}

std::string JsonParser::ReadFileText(const std::string& path) {
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string JsonParser::ReadFileTextAES(const std::string& path) {
    const auto bytes = ReadAllBytes(path);
    // Only decryption is inside the try block: file errors from ReadAllBytes already carry the
    // path.
    try {
        return EncryptAES::Decrypt256(bytes);
    } catch (const platform::CryptoError& error) {
        throw platform::CryptoError("\"" + path + "\": " + error.what());
    }
}

void JsonParser::ThrowJsonErrorIn(const std::string& path, const platform::JsonError& error) {
    throw platform::JsonError("\"" + path + "\": " + error.what());
}

namespace {

std::shared_ptr<engine::TextAsset> LoadTextResource(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    // Checked here so that both resource readers can use the asset without a null test.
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
    const auto& bytes = asset->Bytes();
    // The first three bytes are dropped without being looked at, so the resource must begin with a
    // three-byte mark. Exactly three bytes give an empty text.
    if (bytes.size() < 3)
        throw std::runtime_error("text resource \"" + path + "\" is shorter than its order mark");
    return std::string(bytes.begin() + 3, bytes.end());
}
