#include "engine/io/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/io/PrefabDocument.h"
#include "engine/io/Sprite.h"

namespace engine {

std::string Asset::Name() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// The file names of the folders loads looked in, with the folder's modification time.
struct Resources::Folders {
    struct Listing {
        std::filesystem::file_time_type modified;
        std::unordered_set<std::string> names;
    };
    std::unordered_map<std::string, Listing> byFolder;

    // The names in `folder` (none when it is not there), or nullptr when the folder cannot be
    // listed or changed too recently to be trusted.
    const std::unordered_set<std::string>* Names(const std::filesystem::path& folder) {
        std::error_code ec;
        const auto modified = std::filesystem::last_write_time(folder, ec);
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) {
            // No folder, no file in it (a resource asked for again and again costs one query).
            static const std::unordered_set<std::string> none;
            return &none;
        }
        if (ec)
            return nullptr;
        const std::string key = folder.string();
        if (auto it = byFolder.find(key); it != byFolder.end() && it->second.modified == modified)
            return &it->second.names;
        byFolder.erase(key);
        // A listing taken in the same instant as a write could miss that file.
        const auto now = std::filesystem::file_time_type::clock::now();
        if (now - modified < std::chrono::seconds(2))
            return nullptr;
        Listing listing{modified, {}};
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            listing.names.insert(entry.path().filename().string());
        if (ec)
            return nullptr;
        return &byFolder.emplace(key, std::move(listing)).first->second.names;
    }
};

Resources::Resources(std::filesystem::path root)
    : folders_(std::make_unique<Folders>()), root_(std::move(root)) {
    RegisterLoader(".prefab", [](std::vector<std::uint8_t>& bytes, const std::string&) {
        return std::static_pointer_cast<Asset>(Prefab::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    });
    RegisterLoader(".sprite", [](std::vector<std::uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<Asset>(Sprite::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path));
    });
    RegisterLoader(".texture", [](std::vector<std::uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<Asset>(Texture::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path));
    });
    for (const char* ext : {".bytes", ".txt", ".json"}) {
        RegisterLoader(ext, [](std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(std::make_shared<TextAsset>(std::move(bytes)));
        });
    }
}

Resources::~Resources() = default;

void Resources::RegisterLoader(std::string extension, Loader loader) {
    loaders_.emplace_back(std::move(extension), std::move(loader));
}

std::optional<std::string> Resources::Normalize(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        if (part.find('\0') != std::string_view::npos)
            return std::nullopt;
        if (!out.empty())
            out += '/';
        out += part;
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

bool Resources::IsInsideRoot(const std::filesystem::path& real) {
    if (canonicalRoot_.empty()) {
        std::error_code ec;
        canonicalRoot_ = std::filesystem::canonical(root_, ec);
        if (ec)
            return false;
    }
    const auto [rootEnd, fileAt] =
        std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot_.end() && fileAt != real.end();
}

namespace {

// The system's name for an open file descriptor: it reads as the path the file was found at,
// and opens that very file.
std::string DescriptorLink(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// The path the system resolved for an open file, symbolic links followed; nullopt where the
// system cannot say (no /proc).
std::optional<std::filesystem::path> OpenedPath(int fd) {
    char real[4096];
    const ssize_t n = ::readlink(DescriptorLink(fd).c_str(), real, sizeof real);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof real || real[0] != '/')
        return std::nullopt;
    return std::filesystem::path(std::string_view(real, static_cast<std::size_t>(n)));
}

}  // namespace

int Resources::OpenInsideRoot(const std::filesystem::path& file) {
#if defined(O_PATH)
    // The file is looked up once, without being opened for reading (a device or a pipe outside
    // the folder is never opened), and the system says where the lookup led: one query instead
    // of one per folder on the way, and the file read is the very one checked.
    const int at = ::open(file.c_str(), O_PATH | O_CLOEXEC);
    if (at < 0)
        return -1;
    if (const auto real = OpenedPath(at)) {
        int fd = -1;
        if (IsInsideRoot(*real))
            fd = ::open(DescriptorLink(at).c_str(), O_RDONLY | O_CLOEXEC);
        ::close(at);
        return fd;
    }
    ::close(at);
#endif
    // The file as the system finds it, symbolic links followed: it must lie in the folder too.
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec || !IsInsideRoot(real))
        return -1;
    return ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadFile(const std::filesystem::path& file) {
    // One lookup, one open, one size query, one read of the whole file.
    const int fd = OpenInsideRoot(file);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The size the file has now: resources do not change while they are read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;  // shorter than it said
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    ++loadCount_;
    return bytes;
}

std::shared_ptr<Asset> Resources::LoadAs(std::string_view path,
                                         const std::function<bool(const Asset&)>& accepts) {
    auto normalized = Normalize(path);
    if (!normalized || root_.empty())
        return nullptr;
    const std::filesystem::path base = root_ / *normalized;

    auto finish = [&](std::shared_ptr<Asset> asset) -> std::shared_ptr<Asset> {
        if (!asset || !accepts(*asset))
            return nullptr;
        asset->path_ = *normalized;
        return asset;
    };
    // Each asset kind by its extension, in registration order; then the file as written. With
    // the folder's names known, only a file that is there is opened.
    const std::unordered_set<std::string>* names = folders_->Names(base.parent_path());
    const std::string stem = base.filename().string();
    auto present = [&](const std::string& fileName) { return !names || names->count(fileName); };
    for (const auto& [ext, loader] : loaders_) {
        if (!present(stem + ext))
            continue;
        std::filesystem::path file = base;
        file += ext;
        auto bytes = ReadFile(file);
        if (!bytes)
            continue;
        std::shared_ptr<Asset> asset;
        try {
            asset = loader(*bytes, *normalized);
        } catch (const std::exception&) {
            asset = nullptr;  // a damaged resource counts as missing
        }
        if (auto a = finish(asset))
            return a;
    }
    if (!present(stem))
        return nullptr;
    if (auto bytes = ReadFile(base)) {
        if (auto a = finish(std::make_shared<TextAsset>(std::move(*bytes))))
            return a;
    }
    return nullptr;
}

}  // namespace engine

namespace engine {

std::shared_ptr<Prefab> Prefab::FromText(std::string_view json) {
    auto doc = std::make_shared<PrefabDocument>();
    doc->root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc->root.is_discarded() || !doc->root.is_object())
        throw std::runtime_error("a prefab is a JSON object");
    return std::make_shared<Prefab>(std::move(doc));
}

}  // namespace engine
