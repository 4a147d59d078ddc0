// The information panel: what it shows, the master's controls, the notice saved masked and as one
// JSON string, the join terms changed only by a request the server took, and the pictures of an
// unknown profile id.

#include "guild/GuildFixture.h"

namespace {

// Drives the guild window's main tab through taps and scripted server replies, then compares its
// labels, sprites and visible controls with the guild record that was sent. The tests begin with
// OpenMain, which passes two membership checks and answers the information request for guild 9
// with the JSON built by Info. Requests stay waiting until Answer replies, so a test can look at
// the panel both before and after the server has spoken. Where a test needs a fresh session
// midway, Restart must be followed by SetUp, which installs the socket factory and the user data
// again.
class GuildInformationTest : public GuildFixture {
protected:
    static constexpr const char* kInfo = "GET guild/info/9";
    static constexpr const char* kTerms = "PUT guild/terms/77/9";
    static constexpr const char* kNotice = "PUT guild/notice/77/9";

    // The notice is pasted into the JSON as it stands, so a caller must pass text that is already
    // escaped. The guild name and the master's nickname carry tags to show that such text is
    // displayed literally.
    static std::string Info(int terms = 0, const std::string& notice = "Hello", int icon = 1002) {
        return R"({"guild_num":9,"guild_name":"<color=red>Iron</color>","guild_short_name":"IR",)"
               R"("guild_master_usn":5,"guild_join_terms":)" +
               std::to_string(terms) +
               R"(,"guild_created_date":"2026-01-01","guild_member_count":7,"guild_member_max":30,)"
               R"("guild_notice":")" +
               notice + R"(","master_nickname":"<b>Boss","master_profile_icon":)" +
               std::to_string(icon) +
               R"(,"master_profile_borderline":2001,"master_profile_mark":3001})";
    }
    // The information request goes out only after both membership replies, so this order matters;
    // Answer fails the test when nothing waits for the request it names.
    void OpenMain(int isMaster, const std::string& info = Info()) {
        OpenAsMember(9, isMaster);
        Answer(kInfo, info);
    }
    // Reads the newest request of any kind, so it has to be called before another one goes out. At
    // least one request must exist, since back() on an empty list is undefined.
    std::string LastBody() { return transport_->Requests().back()->Body().value_or("<none>"); }
    // Reads the component and not the screen, so it also works while the field is hidden, as it is
    // right after a save.
    std::string NoticeInput() {
        return G("GuildMain/GuildNotice/InputField")->GetComponent<engine::InputField>()->GetText();
    }
};

TEST_F(GuildInformationTest, TheMasterGetsTheControlsAndEveryMemberTheGuild) {
    for (const int isMaster : {1, 0}) {
        SCOPED_TRACE(isMaster);
        // Each role gets its own session, so nothing shown for the master can carry over to the
        // plain member.
        Restart();
        SetUp();
        OpenMain(isMaster);
        EXPECT_EQ(GText("GuildMain/ShortName"), "IR");
        EXPECT_EQ(GText("GuildMain/GuildName"), "<color=red>Iron</color>");
        EXPECT_EQ(GText("GuildMain/GuildMaster/Name"), "<b>Boss");
        // With rich text on, the colour tag would vanish from the screen and tint the name; with
        // it off, the characters are drawn as typed.
        for (const char* outside : {"GuildMain/GuildName", "GuildMain/GuildMaster/Name",
                                    "GuildMain/ShortName", "GuildMain/GuildNotice/Text"})
            EXPECT_FALSE(G(outside)->GetComponent<engine::Text>()->supportRichText) << outside;
        EXPECT_EQ(GText("GuildMain/GuildMember/Name"), "7/30");
        EXPECT_EQ(GText("GuildMain/GuildMember/Auto/Text"), Str("20450"));
        EXPECT_EQ(GText("GuildMain/GuildNotice/Text"), "Hello");
        EXPECT_EQ(SpriteOf("GuildMain/GuildMaster/Image"),
                  "Sprites/PlayerInfo/Profile/Icon_Emberknight");
        EXPECT_EQ(GShown("GuildMain/ChangeNameBtn"), isMaster == 1);
        EXPECT_EQ(GShown("GuildMain/GuildNotice/ChnageNotice"), isMaster == 1);
        // Counting from here leaves out the requests made while opening the window, so what is
        // counted comes from the tap alone.
        const std::size_t before = SentSoFar();
        GTap("GuildMain/GuildMember/Auto");
        EXPECT_EQ(GuildSent(before).size(), isMaster == 1 ? 1u : 0u);
    }
}

TEST_F(GuildInformationTest, TheJoinTermsChangeOnlyWhenTheServerTookTheChange) {
    OpenMain(1);
    GTap("GuildMain/GuildMember/Auto");
    // The terms start at 0, so the tap asks for 1, sent as a JSON string and not as a number.
    ASSERT_EQ(WaitingFor(kTerms), 1);
    EXPECT_EQ(LastBody(), R"({"guildJoinTerms":"1"})");
    GTap("GuildMain/GuildMember/Auto");
    EXPECT_EQ(SentCount("guild/terms/"), 1) << "one change in flight";
    EXPECT_EQ(GText("GuildMain/GuildMember/Auto/Text"), Str("20450"));
    Answer(kTerms, "1");
    EXPECT_EQ(GText("GuildMain/GuildMember/Auto/Text"), Str("20449"));
    EXPECT_EQ(SpriteOf("GuildMain/GuildMember/Auto"), "Sprites/AdventureUI/GuildList_Manual");

    // A refusal and a failed transfer end alike. The terms are still 1 after the first pass, so
    // the second pass asks for 0 again, and that it is sent at all shows that a failed change
    // frees the button.
    for (const std::optional<std::string>& refused :
         {std::optional<std::string>("-1"), std::optional<std::string>()}) {
        GTap("GuildMain/GuildMember/Auto");
        EXPECT_EQ(LastBody(), R"({"guildJoinTerms":"0"})");
        Answer(kTerms, refused);
        EXPECT_EQ(Notice(), Str("20036"));
        CloseNotice();
        EXPECT_EQ(GText("GuildMain/GuildMember/Auto/Text"), Str("20449")) << "unchanged";
        EXPECT_EQ(SpriteOf("GuildMain/GuildMember/Auto"), "Sprites/AdventureUI/GuildList_Manual");
    }

    // Terms the client does not know show as automatic and are not switched.
    Restart();
    SetUp();
    OpenMain(1, Info(2));
    EXPECT_EQ(GText("GuildMain/GuildMember/Auto/Text"), Str("20450"));
    EXPECT_EQ(SpriteOf("GuildMain/GuildMember/Auto"), "Sprites/AdventureUI/GuildList_Auto");
    const std::size_t before = SentSoFar();
    GTap("GuildMain/GuildMember/Auto");
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{});
}

TEST_F(GuildInformationTest, TheNoticeIsSavedMaskedAsOneJsonStringAndReadAgain) {
    struct Case {
        const char* name;
        std::string typed;
        std::string body;
    };
    // The expected body is the complete JSON. In the third case each quote gains a backslash, the
    // single backslash is doubled, and the line break becomes a backslash followed by n, so the
    // text stays one string.
    const Case cases[] = {
        {"every occurrence of the first banned word", "cheat now, cheat later",
         R"({"newNotice":"**** now, **** later"})"},
        // "botfarm" comes before "cheat" in the table: only it is masked.
        {"only the first word of the table", "cheatcode botfarm",
         R"({"newNotice":"cheatcode ****"})"},
        {"quotes, backslashes and line breaks", "say \"hi\"\\\nbye",
         R"({"newNotice":"say \"hi\"\\\nbye"})"},
        {"an empty notice", "", R"({"newNotice":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        OpenMain(1);
        // One button has two roles: the first tap swaps the text for an empty field, the second
        // sends what was typed and swaps back without waiting for the reply.
        GTap("GuildMain/GuildNotice/ChnageNotice");
        EXPECT_TRUE(GShown("GuildMain/GuildNotice/InputField"));
        EXPECT_FALSE(GShown("GuildMain/GuildNotice/Text"));
        EXPECT_EQ(NoticeInput(), "") << "not filled with the old notice";
        Type("GuildMain/GuildNotice/InputField", c.typed);
        GTap("GuildMain/GuildNotice/ChnageNotice");
        ASSERT_EQ(WaitingFor(kNotice), 1);
        EXPECT_EQ(LastBody(), c.body);
        EXPECT_FALSE(GShown("GuildMain/GuildNotice/InputField"));
        EXPECT_TRUE(GShown("GuildMain/GuildNotice/Text"));
        EXPECT_EQ(NoticeInput(), "");
        EXPECT_EQ(GText("GuildMain/GuildNotice/Text"), "Hello") << "until the guild is read again";
        Answer(kNotice, "1");
        EXPECT_EQ(Notice(), "");
        // The text shown comes from this second reading of the guild, not from what was typed,
        // hence "New" in all four cases.
        Answer(kInfo, Info(0, "New"));
        EXPECT_EQ(GText("GuildMain/GuildNotice/Text"), "New");
    }
    // A refused change says so and still shows what the server holds.
    OpenMain(1);
    GTap("GuildMain/GuildNotice/ChnageNotice");
    Type("GuildMain/GuildNotice/InputField", "x");
    GTap("GuildMain/GuildNotice/ChnageNotice");
    Answer(kNotice, "-1");
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(WaitingFor(kInfo), 1);
}

TEST_F(GuildInformationTest, AnUnreadableGuildKeepsThePanelAndAnUnknownPictureFallsBack) {
    OpenMain(0);
    // The lobby is not entered again, so the panel is reopened still holding what it last showed.
    // Reopening asks for membership twice, like the first opening.
    GTap("BackBtn");
    TapPath("AdventureUI/Buttons/Guild/GuildBtn");
    Answer(kIsMember, "1");
    Answer(kIsMember, "1");
    // A number sent as text makes the whole reply unusable, so the member count and portrait of
    // the first reading stay.
    Answer(kInfo, "{\"guild_num\":\"nine\"}");
    EXPECT_EQ(Notice(), Str("20036"));
    CloseNotice();
    EXPECT_EQ(GText("GuildMain/GuildMember/Name"), "7/30");
    EXPECT_EQ(SpriteOf("GuildMain/GuildMaster/Image"),
              "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    GTap("BackBtn");
    TapPath("AdventureUI/Buttons/Guild/GuildBtn");
    Answer(kIsMember, "1");
    Answer(kIsMember, "1");
    Answer(kInfo, Info(0, "Hello", 99999));
    // Not the last master's portrait: the picture of the layout.
    EXPECT_EQ(SpriteOf("GuildMain/GuildMaster/Image"), "Sprites/PlayerInfo/Profile/Icon_Basic");
}

TEST_F(GuildInformationTest, TheRewardButtonOpensTheSeasonRewards) {
    OpenMain(0);
    GTap("GuildMain/RewardBtn");
    // The rewards open at once, while their check for user 77 is still unanswered.
    EXPECT_TRUE(GShown("GuildRewardUI"));
    EXPECT_EQ(WaitingFor("GET guild/reward/check/77"), 1);
}

}  // namespace
