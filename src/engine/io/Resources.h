#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Something loaded from the resource folder.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path_; }
    // The asset's name: the last segment of its path.
    std::string Name() const;

private:
    friend class Resources;
    std::string path_;
};

// A file's raw bytes.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // The bytes as text, without a copy (valid while the asset lives).
    std::string_view View() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::string GetText() const { return {bytes_.begin(), bytes_.end()}; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct PrefabDocument;  // the parsed JSON document (see PrefabBuilder)

// An object template: a JSON document with name, tag, active, components and children.
class Prefab final : public Asset {
public:
    explicit Prefab(std::shared_ptr<const PrefabDocument> doc) : doc_(std::move(doc)) {}
    const PrefabDocument& Document() const { return *doc_; }
    // Parses a prefab document; throws std::runtime_error with the reason when it is not one.
    static std::shared_ptr<Prefab> FromText(std::string_view json);

private:
    std::shared_ptr<const PrefabDocument> doc_;
};

// Loading by path from the resource folder. Paths use '/', are relative to the folder and
// never leave it: a path with a ".." segment finds nothing, and neither does a file that a
// symbolic link inside the folder places outside it. A resource is found under its path
// as written, or with the extension of an asset kind (".prefab", ".bytes", ".txt", ".json", and
// those registered by the engine modules: sprites, clips, models...). A missing resource is an
// empty result, never an error.
//
// A folder's file names are read once (and again when the folder changes), so a load opens and
// reads the one file it takes instead of trying every kind's extension on the disk. A folder
// changed moments before it was read is not remembered (its listing could miss a file written in
// the same instant); loads there try the extensions one by one.
class Resources {
public:
    // Makes an asset of a file's bytes; it may take the bytes over.
    using Loader = std::function<std::shared_ptr<Asset>(std::vector<std::uint8_t>& bytes,
                                                        const std::string& path)>;

    explicit Resources(std::filesystem::path root);
    ~Resources();

    // The asset at `path` of type T (any asset kind when T is Asset), or nullptr.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Current().LoadAs(path, [](const Asset& a) {
            if constexpr (std::is_same_v<T, Asset>) {
                (void)a;
                return true;
            } else {
                return dynamic_cast<const T*>(&a) != nullptr;
            }
        }));
    }

    // Registers an asset kind by file extension (with the dot). Later registrations are tried
    // after earlier ones.
    void RegisterLoader(std::string extension, Loader loader);

    // "a//b/./c" -> "a/b/c"; nullopt for paths that climb out of the folder.
    static std::optional<std::string> Normalize(std::string_view path);

    const std::filesystem::path& Root() const { return root_; }
    // How many files have been read so far (a cache in front of this can be tested with it).
    std::size_t LoadCount() const { return loadCount_; }

    std::shared_ptr<Asset> LoadAs(std::string_view path,
                                  const std::function<bool(const Asset&)>& accepts);
    static Resources& Current();

private:
    struct Folders;
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file);
    // A file descriptor open for reading on the file, or -1 when it is missing or its real path
    // (symbolic links followed) does not lie below the folder.
    int OpenInsideRoot(const std::filesystem::path& file);
    // Whether a canonical path lies below the folder (itself resolved on first use).
    bool IsInsideRoot(const std::filesystem::path& real);
    std::unique_ptr<Folders> folders_;
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::vector<std::pair<std::string, Loader>> loaders_;
    std::size_t loadCount_ = 0;
};

}  // namespace engine
