// The chat client: its packet text, its two lists, the greeting, the socket's handlers, and the
// whole client over a real TLS websocket.

#include "platform/JsonRecord.h"
#include "platform/TlsWebSocket.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "support/FakeWebSocket.h"
#include "support/GameHarness.h"
#include "support/LoopbackWebSocketPeer.h"
#include "support/RealTimeSteps.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::FakeWebSocket;
using testsupport::WaitUntilRealTime;

// Drives ChatData from its packet codec up to a live TLS connection. Codec cases turn text into a
// Chat record and back. The client tests put a fake socket under ChatData, so that the test
// decides when it opens, drops or delivers, and then look at the history, the pending list or the
// texts sent. Host cases read the URL given to the socket, and the TLS test swaps in the real
// socket against a loopback peer. The calls have an order: InitChat makes the socket,
// ConnectServer opens it, and SendMessageToServerFirst greets once a user is known.
constexpr const char* kAllEmpty =
    R"({"packetType":0,"usn":"","nickname":"","text":"","text2":"","text3":"","icon":"",)"
    R"("frame":"","mark":"","guildId":"","chatFlag":0})";

// Writes the text with the client's own record codec, so a test names only the fields it cares
// about. Guild id "0" is also what the greeting sends for a user without a guild.
std::string Line(const std::string& text, const std::string& guildId = "0", int flag = 0) {
    Chat chat;
    chat.usn = "5";
    chat.nickname = "Kim";
    chat.text = text;
    chat.guildId = guildId;
    chat.chatFlag = flag;
    return platform::RecordToJson(chat);
}

struct CodecCase {
    const char* name;
    std::string received;  // the text as it arrives
    std::string written;   // the packet written back
};
void PrintTo(const CodecCase& c, std::ostream* os) {
    *os << c.name;
}

class ChatCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(ChatCodecTest, APacketReadsByKeyAndWritesAllElevenKeysInOrder) {
    const Chat chat = platform::JsonToRecord<Chat>(GetParam().received);
    EXPECT_EQ(platform::RecordToJson(chat), GetParam().written);
    // A second pass over the written text must change nothing, so the written form is stable even
    // where the input lacked keys or had them in another order.
    EXPECT_EQ(platform::RecordToJson(platform::JsonToRecord<Chat>(GetParam().written)),
              GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChatCodecTest,
    ::testing::Values(
        CodecCase{"Empty", "{}", kAllEmpty},
        CodecCase{"KeysInAnyOrderUnknownIgnored",
                  R"({"chatFlag":4,"guildId":"0","extra":[1],"text":"20635","usn":"9",)"
                  R"("packetType":0,"text2":"100","zzz":{"a":1}})",
                  R"({"packetType":0,"usn":"9","nickname":"","text":"20635","text2":"100",)"
                  R"("text3":"","icon":"","frame":"","mark":"","guildId":"0","chatFlag":4})"},
        CodecCase{
            "QuotesAndBackslashes", R"({"text":"say \"hi\" \\ back\\slash\n"})",
            R"({"packetType":0,"usn":"","nickname":"","text":"say \"hi\" \\ back\\slash\n",)"
            R"("text2":"","text3":"","icon":"","frame":"","mark":"","guildId":"","chatFlag":0})"},
        CodecCase{"NullKeepsTheDefault", R"({"text":null,"chatFlag":null})", kAllEmpty}),
    [](const auto& param) { return std::string(param.param.name); });

class ChatDataTest : public testsupport::GameTest {
protected:
    ChatDataTest() : GameTest(testsupport::SettingsOnly()) {}

    // A client set up on a fake socket that opens when asked.
    ChatData& Client() {
        chat_.InitChat();
        // The fake socket opens during this call unless a test has called OpenOnConnect(false)
        // before, so most tests start with a live connection.
        chat_.ConnectServer();
        return chat_;
    }
    // Dereferences the socket made last, so Client() has to run first.
    FakeWebSocket& Socket() { return *sockets_.Last(); }
    std::vector<std::string> Texts(const std::vector<Chat>& chats) {
        std::vector<std::string> out;
        for (const Chat& c : chats)
            out.push_back(c.text);
        return out;
    }

    // Declared before chat_, so it is constructed first and destroyed last: chat_ goes away while
    // the fakes still exist.
    testsupport::FakeWebSockets sockets_;
    ChatData chat_;
};

TEST_F(ChatDataTest, The201stPacketPushesTheOldestOutOfTheHistoryWhileAllStayPending) {
    ChatData& chat = Client();
    // Packets 1 to 201 leave the history with 2 to 201, while the pending list still counts all
    // 201 and starts at 1. The two lists have separate limits.
    for (int i = 1; i <= 201; ++i)
        Socket().Deliver(Line(std::to_string(i)));
    const auto history = chat.ChatList();
    ASSERT_EQ(history.size(), 200u);
    EXPECT_EQ(history.front().text, "2");
    EXPECT_EQ(history.back().text, "201");
    EXPECT_EQ(chat.CurChatCount(), 201u);
    // Peeking leaves the packet in the list; taking it needs a second call with the serial that
    // the peek returned.
    EXPECT_EQ(chat.PeekCurChat()->chat.text, "1");
    // Taking from the pending list leaves the history alone; emptying it too.
    ASSERT_TRUE(chat.RemoveCurChat(chat.PeekCurChat()->serial));
    EXPECT_EQ(chat.PeekCurChat()->chat.text, "2");
    chat.ResetCurChat();
    EXPECT_EQ(chat.CurChatCount(), 0u);
    EXPECT_FALSE(chat.PeekCurChat());
    EXPECT_EQ(chat.ChatList().size(), 200u);
}

TEST_F(ChatDataTest, ThePendingListKeepsTheNewest1000AndARemovalNeverTakesAnUnseenPacket) {
    ChatData& chat = Client();
    for (int i = 1; i <= 1000; ++i)
        Socket().Deliver(Line(std::to_string(i)));
    EXPECT_EQ(chat.CurChatCount(), 1000u);
    // Keeps the serial of packet 1 across the next delivery, as a screen does that peeks first and
    // removes later.
    const auto looked = chat.PeekCurChat();
    ASSERT_EQ(looked->chat.text, "1");

    // The 1001st drops the oldest, which a screen was just looking at.
    Socket().Deliver(Line("1001"));
    EXPECT_EQ(chat.CurChatCount(), 1000u);
    EXPECT_EQ(chat.PeekCurChat()->chat.text, "2");
    // Packet 1 is already gone, so its serial matches nothing and the removal answers false.
    // Removing whatever is at the head instead would take packet 2, which no screen has shown yet.
    EXPECT_FALSE(chat.RemoveCurChat(looked->serial));
    EXPECT_EQ(chat.PeekCurChat()->chat.text, "2");
    EXPECT_EQ(chat.CurChatCount(), 1000u);
}

TEST_F(ChatDataTest, TextsThatAreNotOnePacketAreDropped) {
    ChatData& chat = Client();
    // The texts fail in different ways: no JSON at all, JSON that is not an object, a value of the
    // wrong type, a fraction for a whole number, text after the closing brace, and a number too
    // large for 32 bits. One bad field drops the whole packet.
    for (const char* bad :
         {"", "hello", "[]", R"(["{}"])", "null", R"({"text":5})", R"({"chatFlag":"1"})",
          R"({"chatFlag":1.5})", R"({"usn":"1"} x)", R"({"packetType":99999999999})"})
        Socket().Deliver(bad);
    EXPECT_EQ(chat.CurChatCount(), 0u);
    EXPECT_TRUE(chat.ChatList().empty());
    // "00" is a packet like any other: the screens are the ones that match no chat with it.
    Socket().Deliver(Line("x", "00"));
    EXPECT_EQ(chat.CurChatCount(), 1u);
}

TEST_F(ChatDataTest, TheOpenGreetsOnlyOnceAUserRecordWasStoredAndAReloginGreetsTheNewId) {
    GameData* data = GameData::GetInstance();
    data->userId = "77";
    data->_userGuildData = UserGuildData{.guild_num = 12, .guild_short_name = "", .is_master = 0};
    ChatData& chat = Client();
    // Opened before any user record: no greeting.
    ASSERT_TRUE(Socket().alive);
    EXPECT_TRUE(Socket().sent.empty());

    // Takes the snapshot of user id and guild and greets at once, since the connection is already
    // open: id 77 and guild 12 go out as "77" and "12".
    chat.SendMessageToServerFirst();
    const std::string greeting =
        R"({"packetType":1,"usn":"77","nickname":"","text":"","text2":"","text3":"",)"
        R"("icon":"","frame":"","mark":"","guildId":"12","chatFlag":0})";
    ASSERT_EQ(Socket().sent, std::vector<std::string>{greeting});

    // A connection that opens again greets from the stored snapshot, not from what the record
    // holds between loads.
    data->userId = "88";
    // The drop and the reopening cause the second greeting without any call from the test. It
    // still says "77", although userId is "88" by now.
    Socket().Drop();
    Socket().Open();
    ASSERT_EQ(Socket().sent.size(), 2u);
    EXPECT_EQ(Socket().sent[1], greeting);

    // After the new user's record: the new id and no guild, on the same connection.
    data->_userGuildData.reset();
    chat.SendMessageToServerFirst();
    ASSERT_EQ(Socket().sent.size(), 3u);
    EXPECT_EQ(Socket().sent[2],
              R"({"packetType":1,"usn":"88","nickname":"","text":"","text2":"","text3":"",)"
              R"("icon":"","frame":"","mark":"","guildId":"0","chatFlag":0})");
    // One socket object served the drop, the reopening and the change of user.
    EXPECT_EQ(sockets_.Made(), 1);
}

TEST_F(ChatDataTest, PacketsAreDroppedSilentlyWhileNotAliveAndACheckConnectsOnlyThen) {
    // Without this the fake would open inside ConnectServer and there would be no time at which
    // the client is not alive.
    sockets_.OpenOnConnect(false);
    ChatData& chat = Client();
    EXPECT_EQ(Socket().connects, 1);
    chat.SendMsg(Line("lost"));
    EXPECT_TRUE(Socket().sent.empty());
    // The socket is still closed, so the check starts another attempt and the count goes from 1 to
    // 2. Once it is open, neither the check nor ConnectServer adds to that count.
    chat.ConnectionCheck();
    EXPECT_EQ(Socket().connects, 2);
    Socket().Open();
    chat.ConnectionCheck();
    chat.ConnectServer();
    EXPECT_EQ(Socket().connects, 2);
    chat.SendMsg(Line("kept"));
    // The line sent before the opening is not queued for later: only the one sent while alive
    // arrives.
    EXPECT_EQ(Socket().sent, std::vector<std::string>{Line("kept")});
}

TEST_F(ChatDataTest, ACloseAsksForTheNextAttemptOnlyWhileLoggedIn) {
    ChatData& chat = Client();
    EXPECT_TRUE(chat.IsLogined());
    Socket().Drop();
    EXPECT_EQ(Socket().reconnectsAsked, 1);
    Socket().Open();
    // The flag goes down before the disconnect, so that this close is not treated like the drop
    // above. A close while logged in asks for the next attempt, and the count would then reach 2.
    chat.SetIsLogined(false);
    chat.DisconncectServer();
    EXPECT_EQ(Socket().closes, 1);
    EXPECT_FALSE(Socket().alive);
    EXPECT_EQ(Socket().reconnectsAsked, 1);
}

TEST_F(ChatDataTest, WithoutASocketFactoryEveryOperationDoesNothing) {
    // Takes away the fixture's fake factory, so InitChat cannot make a socket. The calls below
    // then run on a client without one, which also does not count as logged in.
    platform::InstallWebSocketFactory(nullptr);
    ChatData chat;
    chat.InitChat();
    EXPECT_FALSE(chat.WebSocket());
    EXPECT_FALSE(chat.IsLogined());
    chat.ConnectServer();
    chat.ConnectionCheck();
    chat.SendMsg(Line("x"));
    chat.SendMessageToServerFirst();
    chat.DisconncectServer();
    EXPECT_EQ(chat.CurChatCount(), 0u);
}

struct HostCase {
    const char* name;
    ServerType type;
    std::string url;
};
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.name;
}

class ChatHostTest : public testsupport::GameTest, public ::testing::WithParamInterface<HostCase> {
protected:
    ChatHostTest() : GameTest(testsupport::SettingsOnly()) {}
};

TEST_P(ChatHostTest, TheHostFollowsTheServerKindOnPort15000) {
    // The hosts are set before the ChatData is built, because the object already holds its host
    // and port once constructed.
    H().OverrideSettings({{"chatHostDev", "dev.chat"},
                          {"chatHostLive", "live.chat"},
                          {"chatHostReview", "review.chat"}});
    testsupport::FakeWebSockets sockets;
    GameNetwork::SetServerType(GetParam().type);
    ChatData chat;
    // Right after construction the host is the live one, whatever the server kind. The kind shows
    // only in the URL that InitChat gives the socket.
    EXPECT_EQ(chat.IP, "live.chat");
    EXPECT_EQ(chat.PORT, "15000");
    chat.InitChat();
    ASSERT_TRUE(sockets.Last());
    EXPECT_EQ(sockets.Last()->options.url, GetParam().url);
}

// The dev kinds share the dev host, Local goes to the loopback address and Review has its own
// host; QA, Live, Custom and LiveSSL stay on the live host. The scheme is wss throughout, for
// Local too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChatHostTest,
    ::testing::Values(HostCase{"Dev", ServerType::Dev, "wss://dev.chat:15000"},
                      HostCase{"DevSSL", ServerType::DevSSL, "wss://dev.chat:15000"},
                      HostCase{"Local", ServerType::Local, "wss://127.0.0.1:15000"},
                      HostCase{"QA", ServerType::QA, "wss://live.chat:15000"},
                      HostCase{"Live", ServerType::Live, "wss://live.chat:15000"},
                      HostCase{"Custom", ServerType::Custom, "wss://live.chat:15000"},
                      HostCase{"LiveSSL", ServerType::LiveSSL, "wss://live.chat:15000"},
                      HostCase{"Review", ServerType::Review, "wss://review.chat:15000"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChatDataTest, PacketsArrivingOnAnotherThreadWhileTheScreensTakeThemAreNeverLostOrDoubled) {
    ChatData& chat = Client();
    constexpr int kPackets = 900;  // under the pending limit: nothing is dropped
    std::atomic<bool> done{false};
    std::thread socketThread([&] {
        for (int i = 0; i < kPackets; ++i)
            chat.Recv(Line(std::to_string(i)));
        done = true;
    });
    std::vector<std::string> taken;
    // The order of the two conditions matters. The socket thread sets done after its last Recv, so
    // once done reads true, the count covers every packet. With the count read first, it could be
    // 0 just before the last packet arrives, and the loop would end with that packet untaken.
    while (!done || chat.CurChatCount() > 0) {
        // The head may be missing while the socket thread is behind; the loop then simply tries
        // again.
        if (const auto head = chat.PeekCurChat()) {
            // Must succeed: this thread is the only one that takes packets, and 900 stay below the
            // limit of 1000, so nothing can push the head out between the peek and the removal.
            ASSERT_TRUE(chat.RemoveCurChat(head->serial));
            taken.push_back(head->chat.text);
        }
    }
    socketThread.join();
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kPackets));
    // Comparing each position with its number catches a lost, a doubled and a reordered packet
    // alike.
    for (int i = 0; i < kPackets; ++i)
        ASSERT_EQ(taken[i], std::to_string(i));
    const auto history = chat.ChatList();
    ASSERT_EQ(history.size(), 200u);
    // Numbering starts at 0, so the last 200 of 900 packets are 700 to 899.
    EXPECT_EQ(history.front().text, std::to_string(kPackets - 200));
}

// The whole client over TLS against the loopback peer: what it sends, what it takes in, and the
// reconnect after a drop.
class ChatDataTlsTest : public testsupport::GameTest {
protected:
    ChatDataTlsTest() : GameTest(testsupport::SettingsOnly()) {}

    static const testsupport::TestCertificate& Authority() {
        // A static local is set up once, on first use, so the leaf and the trust file come from
        // the same authority.
        static const testsupport::TestCertificate authority = [] {
            testsupport::CertificateSpec spec;
            spec.commonName = "chat test authority";
            // The address and name lists are emptied here, so the authority names no host, while
            // the leaf keeps the defaults of its spec.
            spec.ipAddresses = {};
            spec.dnsNames = {};
            spec.authority = true;
            return testsupport::IssueCertificate(testsupport::TestKey::Generate(), spec);
        }();
        return authority;
    }
    static const testsupport::TestCertificate& Leaf() {
        // Signed by Authority(), so a client that trusts the authority's file can verify the
        // peer's certificate.
        static const testsupport::TestCertificate leaf = testsupport::IssueCertificate(
            testsupport::TestKey::Generate(), testsupport::CertificateSpec{}, &Authority());
        return leaf;
    }
    // Points the client at the peer. Call it before building the ChatData, so that the port, the
    // trust file and the real socket factory are in place when they are read.
    void UsePeer(const testsupport::LoopbackWebSocketPeer& peer) {
        // Reconnect waits of 5 to 20 ms keep the test short, since it runs on real time.
        H().OverrideSettings({{"chatPort", std::to_string(peer.Port())},
                              {"chatTrustedAuthorities", trust_.string()},
                              {"chatReconnectFirstMs", "5"},
                              {"chatReconnectMaxMs", "20"}});
        GameNetwork::SetServerType(ServerType::Local);
        platform::InstallWebSocketFactory(platform::TlsWebSocket::Factory());
    }

    // Must stay above trust_, whose initializer writes a file into this directory: members are
    // initialized in the order of their declaration.
    testsupport::TempDir dir_;
    std::filesystem::path trust_ = Authority().WritePem(dir_.Path() / "authority.pem");
};

TEST_F(ChatDataTlsTest, GreetsSendsReceivesAndReconnectsUntilTheQuit) {
    testsupport::LoopbackWebSocketPeer peer(Leaf());
    UsePeer(peer);
    GameData* data = GameData::GetInstance();
    data->userId = "31";
    ChatData chat;
    chat.InitChat();
    chat.ConnectServer();
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Opened() == 1; }));
    // The peer can count the connection as open before the client's side is alive, and a packet
    // sent in between would be dropped. Both sides are therefore waited for.
    ASSERT_TRUE(WaitUntilRealTime([&] { return chat.WebSocket()->IsAlive(); }));
    // The first record arrives: its greeting, then a world line; a line from the peer reaches
    // the pending list.
    chat.SendMessageToServerFirst();
    chat.SendMsg(Line("hello"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Received().size() == 2; }));
    EXPECT_NE(peer.Received()[0].find(R"("packetType":1,"usn":"31")"), std::string::npos);
    EXPECT_EQ(peer.Received()[1], Line("hello"));
    peer.SendText(1, Line("from the peer"));
    ASSERT_TRUE(WaitUntilRealTime([&] { return chat.CurChatCount() == 1; }));
    EXPECT_EQ(chat.PeekCurChat()->chat.text, "from the peer");

    // A dropped connection opens again by itself and greets from the snapshot.
    peer.Drop(1);
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Opened() == 2; }));
    ASSERT_TRUE(WaitUntilRealTime([&] { return peer.Received().size() == 3; }));
    // The third text is the greeting again, sent by the client on reopening without a call from
    // the test.
    EXPECT_EQ(peer.Received()[2], peer.Received()[0]);

    // The quit: a normal close, and no attempt after it.
    auto* socket = static_cast<platform::TlsWebSocket*>(chat.WebSocket());
    // Read before the quit, so that an equal count afterwards shows that no new attempt began. The
    // cast above holds because UsePeer installed the factory of TlsWebSocket.
    const int attempts = socket->Attempts();
    chat.SetIsLogined(false);
    chat.DisconncectServer();
    ASSERT_TRUE(WaitUntilRealTime([&] { return !peer.CloseCodes().empty(); }));
    // The list has a single entry, so the connection that was dropped earlier left no close code.
    EXPECT_EQ(peer.CloseCodes(), std::vector<int>{1000});
    ASSERT_TRUE(WaitUntilRealTime([&] { return !chat.WebSocket()->IsAlive(); }));
    EXPECT_FALSE(socket->Connecting());
    EXPECT_EQ(socket->Attempts(), attempts);
    EXPECT_EQ(peer.Connections(), 2);
}

}  // namespace
