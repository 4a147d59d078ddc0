// The chat window of the lobby, reached through the home tab's chat button.

#include "guild/ChatFixture.h"

#include <ostream>

namespace {

class ChatUITest : public ChatFixture {
protected:
    ChatUI& Window() { return *Obj("ChatUI")->GetComponent<ChatUI>(); }
    void Open() {
        TapPath("MainLobby/TopLeftButtons/ChatButton");
        H().StepFrames(1);
    }
    void Send(const std::string& text) {
        Type(*Window()._input, text);
        H().Tap(*Window()._sendButton);
        H().StepFrames(1);
    }
    std::vector<std::string> Bubbles() { return Lines(Window()._guildChatItemList); }
    bool GuildTabCovered() {
        return Window()._guildChatJail->ActiveSelf() && !Window()._guildChatBtn->interactable;
    }
};

TEST_F(ChatUITest, AGuildlessPlayerSeesTheWorldHistoryAndTheGuildTabCovered) {
    Enter();
    // Received before the window opens: the history holds them, the window shows its world
    // lines oldest first; the pending ones are not shown again as new lines.
    Relay(Packet(0, "5", "A", "0"));
    Relay(Packet(0, "5", "guild line", "12"));
    Relay(Packet(0, "5", "B", "0"));
    Open();
    EXPECT_TRUE(Window().IsShown());
    EXPECT_TRUE(Hub()->ObjClickOff());
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(GuildTabCovered());
    EXPECT_EQ(SentCount("guild/"), 0);
    EXPECT_EQ(Window()
                  ._input->GetGameObject()
                  ->FindChild("Placeholder")
                  ->GetComponent<engine::Text>()
                  ->text,
              Str("20600"));

    // The covered tab takes no tap.
    TapPath("ChatUI/GuildChatTab");
    EXPECT_EQ(Window()._chatState, ChatUI::CurrentChatState::CCS_AllChat);
    EXPECT_EQ(SentCount("guild/chat/"), 0);

    // Live: world lines make bubbles, guild lines and flag 3 are drained without one.
    Relay(Packet(0, "5", "other guild", "12"));
    Relay(Packet(3, "5", "unused", "0"));
    Relay(Packet(0, "5", "C", "0"));
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(data_->_chatData->CurChatCount(), 0u);

    TapPath("ChatUI/ExitBtn");
    EXPECT_FALSE(Window().IsShown());
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_TRUE(Window()._guildChatItemList.empty());
}

TEST_F(ChatUITest, AMemberSeesGuildLinesLiveAndTheGuildHistoryNewestOnTop) {
    JoinGuild(12);
    Enter();
    Relay(Packet(0, "5", "world", "0"));
    Relay(Packet(0, "5", "old guild line", "12"));
    Open();
    // Nothing is shown until the server says the player is a member.
    EXPECT_TRUE(Bubbles().empty());
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"world"});
    EXPECT_FALSE(GuildTabCovered());
    // On the all-chat tab a member gets new lines of both kinds.
    Relay(Packet(0, "5", "live guild", "12"));
    Relay(Packet(0, "5", "live world", "0"));
    Relay(Packet(0, "5", "other guild", "13"));
    EXPECT_EQ(Bubbles(),
              (std::vector<std::string>{"world", "live guild", "live world", "other guild"}));

    TapPath("ChatUI/GuildChatTab");
    EXPECT_TRUE(Bubbles().empty());
    ASSERT_TRUE(AnswerHeld("guild/chat/12",
                           History({Packet(0, "5", "A", "12"), "not a packet",
                                    Packet(0, "5", "B", "12"), Packet(0, "5", "C", "12")})));
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"C", "B", "A"}));
    Relay(Packet(0, "5", "world again", "0"));
    Relay(Packet(0, "5", "00 is no guild", "00"));
    Relay(Packet(0, "5", "D", "12"));
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"C", "B", "A", "D"}));
}

struct CutCase {
    const char* name;
    std::string typed;
    std::string sent;
};
void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class ChatUISendTest : public ChatUITest, public ::testing::WithParamInterface<CutCase> {};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST_P(ChatUISendTest, ALineIsCutTo60BytesThenMaskedAndShownOnlyWhenRelayed) {
    Enter();
    Open();
    Send(GetParam().typed);
    EXPECT_EQ(SentLines(), std::vector<std::string>{"0:" + GetParam().sent});
    EXPECT_TRUE(Window()._input->GetText().empty());
    EXPECT_TRUE(Bubbles().empty());  // not before the server relays it
    const Chat sent = platform::JsonToRecord<Chat>(Socket().sent.back());
    EXPECT_EQ(sent.usn, "77");
    EXPECT_EQ(sent.nickname, "U0077");
    EXPECT_EQ(sent.chatFlag, 0);
    Relay(Socket().sent.back());
    EXPECT_EQ(Bubbles(), std::vector<std::string>{GetParam().sent});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChatUISendTest,
    ::testing::Values(CutCase{"TwentyFiveSyllables", Repeat("가", 25), Repeat("가", 20)},
                      CutCase{"SixtyAscii", std::string(60, 'a'), std::string(60, 'a')},
                      CutCase{"FiftyNineAsciiAndASyllable", std::string(59, 'a') + "가",
                              std::string(59, 'a') + "\xEF\xBF\xBD"},
                      CutCase{"BannedWordMasked", "no cheat here", "no **** here"},
                      CutCase{"SpacesAreSent", "   ", "   "}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ChatUITest, AnEmptyInputSendsNothingAndNothingIsSentWhileTheSocketIsDown) {
    Enter();
    Open();
    H().Tap(*Window()._sendButton);
    EXPECT_TRUE(SentLines().empty());
    Socket().alive = false;
    Send("lost");
    EXPECT_TRUE(SentLines().empty());
    EXPECT_TRUE(Window()._input->GetText().empty());
}

TEST_F(ChatUITest, AfterADisagreementTheGuildTabFollowsTheReloadedRecord) {
    JoinGuild(12);
    Enter();
    Open();
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
    TapPath("ChatUI/GuildChatTab");
    ASSERT_TRUE(AnswerHeld("guild/chat/12", "[]"));
    TapPath("ChatUI/ExitBtn");

    // Kicked meanwhile: the window reopens on the guild tab, the server says no.
    Open();
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "0"));
    // Until the record is read again, a line typed on the guild tab is still a guild line.
    Send("still mine");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"12:still mine"});
    ASSERT_TRUE(AnswerHeld("users/getuser/77", R"([{"nickname":"","guild":{"guild_num":0}}])"));
    EXPECT_EQ(Notice(), Str("20477"));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    EXPECT_EQ(Window()._chatState, ChatUI::CurrentChatState::CCS_AllChat);
    EXPECT_TRUE(GuildTabCovered());
    // What is typed now goes to world chat, from the tab the player sees.
    Send("to everyone");
    EXPECT_EQ(SentLines(), (std::vector<std::string>{"12:still mine", "0:to everyone"}));
}

TEST_F(ChatUITest, AFailedReloadKeepsTheGuildTabAndItsLinesStayGuildLines) {
    JoinGuild(12);
    Enter();
    Open();
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
    TapPath("ChatUI/GuildChatTab");
    ASSERT_TRUE(AnswerHeld("guild/chat/12", "[]"));
    TapPath("ChatUI/ExitBtn");
    Open();
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "0"));
    ASSERT_TRUE(AnswerHeld("users/getuser/77", std::nullopt));
    // The notice of a failed reload; the record still names the guild.
    EXPECT_FALSE(Notice().empty());
    TapPath("PopupUI/NoticePopup/CheckBtn");
    EXPECT_EQ(Window()._chatState, ChatUI::CurrentChatState::CCS_GuildChat);
    Send("guild only");
    EXPECT_EQ(SentLines(), std::vector<std::string>{"12:guild only"});
}

TEST_F(ChatUITest, OtherPlayersTextShowsWithMarkupOffAndOnlyTheGamesColourRenders) {
    Enter();
    Open();
    Relay(Packet(0, "5", "<color=#FF0000>red</color>", "0", "<b>Bold</b>"));
    ASSERT_EQ(Window()._guildChatItemList.size(), 1u);
    const GuildChatItem& line = *Window()._guildChatItemList[0];
    EXPECT_EQ(line._mainText->text, "<color=#FF0000>red</color>");
    EXPECT_FALSE(line._mainText->supportRichText);
    EXPECT_EQ(line._nameText->text, "<b>Bold</b>");
    EXPECT_FALSE(line._nameText->supportRichText);

    Relay(Packet(4, "5", "20635", "0", "<color=#FF0000>N</color>", "20001"));
    ASSERT_EQ(Window()._guildChatItemList.size(), 2u);
    const engine::Text& announcement = *Window()._guildChatItemList[1]->_mainText;
    EXPECT_TRUE(announcement.supportRichText);
    EXPECT_NE(announcement.text.find("<color=#51FAF9>" + Str("20001") + "</color>"),
              std::string::npos);
    // The name's own tag does not read as one.
    EXPECT_EQ(announcement.text.find("<color=#FF0000>"), std::string::npos);
}

}  // namespace
