// The store on disk: its files are its owner's alone, and a data folder that does not take them
// stops the start with a message that names the folder and why.
#include "server/ServerCertificate.h"
#include "server/ServerDatabase.h"
#include "server/ServerRules.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ServerFixture.h"
#include "support/EngineHarness.h"
#include "support/FileModes.h"

namespace {

namespace fs = std::filesystem;

unsigned FileMode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(ServerStore, TheStoreAndItsLogAreTheOwnersAlone) {
    testsupport::TempDir dir;
    const fs::path data = dir.Path() / "zug-server";
    ServerCertificate::LoadOrCreate(data);
    EXPECT_EQ(FileMode(data), 0700u) << "a data folder the server makes";
    const fs::path file = data / "zug.sqlite3";
    {
        ServerDatabase db(file);
        ServerRules rules(db, servertest::ServerFixture::Content());
        EXPECT_EQ(rules.Handle({"POST", "/login/", "userid=modes&authToken=t"}).status, 200);
        for (const char* name : {"zug.sqlite3", "zug.sqlite3-wal", "zug.sqlite3-shm"}) {
            EXPECT_EQ(FileMode(data / name), 0600u) << name;
        }
    }
    // A store an earlier run left readable to all is closed to them on the next start.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ServerDatabase again(file);
    EXPECT_EQ(FileMode(file), 0600u);
    EXPECT_EQ(FileMode(data), 0700u);
}

TEST(ServerStore, AFolderThatTakesNoStoreIsNamedWithTheCause) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> before;  // with the folder still writable
    };
    const Case cases[] = {
        {"a fresh folder", [](const fs::path&) {}},
        {"a folder with a store", [](const fs::path& file) { ServerDatabase made(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir.Path() / "zug.sqlite3";
        c.before(file);
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        std::string message;
        {
            const testsupport::FileModesHold modes;
            try {
                ServerDatabase db(file);
            } catch (const ServerDatabaseError& error) {
                message = error.what();
            }
        }
        fs::permissions(dir.Path(), fs::perms::owner_all);
        EXPECT_NE(message.find("data folder " + dir.Path().string()), std::string::npos) << message;
        EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    }
}

}  // namespace
