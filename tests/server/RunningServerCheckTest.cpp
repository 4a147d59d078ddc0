// Telling whether the server on a port is the one of a data folder (./zug play asks before it
// plays against a server it did not start), and what zug_server says when it is started where
// its resources are not.
#include "server/RunningServerCheck.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "ServerFixture.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "support/ChildProcess.h"
#include "support/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

// A server listening on a free port with the keys of its own data folder.
class RunningServerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto keys = ServerCertificate::LoadOrCreate(served_.Path());
        server_.emplace(rules_.Rules(), keys.chainPem, keys.privateKeyPem,
                        GameServer::Options{.port = 0, .threads = 1});
    }
    void TearDown() override {
        if (server_)
            server_->Stop();
    }

    servertest::ServerFixture rules_;
    testsupport::TempDir served_;
    std::optional<GameServer> server_;
};

TEST_F(RunningServerCheckTest, TheServerOfTheFolderPasses) {
    EXPECT_EQ(CheckRunningServer(served_.Path(), server_->Port()), "");
}

TEST_F(RunningServerCheckTest, AServerWithAnotherFoldersKeyIsTold) {
    testsupport::TempDir other;
    (void)ServerCertificate::LoadOrCreate(other.Path());
    const std::string wrong = CheckRunningServer(other.Path(), server_->Port());
    EXPECT_NE(wrong.find("does not hold the key pinned in " +
                         ServerCertificate::OverlayPath(other.Path()).string()),
              std::string::npos)
        << wrong;
    EXPECT_NE(wrong.find("another data folder"), std::string::npos) << wrong;
}

TEST_F(RunningServerCheckTest, AFolderWithoutAnOverlayOrADamagedOneIsTold) {
    testsupport::TempDir empty;
    EXPECT_EQ(CheckRunningServer(empty.Path(), server_->Port()),
              "no settings overlay with a pin at " +
                  ServerCertificate::OverlayPath(empty.Path()).string());
    std::ofstream(ServerCertificate::OverlayPath(empty.Path())) << "{\"pinnedKeyDev\": 7";
    EXPECT_EQ(CheckRunningServer(empty.Path(), server_->Port()),
              "no settings overlay with a pin at " +
                  ServerCertificate::OverlayPath(empty.Path()).string());
}

TEST_F(RunningServerCheckTest, APortWithoutATlsServerIsTold) {
    const std::uint16_t port = server_->Port();
    server_->Stop();
    server_.reset();
    EXPECT_EQ(CheckRunningServer(served_.Path(), port),
              "no TLS server answers on 127.0.0.1:" + std::to_string(port));
}

// Started from another folder without --resources, zug_server names the option and the command
// that gives it instead of a file it cannot open.
TEST(ServerMain, WithoutItsResourcesItNamesTheOptionAndTheCommand) {
    testsupport::TempDir elsewhere;
    const fs::path said = elsewhere.Path() / "stderr.txt";
    const std::string data = (elsewhere.Path() / "data").string();
    const int status = testsupport::RunInChildProcess([&] {
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, STDERR_FILENO) < 0 || ::chdir(elsewhere.Path().c_str()) != 0)
            return 100;
        ::execl(ZUG_SERVER_EXE, ZUG_SERVER_EXE, "--data", data.c_str(), "--port", "0", nullptr);
        return 101;
    });
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 2) << text;
    EXPECT_NE(text.find("no resource folder at \"resources\""), std::string::npos) << text;
    EXPECT_NE(text.find("--resources <folder>"), std::string::npos) << text;
    EXPECT_NE(text.find("./zug server"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(data)) << "nothing is made before the resources are found";
}

}  // namespace
