// The list tab: 20 rows a step, the rows and the step reset together, the search text as one
// path segment, the rows' join button or marker, joining a guild and applying to one, and the
// create button.

#include "guild/GuildFixture.h"
#include "platform/Format.h"

namespace {

// Exercises the guild window's list tab: scripted list replies become rows, and drags, searches
// and join taps are judged by the rows on screen and the requests sent. The tests enter through
// OpenGuildless or OpenListAsMember, which answer the membership checks and then the list. A join
// runs through a membership check, a confirmation, the join request, a chat packet and a notice,
// and the user record is reloaded once that notice is closed. A new reply replaces the rows, so
// the helpers look them up afresh and a row pointer must not be kept across a reload.
class GuildListTest : public GuildFixture {
protected:
    static constexpr const char* kContent = "GuildListUI/GuildListScroll/Content";
    // Follows the order of the children under the content, leaving out inactive rows and those
    // marked for destruction. A row without its name label still yields an entry, so it cannot
    // slip through a comparison.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (engine::GameObject* row : Rows(kContent))
            names.push_back(RowText(row, "RankOn/NameText"));
        return names;
    }
    // Both ends are included: Names(1, 20) gives Guild1 to Guild20, the names that GuildListReply
    // writes.
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back("Guild" + std::to_string(i));
        return names;
    }
    // Counts from zero, so Row(1) is Guild2 in a list made by GuildListReply. An index past the
    // end gives null.
    engine::GameObject* Row(std::size_t i) {
        const auto rows = Rows(kContent);
        return i < rows.size() ? rows[i] : nullptr;
    }
    // A missing row is passed over without a failure, so a test notices it only through what
    // should have followed the tap.
    void TapJoin(std::size_t row) {
        if (engine::GameObject* r = Row(row))
            H().Tap(*r->FindChild("RankOn/JoinBtn"));
    }
    /// Opens the list for a member: main tab first, then the list tab.
    void OpenListAsMember(const std::string& listReply) {
        // A member lands on the main tab, whose information request is failed here because its
        // content does not matter. That opens a notice, which is closed before the list tab is
        // tapped; the tab then checks membership once more before it asks for the list.
        OpenAsMember();
        Answer("GET guild/info/9", std::nullopt);
        CloseNotice();
        GTap("GuildListTab");
        Answer(kIsMember, "1");
        Answer(kList, listReply);
    }
    std::string LastBody() { return transport_->Requests().back()->Body().value_or("<none>"); }
};

TEST_F(GuildListTest, FortyFiveGuildsComeTwentyAtATimeAndTwentyComeWhole) {
    OpenGuildless(GuildListReply(45));
    EXPECT_EQ(RowNames(), Names(1, 20));
    // Each pull past the end adds up to 20 rows from the reply already received: 45 guilds give
    // 20, then 40, then 45. No further reply is scripted between the drags.
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 40));
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 45));
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 45)) << "nothing is left to load";

    Restart();
    SetUp();
    // Exactly one full step: the pull has nothing left to add and must not repeat a row.
    OpenGuildless(GuildListReply(20));
    EXPECT_EQ(RowNames(), Names(1, 20));
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 20));

    Restart();
    SetUp();
    // One guild more than a step, so the second step consists of Guild21 alone.
    OpenGuildless(GuildListReply(21));
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 21));
}

TEST_F(GuildListTest, HidingTheTabDropsTheRowsWithTheStepSoNoRowComesTwice) {
    OpenListAsMember(GuildListReply(45));
    DragListPastItsEnd();
    ASSERT_EQ(RowNames(), Names(1, 40));
    Type("GuildListUI/InputField", "abc");
    GTap("GuildMainTab");
    Answer(kIsMember, "1");
    ASSERT_FALSE(GShown("GuildListUI"));
    GTap("GuildListTab");
    Answer(kIsMember, "1");
    EXPECT_EQ(RowNames(), std::vector<std::string>{}) << "until the list arrives";
    EXPECT_EQ(G("GuildListUI/InputField")->GetComponent<engine::InputField>()->GetText(), "");
    // A pull while the request waits must not bring back guilds from the earlier reply.
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), std::vector<std::string>{});
    Answer(kList, GuildListReply(45));
    // The count starts over with the rows. Had the old rows stayed, Guild1 to Guild20 would now be
    // listed twice.
    EXPECT_EQ(RowNames(), Names(1, 20));
    DragListPastItsEnd();
    EXPECT_EQ(RowNames(), Names(1, 40));
}

TEST_F(GuildListTest, TheSearchTextIsOnePercentEncodedSegment) {
    struct Case {
        const char* typed;
        const char* path;
    };
    // Unescaped, a slash would split the segment, a question mark would begin a query and a hash a
    // fragment, and a bare percent sign would read as an escape. A segment of one or two dots
    // alone means a step in the path, so those dots are encoded, while the dot in "a.b" stays. The
    // last case is six bytes, each encoded on its own.
    const Case cases[] = {
        {"a/b", "GET guild/list/a%2Fb"},
        {"a?b", "GET guild/list/a%3Fb"},
        {"a#b", "GET guild/list/a%23b"},
        {"100%", "GET guild/list/100%25"},
        {"a b", "GET guild/list/a%20b"},
        {".", "GET guild/list/%2E"},
        {"..", "GET guild/list/%2E%2E"},
        {"a.b", "GET guild/list/a.b"},
        {"\xEA\xB8\xB8\xEB\x93\x9C", "GET guild/list/%EA%B8%B8%EB%93%9C"},
    };
    OpenGuildless(GuildListReply(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type("GuildListUI/InputField", c.typed);
        const std::size_t before = SentSoFar();
        GTap("GuildListUI/Search");
        ASSERT_EQ(GuildSent(before), std::vector<std::string>{c.path});
        // The first search turns two rows into one; later ones would show Guild1 twice if the old
        // row were kept.
        Answer(c.path, GuildListReply(1));
        EXPECT_EQ(RowNames(), Names(1, 1));
    }
}

TEST_F(GuildListTest, AnEmptySearchLoadsTheWholeListAndReturnSearchesOnlyWithText) {
    OpenGuildless(GuildListReply(45));
    DragListPastItsEnd();
    ASSERT_EQ(RowNames().size(), 40u);
    std::size_t before = SentSoFar();
    // With an empty field the button asks for the plain list, with no trailing segment, and the 40
    // rows shown fall back to the first 20.
    GTap("GuildListUI/Search");
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{kList});
    Answer(kList, GuildListReply(45));
    EXPECT_EQ(RowNames(), Names(1, 20));

    // This mark also covers the second press of Return, so the later comparison proves that the
    // two presses together sent one request.
    before = SentSoFar();
    H().GetInput().TapKey(engine::KeyCode::Return);
    H().StepQueuedInput();
    H().StepFrames(1);
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{}) << "Return with an empty field";
    Type("GuildListUI/InputField", "Iron");
    H().GetInput().TapKey(engine::KeyCode::Return);
    H().StepQueuedInput();
    H().StepFrames(1);
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{"GET guild/list/Iron"});
    // A search that fails keeps the rows and says so.
    Answer("GET guild/list/Iron", std::nullopt);
    EXPECT_EQ(RowNames(), Names(1, 20));
    EXPECT_EQ(Notice(), Str("20036"));
}

TEST_F(GuildListTest, RowsShowTheGuildAndAJoinButtonOnlyWhereTheyMay) {
    // The three guilds differ on purpose: one with room and terms 1, one full at 30 of 30, and one
    // with the unknown terms 2. Their guild_order values are 0, 2 and 1, yet the rows are expected
    // in the order of the reply.
    const std::string reply =
        R"([{"guild_num":1,"guild_name":"<color=red>Iron</color>","guild_short_name":"<b>IR",)"
        R"("guild_join_terms":1,"guild_member_count":12,"guild_member_max":30,"guild_order":0},)"
        R"({"guild_num":2,"guild_name":"Mine","guild_short_name":"MI","guild_join_terms":0,)"
        R"("guild_member_count":30,"guild_member_max":30,"guild_order":2},)"
        R"({"guild_num":3,"guild_name":"Odd","guild_short_name":"OD","guild_join_terms":2,)"
        R"("guild_member_count":0,"guild_member_max":20,"guild_order":1}])";
    OpenGuildless(reply);
    ASSERT_EQ(Rows(kContent).size(), 3u);
    struct Expect {
        const char* memberCount;
        const char* terms;
        const char* sprite;
        bool joinButton;
    };
    // The full guild is the one without a join button. Terms 2 take the label and sprite of terms
    // 0 but leave the button in place.
    const Expect expected[] = {{"12/30", "20449", "Sprites/AdventureUI/GuildList_Manual", true},
                               {"30/30", "20450", "Sprites/AdventureUI/GuildList_Auto", false},
                               {"0/20", "20450", "Sprites/AdventureUI/GuildList_Auto", true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* row = Row(i);
        EXPECT_EQ(RowText(row, "RankOn/PeopleCnt/Text"), expected[i].memberCount);
        EXPECT_EQ(RowText(row, "RankOn/Auto/Text"), Str(expected[i].terms));
        EXPECT_EQ(row->FindChild("RankOn/Auto")->GetComponent<engine::Image>()->sprite->Path(),
                  expected[i].sprite);
        EXPECT_EQ(RowShown(row, "RankOn/JoinBtn"), expected[i].joinButton);
        EXPECT_EQ(RowShown(row, "RankOn/JoinPattern"), !expected[i].joinButton);
    }
    // Other players' names are shown as typed, their tags never rendered.
    auto* name = Row(0)->FindChild("RankOn/NameText")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, "<color=red>Iron</color>");
    EXPECT_FALSE(name->supportRichText);
    EXPECT_FALSE(
        Row(0)->FindChild("RankOn/AbbText")->GetComponent<engine::Text>()->supportRichText);
    // Inside the confirmation, whose own text may carry tags, the name's tags do not read as tags.
    TapJoin(0);
    Answer(kIsMember, "0");
    auto* confirmation = Obj("PopupUI/CheckPopup")->GetComponent<CheckPopupUI>()->_txt.Get();
    // Both checks are needed: the name must still be in the text, and a plain text equal to the
    // raw text means that no part was taken for a tag.
    EXPECT_NE(confirmation->text.find("Iron"), std::string::npos);
    EXPECT_EQ(confirmation->PlainText(), confirmation->text);
    CancelCheck();

    // A member sees the marker on every row.
    Restart();
    SetUp();
    // The member's guild is 9, which is not in this reply, so the marker comes from being in a
    // guild at all and not from the row being the member's own.
    OpenListAsMember(reply);
    for (engine::GameObject* row : Rows(kContent)) {
        EXPECT_FALSE(RowShown(row, "RankOn/JoinBtn"));
        EXPECT_TRUE(RowShown(row, "RankOn/JoinPattern"));
    }
}

TEST_F(GuildListTest, JoiningAGuildOfAutomaticJoinAnnouncesItAndLandsOnTheMainTab) {
    OpenGuildless(GuildListReply(3));
    // Index 1 is the second row, so the confirmation names Guild2 and the request carries guild
    // number 2.
    TapJoin(1);
    Answer(kIsMember, "0");
    EXPECT_EQ(Check(), platform::Format(Str("20604"), "Guild2"));
    const std::size_t before = SentSoFar();
    ConfirmCheck();
    ASSERT_EQ(GuildSent(before), std::vector<std::string>{"POST guild/join/apply/77"});
    EXPECT_EQ(LastBody(), "guildNum=2");
    // A second tap while the join waits sends nothing.
    TapJoin(1);
    EXPECT_EQ(WaitingFor(kIsMember), 0);
    Answer("POST guild/join/apply/77", "1");
    // The packet already names guild 2 although the user record has not been reloaded yet.
    EXPECT_EQ(Packets(), std::vector<std::string>{OwnPacket("20475", 2)});
    EXPECT_EQ(Notice(), Str("20481"));
    EXPECT_EQ(WaitingFor(kGetUser), 0) << "the reload follows the notice's button";
    CloseNotice();
    // The reloaded record now holds guild 2, so the window opens as it does for a member: two
    // membership checks, then that guild's information.
    Answer(kGetUser, UserRecord(2));
    Answer(kIsMember, "1");
    Answer(kIsMember, "1");
    EXPECT_TRUE(GShown("GuildMain"));
    EXPECT_EQ(WaitingFor("GET guild/info/2"), 1);
}

TEST_F(GuildListTest, AnApplicationIsAnnouncedAndTheListComesBack) {
    OpenGuildless(GuildListReply(2, 1));
    TapJoin(0);
    Answer(kIsMember, "0");
    ConfirmCheck();
    Answer("POST guild/join/apply/77", "1");
    // Terms 1 use the same request as an automatic join; the difference lies in the packet's text
    // and the notice.
    EXPECT_EQ(Packets(), std::vector<std::string>{OwnPacket("20496", 1)});
    EXPECT_EQ(Notice(), Str("20496"));
    CloseNotice();
    // The applicant is still guildless in the reloaded record, so one membership check leads back
    // to the list.
    Answer(kGetUser, UserRecord(0));
    Answer(kIsMember, "0");
    EXPECT_TRUE(GShown("GuildListUI"));
    EXPECT_EQ(WaitingFor(kList), 1);
}

TEST_F(GuildListTest, ARefusedJoinSaysSoAndOddTermsSendNothing) {
    // Only the reply "1" counts as success in these tests: "-1", "0" and a failed transfer all
    // leave the guild unannounced and the record unread.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("-1"), std::optional<std::string>("0"),
          std::optional<std::string>()}) {
        SCOPED_TRACE(reply.value_or("(failed)"));
        Restart();
        SetUp();
        OpenGuildless(GuildListReply(1));
        TapJoin(0);
        Answer(kIsMember, "0");
        ConfirmCheck();
        Answer("POST guild/join/apply/77", reply);
        EXPECT_EQ(Packets(), std::vector<std::string>{});
        EXPECT_EQ(Notice(), Str("20036"));
        CloseNotice();
        EXPECT_EQ(WaitingFor(kGetUser), 0);
        // The row takes a new try.
        TapJoin(0);
        EXPECT_EQ(WaitingFor(kIsMember), 1);
    }
    Restart();
    SetUp();
    // With terms 2 the row still asks for membership and confirmation; it is the confirmed join
    // that sends nothing.
    OpenGuildless(GuildListReply(1, 2));
    TapJoin(0);
    Answer(kIsMember, "0");
    const std::size_t before = SentSoFar();
    ConfirmCheck();
    // These frames give a wrongly sent request time to appear before the comparison.
    H().StepFrames(2);
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{});
}

TEST_F(GuildListTest, TheCreateButtonTellsAMemberAndOpensTheFoundingForOthers) {
    OpenListAsMember(GuildListReply(1));
    const std::size_t before = SentSoFar();
    // The member is turned away from what the client already knows, without asking the server.
    GTap("GuildListUI/MakeBtn");
    EXPECT_EQ(Notice(), Str("20556"));
    EXPECT_EQ(GuildSent(before), std::vector<std::string>{});
    EXPECT_FALSE(GShown("GuildMakePopup"));

    Restart();
    SetUp();
    OpenGuildless();
    GTap("GuildListUI/MakeBtn");
    EXPECT_FALSE(GShown("GuildMakePopup")) << "not before the server agrees";
    // Here "0" is the reply that lets the player go on, since founding is for those without a
    // guild.
    Answer(kIsMember, "0");
    EXPECT_TRUE(GShown("GuildMakePopup"));
}

}  // namespace
