#pragma once

// What the fuzz targets share. A target is one LLVMFuzzerTestOneInput over one reader: it feeds
// the bytes in, accepts the reader's documented errors, and stops the run (FUZZ_CHECK) when the
// reader breaks a promise of its own (a round trip that does not hold, an error of the wrong
// kind). Crashes and undefined behaviour stop it through the sanitizers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"

namespace fuzz {

/// Reports a broken promise and aborts, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Fail(#condition, __FILE__, __LINE__))

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own for files a reader needs on disk, removed at exit.
const std::filesystem::path& ScratchFolder();

/// Writes the bytes to a file (replacing it), creating its folder.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The resource folder of this build, as the client loads it: the build settings, the
/// enciphered tables and texts, and the content's assets (prefabs, sprites, sounds).
std::filesystem::path BuiltResources();

/// A fresh headless engine on `resources` (a folder holding "settings.json"), booted as the game
/// boots with the build settings only (the cipher key and vector). Every component type of the
/// game is registered already: each registers itself.
std::unique_ptr<engine::Engine> MakeEngine(
    const std::filesystem::path& resources = BuiltResources());

}  // namespace fuzz
