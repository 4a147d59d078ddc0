// The member tab: the rows in their order with contribution places, the last-login and damage
// texts, the own row, the master's kick, grant and rejection with their packets only after the
// server took them, one guild action at a time, the withdrawal, and the profile of a member.

#include "arena/AnotherPlayerInfoUI.h"
#include "guild/GuildFixture.h"
#include "platform/Format.h"

namespace {

// The tests drive the guild window from outside: they feed it prepared JSON replies, tap objects
// found by path or among the rows, and compare texts, request bodies and chat packets. OpenMembers
// is the common way in and takes its two lists from MembersReply and ApplicationsReply, which also
// serve the later reloads. The player is always usn 77, and the open guild is 9. After a guild
// action the tab asks for the members again and, once they have arrived, for the applications, so
// the replies must be given in that order.
class GuildMemberTest : public GuildFixture {
protected:
    // Member rows, application rows and the withdraw button are all children of this one object,
    // so the row helpers tell them apart by item name.
    static constexpr const char* kContent = "GuildMemberUI/MemberScroll/Content";
    // Method and path together name a request for Answer and WaitingFor. The 9 must match the
    // guild that OpenMembers opens.
    static constexpr const char* kMembers = "GET guild/list/member/9";
    static constexpr const char* kApplications = "GET guild/join/grant/list/9";

    struct Member {
        int usn;
        std::int64_t damage;
        // 1 is the master and 0 an ordinary member. The first test sends 2 for someone who is
        // neither.
        int isMaster;
        std::string login;
        // Goes into the JSON as it stands, so a quote or a backslash here would break the reply.
        std::string nickname;
    };
    // Keeps the order of the vector, and tests rely on it: equal damage is placed in reply order.
    static std::string MembersReply(const std::vector<Member>& members) {
        std::string out = "[";
        for (const Member& m : members) {
            // The text starts as "[", so a length above 1 means an object is already in and needs
            // a comma before the next. No members at all give "[]".
            if (out.size() > 1)
                out += ",";
            out += R"({"usn":)" + std::to_string(m.usn) + R"(,"totalDamage":)" +
                   std::to_string(m.damage) + R"(,"isMaster":)" + std::to_string(m.isMaster) +
                   R"(,"lastLoginDate":")" + m.login + R"(","nickname":")" + m.nickname +
                   R"(","icon":1002,"borderline":2001})";
        }
        return out + "]";
    }
    // The guild number is a parameter of its own, so an application can name another guild than
    // the open one. Nicknames follow from the usn: 33 becomes App33.
    static std::string ApplicationsReply(int guildNum, const std::vector<int>& usns) {
        std::string out = "[";
        for (const int usn : usns) {
            if (out.size() > 1)
                out += ",";
            // Every entry has the same idx, so the applicants differ by usn and nickname alone.
            out += R"({"idx":1,"applied_guild_num":)" + std::to_string(guildNum) +
                   R"(,"applied_usn":)" + std::to_string(usn) +
                   R"(,"appliy_date":"2026-12-27","nickname":"App)" + std::to_string(usn) +
                   R"(","profile_icon":1001,"profile_borderline":2001,"profile_mark":0})";
        }
        return out + "]";
    }
    /// A login `minutes` before the server clock.
    static std::string Ago(int minutes) {
        // Negative minutes give a login after the server clock: Ago(-10) lies ten minutes ahead of
        // kNow.
        return (kNow - platform::TimeSpan::FromMinutes(minutes)).ToString();
    }

    /// Opens the member tab of guild 9 and answers its two lists.
    void OpenMembers(int isMaster, const std::string& members, const std::string& applications) {
        // The clock is set to the same kNow that Ago counts from, so the age shown in a row is
        // exactly the minutes given.
        data_->SetServerTime(kNow);
        OpenAsMember(9, isMaster);
        // The guild's own data plays no part in these tests. Its request is failed, and the notice
        // this raises has to be closed before the tab is tapped.
        Answer("GET guild/info/9", std::nullopt);
        CloseNotice();
        GTap("GuildMemberTab");
        // The tab checks the membership before it loads, so the lists can be answered only after
        // this reply.
        Answer(kIsMember, "1");
        Answer(kMembers, members);
        Answer(kApplications, applications);
    }
    // Looks the rows up anew at each call. Call it again after a reload instead of keeping the
    // earlier pointers.
    std::vector<engine::GameObject*> MemberRows() { return Rows(kContent, "GuildMemberItem"); }
    std::vector<engine::GameObject*> ApplicationRows() {
        return Rows(kContent, "GuildJoinApplyItem");
    }
    std::string LastBody() { return transport_->Requests().back()->Body().value_or("<none>"); }
    // The usn and nickname are those of the member concerned, not of the master who acts, and the
    // nickname appears again as text2. The result is compared as a whole string, so the order of
    // the keys and the empty fields count too.
    static std::string AboutPacket(int usn, const std::string& nickname, const std::string& text,
                                   int guildId) {
        return R"({"packetType":0,"usn":")" + std::to_string(usn) + R"(","nickname":")" + nickname +
               R"(","text":")" + text + R"(","text2":")" + nickname +
               R"(","text3":"","icon":"","frame":"","mark":"","guildId":")" +
               std::to_string(guildId) + R"(","chatFlag":1})";
    }
};

// Two numberings are checked against each other. The contribution place counts by damage over the
// whole reply, while the rank counts the rows below the master in reply order. So Ann with 500 has
// rank 1 and place 2, and Ben with 900 has rank 2 and place 1.
TEST_F(GuildMemberTest, TheMasterComesFirstAndEveryRowShowsItsContributionPlace) {
    OpenMembers(0,
                MembersReply({{12, 500, 0, Ago(5), "Ann"},
                              {13, 900, 0, Ago(5), "Ben"},
                              {5, 500, 1, Ago(5), "Boss"},
                              {14, 500, 0, Ago(5), "Cid"},
                              {15, 0, 2, Ago(5), "Odd"}}),
                "[]");
    const auto rows = MemberRows();
    // The loop below indexes the four expected entries by row, so a fifth row would read past
    // them.
    ASSERT_EQ(rows.size(), 4u) << "a member who is neither master nor member has no row";
    struct Expect {
        const char* name;
        const char* rank;  // nullptr: the master's marker instead
        int contribution;
    };
    // By damage: Ben 900, then the three of 500 in reply order (Ann, Boss, Cid), then Odd.
    const Expect expected[] = {
        {"Boss", nullptr, 3}, {"Ann", "1", 2}, {"Ben", "2", 1}, {"Cid", "3", 4}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(RowText(rows[i], "NameText"), expected[i].name);
        // The master's icon and the rank text exclude each other: a row shows exactly one of them.
        EXPECT_EQ(RowShown(rows[i], "GuildIcon"), expected[i].rank == nullptr);
        EXPECT_EQ(RowShown(rows[i], "RankText"), expected[i].rank != nullptr);
        if (expected[i].rank) {
            EXPECT_EQ(RowText(rows[i], "RankText"), expected[i].rank);
        }
        EXPECT_EQ(RowText(rows[i], "ContributionText"),
                  platform::Format(Str("26032"), expected[i].contribution));
        // An ordinary member kicks nobody.
        EXPECT_FALSE(RowShown(rows[i], "MasterDetailBtn"));
    }
    EXPECT_EQ(SentCount("guild/join/grant/list/9"), 1) << "asked for also by a member";
    EXPECT_TRUE(ApplicationRows().empty());
}

// Login ages are cut down to whole units: minutes below 60, then hours, then days, so 90 minutes
// read as 1 hour and 25 hours as 1 day. Damage is written out up to 1,000 and then cut to K, M or
// B.
TEST_F(GuildMemberTest, TheLastLoginAndTheDamageReadAsTheirRulesSay) {
    struct Case {
        int minutesAgo;
        std::int64_t damage;
        const char* loginKey;
        int loginValue;
        const char* damageText;
    };
    // The damages sit on both sides of each change of unit. 1000 stays whole and 1001 becomes 1K;
    // 99,999,999 is still 99,999K and one more makes 100M; 99,999,999,999 is 99,999M and one more
    // makes 100B. A negative value is printed as it is.
    const Case cases[] = {
        {25 * 60, 0, "20494", 1, "0"},
        {59, 1000, "20492", 59, "1,000"},
        {90, 1001, "20493", 1, "1K"},
        {60, 99'999'999, "20493", 1, "99,999K"},
        {0, 100'000'000, "20492", 0, "100M"},
        {-10, 99'999'999'999, "20492", 0, "99,999M"},  // after the clock: just now
        {48 * 60, 100'000'000'000, "20494", 2, "100B"},
        {30, 123'456'789'012, "20492", 30, "123B"},
        {30, -5, "20492", 30, "-5"},
    };
    std::vector<Member> members;
    // Starting at 100 keeps every usn distinct and away from the player's 77.
    int usn = 100;
    for (const Case& c : cases)
        members.push_back({usn++, c.damage, 0, Ago(c.minutesAgo), "M" + std::to_string(usn)});
    OpenMembers(0, MembersReply(members), "[]");
    const auto rows = MemberRows();
    // Nobody here is the master, so the rows follow the reply and row i belongs to case i.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].damageText);
        EXPECT_EQ(RowText(rows[i], "LastTime"),
                  platform::Format(Str(cases[i].loginKey), cases[i].loginValue));
        EXPECT_EQ(RowText(rows[i], "Damage/Text"), cases[i].damageText);
    }
}

TEST_F(GuildMemberTest, TheOwnRowHasItsBackgroundAndNamesShowWithoutMarkup) {
    OpenMembers(0, MembersReply({{5, 1, 1, Ago(1), "<color=red>Boss"}, {77, 1, 0, Ago(1), "Me"}}),
                "[]");
    const auto rows = MemberRows();
    ASSERT_EQ(rows.size(), 2u);
    // The background is recognised by the path of its sprite. The own row is the one with usn 77,
    // here the second.
    const auto bg = [](engine::GameObject* row) {
        return row->FindChild("Bg")->GetComponent<engine::Image>()->sprite->Path();
    };
    EXPECT_EQ(bg(rows[0]), "Sprites/Arena/ArenaPopup_ListBox");
    EXPECT_EQ(bg(rows[1]), "Sprites/Arena/Arena_UserList");
    auto* name = rows[0]->FindChild("NameText")->GetComponent<engine::Text>();
    EXPECT_EQ(name->text, "<color=red>Boss");
    // The component holds the nickname unchanged, tag included. With rich text off the tag is
    // drawn as plain letters and cannot colour the row.
    EXPECT_FALSE(name->supportRichText);
}

TEST_F(GuildMemberTest, AKickIsAnnouncedOnlyWhenTheServerKickedAndTheTabReloadsEitherWay) {
    // The three outcomes are a kick that was done, one that was refused, and a request that
    // failed, which nullopt stands for.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>("1"), std::optional<std::string>("-1"),
          std::optional<std::string>()}) {
        SCOPED_TRACE(reply.value_or("(failed)"));
        // Each outcome starts from a fresh fixture, so packets and requests of the round before
        // cannot be counted.
        Restart();
        SetUp();
        OpenMembers(1, MembersReply({{77, 1, 1, Ago(1), "Me"}, {12, 1, 0, Ago(1), "Bob"}}), "[]");
        const auto rows = MemberRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_FALSE(RowShown(rows[0], "MasterDetailBtn")) << "the master's own row";
        ASSERT_TRUE(RowShown(rows[1], "MasterDetailBtn"));
        H().Tap(*rows[1]->FindChild("MasterDetailBtn"));
        EXPECT_EQ(Check(), platform::Format(Str("20489"), "Bob"));
        ConfirmCheck();
        // The path carries the guild and the acting master, the body the member to be kicked.
        ASSERT_EQ(WaitingFor("POST guild/kick/9/77"), 1);
        EXPECT_EQ(LastBody(), "kickedUsn=12");
        Answer("POST guild/kick/9/77", reply);
        const bool kicked = reply == std::optional<std::string>("1");
        // Comparing the whole list also catches a second packet, or one sent after a refusal.
        EXPECT_EQ(Packets(), kicked ? std::vector<std::string>{AboutPacket(12, "Bob", "20477", 9)}
                                    : std::vector<std::string>{});
        EXPECT_EQ(Notice(), kicked ? "" : Str("20036"));
        EXPECT_EQ(WaitingFor(kMembers), 1);
    }
}

TEST_F(GuildMemberTest, GrantsAndRejectionsGoToTheApplicationsGuildAndOnlyAGrantIsAnnounced) {
    // The applications name guild 5 while the tab shows guild 9, so a request built from the open
    // guild would miss the paths expected below.
    OpenMembers(1, MembersReply({{77, 1, 1, Ago(1), "Me"}}), ApplicationsReply(5, {33, 34}));
    auto applications = ApplicationRows();
    ASSERT_EQ(applications.size(), 2u);
    EXPECT_EQ(RowText(applications[0], "NameText"), "App33");
    // The withdraw button closes the list.
    engine::GameObject* content = G(kContent);
    EXPECT_EQ(content->GetChild(content->ChildCount() - 1)->Name(), "DrawBtn");

    H().Tap(*applications[0]->FindChild("ApplyBtn"));
    ASSERT_EQ(WaitingFor("POST guild/join/grant/5"), 1);
    EXPECT_EQ(LastBody(), "appliedUsn=33&usn=77");
    // One guild action at a time: the other row waits.
    H().Tap(*applications[1]->FindChild("RefuseBtn"));
    // The path stops before the guild number, so a rejection sent to whichever guild would count.
    EXPECT_EQ(SentCount("guild/join/reject/"), 0);
    Answer("POST guild/join/grant/5", "1");
    EXPECT_EQ(Packets(), std::vector<std::string>{AboutPacket(33, "App33", "20475", 5)});
    // The grant has been answered, but the action lasts until both lists are back, so this tap is
    // dropped as well.
    H().Tap(*applications[1]->FindChild("RefuseBtn"));
    EXPECT_EQ(SentCount("guild/join/reject/"), 0) << "until the tab has reloaded";
    Answer(kMembers, MembersReply({{77, 1, 1, Ago(1), "Me"}, {33, 0, 0, Ago(0), "App33"}}));
    Answer(kApplications, ApplicationsReply(5, {34}));
    EXPECT_EQ(MemberRows().size(), 2u);
    applications = ApplicationRows();
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(content->GetChild(content->ChildCount() - 1)->Name(), "DrawBtn");

    H().Tap(*applications[0]->FindChild("RefuseBtn"));
    // Exactly one rejection also shows that the two earlier taps were dropped and not kept for
    // later.
    ASSERT_EQ(WaitingFor("POST guild/join/reject/5"), 1);
    EXPECT_EQ(LastBody(), "appliedUsn=34&usn=77");
    Answer("POST guild/join/reject/5", "1");
    // The one packet is still that of the grant above; the list grows over the whole test.
    EXPECT_EQ(Packets().size(), 1u) << "a rejection sends no packet";
    EXPECT_EQ(WaitingFor(kMembers), 1);
    // A refused grant sends no packet either, and the tab still reloads.
    Answer(kMembers, MembersReply({{77, 1, 1, Ago(1), "Me"}}));
    Answer(kApplications, ApplicationsReply(9, {35}));
    H().Tap(*ApplicationRows()[0]->FindChild("ApplyBtn"));
    Answer("POST guild/join/grant/9", "-2");
    EXPECT_EQ(Packets().size(), 1u);
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(WaitingFor(kMembers), 1);
}

TEST_F(GuildMemberTest, AFailedListKeepsTheRowsAndEndsTheLoad) {
    OpenMembers(1, MembersReply({{77, 1, 1, Ago(1), "Me"}}), ApplicationsReply(9, {33}));
    H().Tap(*ApplicationRows()[0]->FindChild("ApplyBtn"));
    Answer("POST guild/join/grant/9", "1");
    // The grant itself succeeded and only the reload fails, so the old rows stay, the granted
    // applicant's among them.
    Answer(kMembers, std::nullopt);
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_EQ(WaitingFor(kApplications), 0) << "the applications are not asked for";
    EXPECT_EQ(MemberRows().size(), 1u);
    EXPECT_EQ(ApplicationRows().size(), 1u);
    CloseNotice();
    // The action ended with the load: the row takes a new tap.
    H().Tap(*ApplicationRows()[0]->FindChild("ApplyBtn"));
    // SentCount includes answered requests: the first grant and the new one make 2.
    EXPECT_EQ(SentCount("guild/join/grant/9"), 2);
}

TEST_F(GuildMemberTest, AWithdrawalAnnouncesItselfOnlyWhenTheServerTookIt) {
    for (const char* reply : {"1", "-1"}) {
        SCOPED_TRACE(reply);
        Restart();
        SetUp();
        OpenMembers(0, MembersReply({{5, 1, 1, Ago(1), "Boss"}, {77, 1, 0, Ago(1), "Me"}}), "[]");
        GTap("GuildMemberUI/MemberScroll/Content/DrawBtn");
        EXPECT_EQ(Check(), Str("20488"));
        ConfirmCheck();
        // The membership is checked once more between the confirmation and the withdrawal. Without
        // this reply the POST below would not be waiting.
        Answer(kIsMember, "1");
        ASSERT_EQ(WaitingFor("POST guild/withdraw/77"), 1);
        // Here the player stands in the path and the guild in the body.
        EXPECT_EQ(LastBody(), "guildNum=9");
        GTap("GuildMemberUI/MemberScroll/Content/DrawBtn");
        EXPECT_EQ(Check(), "") << "no second withdrawal while one waits";
        Answer("POST guild/withdraw/77", reply);
        const bool left = std::string(reply) == "1";
        EXPECT_EQ(Packets(), left ? std::vector<std::string>{OwnPacket("20476", 9)}
                                  : std::vector<std::string>{});
        // A refusal leaves a notice open, which has to be closed before the test goes on.
        if (!left)
            CloseNotice();
        // Both outcomes read the user record again. Guild 0 means no guild, so the window then
        // ends at the guild list, while a record with guild 9 keeps the player in.
        Answer(kGetUser, UserRecord(left ? 0 : 9));
        if (left) {
            EXPECT_EQ(GuildNum(), 0);
            Answer(kIsMember, "0");
            EXPECT_TRUE(GShown("GuildListUI"));
        } else {
            EXPECT_EQ(WaitingFor(kIsMember), 1) << "the window is checked again";
        }
    }
    // The server says the player is no member any more: nothing is withdrawn, the record is
    // read again and the window follows it, without a notice.
    Restart();
    SetUp();
    OpenMembers(0, MembersReply({{77, 1, 0, Ago(1), "Me"}}), "[]");
    GTap("GuildMemberUI/MemberScroll/Content/DrawBtn");
    ConfirmCheck();
    Answer(kIsMember, "0");
    EXPECT_EQ(SentCount("guild/withdraw/"), 0);
    Answer(kGetUser, UserRecord(0));
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(Packets().empty());
    Answer(kIsMember, "0");
    EXPECT_TRUE(GShown("GuildListUI"));
}

TEST_F(GuildMemberTest, ARowOpensItsMembersProfile) {
    OpenMembers(0, MembersReply({{5, 1, 1, Ago(1), "Boss"}}), "[]");
    H().Tap(*MemberRows()[0]->FindChild("Bg"));
    // The profile is asked for by the usn of the tapped row, not by the player's own.
    ASSERT_EQ(WaitingFor("GET users/profile/5"), 1);
    Answer("GET users/profile/5", R"({"nickname":"Boss","level":7})");
    AnotherPlayerInfoUI* profile = Hub()->GetAnotherPlayerInfo();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(profile->_userNameTxt->text, "Boss");
    TapPath("AnotherPlayerInfoUI/BackBtn");
    // The second tap goes through the same row after the profile was closed, this time with a
    // failed request, which must end in a notice.
    H().Tap(*MemberRows()[0]->FindChild("Bg"));
    Answer("GET users/profile/5", std::nullopt);
    EXPECT_EQ(Notice(), Str("20036"));
}

}  // namespace
