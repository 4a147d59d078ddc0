#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void ThrowFileError(const std::string& what, const std::filesystem::path& path,
                                 int error) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(error, std::generic_category()));
}

// A name no other save uses: the process id tells processes apart, the counter the saves of one
// process, and the random part a process id that the system has handed out again.
std::string UniqueSuffix() {
    static std::atomic<unsigned long> counter{0};
    static const unsigned long seed = [] {
        std::random_device random;
        return (static_cast<unsigned long>(random()) << 16) ^ random();
    }();
    return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
           std::to_string(seed);
}

// Creates the temporary file beside `path` and returns its descriptor.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Long names are cut so that the added suffix cannot push the name past the system's limit.
    const std::string stem = path.filename().string().substr(0, 64);
    for (int attempt = 0;; ++attempt) {
        temporary = folder / ("." + stem + "." + UniqueSuffix() + ".tmp");
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST || attempt >= 16) {
            ThrowFileError("cannot create the temporary file", temporary, errno);
        }
    }
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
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

}  // namespace

void AtomicFile::Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(path, temporary);
    try {
        WriteAll(fd, bytes, temporary);
        if (::fsync(fd) != 0) {
            ThrowFileError("cannot flush the temporary file", temporary, errno);
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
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
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

void AtomicFile::Replace(const std::filesystem::path& path, std::string_view text) {
    Replace(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
