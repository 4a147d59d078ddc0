// The guild and mail families over TLS with the client's routines and readers: founding at its
// price, joining by the terms, the master's powers, a guild that never loses its last master,
// the reward once; mail attachments credited once, the gacha box pulled once, expiry.
#include <gtest/gtest.h>

#include "TlsRequestFixture.h"
#include "state/GuildRequests.h"
#include "state/MailRequests.h"
#include "state/ShopRequests.h"
#include "state/UserRequests.h"

namespace {

using servertest::TlsRequestTest;

// Plays several users against one server, checking that guild requests obey the sender's role and
// that mail rewards are paid once. SignIn and ActAs decide who sends the next request, so the same
// request can be refused for one user and granted to another. Replies are codes in text form,
// while membership, mastership and balances are read straight from the store through the helpers
// here. The order of steps matters, since each guild test grows one guild and the mail test moves
// its clock forward at the end.
class GuildRulesTest : public TlsRequestTest {
protected:
    // The reply carries the new guild's number on success and a negative code on refusal, such as
    // -3 for a bad name, so a caller must see a value above 0 before using it as a guild.
    // std::stoll throws if the reply is not a number. The sender needs the 500 gems beforehand.
    std::int64_t Found(const char* name, const char* shortName, int terms) {
        const std::string reply = Reply(GuildRequests::UpdateCreateGuild{
            .guildName = name, .guildShortName = shortName, .termsOfJoin = terms});
        return std::stoll(reply);
    }
    // Gives no value for a user in no guild. An application that is still waiting counts as no
    // guild too.
    std::optional<std::int64_t> GuildOf(std::int64_t usn) {
        return store_.Db().QueryInteger("SELECT guild_num FROM guild_members WHERE usn = ?", {usn});
    }
    std::optional<std::int64_t> MasterOf(std::int64_t guild) {
        return store_.Db().QueryInteger(
            "SELECT usn FROM guild_members WHERE guild_num = ? AND is_master = 1", {guild});
    }
};

TEST_F(GuildRulesTest, FoundingChecksTheNamesAndTakesItsPrice) {
    const auto master = SignIn("founder");
    struct Case {
        const char* name;
        const char* guild;
        const char* shortName;
        std::int64_t gems;
        const char* reply;
    };
    // Each row breaks a single rule. The first three hold the full 500 gems, so their "-3" can
    // only come from the names; the last has valid names and is one gem short of the price, hence
    // "-4".
    const Case cases[] = {
        {"a name too short", "Abc", "AB", 500, "-3"},
        {"a name with a sign", "Ab-cd", "AB", 500, "-3"},
        {"a short name too long", "Abcd", "ABCD", 500, "-3"},
        {"the gems short", "Abcd", "AB", 499, "-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gems are set afresh for each row, so no row depends on another. The checks after the
        // request show that a refusal takes no gems and leaves no guild behind.
        store_.SetMoney(master, "cash", c.gems);
        EXPECT_EQ(Reply(GuildRequests::UpdateCreateGuild{.guildName = c.guild,
                                                         .guildShortName = c.shortName}),
                  c.reply);
        EXPECT_EQ(store_.Cash(master), c.gems);
        EXPECT_FALSE(GuildOf(master));
    }
    // Exactly the price is enough: 500 - 500 leaves 0.
    store_.SetMoney(master, "cash", 500);
    const auto guild = Found("Lions", "LN", 0);
    ASSERT_GT(guild, 0);
    EXPECT_EQ(store_.Cash(master), 0);
    EXPECT_EQ(MasterOf(guild), master);
    // The rival becomes the sender, with gems not raised to the price. The answer is still "-1"
    // and not "-4", so a name in use is reported ahead of short gems. The short name differs,
    // which leaves the guild name as the only clash.
    SignIn("rival founder");
    EXPECT_EQ(Reply(GuildRequests::UpdateCreateGuild{.guildName = "Lions", .guildShortName = "XY"}),
              "-1")
        << "the name in use";
    // "ion" lies inside "Lions", so the search matches any part of a name.
    const auto found = GuildRequests::ReadGuildList(
        Reply(GuildRequests::RequestGetGuildListSearch{.guildName = "ion"}));
    ASSERT_TRUE(found && found->guildInfo.size() == 1u);
    EXPECT_EQ(found->guildInfo[0].guild_master_usn, master);
    // In an SQL LIKE pattern a bare % would match every name and list "Lions"; the empty list
    // shows it is taken as a plain character.
    EXPECT_TRUE(GuildRequests::ReadGuildList(
                    Reply(GuildRequests::RequestGetGuildListSearch{.guildName = "%"}))
                    ->guildInfo.empty())
        << "a search text is no pattern";
}

TEST_F(GuildRulesTest, OnlyTheMasterGrantsKicksAndChangesTheGuildAndALastMasterIsNeverLost) {
    const auto master = SignIn("master");
    store_.SetMoney(master, "cash", 500);
    // Terms 1 make joining an application: the join request answers "1" but membership starts only
    // with the master's grant.
    const auto guild = Found("Wolves", "WF", 1);
    const auto first = SignIn("first member");
    EXPECT_EQ(Reply(GuildRequests::UpdateJoinGuild{.guildNum = static_cast<int>(guild)}), "1");
    EXPECT_FALSE(GuildOf(first)) << "by application";
    // Signing in also changes the sender, so the join and the first grant attempt below come from
    // this user.
    const auto second = SignIn("second member");
    EXPECT_EQ(Reply(GuildRequests::UpdateJoinGuild{.guildNum = static_cast<int>(guild)}), "1");
    // A member who is no master grants nothing.
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildJoinApply{.guildNum = static_cast<int>(guild),
                                                        .appliedUsn = static_cast<int>(first)}),
              "0");
    // The grant just refused is sent again unchanged, so its success depends on the sender being
    // the master.
    ActAs(master);
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildJoinApply{.guildNum = static_cast<int>(guild),
                                                        .appliedUsn = static_cast<int>(first)}),
              "1");
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildJoinApply{.guildNum = static_cast<int>(guild),
                                                        .appliedUsn = static_cast<int>(second)}),
              "1");
    EXPECT_EQ(GuildOf(first), guild);
    ActAs(first);
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildNotice{.guildNum = static_cast<int>(guild),
                                                     .newNotice = "mine now"}),
              "0");
    // The target is a member of the guild by now, so the refusal comes from the sender's role and
    // not from a missing target.
    EXPECT_EQ(Reply(GuildRequests::RequestKickGuildMember{.guildNum = static_cast<int>(guild),
                                                          .kickUsn = static_cast<int>(second)}),
              "0");
    ActAs(master);
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildNotice{.guildNum = static_cast<int>(guild),
                                                     .newNotice = "Hunt at dawn"}),
              "1");
    EXPECT_EQ(Reply(GuildRequests::UpdateGuildJoinAutoChange{.guildNum = static_cast<int>(guild),
                                                             .guildJoinTerms = 0}),
              "1");
    EXPECT_EQ(Reply(GuildRequests::RequestKickGuildMember{.guildNum = static_cast<int>(guild),
                                                          .kickUsn = static_cast<int>(second)}),
              "1");
    EXPECT_FALSE(GuildOf(second));
    const auto info = GuildRequests::ReadGuildInformation(
        Reply(GuildRequests::RequestGetGuildInformation{.guildNum = static_cast<int>(guild)}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->guild_notice, "Hunt at dawn");
    // Two remain, the master and the first member, because the kick has already taken the second
    // out.
    EXPECT_EQ(info->guild_member_count, 2);
    EXPECT_EQ(info->guild_join_terms, 0);
    // The master leaves: the member who joined first leads; the last one leaving closes it.
    EXPECT_EQ(Reply(GuildRequests::RequestDropOutGuild{.guildNum = static_cast<int>(guild)}), "1");
    EXPECT_EQ(MasterOf(guild), first);
    ActAs(first);
    EXPECT_EQ(Reply(GuildRequests::RequestDropOutGuild{.guildNum = static_cast<int>(guild)}), "1");
    // Nobody is left to lead after this departure, so the guild's own row must be gone, not just
    // its members.
    EXPECT_FALSE(store_.Db().QueryInteger("SELECT 1 FROM guilds WHERE guild_num = ?", {guild}));
    // A grant naming a user the store does not hold is 404.
    EXPECT_EQ(Run(GuildRequests::UpdateGuildJoinApply::declaration,
                  GuildRequests::UpdateGuildJoinApply{.guildNum = 1, .appliedUsn = 1})
                  .status,
              200);
    // The request stays the same and only the sender changes, to a number that never signed in
    // here. The status turns from 200 to 404, which is why these two checks use Run and its status
    // and not the reply text.
    ActAs(424242);
    EXPECT_EQ(Run(GuildRequests::UpdateGuildJoinApply::declaration,
                  GuildRequests::UpdateGuildJoinApply{.guildNum = 1, .appliedUsn = 1})
                  .status,
              404);
}

TEST_F(GuildRulesTest, MailAttachmentsAreCreditedOnceAndABoxIsPulledOnce) {
    const auto usn = SignIn("mail");
    // Sends the index twice, as the request's own field and inside the mail record, and leaves the
    // rest of the record at its defaults. The result is the reply text, "1" when credited and "0"
    // when refused.
    const auto receive = [&](std::int64_t idx) {
        MailUnit mail;
        mail.idx = static_cast<int>(idx);
        return Run(MailRequests::RequestReceiveMail::declaration,
                   MailRequests::RequestReceiveMail{.mailIndex = static_cast<int>(idx),
                                                    .mUnit = mail})
            .text;
    };
    // Finds a mail by its attachment type, so the test need not know the indexes the store gave
    // out. It expects one mail of each type for the user.
    const auto mailOf = [&](int attachType) {
        return store_.Integer(
            "SELECT idx FROM mail WHERE usn = ? AND attach_type = " + std::to_string(attachType),
            usn);
    };
    // The balance is taken before the first receipt, so the checks below measure the mail's 50
    // gems whatever the user started with.
    const auto gems = store_.Cash(usn);
    EXPECT_EQ(receive(mailOf(2)), "1");
    EXPECT_EQ(store_.Cash(usn), gems + 50);
    EXPECT_EQ(receive(mailOf(2)), "0") << "received once";
    EXPECT_EQ(store_.Cash(usn), gems + 50);
    // The box of a mail is pulled by the client's own gacha request, once.
    const ShopRequests::UpdateGacha pull{
        .itemCode = 3300052, .isUseCurrency = -1, .count = 1, .contentsCode = 100};
    // The same pull is sent three times. It yields nothing before the mail is received, one item
    // after it, and nothing again once the box is used up; the receipt grants exactly one pull.
    EXPECT_TRUE(ShopRequests::ReadGacha(Reply(pull))->itemCode.empty()) << "not received yet";
    EXPECT_EQ(receive(mailOf(6)), "1");
    EXPECT_EQ(ShopRequests::ReadGacha(Reply(pull))->itemCode.size(), 1u);
    EXPECT_TRUE(ShopRequests::ReadGacha(Reply(pull))->itemCode.empty()) << "once";
    // A pet, VIP and hero pieces land where the records read them.
    EXPECT_EQ(receive(mailOf(9)), "1");
    EXPECT_EQ(receive(mailOf(10)), "1");
    EXPECT_EQ(receive(mailOf(5)), "1");
    // Each attachment ends in a table of its own: a pet row of group 8004, the VIP flag on the
    // user, and ten pieces of 4200301.
    EXPECT_EQ(
        store_.Integer("SELECT COUNT(*) FROM pets WHERE usn = ? AND pet_unit_group = 8004", usn),
        1);
    EXPECT_EQ(store_.Integer("SELECT is_purchased_vip FROM users WHERE usn = ?", usn), 1);
    EXPECT_EQ(
        store_.Integer(
            "SELECT crypto_count FROM hero_pieces WHERE usn = ? AND crypto_code = 4200301", usn),
        10);
    // The VIP mail expired after its three days; a mail past its date is not received.
    store_.now += 4 * 86400;
    EXPECT_EQ(receive(mailOf(3)), "1");
    // The two steps add up to 34 days. Four days on, the mail of type 3 could still be received;
    // now the mail of type 4, not touched before, is past its date and is refused.
    store_.now += 30 * 86400;
    EXPECT_EQ(receive(mailOf(4)), "0");
}

}  // namespace
