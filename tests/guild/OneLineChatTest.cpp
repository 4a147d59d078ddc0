// The lobby's one-line ticker on the home tab, and what it leaves to the chat screens.

#include "engine/core/Time.h"
#include "guild/ChatFixture.h"
#include "guild/OneLineChat.h"
#include "platform/Format.h"
#include "state/UserSetting.h"

#include <ostream>

namespace {

// Relays chat packets to the lobby and checks what the one-line ticker shows and what remains on
// the shared list of current packets. Settings and guild membership are put in place before
// entering the lobby, then packets are relayed one at a time. The ticker normally takes each
// packet off the list, but leaves it there when it is switched off or when an open chat screen is
// the one to take it. Text, visibility and pending count are read straight from the ticker and the
// chat data.
class OneLineChatTest : public ChatFixture {
protected:
    OneLineChat& Ticker() { return *Obj("MainLobby/OneLineChat")->GetComponent<OneLineChat>(); }
    bool LineShown() { return Ticker()._lineObj->ActiveSelf(); }
    std::string LineText() { return Ticker()._text->text; }
    std::size_t Pending() { return data_->_chatData->CurChatCount(); }
    // The announcement as the ticker should render it: only the second argument gets the game's
    // colour tag, while the nickname stays plain.
    static std::string Coloured(const std::string& nickname) {
        return platform::Format(Str("20635"), nickname,
                                "<color=#51FAF9>" + Str("20001") + "</color>");
    }
};

struct TickerCase {
    const char* name;
    bool member;
    bool userChat;
    int flag;
    std::string guildId;
    bool shown;
    // An empty line in a case that is shown means that only visibility is checked.
    std::string line;  // what the ticker shows, when shown
};
void PrintTo(const TickerCase& c, std::ostream* os) {
    *os << c.name;
}

class OneLineChatKindsTest : public OneLineChatTest,
                             public ::testing::WithParamInterface<TickerCase> {};

TEST_P(OneLineChatKindsTest, ShowsAnnouncementsAndAllowedLinesAndTakesEveryPacketOffTheList) {
    const TickerCase& c = GetParam();
    if (c.member)
        JoinGuild(12);
    GameData::mySettingData->SetUserChat(c.userChat);
    Enter();
    // Flag 0 carries typed text; the other flags carry string keys, "20635" for the sentence and
    // "20001" for its argument.
    Relay(Packet(c.flag, "5", c.flag == 0 ? "hi <b>there</b>" : "20635", c.guildId, "Kim",
                 c.flag == 0 ? "" : "20001"));
    EXPECT_EQ(LineShown(), c.shown);
    if (c.shown && !c.line.empty()) {
        EXPECT_EQ(LineText(), c.line);
    }
    // Holds for the refused kinds as well: a packet that is not shown must still leave the list,
    // or it would pile up there.
    EXPECT_EQ(Pending(), 0u);
}

// Typed lines need the user chat setting, while announcements with flag 4 appear without it. Guild
// id "0" reaches everyone, and "12" only a player who joined guild 12. Flags 1, 2 and 3 stay
// hidden even with user chat on.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineChatKindsTest,
    ::testing::Values(
        TickerCase{"UserLineWithUserChatOff", false, false, 0, "0", false, ""},
        TickerCase{"UserLineWithUserChatOn", false, true, 0, "0", true, "Kim:hi <b>there</b>"},
        TickerCase{"ColouredAnnouncement", false, false, 4, "0", true, ""},
        TickerCase{"GuildEventNever", true, true, 1, "12", false, ""},
        TickerCase{"SystemLineNever", true, true, 2, "12", false, ""},
        TickerCase{"GuildAnnouncementToAMember", true, false, 4, "12", true, ""},
        TickerCase{"GuildAnnouncementNotToTheGuildless", false, false, 4, "12", false, ""},
        TickerCase{"FlagThreeNever", false, true, 3, "0", false, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OneLineChatTest, AnnouncementsRenderOnlyTheGamesColourAndUserLinesShowAsTyped) {
    GameData::mySettingData->SetUserChat(true);
    Enter();
    // The nickname brings its own colour tag, which must not survive in a line that is drawn with
    // rich text on.
    Relay(Packet(4, "5", "20635", "0", "<color=#FF0000>N</color>", "20001"));
    EXPECT_TRUE(Ticker()._text->supportRichText);
    EXPECT_NE(LineText().find("<color=#51FAF9>"), std::string::npos);
    EXPECT_EQ(LineText().find("<color=#FF0000>"), std::string::npos);
    // Flag 5 is an announcement too, but its argument stays uncoloured.
    Relay(Packet(5, "5", "20635", "0", "Lee", "20001"));
    EXPECT_EQ(LineText(), platform::Format(Str("20635"), "Lee", Str("20001")));
    Relay(Packet(0, "5", "<color=#FF0000>x</color>", "0", "Kim"));
    // Rich text is switched off again for typed lines, so the tag appears as characters and has no
    // effect.
    EXPECT_FALSE(Ticker()._text->supportRichText);
    EXPECT_EQ(LineText(), "Kim:<color=#FF0000>x</color>");
}

TEST_F(OneLineChatTest, WithTheSettingOffNothingIsShownOrTaken) {
    GameData::mySettingData->SetOneLineChat(false);
    Enter();
    Relay(Packet(4, "5", "20635", "0", "Kim", "20001"));
    Relay(Packet(0, "5", "a", "0"));
    EXPECT_FALSE(LineShown());
    // A ticker that is off takes nothing, so both packets wait for a chat screen.
    EXPECT_EQ(Pending(), 2u);
    // The chat window empties it when it opens.
    TapPath("MainLobby/TopLeftButtons/ChatButton");
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(OneLineChatTest, EachLineShowsTenSecondsOfGameTimeFromItsArrival) {
    Enter();
    Relay(Packet(4, "5", "20635", "0", "First", "20001"));
    EXPECT_EQ(LineText(), Coloured("First"));
    H().StepFrames(50, 0.1);  // 5 s
    // The next one replaces it at once and gets its own full ten seconds.
    Relay(Packet(4, "5", "20635", "0", "Second", "20001"));
    EXPECT_EQ(LineText(), Coloured("Second"));
    // 9.7 s after the second line's arrival it still shows, and at 10.2 s it is gone. Had it
    // inherited the first line's timer, it would have vanished about 5 s in.
    H().StepFrames(97, 0.1);
    EXPECT_TRUE(LineShown());
    H().StepFrames(5, 0.1);
    EXPECT_FALSE(LineShown());

    // Game time: twice as fast at time scale 2, standing still at 0.
    Relay(Packet(4, "5", "20635", "0", "Third", "20001"));
    engine::Time::SetTimeScale(0.0f);
    // Twenty seconds of frames pass without using up any of the line's time.
    H().StepFrames(200, 0.1);
    EXPECT_TRUE(LineShown());
    engine::Time::SetTimeScale(2.0f);
    // At double speed 48 steps of 0.1 s count as 9.6 s, and the next four bring it to 10.4 s.
    H().StepFrames(48, 0.1);
    EXPECT_TRUE(LineShown());
    H().StepFrames(4, 0.1);
    EXPECT_FALSE(LineShown());
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(OneLineChatTest, TheOpenChatWindowTakesThePacketsAndTheTickerButtonOpensIt) {
    Enter();
    H().Tap(*Ticker()._chatOnBtn);
    ChatUI& window = *Obj("ChatUI")->GetComponent<ChatUI>();
    EXPECT_TRUE(window.IsShown());
    EXPECT_FALSE(Hub()->ObjClickOff());  // the ticker's button holds no flag
    Relay(Packet(4, "5", "20635", "0", "Kim", "20001"));
    // One packet, taken once: the window made a bubble; the ticker showed it and left it.
    EXPECT_EQ(window._guildChatItemList.size(), 1u);
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(OneLineChatTest, WithTheGuildPanelOpenWorldPacketsAreTakenAndGuildPacketsLeftForIt) {
    JoinGuild(12);
    Enter();
    // Only the flag is set; no panel is there to take packets, so whatever the ticker leaves stays
    // countable.
    Hub()->SetGuildChatOn(true);
    Relay(Packet(4, "5", "20635", "12", "Guild", "20001"));
    EXPECT_EQ(LineText(), Coloured("Guild"));
    EXPECT_EQ(Pending(), 1u);  // left for the panel
    // Removes the packet left for the panel, so the last count concerns the world packet alone.
    data_->_chatData->ResetCurChat();
    Relay(Packet(4, "5", "20635", "0", "World", "20001"));
    EXPECT_EQ(LineText(), Coloured("World"));
    EXPECT_EQ(Pending(), 0u);
}

}  // namespace
