// The guild requests: what each sends (typed text escaped for its place), the guild number of
// the reward requests and the readers of the replies.

#include "state/GameNetwork.h"
#include "state/GuildRequests.h"
#include "state/RequestFamilyFixture.h"
#include "state/RequestRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds a guild record to the request fixture, so that requests without a guild number of their own
// have one to read. The tests compare what is sent with user 77 and guild 9, two different
// numbers, so that a swapped pair in a path is noticed.
class GuildRequestsTest : public RequestFamilyFixture {
protected:
    void SetUp() override {
        // The base must run first, because the next line already writes through data_.
        RequestFamilyFixture::SetUp();
        // The optional needs a value before guild_num can be set through it.
        data_->_userGuildData = UserGuildData{};
        data_->_userGuildData->guild_num = 9;
    }
};

TEST_F(GuildRequestsTest, EveryRoutineSendsItsMethodPathAndBody) {
    GameData& d = *data_;
    // Each row gives a name, the action that sends, the method with the path, and the body.
    // std::nullopt stands for a request without a body, which is different from an empty one.
    ExpectSent({
        {"membership",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestGetGuildJoinedCheck{}); },
         "GET guild/isMember/77", std::nullopt},
        {"list (no user id)", [&](RequestFixture&) { d.Send(GuildRequests::GetGuildList{}); },
         "GET guild/list", std::nullopt},
        {"search: the typed text is one segment",
         [&](RequestFixture&) {
             // Each character with a meaning in a URL is escaped: the space becomes %20, the slash
             // %2F, ? %3F, # %23 and % %25. A bare slash would open another path segment, and a
             // bare ? or # would end the path.
             d.Send(GuildRequests::GetGuildListSearch{.guildName = "a b/c?d#%"});
         },
         "GET guild/list/a%20b%2Fc%3Fd%23%25", std::nullopt},
        {"search in UTF-8",
         [&](RequestFixture&) {
             // The name is given as UTF-8 bytes, and each non-ASCII byte is escaped by itself: C3
             // 9C becomes %C3%9C, while the plain n stays as it is.
             d.Send(GuildRequests::GetGuildListSearch{.guildName = "\xC3\x9Cn\xC3\xAF"});
         },
         "GET guild/list/%C3%9Cn%C3%AF", std::nullopt},
        {"information",
         [&](RequestFixture&) { d.Send(GuildRequests::GetGuildInformation{.guildNum = 9}); },
         "GET guild/info/9", std::nullopt},
        {"members", [&](RequestFixture&) { d.Send(GuildRequests::GetGuildMember{.guildNum = 9}); },
         "GET guild/list/member/9", std::nullopt},
        {"applicants",
         [&](RequestFixture&) {
             d.Send(GuildRequests::RequestGetGuildJoinApplyList{.guildNum = 9});
         },
         "GET guild/join/grant/list/9", std::nullopt},
        {"chat history",
         [&](RequestFixture&) { d.Send(GuildRequests::GetGuildChat{.guildNum = 9}); },
         "GET guild/chat/9", std::nullopt},
        {"founding: typed text form-encoded",
         [&](RequestFixture&) {
             // In a form body the space becomes + rather than %20, and & becomes %26, since a bare
             // & would start a new field and cut the name short.
             d.Send(GuildRequests::RequestUpdateCreateGuild{
                 .guildName = "Iron & Co", .guildShortName = "IC", .termsOfJoin = 0});
         },
         "POST guild/create/77", "guildName=Iron+%26+Co&guildShortName=IC&termsOfJoin=0"},
        {"renaming: typed text JSON-escaped",
         [&](RequestFixture&) {
             // The short name is three characters in memory, N, backslash, N. The expected text is
             // a raw literal, so its two backslashes are the JSON escape of that single one.
             d.Send(GuildRequests::RequestUpdateGuildNameChange{
                 .guildNum = 9, .newName = "New \"Name\"", .newShortName = "N\\N"});
         },
         "PUT guild/name/77/9", R"({"newName":"New \"Name\"","newShortName":"N\\N"})"},
        {"notice",
         [&](RequestFixture&) {
             // The real line break in the notice has to leave as the two characters \n, because
             // JSON strings may not contain a raw control character.
             d.Send(GuildRequests::UpdateGuildNotice{.guildNum = 9,
                                                     .newNotice = "line1\nline \"2\" \\"});
         },
         "PUT guild/notice/77/9", R"({"newNotice":"line1\nline \"2\" \\"})"},
        {"join terms",
         [&](RequestFixture&) {
             // The number 1 is expected as the JSON string "1", not as a bare number.
             d.Send(GuildRequests::RequestUpdateGuildJoinAutoChange{.guildNum = 9,
                                                                    .guildJoinTerms = 1});
         },
         "PUT guild/terms/77/9", R"({"guildJoinTerms":"1"})"},
        {"join",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestUpdateJoinGuild{.guildNum = 9}); },
         "POST guild/join/apply/77", "guildNum=9"},
        {"grant: the master in the form",
         [&](RequestFixture&) {
             // The path carries the guild and the form carries both users: the applicant first,
             // then the sender 77 as usn.
             d.Send(GuildRequests::RequestUpdateGuildJoinApply{.guildNum = 9, .appliedUsn = 501});
         },
         "POST guild/join/grant/9", "appliedUsn=501&usn=77"},
        {"reject: the master in the form",
         [&](RequestFixture&) {
             d.Send(GuildRequests::RequestUpdateGuildJoinReject{.guildNum = 9, .appliedUsn = 501});
         },
         "POST guild/join/reject/9", "appliedUsn=501&usn=77"},
        {"kick: the guild first, the master last",
         [&](RequestFixture&) {
             // The path order is guild 9 then user 77, the reverse of the name, notice and terms
             // requests, which put the user first.
             d.Send(GuildRequests::RequestKickGuildMember{.guildNum = 9, .kickUsn = 502});
         },
         "POST guild/kick/9/77", "kickedUsn=502"},
        {"leave",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestDropOutGuild{.guildNum = 9}); },
         "POST guild/withdraw/77", "guildNum=9"},
        {"reward check",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestGetGuildRewardCheck{}); },
         "GET guild/reward/check/77", std::nullopt},
        {"reward table of the own guild",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestGetGuildRewardList{}); },
         "GET guild/list/reward/9", std::nullopt},
        {"reward claim of the own guild",
         [&](RequestFixture&) { d.Send(GuildRequests::RequestGetGuildReward{}); },
         "GET guild/reward/77/9", std::nullopt},
    });
}

TEST_F(GuildRequestsTest, TheRewardRequestsTakeTheGuildNumberWhenTheyAreBuilt) {
    // Creating the routine does not yet read the guild number: the record holds 9 here, but the
    // request sent after the change carries 12.
    RequestRoutine list = GameNetwork::Create(GuildRequests::RequestGetGuildRewardList{});
    data_->_userGuildData->guild_num = 12;
    std::move(list).StartOn(*data_);
    // Zero is not treated as a reason to hold the request back; it goes out as guild 0.
    data_->_userGuildData->guild_num = 0;
    data_->Send(GuildRequests::RequestGetGuildRewardList{});
    // With no guild record at all, the claim is still sent and falls back to guild 0.
    data_->_userGuildData.reset();
    data_->Send(GuildRequests::RequestGetGuildReward{});
    // Fatal on purpose, since the lines below index into the list.
    ASSERT_EQ(transport_->Requests().size(), 3u);
    EXPECT_EQ(transport_->Requests()[0]->Url(), std::string(kBase) + "guild/list/reward/12");
    EXPECT_EQ(transport_->Requests()[1]->Url(), std::string(kBase) + "guild/list/reward/0");
    EXPECT_EQ(transport_->Requests()[2]->Url(), std::string(kBase) + "guild/reward/77/0");
}

TEST_F(GuildRequestsTest, TheReadersReadTheirReplyShapes) {
    // A list row has guild_order, which the single-guild reply lacks; that reply adds the master's
    // nickname and profile fields instead.
    const std::string guilds =
        R"([{"guild_num":9,"guild_name":"Knights","guild_short_name":"KN",)"
        R"("guild_master_usn":501,"guild_join_terms":1,"guild_created_date":"2024-01-02 03:04:05",)"
        R"("guild_member_count":20,"guild_member_max":30,"guild_notice":"Hi","guild_order":2}])";
    const std::string information =
        R"({"guild_num":9,"guild_name":"Knights","guild_short_name":"KN","guild_master_usn":501,)"
        R"("guild_join_terms":0,"guild_created_date":"2024-01-02 03:04:05",)"
        R"("guild_member_count":20,"guild_member_max":30,"guild_notice":"Hi",)"
        R"("master_nickname":"Boss","master_profile_icon":101,"master_profile_borderline":201,)"
        R"("master_profile_mark":301})";
    // 9000000000 is beyond the 32-bit range, so a reader that narrowed the damage would write back
    // a different number.
    const std::string members =
        R"([{"usn":501,"totalDamage":9000000000,"isMaster":1,)"
        R"("lastLoginDate":"2024-05-01 10:00:00","nickname":"Boss","icon":101,"borderline":201}])";
    // The spelling of appliy_date is part of the reply format and has to match the reader's field
    // name.
    const std::string applicants =
        R"([{"idx":3,"applied_guild_num":9,"applied_usn":777,)"
        R"("appliy_date":"2024-05-01 10:00:00","nickname":"New","profile_icon":101,)"
        R"("profile_borderline":201,"profile_mark":301}])";
    // The array elements are strings that happen to contain JSON, not objects. They are expected
    // back as the same texts, without being parsed.
    const std::string chat = R"(["{\"packetType\":3,\"msg\":\"hi\"}","{}"])";
    const std::string rewards =
        R"({"reward":[{"raid_tier":1,"min_percent":0,"max_percent":0,"min_rank":1,"max_rank":3,)"
        R"("reward_item_type":"r","reward_item_count":500}],"guild_score":7000,"guild_rank":2,)"
        R"("guild_rate":1.5})";
    const std::string claim = R"([{"reward_item_code":2010101,"reward_item_count":5000}])";
    // The columns are a name, the reader, a reply, the expected text of the record read from it,
    // and a text of a different shape. Array replies end up under a member such as guildInfo, all,
    // _chat or rewards, while object replies are compared unchanged.
    ExpectReaders({
        {"list or search", &WrittenBy<&GuildRequests::ReadGuildList>, guilds,
         Wrapped("guildInfo", guilds), R"({"guildInfo":[]})"},
        {"information", &WrittenBy<&GuildRequests::ReadGuildInformation>, information, information,
         "[]"},
        {"members: 64-bit damage", &WrittenBy<&GuildRequests::ReadMembers>, members,
         Wrapped("all", members), R"({"all":1})"},
        {"applicants", &WrittenBy<&GuildRequests::ReadApplicants>, applicants,
         Wrapped("all", applicants), R"([{"idx":"3"}])"},
        {"chat history: texts", &WrittenBy<&GuildRequests::ReadChatHistory>, chat,
         Wrapped("_chat", chat), R"([{"packetType":3}])"},
        {"reward check", &WrittenBy<&GuildRequests::ReadRewardCheck>, R"({"resultCode":2})",
         R"({"resultCode":2})", R"({"resultCode":"2"})"},
        {"reward table", &WrittenBy<&GuildRequests::ReadRewardList>, rewards, rewards,
         R"({"guild_rate":"top"})"},
        {"reward claim", &WrittenBy<&GuildRequests::ReadRewardClaim>, claim,
         Wrapped("rewards", claim), R"({"rewards":[]})"},
    });
    EXPECT_TRUE(GuildRequests::ReadJoined("1"));
    // Being a number is not enough: -1 means not joined.
    EXPECT_FALSE(GuildRequests::ReadJoined("-1"));
    EXPECT_FALSE(GuildRequests::ReadJoined(""));
}

}  // namespace
