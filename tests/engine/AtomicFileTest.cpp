/*
 * Checks file replacement on a real temporary folder: content is swapped whole or not at all,
 * failures surface as filesystem errors, and leftovers of dead processes are cleared. Failures
 * that need process-wide limits or a fatal signal are provoked in child processes, so the test
 * process keeps its own limits. After each step the tests list the folder as well as reading the
 * file, since a stray temporary file would not show in the content. The last test covers setting
 * damaged files aside under numbered names.
 */
#include "engine/io/AtomicFile.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/EngineHarness.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

// Binary mode, so the bytes compare exactly. A file that cannot be opened reads as an empty
// string, so pair this with a listing when existence matters.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sorted, because directory iteration has no defined order and the tests compare whole lists.
// Folders are listed along with files.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeContent) {
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / "state.dat";
    AtomicFile::Replace(path, std::string(5000, 'a'));
    EXPECT_EQ(Read(path), std::string(5000, 'a'));
    AtomicFile::Replace(path, "short");  // no tail of the longer old content
    EXPECT_EQ(Read(path), "short");
    AtomicFile::Replace(path, "");
    EXPECT_EQ(Read(path), "");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"state.dat"});
}

TEST(AtomicFile, AFailedSaveKeepsTheOldContentAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / "state.dat";
    AtomicFile::Replace(path, "old content");

    // A full disk: the file size limit stops the write part-way.
    const int status = testsupport::RunInChildProcess([&] {
        // By default this signal ends the process when a write passes the size limit. Ignored, the
        // write fails with EFBIG instead, which is the error the child expects to see reported.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AtomicFile::Replace(path, std::string(100000, 'n'));
        } catch (const fs::filesystem_error& error) {
            // The child's exit code carries the result: 0 for the expected error, 2 for another
            // filesystem error, 1 when the save of 100000 bytes passed a limit of 4096 without an
            // error.
            return error.code() == std::errc::file_too_large ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "the failed write is reported";
    EXPECT_EQ(Read(path), "old content");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"state.dat"});

    // The file cannot be replaced (a folder stands where it goes).
    const fs::path blocked = dir.Path() / "blocked";
    // The folder is given content, so it cannot be replaced by a file nor removed as an empty
    // folder.
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(AtomicFile::Replace(blocked, "x"), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"blocked", "state.dat"}));

    // The folder does not exist; the error names the path.
    try {
        AtomicFile::Replace(dir.Path() / "no" / "such.dat", "x");
        ADD_FAILURE() << "no error";
    } catch (const fs::filesystem_error& error) {
        EXPECT_NE(std::string(error.what()).find("such.dat"), std::string::npos) << error.what();
    }
}

TEST(AtomicFile, TheFirstSaveIntoAFolderSweepsTheTemporaryFilesOfGoneProcesses) {
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / "state.dat";
    // A process killed mid-save (the file size limit's signal, not ignored) leaves its
    // temporary file.
    const int killed = testsupport::RunInChildProcess([&] {
        // The child is about to die from a signal whose default action dumps core, and a core file
        // could end up among the files that are counted.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        AtomicFile::Replace(path, std::string(100000, 'n'));
        return 0;
    });
    // RunInChildProcess gives -1 here instead of an exit code, which tells the kill apart from the
    // return of 0 after a completed save.
    ASSERT_EQ(killed, -1) << "the save was stopped by the signal";
    const auto left = FilesIn(dir.Path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with(".state.dat.") && left[0].ends_with(".tmp")) << left[0];

    // Yields a process id that belonged to a real process but is no longer in use: the child has
    // exited and has been waited for.
    const int gone = testsupport::StartChildProcess([] { return 0; });
    ASSERT_EQ(testsupport::WaitForChild(gone), 0);
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale = {
        ".prefs.json." + dead + "-3-12345.tmp", ".1234_mySetting.bytes." + dead + "-0-1.tmp",
        ".state.dat." + self + "-7-1.tmp",  // this process's id under another seed
    };
    // Each name misses the temporary pattern or its conditions in one way: a live process id, no
    // numbers at all, a part that is not a number, one number too few, no leading dot, and extra
    // text after the suffix.
    const std::vector<std::string> kept = {
        ".state.dat.1-0-7.tmp",  // a process still running
        ".notes.tmp",
        ".x." + dead + "-ab-3.tmp",
        ".x." + dead + "-3.tmp",
        "x." + dead + "-3-4.tmp",
        ".x." + dead + "-3-4.tmp.old",
    };
    for (const auto& name : stale)
        std::ofstream(dir.Path() / name) << "part";
    for (const auto& name : kept)
        std::ofstream(dir.Path() / name) << "other";
    // The name fits the pattern, but it is a folder, and the sweep must remove files only.
    fs::create_directory(dir.Path() / (".folder." + dead + "-1-2.tmp"));

    AtomicFile::Replace(path, "whole");
    // The file left by the killed child is not in this list either, so the sweep has to remove it
    // along with the stale names.
    std::vector<std::string> expected = kept;
    expected.push_back(".folder." + dead + "-1-2.tmp");
    expected.push_back("state.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(dir.Path()), expected);
    EXPECT_EQ(Read(path), "whole");

    // Only the first save into the folder sweeps it.
    std::ofstream(dir.Path() / stale[0]) << "part";
    AtomicFile::Replace(path, "again");
    EXPECT_TRUE(fs::exists(dir.Path() / stale[0]));
}

TEST(AtomicFile, DamagedCopiesAreNumberedAndTheNewestKept) {
    testsupport::TempDir dir;
    const fs::path path = dir.Path() / "prefs.json";
    // Each round moves the older copies up by one and takes the plain name for the newest. On the
    // fourth round third goes to .1 and second to .2, and first drops out, so at most three copies
    // remain.
    for (const char* damage : {"first", "second", "third", "fourth"}) {
        std::ofstream(path) << damage;
        ASSERT_TRUE(AtomicFile::KeepDamaged(path)) << damage;
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::vector<std::string>{"prefs.json.damaged", "prefs.json.damaged.1",
                                        "prefs.json.damaged.2"}));
    EXPECT_EQ(Read(dir.Path() / "prefs.json.damaged"), "fourth");
    EXPECT_EQ(Read(dir.Path() / "prefs.json.damaged.1"), "third");
    EXPECT_EQ(Read(dir.Path() / "prefs.json.damaged.2"), "second");

    // A copy that cannot be moved up keeps the damaged file where it is, every copy untouched.
    fs::remove(dir.Path() / "prefs.json.damaged.2");
    // A folder with content in the last place blocks the move from .1 to .2. Nothing may have been
    // shifted by then, or a copy would be lost or the numbering left with a gap.
    fs::create_directories(dir.Path() / "prefs.json.damaged.2" / "inside");
    std::ofstream(path) << "fifth";
    EXPECT_FALSE(AtomicFile::KeepDamaged(path));
    EXPECT_EQ(Read(path), "fifth");
    EXPECT_EQ(Read(dir.Path() / "prefs.json.damaged"), "fourth");
    EXPECT_EQ(Read(dir.Path() / "prefs.json.damaged.1"), "third");
    EXPECT_FALSE(AtomicFile::KeepDamaged(dir.Path() / "missing.json"));
}

}  // namespace
