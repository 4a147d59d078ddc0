// Founding and renaming a guild: the name rules in their order, what each reply shows, one
// request in flight per popup, the renaming's JSON body, and the way to the new guild's window.

#include "guild/GuildFixture.h"
#include "guild/GuildNameChange.h"

namespace {

// The tests open one of two popups, type a name and a short name, tap the button and play back a
// server reply, then check the notice, the popup and the requests that follow. OpenFounding starts
// from a player without a guild, OpenRenaming from the master of guild 9. Both popups have the
// same child objects, so Fill and InlineNotice serve either one by its path. A refusal can show in
// two places, inside the popup or as the general notice, and the tests read both.
class GuildNamePopupTest : public GuildFixture {
protected:
    static constexpr const char* kCreate = "POST guild/create/77";
    // The player comes first in the path, then the guild.
    static constexpr const char* kRename = "PUT guild/name/77/9";
    static constexpr const char* kMoney = "GET users/currency/all/77";

    /// The founding popup of a guildless player with `gems`.
    void OpenFounding(int gems = 1000) {
        // The gems are set before the window opens. The default of 1000 is above the 500 that the
        // founding asks for, so tests about other things do not trip over the price.
        SetGems(gems);
        OpenGuildless();
        GTap("GuildListUI/MakeBtn");
        // The button checks the membership first, and the popup opens on the answer "0".
        Answer(kIsMember, "0");
        // A failed ASSERT leaves only this helper; the calling test runs on and will report
        // further failures.
        ASSERT_TRUE(GShown("GuildMakePopup"));
    }
    /// The renaming popup of the master of guild 9 with `gems`.
    void OpenRenaming(int gems = 1000) {
        SetGems(gems);
        OpenAsMember(9, 1);
        // The main tab gets its guild data before the rename button is tapped.
        Answer("GET guild/info/9", InfoReply());
        GTap("GuildMain/ChangeNameBtn");
        ASSERT_TRUE(GShown("GuildNameChange"));
    }
    // Both names are put into the JSON as they stand, so the caller must pass them already
    // escaped.
    static std::string InfoReply(const std::string& name = "Iron",
                                 const std::string& shortName = "IR") {
        return R"({"guild_num":9,"guild_name":")" + name + R"(","guild_short_name":")" + shortName +
               R"(","guild_master_usn":77,"guild_join_terms":0,"guild_member_count":7,)"
               R"("guild_member_max":30,"guild_notice":"","master_nickname":"Me",)"
               R"("master_profile_icon":1001,"master_profile_borderline":0,"master_profile_mark":0})";
    }
    void Fill(const std::string& popup, const std::string& name, const std::string& shortName) {
        Type(popup + "/GuildName/InputField", name);
        Type(popup + "/ShortName/InputField", shortName);
    }
    // A hidden notice counts as empty even if its text object still holds an earlier message.
    std::string InlineNotice(const std::string& popup) {
        return GShown(popup + "/Notice") ? GText(popup + "/Notice/Text") : "";
    }
    std::string LastBody() { return transport_->Requests().back()->Body().value_or("<none>"); }
};

// The rules in their order: the first that fails tells (inline or as a notice) and nothing is
// sent; names that pass every rule go out.
TEST_F(GuildNamePopupTest, TheNameRulesDecideInTheirOrder) {
    // At most one of the two keys is set. When both are null, the names pass and one request is
    // expected.
    struct Case {
        const char* name;
        const char* guildName;
        const char* shortName;
        int gems;
        const char* inlineKey;  // nullptr: none
        const char* noticeKey;  // nullptr: none
    };
    // The name takes 4 to 8 characters, counted as characters and not bytes: the four Hangul
    // syllables are 12 bytes in UTF-8 and pass. "ab" with "CHEAT" and 0 gems breaks the length
    // rules and the price too, yet tells 20166, so banned words are looked for first. Key 20465
    // appears inline for a name that is too long and as a notice for a forbidden character. The
    // jamo literal is split because a following "d" would be read as part of the hex escape.
    const Case cases[] = {
        {"3 characters", "abc", "AB", 500, "20461", nullptr},
        {"4 characters", "abcd", "AB", 500, nullptr, nullptr},
        {"8 characters", "abcdefgh", "AB", 500, nullptr, nullptr},
        {"9 characters", "abcdefghi", "AB", 500, "20465", nullptr},
        {"a caret", "ab^d", "AB", 500, nullptr, nullptr},
        {"a space", "ab d", "AB", 500, nullptr, "20465"},
        {"an underscore", "ab_d", "AB", 500, nullptr, "20465"},
        {"a lone jamo",
         "ab\xE3\x84\xB1"
         "d",
         "AB", 500, nullptr, "20465"},
        {"4 Hangul syllables", "\xEA\xB8\xB8\xEB\x93\x9C\xED\x95\x98\xEB\x82\x98", "AB", 500,
         nullptr, nullptr},
        {"a short name of 1", "abcd", "A", 500, "20462", nullptr},
        {"a short name of 4", "abcd", "ABCD", 500, "20459", nullptr},
        {"a short name of punctuation", "abcd", "!?", 500, nullptr, nullptr},
        {"a banned word first", "ab", "CHEAT", 0, nullptr, "20166"},
        {"a banned word in the name, any case", "xCheatx", "AB", 500, nullptr, "20166"},
        {"499 gems", "abcd", "AB", 499, "20460", nullptr},
        {"500 gems", "abcd", "AB", 500, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        OpenFounding(c.gems);
        Fill("GuildMakePopup", c.guildName, c.shortName);
        // Opening the popup has sent requests of its own. The mark leaves them out of the count
        // after the tap.
        const std::size_t before = SentSoFar();
        GTap("GuildMakePopup/MakeBtn");
        H().StepFrames(1);
        const bool sent = !c.inlineKey && !c.noticeKey;
        EXPECT_EQ(GuildSent(before).size(), sent ? 1u : 0u);
        EXPECT_EQ(InlineNotice("GuildMakePopup"), c.inlineKey ? Str(c.inlineKey) : "");
        EXPECT_EQ(Notice(), c.noticeKey ? Str(c.noticeKey) : "");
        // The popup stays open for good names as well, since their request is not answered here.
        EXPECT_TRUE(GShown("GuildMakePopup"));
        // A refusal keeps what was typed.
        EXPECT_EQ(
            G("GuildMakePopup/GuildName/InputField")->GetComponent<engine::InputField>()->GetText(),
            c.guildName);
    }
}

TEST_F(GuildNamePopupTest, TheFoundingSendsTheFormAndEveryOtherReplyThanTheRefusalsFounds) {
    struct Case {
        std::optional<std::string> reply;
        const char* notice;
        bool founded;
    };
    // Only "-3", "-1" and a failed request refuse. Any other reply founds the guild, even "0" and
    // an empty one.
    const Case cases[] = {
        {"-3", "20166", false}, {"-1", "20463", false}, {std::nullopt, "20036", false},
        {"1", "20648", true},   {"0", "20648", true},   {"", "20648", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(failed)"));
        Restart();
        SetUp();
        OpenFounding();
        // Both the caret and the ampersand pass the name rules and need escaping in a form body.
        Fill("GuildMakePopup", "Iron^1", "I&");
        GTap("GuildMakePopup/MakeBtn");
        EXPECT_EQ(WaitingFor(kCreate), 1);
        // An unescaped ampersand would end the short name after "I" and begin a new field.
        EXPECT_EQ(LastBody(), "guildName=Iron%5E1&guildShortName=I%26&termsOfJoin=0");
        // A money request may already be waiting from the opening, so the check below looks at the
        // difference.
        const int moneyBefore = WaitingFor(kMoney);
        Answer(kCreate, c.reply);
        EXPECT_EQ(Notice(), Str(c.notice));
        EXPECT_EQ(GShown("GuildMakePopup"), !c.founded);
        EXPECT_EQ(WaitingFor(kMoney), moneyBefore + (c.founded ? 1 : 0)) << "money read at once";
    }
}

TEST_F(GuildNamePopupTest, AFoundedGuildOpensOnItsMainTabAfterTheNotice) {
    OpenFounding();
    Fill("GuildMakePopup", "Iron", "IR");
    GTap("GuildMakePopup/MakeBtn");
    Answer(kCreate, "1");
    const int refreshes = Hub()->topUIRefreshes;
    Answer(kMoney, R"([{"gold":10,"cash":500}])");
    EXPECT_GT(Hub()->topUIRefreshes, refreshes);
    // The user record is read only once the notice is closed, so the new guild opens after the
    // player has seen it.
    EXPECT_EQ(WaitingFor(kGetUser), 0);
    CloseNotice();
    Answer(kGetUser, UserRecord(5, 1));
    // The membership is asked twice on the way to the main tab, and both requests need their
    // answer.
    Answer(kIsMember, "1");
    Answer(kIsMember, "1");
    EXPECT_TRUE(GShown("GuildMain"));
    // The 5 comes from the user record; the founding reply was just "1".
    EXPECT_EQ(WaitingFor("GET guild/info/5"), 1);
}

TEST_F(GuildNamePopupTest, OneFoundingIsInFlightAtATime) {
    OpenFounding();
    Fill("GuildMakePopup", "Iron", "IR");
    GTap("GuildMakePopup/MakeBtn");
    GTap("GuildMakePopup/MakeBtn");
    GTap("GuildMakePopup/MakeBtn");
    EXPECT_EQ(SentCount("guild/create/77"), 1);
    Answer(kCreate, "-1");
    CloseNotice();
    GTap("GuildMakePopup/MakeBtn");
    EXPECT_EQ(SentCount("guild/create/77"), 2) << "free again after the answer";
    // After a founding the button stays taken until the money has been read again.
    Answer(kCreate, "1");
    CloseNotice();
    // The record cannot be read, so the player stays at the guild list and can open the popup
    // again while the money request is still waiting.
    Answer(kGetUser, std::nullopt);
    CloseNotice();
    ASSERT_FALSE(GShown("GuildMakePopup"));
    GTap("GuildListUI/MakeBtn");
    Answer(kIsMember, "0");
    ASSERT_TRUE(GShown("GuildMakePopup"));
    GTap("GuildMakePopup/MakeBtn");
    EXPECT_EQ(SentCount("guild/create/77"), 2);
    // Even an empty money list frees the button. The next tap sends with the same names, so it was
    // the waiting money and not a name rule that stopped the tap before.
    Answer(kMoney, "[]");
    GTap("GuildMakePopup/MakeBtn");
    EXPECT_EQ(SentCount("guild/create/77"), 3);
}

TEST_F(GuildNamePopupTest, TheRenamingMapsItsRepliesOtherwiseAndEscapesTheNames) {
    struct Case {
        std::optional<std::string> reply;
        std::string notice;
        bool renamed;
    };
    // The codes differ from those of the founding: "-1" means 20166 here and 20463 there, and "-2"
    // takes over 20463.
    const Case cases[] = {
        {"-1", "20166", false},         {"-3", "20166", false}, {"-2", "20463", false},
        {std::nullopt, "20036", false}, {"1", "", true},        {"ok", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(failed)"));
        Restart();
        SetUp();
        OpenRenaming();
        // The short name is a quote and a backslash, the two characters that would break the JSON
        // body if they were not escaped.
        Fill("GuildNameChange", "Gold", "\"\\");
        GTap("GuildNameChange/MakeBtn");
        GTap("GuildNameChange/MakeBtn");
        ASSERT_EQ(WaitingFor(kRename), 1) << "one renaming in flight";
        EXPECT_EQ(LastBody(), R"({"newName":"Gold","newShortName":"\"\\"})");
        Answer(kRename, c.reply);
        // The success text is a constant of the class, while the refusals come from the string
        // table.
        EXPECT_EQ(Notice(),
                  c.renamed ? std::string(GuildNameChange::kRenamedText) : Str(c.notice.c_str()));
        EXPECT_EQ(GShown("GuildNameChange"), !c.renamed);
        // After a renaming the panel reads its guild again without being shown anew.
        EXPECT_EQ(WaitingFor("GET guild/info/9"), c.renamed ? 1 : 0);
        if (c.renamed) {
            EXPECT_EQ(TextOf("PopupUI/NoticePopup/CheckBtn/Text"), GuildNameChange::kRenamedButton);
            // The short name is passed in its escaped form and must reach the panel as the two
            // plain characters.
            Answer("GET guild/info/9", InfoReply("Gold", R"(\"\\)"));
            EXPECT_EQ(GText("GuildMain/GuildName"), "Gold");
            EXPECT_EQ(GText("GuildMain/ShortName"), "\"\\");
        }
    }
}

TEST_F(GuildNamePopupTest, ThePopupsShowTheirPlaceholdersAndAddTheirHandlersOncePerShowing) {
    OpenFounding();
    EXPECT_EQ(GText("GuildMakePopup/GuildName/InputField/Placeholder"), Str("20464"));
    EXPECT_EQ(GText("GuildMakePopup/ShortName/InputField/Placeholder"), Str("20464"));
    // Tapping with empty fields raises an inline notice, so the next showing has something to
    // hide.
    GTap("GuildMakePopup/MakeBtn");
    ASSERT_NE(InlineNotice("GuildMakePopup"), "");
    // With the first opening this makes six showings, each of which could add another handler to
    // the button.
    for (int i = 0; i < 5; ++i) {
        GTap("GuildMakePopup/BackBtn");
        EXPECT_FALSE(GShown("GuildMakePopup"));
        GTap("GuildListUI/MakeBtn");
        Answer(kIsMember, "0");
        EXPECT_EQ(InlineNotice("GuildMakePopup"), "") << "hidden at every showing";
    }
    Fill("GuildMakePopup", "Iron", "IR");
    GTap("GuildMakePopup/MakeBtn");
    // One tap after all these showings must still send a single request.
    EXPECT_EQ(SentCount("guild/create/77"), 1);
}

}  // namespace
