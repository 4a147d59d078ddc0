/*
 * Gives the fuzz targets a way to stop on a broken promise, scratch files and a headless engine.
 * The scratch folder is made on the first ScratchFolder call and removed at a normal exit;
 * MakeEngine keeps the engine's persistent data inside it. Fail aborts, which skips static
 * destructors, so after a failed check the folder stays.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "boot/GameBoot.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"

namespace fuzz {

void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

namespace {

struct Scratch {
    Scratch() {
        // In memory when the system offers it: the targets write files on every run, and on a
        // disk the syncs (and the file system's own flush on replacing a file) dominate.
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        // With an error_code, is_directory gives false instead of throwing, so a system without
        // this folder uses the temporary one.
        const auto base = std::filesystem::is_directory(memory, ec)
                              ? memory
                              : std::filesystem::temp_directory_path();
        path = base / ("zug-fuzz-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The stream closes on return, so a loader called next finds the bytes written out.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path BuiltResources() {
    return ZUG_GAME_RESOURCES;
}

std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& resources) {
    engine::EngineConfig config;
    config.resourceFolder = resources;
    auto app = std::make_unique<engine::ApplicationServices>();
    app->persistentDataPath = (ScratchFolder() / "data").string();
    config.application = std::move(app);
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    GameBoot::Options settingsOnly;
    // Tables and texts stay off because `resources` may hold nothing but settings.json.
    settingsOnly.tables = false;
    settingsOnly.texts = false;
    GameBoot::Boot(settingsOnly);
    return engine;
}

}  // namespace fuzz
