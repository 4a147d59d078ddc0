// zug_server killed with SIGKILL while it serves: every write it acknowledged is in the store
// when it opens again, and every write is whole or absent (the money audit matches each
// balance). Commits wait for no disk sync, only for the log write the operating system holds,
// which a killed process cannot lose.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "platform/CurlTransport.h"
#include "platform/WebRequest.h"
#include "platform/WebTransportModule.h"
#include "server/ServerCertificate.h"
#include "server/ServerDatabase.h"
#include "support/EngineHarness.h"
#include "support/GameHarness.h"
#include "support/RealTimeSteps.h"

namespace {

class ServerCrashTest : public testsupport::GameTest {
protected:
    ServerCrashTest() : GameTest(testsupport::SettingsOnly()) {}

    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts zug_server on a free port of its own data folder; its base URL, read from the line
    // it prints once it listens.
    std::string Start() {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execl(ZUG_SERVER_EXE, ZUG_SERVER_EXE, "--data", data_.c_str(), "--resources",
                    ZUG_GAME_RESOURCES, "--port", "0", "--seed", "1", nullptr);
            ::_exit(101);
        }
        ::close(out[1]);
        std::string said;
        char buffer[256];
        ssize_t n = 0;
        while (said.find('\n') == std::string::npos &&
               (n = ::read(out[0], buffer, sizeof buffer)) > 0) {
            said.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        const std::size_t at = said.find("https://");
        const std::size_t end = said.find(' ', at);
        EXPECT_NE(at, std::string::npos) << said;
        return at == std::string::npos ? std::string() : said.substr(at, end - at);
    }

    void Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        pid_ = -1;
    }

    // Sends the requests at once and steps until `enough` of them ended (all when 0).
    void Send(const std::vector<std::shared_ptr<platform::WebRequest>>& requests,
              std::size_t enough = 0) {
        for (const auto& request : requests) {
            request->SendWebRequest();
        }
        const std::size_t wanted = enough == 0 ? requests.size() : enough;
        ASSERT_TRUE(testsupport::StepUntilRealTime(H(), [&] {
            return static_cast<std::size_t>(std::count_if(
                       requests.begin(), requests.end(),
                       [](const auto& request) { return request->IsDone(); })) >= wanted;
        }));
    }

    testsupport::TempDir dir_;
    std::string data_ = (dir_.Path() / "data").string();
    pid_t pid_ = -1;
};

TEST_F(ServerCrashTest, EveryAcknowledgedWriteOutlivesAKill) {
    const auto keys = ServerCertificate::LoadOrCreate(data_);
    auto& transport = platform::InstallWebTransport<platform::CurlTransport>(
        H().GetEngine(), platform::WebTransportLimits{});
    transport.SetTrustedAuthorities(keys.authorityFile.string());
    const std::string base = Start();
    ASSERT_FALSE(base.empty());

    auto login =
        platform::WebRequest::Post(base + "login/", std::string("userid=crash&authToken=t"));
    Send({login});
    ASSERT_EQ(login->ResponseCode(), 200) << login->Error();
    const std::string usn = login->Text();
    // Forty spends of 10 gold at once; the server is killed as soon as half are answered.
    std::vector<std::shared_ptr<platform::WebRequest>> spends;
    for (int i = 0; i < 40; ++i) {
        spends.push_back(platform::WebRequest::Put(base + "users/money/" + usn,
                                                   std::string(R"({"gold":"-10","cash":"0"})")));
    }
    Send(spends, 20);
    Kill();
    std::int64_t acknowledged = 0;
    for (const auto& spend : spends) {
        if (spend->IsDone() && spend->ResponseCode() == 200 && spend->Text() == "1") {
            ++acknowledged;
        }
    }
    EXPECT_GE(acknowledged, 20);

    ServerDatabase store(std::filesystem::path(data_) / "zug.sqlite3");
    EXPECT_EQ(store.Query("PRAGMA integrity_check").at(0).at(0), ServerDatabase::Value("ok"));
    const std::int64_t kept =
        store.QueryInteger("SELECT COUNT(*) FROM money_audit WHERE reason = 'spend'").value_or(-1);
    EXPECT_GE(kept, acknowledged) << "an acknowledged spend was lost";
    EXPECT_LE(kept, 40);
    EXPECT_EQ(store.QueryInteger("SELECT gold FROM money").value_or(-1), 1000 - 10 * kept)
        << "a spend half applied";
    EXPECT_EQ(store.QueryInteger("SELECT SUM(gold_delta) FROM money_audit").value_or(-1),
              1000 - 10 * kept);
}

}  // namespace
