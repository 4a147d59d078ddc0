#include "engine/io/AtomicFile.h"

#include <sys/resource.h>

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

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AtomicFile::Replace(path, std::string(100000, 'n'));
        } catch (const fs::filesystem_error& error) {
            return error.code() == std::errc::file_too_large ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "the failed write is reported";
    EXPECT_EQ(Read(path), "old content");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"state.dat"});

    // The file cannot be replaced (a folder stands where it goes).
    const fs::path blocked = dir.Path() / "blocked";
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

}  // namespace
