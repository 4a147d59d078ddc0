// The chat relay on the listener's port, as chat clients meet it: secure websockets (TLS 1.2
// only, the certificate checked against the local authority and the loopback address), packets
// as JSON objects in text frames, world lines to every client, guild lines to that guild's
// members, a bad frame closing only its own connection with the RFC 6455 code.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "ChatTestClient.h"
#include "ServerFixture.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "support/EngineHarness.h"

namespace {

using servertest::ChatClient;

class ChatRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys_ = ServerCertificate::LoadOrCreate(dir_.Path());
        server_.emplace(store_.Rules(), keys_.chainPem, keys_.privateKeyPem,
                        GameServer::Options{.port = 0});
        for (const char* name : {"ann", "ben", "cat", "dan"}) {
            users_.push_back(store_.Login(name));
        }
        // Ann and Ben are in guild 1, Cat in guild 2, Dan in none.
        store_.Db().ExecuteScript(
            "INSERT INTO guilds (guild_num, name, short_name, join_terms, created_at) VALUES "
            "(1, 'Ones', 'ONE', 0, 0), (2, 'Twos', 'TWO', 0, 0)");
        const std::int64_t guilds[] = {1, 1, 2};
        for (std::size_t i = 0; i < 3; ++i) {
            store_.Db().Query(
                "INSERT INTO guild_members (usn, guild_num, is_master, joined_at) VALUES (?, ?, 0, "
                "0)",
                {users_[i], guilds[i]});
        }
    }

    // A connected client, once the relay counts it among its clients.
    std::unique_ptr<ChatClient> Client() {
        const int before = server_->ChatClients();
        auto client = std::make_unique<ChatClient>(server_->Port(), keys_.authorityFile.string());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server_->ChatClients() <= before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return client;
    }

    testsupport::TempDir dir_;
    servertest::ServerFixture store_;
    ServerCertificate keys_;
    std::optional<GameServer> server_;
    std::vector<std::int64_t> users_;
};

TEST_F(ChatRelayTest, WorldLinesReachEveryClientAndGuildLinesOnlyThatGuild) {
    auto ann = Client();
    auto ben = Client();
    auto cat = Client();
    ann->Greet(users_[0], "1");
    ben->Greet(users_[1], "1");
    cat->Greet(users_[2], "2");
    const std::string world =
        ChatClient::Packet(0, std::to_string(users_[0]), "hello \"all\"", "0");
    ann->Say(world);
    EXPECT_EQ(ann->Next(), world) << "the sender sees its own line";
    EXPECT_EQ(ben->Next(), world);
    EXPECT_EQ(cat->Next(), world);
    const std::string guild = ChatClient::Packet(0, std::to_string(users_[1]), "guild only", "1");
    ben->Say(guild);
    EXPECT_EQ(ben->Next(), guild);
    EXPECT_EQ(ann->Next(), guild);
    // Cat's next frame is Cat's own world line, not the guild line.
    const std::string after = ChatClient::Packet(0, std::to_string(users_[2]), "after", "0");
    cat->Say(after);
    EXPECT_EQ(cat->Next(), after);
    EXPECT_EQ(ann->Next(), after);
    // The guild's line is kept for its history.
    EXPECT_EQ(store_.Integer("SELECT COUNT(*) FROM guild_chat WHERE guild_num = ?", 1), 1);
}

TEST_F(ChatRelayTest, AGreetingMustNameAUserAndAGuildIsTakenOnlyFromTheStore) {
    auto dan = Client();
    auto cat = Client();
    // Dan claims guild 2 without being in it: Dan sees world lines only.
    dan->Greet(users_[3], "2");
    cat->Greet(users_[2], "2");
    const std::string guild = ChatClient::Packet(0, std::to_string(users_[2]), "secret", "2");
    cat->Say(guild);
    EXPECT_EQ(cat->Next(), guild);
    const std::string world = ChatClient::Packet(0, std::to_string(users_[2]), "open", "0");
    cat->Say(world);
    EXPECT_EQ(cat->Next(), world);
    EXPECT_EQ(dan->Next(), world) << "the guild line never reached Dan";
    // A greeting of a user the store does not hold closes with the policy code.
    auto stranger = Client();
    stranger->Greet(424242, "0");
    EXPECT_FALSE(stranger->Next());
    EXPECT_EQ(stranger->CloseCode(), 1008);
    // So does a line before any greeting.
    auto silent = Client();
    silent->Say(world);
    EXPECT_FALSE(silent->Next());
    EXPECT_EQ(silent->CloseCode(), 1008);
}

TEST_F(ChatRelayTest, ABadFrameClosesOnlyItsOwnConnectionWithItsCode) {
    struct Case {
        const char* name;
        std::function<void(ChatClient&)> send;
        int code;
    };
    const Case cases[] = {
        {"a binary frame", [](ChatClient& c) { c.SayBinary("\x01\x02"); }, 1003},
        {"text that is not JSON", [](ChatClient& c) { c.Say("not json"); }, 1007},
        {"a JSON array", [](ChatClient& c) { c.Say("[1,2]"); }, 1007},
        {"a frame over 64 KiB", [](ChatClient& c) { c.Say(std::string(70000, 'x')); }, 1009},
    };
    auto ann = Client();
    ann->Greet(users_[0], "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = Client();
        bad->Greet(users_[1], "1");
        c.send(*bad);
        EXPECT_FALSE(bad->Next());
        EXPECT_EQ(bad->CloseCode(), c.code);
        // The others go on.
        const std::string line = ChatClient::Packet(0, std::to_string(users_[0]), c.name, "0");
        ann->Say(line);
        EXPECT_EQ(ann->Next(), line);
    }
}

}  // namespace
