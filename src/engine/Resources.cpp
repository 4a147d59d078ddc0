/*
 * Loads assets by path from a root folder. LoadAs normalises the path, tries the registered
 * extensions in order, reads each candidate through ReadFile, which requires it to lie under the
 * root, and passes the bytes to that extension's loader. The caller's predicate then accepts or
 * rejects the result. LoadAs stores no asset, so each call reads from disk again.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Engine.h"
#include "engine/PrefabBuilder.h"
#include "engine/Sprite.h"

namespace engine {

std::string Asset::Name() const {
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// Registration order is search order: where x.prefab and x.json both exist, the prefab is tried
// first.
Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
    RegisterLoader(".prefab", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
        return std::static_pointer_cast<Asset>(Prefab::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    });
    RegisterLoader(".sprite", [](const std::vector<std::uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<Asset>(Sprite::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path));
    });
    RegisterLoader(".texture", [](const std::vector<std::uint8_t>& bytes, const std::string& path) {
        return std::static_pointer_cast<Asset>(Texture::FromText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path));
    });
    for (const char* ext : {".bytes", ".txt", ".json"}) {
        RegisterLoader(ext, [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(std::make_shared<TextAsset>(bytes));
        });
    }
}

Resources& Resources::Current() {
    return Engine::Current().GetResources();
}

void Resources::RegisterLoader(std::string extension, Loader loader) {
    loaders_.emplace_back(std::move(extension), std::move(loader));
}

// Accepts both kinds of slash and drops empty and "." parts, so "/ui/./icons//star" becomes
// "ui/icons/star", always relative. A ".." part is refused, not resolved, and a path with nothing
// left gives nullopt.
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
        // System calls end a name at the first NUL, so the file opened would differ from the path
        // given.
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
    // Resolved on first use and then kept. A failure leaves it empty, so the next call tries
    // again.
    if (canonicalRoot_.empty()) {
        std::error_code ec;
        canonicalRoot_ = std::filesystem::canonical(root_, ec);
        if (ec)
            return false;
    }
    // Compares whole path components, not characters: under root /data/res, /data/res2/a fails
    // because "res" and "res2" differ. The second condition rejects the root itself.
    const auto [rootEnd, fileAt] =
        std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot_.end() && fileAt != real.end();
}

std::optional<std::vector<std::uint8_t>> Resources::ReadFile(const std::filesystem::path& file) {
    // The file as the system finds it, symbolic links followed: it must lie in the folder too.
    std::error_code ec;
    // Also fails through ec when the file does not exist.
    const std::filesystem::path real = std::filesystem::canonical(file, ec);
    if (ec || !IsInsideRoot(real) || !std::filesystem::is_regular_file(real, ec))
        return std::nullopt;
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Counts files opened, including those whose bytes a loader or the predicate later rejects.
    ++loadCount_;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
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
        // Set only on an accepted asset, in normalised form and without the extension that was
        // added to find it.
        asset->path_ = *normalized;
        return asset;
    };
    // Each asset kind by its extension, in registration order; then the file as written.
    for (const auto& [ext, loader] : loaders_) {
        std::filesystem::path file = base;
        // Appends plain text with no separator, so "star.v1" becomes "star.v1.sprite";
        // replace_extension would lose the ".v1".
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            continue;
        auto bytes = ReadFile(file);
        if (!bytes)
            continue;
        std::shared_ptr<Asset> asset;
        try {
            asset = loader(*bytes, *normalized);
        } catch (const std::exception&) {
            asset = nullptr;  // a damaged resource counts as missing
        }
        // A rejected asset does not end the search: a request for a sprite passes over a prefab of
        // the same name.
        if (auto a = finish(asset))
            return a;
    }
    // Serves paths that already carry their extension, such as "notes.txt", always as a TextAsset.
    if (auto bytes = ReadFile(base)) {
        if (auto a = finish(std::make_shared<TextAsset>(std::move(*bytes))))
            return a;
    }
    return nullptr;
}

}  // namespace engine

namespace engine {

// Throws on malformed text; LoadAs catches that and moves on, but direct callers must handle it
// themselves.
std::shared_ptr<Prefab> Prefab::FromText(std::string_view json) {
    auto doc = std::make_shared<PrefabDocument>();
    doc->root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc->root.is_discarded() || !doc->root.is_object())
        throw std::runtime_error("a prefab is a JSON object");
    return std::make_shared<Prefab>(std::move(doc));
}

}  // namespace engine
