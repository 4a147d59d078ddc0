#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

[[noreturn]] void ThrowFileError(const std::string& what, const std::filesystem::path& path,
                                 int error) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(error, std::generic_category()));
}

// The random part of this process's temporary names.
unsigned long Seed() {
    static const unsigned long seed = [] {
        std::random_device random;
        return (static_cast<unsigned long>(random()) << 16) ^ random();
    }();
    return seed;
}

// A name no other save uses: the process id tells processes apart, the counter the saves of one
// process, and the random part a process id that the system has handed out again.
std::string UniqueSuffix() {
    static std::atomic<unsigned long> counter{0};
    return std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
           std::to_string(Seed());
}

// The decimal number of a whole text; none when it is empty, holds anything else or is too long.
std::optional<unsigned long> Digits(std::string_view text) {
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    unsigned long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return value;
}

// Whether `name` is a temporary file of a save (".<name>.<pid>-<n>-<seed>.tmp") whose process
// can no longer finish it: that process is gone, or it is this process's id under another seed
// (an earlier process that had the same id). A save of a process still running is left alone.
bool IsStaleTemporary(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 2 + suffix.size() || name.front() != '.' || !name.ends_with(suffix)) {
        return false;
    }
    const std::string_view core = name.substr(1, name.size() - 1 - suffix.size());
    const std::size_t dot = core.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    const std::string_view unique = core.substr(dot + 1);
    const std::size_t first = unique.find('-');
    const std::size_t second =
        first == std::string_view::npos ? first : unique.find('-', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    const auto pid = Digits(unique.substr(0, first));
    const auto count = Digits(unique.substr(first + 1, second - first - 1));
    const auto seed = Digits(unique.substr(second + 1));
    if (!pid || !count || !seed || *pid == 0 || *pid > static_cast<unsigned long>(INT32_MAX)) {
        return false;
    }
    if (static_cast<pid_t>(*pid) == ::getpid()) {
        return *seed != Seed();
    }
    return ::kill(static_cast<pid_t>(*pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files of a folder the first time this process saves into it.
void SweepOnce(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    std::error_code error;
    const std::string key = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (swept.count(key) != 0) {
            return;
        }
    }
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;  // no folder yet: the save itself reports it, and the next one sweeps
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        swept.insert(key);
    }
    for (const auto end = std::filesystem::directory_iterator(); entries != end;
         entries.increment(error)) {
        if (error) {
            break;
        }
        std::error_code typeError;
        if (entries->symlink_status(typeError).type() == std::filesystem::file_type::regular &&
            IsStaleTemporary(entries->path().filename().native())) {
            ::unlink(entries->path().c_str());
        }
    }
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
    SweepOnce(path.has_parent_path() ? path.parent_path() : ".");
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

bool AtomicFile::KeepDamaged(const std::filesystem::path& path) {
    const std::string damaged = path.string() + ".damaged";
    const auto copy = [&](int n) { return n == 0 ? damaged : damaged + "." + std::to_string(n); };
    // Oldest first, so that a stop part-way loses no copy but the one beyond the oldest kept.
    if (std::remove(copy(kDamagedCopies - 1).c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    for (int n = kDamagedCopies - 2; n >= 0; --n) {
        if (std::rename(copy(n).c_str(), copy(n + 1).c_str()) != 0 && errno != ENOENT) {
            return false;
        }
    }
    return std::rename(path.c_str(), damaged.c_str()) == 0;
}

}  // namespace engine
