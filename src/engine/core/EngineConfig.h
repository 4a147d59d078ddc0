#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"

namespace engine {

// What an Engine is built from. Complete on its own: a caller can make, fill, move and drop a
// config with this header alone. Every service left empty takes the engine's default.
struct EngineConfig {
    // The resource folder that Resources::Load reads.
    std::filesystem::path resourceFolder;
    // Default: no input.
    std::unique_ptr<InputSource> input;
    // Default: kept in memory only.
    std::unique_ptr<PreferenceStore> preferences;
    // Default: the recording services.
    std::unique_ptr<ApplicationServices> application;
};

}  // namespace engine
