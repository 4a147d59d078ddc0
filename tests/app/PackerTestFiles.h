#pragma once

// Files the packer tests write and read, and the message of a refused pack.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/ContentPacker.h"

namespace packertest {

/// Writes `text` to `path`, making its folders.
inline void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

/// The bytes of `path` (empty when it cannot be read).
inline std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The message of the packer's refusal, "(no error)" when `run` passes.
inline std::string Refusal(const std::function<void()>& run) {
    try {
        run();
    } catch (const app::ContentPackError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace packertest
