#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

/// Whole-file replacement that a crash, a kill or a second writer cannot tear: every reader sees
/// either the old content or one new content whole. The one way the client replaces a file it
/// keeps (preferences, local files, packed resources).
class AtomicFile {
public:
    /// Creates the file or replaces its whole content with `bytes`. The bytes go to a temporary
    /// file of this save's own, in the same folder, which is synced to disk and then renamed over
    /// the file; the folder is synced after the rename. Saves running at the same time (in this
    /// process or another) never share a temporary file, and the last rename wins whole. Throws
    /// std::filesystem::filesystem_error naming the path when any step fails (the folder is
    /// missing, the disk is full, the file cannot be replaced); the file then keeps its old
    /// content and the temporary file is gone. Only a process killed mid-save leaves its
    /// temporary file behind (a hidden ".<name>.<pid>-<n>-<seed>.tmp" beside the file); the
    /// first save of a process into a folder removes the ones there whose process is gone.
    static void Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// The same for a text, written as its bytes.
    static void Replace(const std::filesystem::path& path, std::string_view text);

    /// Damaged copies kept of one file: "<name>.damaged" (the newest), "<name>.damaged.1" and
    /// "<name>.damaged.2" (the oldest).
    static constexpr int kDamagedCopies = 3;
    /// Moves a damaged file aside, its bytes kept exactly, as "<name>.damaged"; the copies kept
    /// before move up a number, and one beyond the oldest kept is deleted, so a later damage never
    /// replaces the copy an earlier one left. False when it could not be moved (the file then
    /// stays where it is and must not be written over).
    static bool KeepDamaged(const std::filesystem::path& path);
};

}  // namespace engine
