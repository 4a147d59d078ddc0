// The game's own chat client (its TLS websocket, greeting and lists) against the chat relay of
// the local server's listener, addressed as the client addresses the local server: world lines
// reach every client, a guild's lines its members only, and a new greeting on the same
// connection moves it to the new user's guild.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TlsRequestFixture.h"
#include "platform/BuildSettings.h"
#include "platform/JsonRecord.h"
#include "platform/TlsWebSocket.h"
#include "platform/WebSocket.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/UserGuildData.h"
#include "support/RealTimeSteps.h"

namespace {

using testsupport::WaitUntilRealTime;

class ChatClientRelayTest : public servertest::TlsRequestTest {
protected:
    void SetUp() override {
        TlsRequestTest::SetUp();
        // The chat shares the listener's port.
        platform::BuildSettings settings = platform::BuildSettings::Current();
        settings.Set("chatPort", std::to_string(server_->Port()));
        platform::BuildSettings::SetCurrent(std::move(settings));
        platform::InstallWebSocketFactory(platform::TlsWebSocket::Factory());
        for (const char* name : {"ann", "ben", "dan"})
            users_.push_back(store_.Login(name));
        // Ann and Ben are in guild 1; Dan is in none.
        store_.Db().ExecuteScript(
            "INSERT INTO guilds (guild_num, name, short_name, join_terms, created_at) VALUES "
            "(1, 'Ones', 'ONE', 0, 0)");
        for (std::size_t i = 0; i < 2; ++i)
            store_.Db().Query(
                "INSERT INTO guild_members (usn, guild_num, is_master, joined_at) VALUES (?, ?, 0, "
                "0)",
                {users_[i], std::int64_t{1}});
    }

    /// Makes GameData's user `usn` of `guild` (0: none), as a user-record load stores it.
    static void Become(std::int64_t usn, int guild) {
        GameData* data = GameData::GetInstance();
        data->userId = std::to_string(usn);
        data->_userGuildData =
            UserGuildData{.guild_num = guild, .guild_short_name = "", .is_master = 0};
    }
    /// A client greeted as `usn` of `guild`, once the relay has taken its greeting.
    std::unique_ptr<ChatData> Client(std::int64_t usn, int guild) {
        Become(usn, guild);
        auto chat = std::make_unique<ChatData>();
        chat->InitChat();
        chat->ConnectServer();
        EXPECT_TRUE(WaitUntilRealTime([&] { return chat->WebSocket()->IsAlive(); })) << usn;
        Greet(*chat, usn);
        return chat;
    }
    /// Greets, then waits for a world line sent behind the greeting to come back: the relay
    /// reads a connection's frames in order, so the greeting was taken.
    void Greet(ChatData& chat, std::int64_t usn) {
        chat.SendMessageToServerFirst();
        const std::string mark = "greeted " + std::to_string(usn) + " #" + std::to_string(++marks_);
        chat.SendMsg(Line(usn, mark, "0"));
        EXPECT_TRUE(WaitUntilRealTime([&] { return Has(chat, mark); })) << mark;
    }
    static std::string Line(std::int64_t usn, const std::string& text, const std::string& guildId) {
        Chat chat;
        chat.usn = std::to_string(usn);
        chat.text = text;
        chat.guildId = guildId;
        return platform::RecordToJson(chat);
    }
    static std::vector<std::string> Texts(const ChatData& chat) {
        std::vector<std::string> out;
        for (const Chat& c : chat.ChatList())
            if (c.text.rfind("greeted ", 0) != 0)
                out.push_back(c.guildId + ":" + c.text);
        return out;
    }
    static bool Has(const ChatData& chat, const std::string& text) {
        const std::vector<Chat> list = chat.ChatList();
        return std::any_of(list.begin(), list.end(), [&](const Chat& c) { return c.text == text; });
    }

    std::vector<std::int64_t> users_;
    int marks_ = 0;
};

TEST_F(ChatClientRelayTest, WorldLinesReachEveryClientAndGuildLinesOnlyTheGuild) {
    auto ann = Client(users_[0], 1);
    auto ben = Client(users_[1], 1);
    auto dan = Client(users_[2], 0);

    ann->SendMsg(Line(users_[0], "hello \"all\" \\o/", "0"));
    // Lines of two connections may cross in the relay: Ben speaks once Ann's line went round.
    for (ChatData* chat : {ann.get(), ben.get(), dan.get()})
        ASSERT_TRUE(WaitUntilRealTime([&] { return Has(*chat, "hello \"all\" \\o/"); }));
    ben->SendMsg(Line(users_[1], "guild only", "1"));
    // A line behind the guild line on Ben's connection: when Dan has it, the guild line would
    // have come before it.
    ben->SendMsg(Line(users_[1], "world again", "0"));
    for (ChatData* chat : {ann.get(), ben.get(), dan.get()})
        ASSERT_TRUE(WaitUntilRealTime([&] { return Has(*chat, "world again"); }));
    ASSERT_TRUE(WaitUntilRealTime([&] { return Has(*ann, "guild only"); }));

    const std::vector<std::string> member = {"0:hello \"all\" \\o/", "1:guild only",
                                             "0:world again"};
    EXPECT_EQ(Texts(*ben), member);
    EXPECT_EQ(Texts(*ann), member);
    EXPECT_EQ(Texts(*dan), (std::vector<std::string>{"0:hello \"all\" \\o/", "0:world again"}));
    // The guild's line is kept for its history.
    EXPECT_EQ(store_.Integer("SELECT COUNT(*) FROM guild_chat WHERE guild_num = ?", 1), 1);
}

TEST_F(ChatClientRelayTest, AGreetingAfterAnotherLoginMovesTheSameConnectionToTheNewGuild) {
    auto ben = Client(users_[1], 1);
    auto shared = Client(users_[2], 0);
    auto* socket = static_cast<platform::TlsWebSocket*>(shared->WebSocket());
    const int chats = server_->ChatClients();

    ben->SendMsg(Line(users_[1], "before", "1"));
    ben->SendMsg(Line(users_[1], "mark one", "0"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return Has(*shared, "mark one"); }));
    EXPECT_FALSE(Has(*shared, "before"));

    // Ann signs in on the same run: the next user-record load greets with her id and guild.
    Become(users_[0], 1);
    Greet(*shared, users_[0]);
    ben->SendMsg(Line(users_[1], "after", "1"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return Has(*shared, "after"); }));
    EXPECT_EQ(socket->Attempts(), 1) << "the same connection";
    EXPECT_EQ(server_->ChatClients(), chats);
}

}  // namespace
