// The guild chat panel as a member meets it: the guild window's chat tab, opened from the
// adventure hub.

#include "guild/ChatFixture.h"
#include "guild/GuildChat.h"
#include "platform/Format.h"

namespace {

class GuildChatTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        JoinGuild(12);
        data_->clearedStage = 50;  // the stage that unlocks the guild
        Enter();
        // The guild window, opened from the adventure hub: the server agrees twice.
        TapPath("BottomUI/Buttons/AdventureButton");
        TapPath("AdventureUI/Buttons/Guild/GuildBtn");
        ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
        ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
        engine::GameObject* tab = Obj("GuildUI/GuildChat");
        ASSERT_TRUE(tab);
        panel_ = tab->GetComponent<GuildChat>();
        ASSERT_TRUE(panel_);
    }
    /// The chat tab, tapped and agreed to; the history request then waits under the overlay.
    void Show() {
        TapPath("GuildUI/GuildChattingTab");
        ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
        ASSERT_TRUE(panel_->GetGameObject()->ActiveInHierarchy());
        Hub()->SetLoadingScreen(true);
    }
    /// Back to the main tab, which hides the chat tab.
    void Hide() {
        TapPath("GuildUI/GuildMainTab");
        ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
        ASSERT_FALSE(panel_->GetGameObject()->ActiveInHierarchy());
    }
    std::vector<std::string> Bubbles() { return Lines(panel_->_guildChatItemList); }

    GuildChat* panel_ = nullptr;
};

TEST_F(GuildChatTest, OpensOnTheGuildHistoryThenAddsTheGuildsLiveLinesOnly) {
    Relay(Packet(0, "5", "before", "12"));  // emptied when the panel was made
    Show();
    EXPECT_TRUE(Hub()->GuildChatOn());
    EXPECT_EQ(panel_->_input->GetGameObject()
                  ->FindChild("Placeholder")
                  ->GetComponent<engine::Text>()
                  ->text,
              Str("20548"));
    ASSERT_TRUE(AnswerHeld("guild/chat/12", History({Packet(0, "5", "A", "12"),
                                                     Packet(2, "5", "20483", "12", "Kim", "20001"),
                                                     Packet(0, "77", "C", "12")})));
    // The server's first element at the bottom; the system line is the game's own format.
    const std::string system = platform::Format(Str("20483"), "[" + Str("20001") + "] ");
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"C", system, "A"}));
    EXPECT_FALSE(Hub()->loadingScreenOpen);
    Relay(Packet(0, "5", "world", "0"));
    Relay(Packet(0, "5", "D", "12"));
    EXPECT_EQ(Bubbles().size(), 4u);
    EXPECT_EQ(Bubbles().back(), "D");
    EXPECT_EQ(data_->_chatData->CurChatCount(), 0u);

    // Hidden: no bubbles, no flag, an empty input.
    Type(*panel_->_input, "unsent");
    Hide();
    EXPECT_TRUE(panel_->_guildChatItemList.empty());
    EXPECT_FALSE(Hub()->GuildChatOn());
    EXPECT_TRUE(panel_->_input->GetText().empty());
}

TEST_F(GuildChatTest, AHistoryThatIsNotAnArrayOfTextsShowsNothingAndStillHidesTheOverlay) {
    for (const char* reply : {"{}", "[1,2]", "oops"}) {
        Show();
        ASSERT_TRUE(AnswerHeld("guild/chat/12", std::string(reply)));
        EXPECT_TRUE(Bubbles().empty()) << reply;
        EXPECT_FALSE(Hub()->loadingScreenOpen) << reply;
        Hide();
    }
}

TEST_F(GuildChatTest, ASendIsCheckedOnceForADoubleTapAndNeverSendsAnEmptyLine) {
    Show();
    ASSERT_TRUE(AnswerHeld("guild/chat/12", "[]"));
    const int checks = SentCount("guild/isMember/77");
    Type(*panel_->_input, "hello guild");
    H().Tap(*panel_->_sendButton);
    EXPECT_FALSE(panel_->_sendButton->interactable);
    H().Tap(*panel_->_sendButton);  // the second tap of a double tap
    EXPECT_EQ(SentCount("guild/isMember/77"), checks + 1);
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "1"));
    EXPECT_EQ(SentLines(), std::vector<std::string>{"12:hello guild"});
    EXPECT_TRUE(panel_->_input->GetText().empty());
    EXPECT_TRUE(panel_->_sendButton->interactable);
    // Tapped again with the input now empty: nothing is asked, nothing sent.
    H().Tap(*panel_->_sendButton);
    H().StepFrames(2);
    EXPECT_EQ(SentCount("guild/isMember/77"), checks + 1);
    EXPECT_EQ(SentLines(), std::vector<std::string>{"12:hello guild"});
}

TEST_F(GuildChatTest, WhenTheServerSaysNoNothingIsSentTheNoticeOpensAndTheTextStays) {
    Show();
    ASSERT_TRUE(AnswerHeld("guild/chat/12", "[]"));
    Type(*panel_->_input, "am I still in?");
    H().Tap(*panel_->_sendButton);
    ASSERT_TRUE(AnswerHeld("guild/isMember/77", "0"));
    ASSERT_TRUE(AnswerHeld("users/getuser/77", R"([{"nickname":"","guild":{"guild_num":0}}])"));
    EXPECT_TRUE(SentLines().empty());
    EXPECT_EQ(Notice(), Str("20477"));
    EXPECT_EQ(panel_->_input->GetText(), "am I still in?");
    // The window is laid out again for the reloaded record: a guildless player's.
    EXPECT_FALSE(Shown("GuildUI/GuildChattingTab"));
    EXPECT_TRUE(panel_->_sendButton->interactable);
}

}  // namespace
