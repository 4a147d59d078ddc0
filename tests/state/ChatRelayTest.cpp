// Three chat clients through a real relay (Debian's python3-websockets) over TLS 1.2: world lines
// reach everyone, a guild's lines only its members.

#include "platform/TlsWebSocket.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/UserGuildData.h"
#include "support/GameHarness.h"
#include "support/PythonChatRelay.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include "platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::WaitUntilRealTime;

class ChatRelayTest : public testsupport::GameTest {
protected:
    ChatRelayTest() : GameTest(testsupport::SettingsOnly()) {}

    // A client greeted as `usn` of `guild` (0: none).
    std::unique_ptr<ChatData> Client(const std::string& usn, int guild) {
        GameData* data = GameData::GetInstance();
        data->userId = usn;
        data->_userGuildData =
            UserGuildData{.guild_num = guild, .guild_short_name = "", .is_master = 0};
        auto chat = std::make_unique<ChatData>();
        chat->InitChat();
        chat->ConnectServer();
        EXPECT_TRUE(WaitUntilRealTime([&] { return chat->WebSocket()->IsAlive(); })) << usn;
        chat->SendMessageToServerFirst();
        return chat;
    }
    static std::string Line(const std::string& usn, const std::string& text,
                            const std::string& guildId) {
        Chat chat;
        chat.usn = usn;
        chat.text = text;
        chat.guildId = guildId;
        return platform::RecordToJson(chat);
    }
    static std::vector<std::string> Texts(const ChatData& chat) {
        std::vector<std::string> out;
        for (const Chat& c : chat.ChatList())
            out.push_back(c.text);
        return out;
    }
};

TEST_F(ChatRelayTest, WorldLinesReachEveryoneAndGuildLinesOnlyTheGuild) {
    testsupport::CertificateSpec spec;
    const testsupport::TestCertificate authority = [] {
        testsupport::CertificateSpec a;
        a.commonName = "relay test authority";
        a.ipAddresses = {};
        a.dnsNames = {};
        a.authority = true;
        return testsupport::IssueCertificate(testsupport::TestKey::Generate(), a);
    }();
    const testsupport::TestCertificate leaf =
        testsupport::IssueCertificate(testsupport::TestKey::Generate(), spec, &authority);
    testsupport::TempDir dir;
    const auto trust = authority.WritePem(dir.Path() / "authority.pem");
    testsupport::PythonChatRelay relay(leaf);
    H().OverrideSettings(
        {{"chatPort", std::to_string(relay.Port())}, {"chatTrustedAuthorities", trust.string()}});
    GameNetwork::SetServerType(ServerType::Local);
    platform::InstallWebSocketFactory(platform::TlsWebSocket::Factory());

    auto first = Client("1", 12);
    auto second = Client("2", 12);
    auto outsider = Client("3", 0);

    // A world line from the first: everyone, the sender included.
    first->SendMsg(Line("1", "hello world", "0"));
    for (ChatData* c : {first.get(), second.get(), outsider.get()})
        ASSERT_TRUE(WaitUntilRealTime([&] { return c->CurChatCount() == 1; }));

    // A guild line from the second, then a world line behind it on the same connection: when
    // the outsider has the world line, the guild line would have come before it.
    second->SendMsg(Line("2", "guild only", "12"));
    second->SendMsg(Line("2", "world again", "0"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return first->CurChatCount() == 3; }));
    ASSERT_TRUE(WaitUntilRealTime([&] { return second->CurChatCount() == 3; }));
    ASSERT_TRUE(WaitUntilRealTime([&] { return outsider->CurChatCount() == 2; }));
    const std::vector<std::string> member = {"hello world", "guild only", "world again"};
    EXPECT_EQ(Texts(*first), member);
    EXPECT_EQ(Texts(*second), member);
    EXPECT_EQ(Texts(*outsider), (std::vector<std::string>{"hello world", "world again"}));
}

}  // namespace
