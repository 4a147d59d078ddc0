// The guild family: founding (at its price), lists and search, information, members and
// applications, joining (at once or by application, by the join terms), the master's grants,
// refusals and kicks, leaving, the notice and terms, renaming, the chat history and the season
// reward. Only the master kicks, grants, refuses or changes the notice, terms and names; a
// guild never loses its last master: when the master leaves, the member who joined first
// becomes master, and a master leaving alone closes the guild.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/GuildRequests.h"
#include "tables/GameBalance.h"

namespace guild_rules {

using namespace ruleparts;

// Checked before a member is added by Apply or Grant, and reported to clients as the guild's
// maximum.
constexpr int kMaxMembers = 30;
constexpr std::int64_t kListLength = 50;
// The relay keeps 200 lines for a guild; a history reply carries the newest 50 of them.
constexpr std::int64_t kChatHistory = 50;
// Counted in characters, so a notice of 200 Hangul syllables fits although it takes 600 bytes.
constexpr std::size_t kMaxNotice = 200;
// Founding costs the gems the founding screen asks the player to hold.
constexpr int kFoundingPrice = 500;

// The number of characters of a UTF-8 text (its code points).
std::size_t Characters(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are left out, so a three-byte Hangul
    // syllable counts once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A guild name: 4 to 8 characters of letters, digits, "^" and Hangul syllables.
bool NameFits(const std::string& name) {
    // The length is judged in characters: four Hangul syllables are twelve bytes and still count
    // as 4.
    const std::size_t count = Characters(name);
    if (count < 4 || count > 8) {
        return false;
    }
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The byte has to be unsigned here, since isalnum is undefined for negative values other
        // than EOF.
        if (std::isalnum(c) || c == '^') {
            ++i;
            continue;
        }
        // A Hangul syllable, U+AC00 to U+D7A3, is three bytes from 0xEA 0xB0 0x80 to 0xED 0x9E
        // 0xA3.
        if (c >= 0xEA && c <= 0xED && i + 2 < name.size()) {
            // Joins four bits of the first byte and six of each following one. For 0xEA 0xB0 0x80
            // that is 0xA000 + 0xC00 + 0 = 0xAC00, the first syllable.
            const unsigned code = ((c & 0x0Fu) << 12) |
                                  ((static_cast<unsigned char>(name[i + 1]) & 0x3Fu) << 6) |
                                  (static_cast<unsigned char>(name[i + 2]) & 0x3Fu);
            // The first byte alone is not enough, as 0xEA and 0xED also begin characters outside
            // the syllables. The masks above drop the top two bits of the later bytes, so their
            // continuation mark is tested separately.
            if (code >= 0xAC00 && code <= 0xD7A3 &&
                (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80 &&
                (static_cast<unsigned char>(name[i + 2]) & 0xC0) == 0x80) {
                i += 3;
                continue;
            }
        }
        return false;
    }
    return true;
}

// Looser than NameFits: two or three characters of nearly any kind, barring quotes, backslashes
// and angle brackets.
bool ShortNameFits(const std::string& name) {
    const std::size_t count = Characters(name);
    return count >= 2 && count <= 3 && name.find_first_of("\"\\<>") == std::string::npos;
}

// The flag is looked up together with the guild number, so being master of one guild gives no
// rights in another.
bool IsMaster(RuleCall& call, std::int64_t user, std::int64_t guild) {
    return call.db
        .QueryInteger(
            "SELECT 1 FROM guild_members WHERE usn = ? AND guild_num = ? AND "
            "is_master = 1",
            {user, guild})
        .has_value();
}

int MemberCount(RuleCall& call, std::int64_t guild) {
    return static_cast<int>(
        call.db.QueryInteger("SELECT COUNT(*) FROM guild_members WHERE guild_num = ?", {guild})
            .value_or(0));
}

// Expects the caller to have checked that the user has no guild and that there is room.
// Applications to other guilds are removed as well, so no other master can still grant one after
// the user has joined.
void Join(RuleCall& call, std::int64_t user, std::int64_t guild, bool master) {
    call.db.Query(
        "INSERT INTO guild_members (usn, guild_num, is_master, joined_at) VALUES (?, ?, ?, ?)",
        {user, guild, std::int64_t{master ? 1 : 0}, call.now});
    call.db.Query("DELETE FROM guild_applications WHERE usn = ?", {user});
}

// Reads the columns by position in the order of kGuildColumns, from the number at 0 to the notice
// at 6. A change to that list has to be made here too.
GuildInfo InfoRow(const ServerDatabase::Row& row, int members) {
    GuildInfo info;
    info.guild_num = Int(row[0]);
    info.guild_name = ServerDatabase::Text(row[1]);
    info.guild_short_name = ServerDatabase::Text(row[2]);
    info.guild_master_usn = Int(row[3]);
    info.guild_join_terms = Int(row[4]);
    info.guild_created_date = DateText(ServerDatabase::Integer(row[5]));
    info.guild_member_count = members;
    info.guild_member_max = kMaxMembers;
    info.guild_notice = ServerDatabase::Text(row[6]);
    return info;
}

// The master is found through the membership flag instead of a column of the guild, so a change of
// master needs no update there. The text ends in a space because callers append their WHERE or
// ORDER BY.
const char* const kGuildColumns =
    "SELECT g.guild_num, g.name, g.short_name, (SELECT usn FROM guild_members WHERE guild_num = "
    "g.guild_num AND is_master = 1), g.join_terms, g.created_at, g.notice FROM guilds g ";

ServerReply Listed(RuleCall& call, const std::vector<ServerDatabase::Row>& rows) {
    std::vector<std::string> out;
    // Members are counted with one more query per row, which the list length of 50 keeps bounded
    // for both callers.
    for (const auto& row : rows) {
        out.push_back(platform::RecordToJson(
            InfoRow(row, MemberCount(call, ServerDatabase::Integer(row[0])))));
    }
    return Ok(BareArray(out));
}

ServerReply IsMember(RuleCall& call) {
    return Ok(GuildOf(call, call.usn) ? "1" : "0");
}

ServerReply List(RuleCall& call) {
    // The largest guilds come first; the guild number settles ties and keeps the order steady
    // between calls.
    return Listed(call, call.db.Query(std::string(kGuildColumns) +
                                          "ORDER BY (SELECT COUNT(*) FROM guild_members m WHERE "
                                          "m.guild_num = g.guild_num) DESC, g.guild_num LIMIT ?",
                                      {kListLength}));
}

ServerReply Search(RuleCall& call) {
    // A plain substring of the name or short name: the text is data, never a pattern.
    const std::string text = call.texts.empty() ? std::string() : call.texts.front();
    return Listed(call, call.db.Query(std::string(kGuildColumns) +
                                          "WHERE instr(lower(g.name), lower(?)) > 0 OR "
                                          "instr(lower(g.short_name), lower(?)) > 0 ORDER BY "
                                          "g.guild_num LIMIT ?",
                                      {text, text, kListLength}));
}

ServerReply Information(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(0);
    GuildInfromation info;
    const auto rows = call.db.Query(std::string(kGuildColumns) + "WHERE g.guild_num = ?", {guild});
    // An unknown guild number is not an error: the reply is then a record with its default values.
    if (!rows.empty()) {
        const GuildInfo row = InfoRow(rows[0], MemberCount(call, guild));
        info.guild_num = row.guild_num;
        info.guild_name = row.guild_name;
        info.guild_short_name = row.guild_short_name;
        info.guild_master_usn = row.guild_master_usn;
        info.guild_join_terms = row.guild_join_terms;
        info.guild_created_date = row.guild_created_date;
        info.guild_member_count = row.guild_member_count;
        info.guild_member_max = row.guild_member_max;
        info.guild_notice = row.guild_notice;
        const auto master = call.db.Query(
            "SELECT nickname, profile_icon, profile_borderline, profile_mark FROM users WHERE "
            "usn = ?",
            {std::int64_t{row.guild_master_usn}});
        // Without a user row for the master, the profile fields keep their defaults and the rest
        // of the guild is still shown.
        if (!master.empty()) {
            info.master_nickname = ServerDatabase::Text(master[0][0]);
            info.master_profile_icon = Int(master[0][1]);
            info.master_profile_borderline = Int(master[0][2]);
            info.master_profile_mark = Int(master[0][3]);
        }
    }
    return Ok(platform::RecordToJson(info));
}

ServerReply Members(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(0);
    const int season = CurrentSeason(call);
    std::vector<std::string> out;
    // The season is tested in the join condition, not in WHERE, so a member without raid damage
    // this season stays listed with 0. After the master, the order by joining time and usn is the
    // one in which Withdraw picks a successor.
    for (const auto& row : call.db.Query(
             "SELECT m.usn, COALESCE(r.damage, 0), m.is_master, u.last_login_date, u.nickname, "
             "u.profile_icon, u.profile_borderline FROM guild_members m JOIN users u ON u.usn = "
             "m.usn LEFT JOIN raid r ON r.usn = m.usn AND r.season = ? WHERE m.guild_num = ? "
             "ORDER BY m.is_master DESC, m.joined_at, m.usn",
             {std::int64_t{season}, guild})) {
        GuildMemberInfo member;
        member.usn = Int(row[0]);
        member.totalDamage = ServerDatabase::Integer(row[1]);
        member.isMaster = Int(row[2]);
        member.lastLoginDate = DateText(ServerDatabase::Integer(row[3]));
        member.nickname = ServerDatabase::Text(row[4]);
        member.icon = Int(row[5]);
        member.borderline = Int(row[6]);
        out.push_back(platform::RecordToJson(member));
    }
    return Ok(BareArray(out));
}

ServerReply Applicants(RuleCall& call) {
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT a.idx, a.guild_num, a.usn, a.applied_at, u.nickname, u.profile_icon, "
             "u.profile_borderline, u.profile_mark FROM guild_applications a JOIN users u ON "
             "u.usn = a.usn WHERE a.guild_num = ? ORDER BY a.idx",
             {call.numbers.at(0)})) {
        GuildApplicantInfo applicant;
        applicant.idx = Int(row[0]);
        applicant.applied_guild_num = Int(row[1]);
        applicant.applied_usn = Int(row[2]);
        applicant.appliy_date = DateText(ServerDatabase::Integer(row[3]));
        applicant.nickname = ServerDatabase::Text(row[4]);
        applicant.profile_icon = Int(row[5]);
        applicant.profile_borderline = Int(row[6]);
        applicant.profile_mark = Int(row[7]);
        out.push_back(platform::RecordToJson(applicant));
    }
    return Ok(BareArray(out));
}

ServerReply ChatHistory(RuleCall& call) {
    std::vector<std::string> lines;
    for (const auto& row : call.db.Query(
             "SELECT line FROM (SELECT id, line FROM guild_chat WHERE guild_num = ? ORDER BY id "
             "DESC LIMIT ?) ORDER BY id",
             {call.numbers.at(0), kChatHistory})) {
        // The stored line is itself JSON text. Dumping it as a JSON string quotes and escapes it,
        // so the reply is an array of strings and not of objects.
        lines.push_back(nlohmann::json(ServerDatabase::Text(row[0])).dump());
    }
    return Ok(BareArray(lines));
}

bool NameTaken(RuleCall& call, const std::string& name, const std::string& shortName,
               std::int64_t except) {
    // Either match is enough, long name against long name or short against short. The exception
    // lets a guild keep one of its own names when it changes the other; founding passes 0, as it
    // has no guild to leave out.
    return call.db
        .QueryInteger("SELECT 1 FROM guilds WHERE (name = ? OR short_name = ?) AND guild_num <> ?",
                      {name, shortName, except})
        .has_value();
}

ServerReply Found(RuleCall& call) {
    const std::string name = call.Text("guildName");
    const std::string shortName = call.Text("guildShortName");
    const auto terms = call.Number("termsOfJoin").value_or(0);
    if (!NameFits(name) || !ShortNameFits(shortName)) {
        return Ok("-3");
    }
    if (NameTaken(call, name, shortName, 0)) {
        return Ok("-1");
    }
    // A player in a guild founds none, nor does one the gems do not pay for.
    if (GuildOf(call, call.usn) || (terms != 0 && terms != 1) ||
        !call.ChangeMoney(call.usn, 0, -kFoundingPrice, "guild founding")) {
        return Ok("-4");
    }
    // The gems were taken by the last test above, so a refusal for the name, the terms or an
    // existing guild costs nothing.
    call.db.Query(
        "INSERT INTO guilds (name, short_name, join_terms, created_at) VALUES (?, ?, ?, ?)",
        {name, shortName, terms, call.now});
    // The number has to be read before Join, which inserts a row of its own.
    const std::int64_t guild = call.db.LastInsertId();
    Join(call, call.usn, guild, true);
    // Success is told by the new guild's number, while the refusals above are negative.
    return Ok(std::to_string(guild));
}

ServerReply Rename(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(1);
    const std::string name = call.Text("newName");
    const std::string shortName = call.Text("newShortName");
    // The same number can mean something else than in Found: here -1 is a caller who is not master
    // and -2 a name in use, which Found reports as -1.
    if (!IsMaster(call, call.usn, guild)) {
        return Ok("-1");
    }
    if (!NameFits(name) || !ShortNameFits(shortName)) {
        return Ok("-3");
    }
    if (NameTaken(call, name, shortName, guild)) {
        return Ok("-2");
    }
    // Renaming costs the guild name change of the item table.
    const ItemData* ticket = call.content.items.GetItem(GameBalance::NAME_CHANGE_GUILD);
    // Payment comes after the checks on rights and names, so it is asked for only when the new
    // names can be set. Currency and price come from the item row; without that row renaming is
    // refused.
    if (!ticket || !call.Pay(call.usn, ticket->payType, ticket->sellPrice, "guild renaming")) {
        return Ok("-4");
    }
    call.db.Query("UPDATE guilds SET name = ?, short_name = ? WHERE guild_num = ?",
                  {name, shortName, guild});
    return Ok("1");
}

ServerReply Notice(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(1);
    const std::string notice = call.Text("newNotice");
    // Exactly 200 characters still pass, and an empty text is accepted and clears the notice.
    if (!IsMaster(call, call.usn, guild) || Characters(notice) > kMaxNotice) {
        return Ok("0");
    }
    call.db.Query("UPDATE guilds SET notice = ? WHERE guild_num = ?", {notice, guild});
    return Ok("1");
}

ServerReply Terms(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(1);
    const auto terms = call.Number("guildJoinTerms");
    // Terms 0 let a player join at once and 1 asks for an application, as Apply reads them; other
    // values are refused.
    if (!IsMaster(call, call.usn, guild) || !terms || (*terms != 0 && *terms != 1)) {
        return Ok("0");
    }
    // Applications already waiting are left as they are: opening the guild does not admit them,
    // and the master still has to grant or refuse them.
    call.db.Query("UPDATE guilds SET join_terms = ? WHERE guild_num = ?", {*terms, guild});
    return Ok("1");
}

ServerReply Apply(RuleCall& call) {
    const auto guild = call.Number("guildNum");
    const auto terms =
        guild ? call.db.QueryInteger("SELECT join_terms FROM guilds WHERE guild_num = ?", {*guild})
              : std::nullopt;
    // A request without a guild number and one naming an unknown guild both arrive here without
    // terms, so that test has to come first; the number is dereferenced after it. With 29 members
    // one more fits, with 30 the request is refused.
    if (!terms || GuildOf(call, call.usn) || MemberCount(call, *guild) >= kMaxMembers) {
        return Ok("0");
    }
    if (*terms == 0) {
        Join(call, call.usn, *guild, false);
        return Ok("1");
    }
    // Applying twice also answers "1", but the first application stays with its date and its place
    // in the list.
    call.db.Query(
        "INSERT INTO guild_applications (guild_num, usn, applied_at) VALUES (?, ?, ?) "
        "ON CONFLICT (guild_num, usn) DO NOTHING",
        {*guild, call.usn, call.now});
    return Ok("1");
}

ServerReply Grant(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(0);
    const auto applicant = call.Number("appliedUsn");
    // The master can admit only somebody with a waiting application to this very guild. Membership
    // and room are checked again at this point, because both may have changed since the
    // application was made.
    if (!applicant || !IsMaster(call, call.usn, guild) ||
        !call.db.QueryInteger("SELECT 1 FROM guild_applications WHERE guild_num = ? AND usn = ?",
                              {guild, *applicant}) ||
        GuildOf(call, *applicant) || MemberCount(call, guild) >= kMaxMembers) {
        return Ok("0");
    }
    // Join also deletes the application, so nothing is left to clean up here.
    Join(call, *applicant, guild, false);
    return Ok("1");
}

ServerReply Refuse(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(0);
    const auto applicant = call.Number("appliedUsn");
    if (!applicant || !IsMaster(call, call.usn, guild) ||
        !call.db.QueryInteger("SELECT 1 FROM guild_applications WHERE guild_num = ? AND usn = ?",
                              {guild, *applicant})) {
        return Ok("0");
    }
    // Both columns are needed: the user's applications to other guilds have to survive a refusal
    // by this one.
    call.db.Query("DELETE FROM guild_applications WHERE guild_num = ? AND usn = ?",
                  {guild, *applicant});
    return Ok("1");
}

ServerReply Kick(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(0);
    const auto kicked = call.Number("kickedUsn");
    // Masters cannot kick themselves, which would leave the guild without one; leaving goes
    // through Withdraw, which names a successor. A user without a guild compares unequal to the
    // number and is refused as well.
    if (!kicked || *kicked == call.usn || !IsMaster(call, call.usn, guild) ||
        GuildOf(call, *kicked) != guild) {
        return Ok("0");
    }
    // The usn alone identifies the row, since joining is refused to users who already have a
    // guild.
    call.db.Query("DELETE FROM guild_members WHERE usn = ?", {*kicked});
    return Ok("1");
}

ServerReply Withdraw(RuleCall& call) {
    const auto guild = call.Number("guildNum");
    if (!guild || GuildOf(call, call.usn) != *guild) {
        return Ok("0");
    }
    // Has to be read before the membership row is deleted, because the flag is stored in that row.
    const bool master = IsMaster(call, call.usn, *guild);
    call.db.Query("DELETE FROM guild_members WHERE usn = ?", {call.usn});
    if (!master) {
        return Ok("1");
    }
    // Runs after the deletion, so the leaving master cannot be picked. Members who joined at the
    // same moment are ordered by usn.
    const auto next = call.db.QueryInteger(
        "SELECT usn FROM guild_members WHERE guild_num = ? ORDER BY joined_at, usn LIMIT 1",
        {*guild});
    if (next) {
        call.db.Query("UPDATE guild_members SET is_master = 1 WHERE usn = ?", {*next});
    } else {
        // Nobody is left, so the guild is removed with what hangs on it: applications and chat
        // lines first, the guild row last.
        call.db.Query("DELETE FROM guild_applications WHERE guild_num = ?", {*guild});
        call.db.Query("DELETE FROM guild_chat WHERE guild_num = ?", {*guild});
        call.db.Query("DELETE FROM guilds WHERE guild_num = ?", {*guild});
    }
    return Ok("1");
}

// --- Season reward ----------------------------------------------------------------------------

struct GuildStanding {
    // Stays 0 when the guild is not among the ranked ones, which Band and RewardList take as
    // having no standing.
    int rank = 0;
    int count = 0;
    std::int64_t score = 0;
};

GuildStanding Standing(RuleCall& call, std::int64_t guild, int season) {
    GuildStanding out;
    // The score is the season's raid damage summed over the present members, so damage counts for
    // the guild a player is in now, even for a past season. Members without damage add 0, and a
    // guild without members does not appear.
    const auto rows = call.db.Query(
        "SELECT g.guild_num, COALESCE(SUM(r.damage), 0) AS score FROM guilds g JOIN "
        "guild_members m ON m.guild_num = g.guild_num LEFT JOIN raid r ON r.usn = m.usn AND "
        "r.season = ? GROUP BY g.guild_num ORDER BY score DESC, g.guild_num",
        {std::int64_t{season}});
    out.count = static_cast<int>(rows.size());
    // Ranks follow the row order, so equal scores still get different ranks: two guilds tied at
    // the top are 1 and 2, the lower guild number first.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (ServerDatabase::Integer(rows[i][0]) == guild) {
            out.rank = static_cast<int>(i) + 1;
            out.score = ServerDatabase::Integer(rows[i][1]);
        }
    }
    return out;
}

// The band of a standing: by rank where a band names ranks, else by the top percentage.
const GuildReward* Band(const RuleCall& call, const GuildStanding& standing) {
    if (standing.rank == 0 || standing.score <= 0) {
        return nullptr;
    }
    // Rank 3 of 40 guilds gives 7.5, the top 7.5 percent; a smaller value is better.
    const double percent = 100.0 * standing.rank / std::max(1, standing.count);
    // Rank bands are searched in a pass of their own, so they win over a percentage band that
    // would fit too, wherever they stand in the table.
    for (const GuildReward& band : call.content.guildRewards) {
        if (band.min_rank > 0 && standing.rank >= band.min_rank && standing.rank <= band.max_rank) {
            return &band;
        }
    }
    for (const GuildReward& band : call.content.guildRewards) {
        // The lower bound is left out and the upper one included, so bands that meet at 10 do not
        // overlap: exactly 10 percent belongs to the band that ends there.
        if (band.min_rank == 0 && percent > band.min_percent && percent <= band.max_percent) {
            return &band;
        }
    }
    return nullptr;
}

ServerReply RewardCheck(RuleCall& call) {
    RetCodeData code;
    const int season = LastEndedSeason(call);
    const auto guild = GuildOf(call, call.usn);
    // The earlier claim is tested before the guild, so a player who has since left still sees 2. A
    // result of 1 means a reward is waiting, and otherwise the record keeps its default.
    if (season > 0 && Claimed(call, call.usn, "guild season", season)) {
        code.resultCode = 2;
    } else if (season > 0 && guild && Band(call, Standing(call, *guild, season))) {
        code.resultCode = 1;
    }
    return Ok(platform::RecordToJson(code));
}

ServerReply RewardList(RuleCall& call) {
    GuildRewardData data;
    data.reward = call.content.guildRewards;
    const std::int64_t guild = call.numbers.at(0);
    // The list shows the running season, whereas RewardCheck and RewardClaim work on the last one
    // that ended, so the rank shown here need not be the one that is paid.
    const GuildStanding standing = Standing(call, guild, CurrentSeason(call));
    // The 64-bit score is cut to the largest int before narrowing, so a huge sum shows as that
    // maximum and does not wrap.
    data.guild_score =
        static_cast<int>(std::min<std::int64_t>(standing.score, std::numeric_limits<int>::max()));
    // A guild that has no damage yet has a place in the order but is shown without rank or rate,
    // in line with Band, which gives it no reward.
    if (standing.rank > 0 && standing.score > 0) {
        data.guild_rank = standing.rank;
        data.guild_rate = static_cast<float>(100.0 * standing.rank / standing.count);
    }
    return Ok(platform::RecordToJson(data));
}

ServerReply RewardClaim(RuleCall& call) {
    const std::int64_t guild = call.numbers.at(1);
    const int season = LastEndedSeason(call);
    // The guild in the request has to be the caller's own, and a season must have ended; otherwise
    // there is no band and the claim is refused below.
    const GuildReward* band = season > 0 && GuildOf(call, call.usn) == guild
                                  ? Band(call, Standing(call, guild, season))
                                  : nullptr;
    // The claim is kept by player and season without the guild, so changing guilds does not bring
    // a second reward for the same season. It is tried after the band is known, so a player
    // without a band loses nothing.
    if (!band || !Claim(call, call.usn, "guild season", season)) {
        return Ok("[]");
    }
    // Type "g" selects the first item; whatever else the band holds selects the second.
    const int item = band->reward_item_type == "g" ? 2010006 : 2020007;
    if (!call.Grant(call.usn, item, band->reward_item_count, "guild reward")) {
        return ServerReply{500, "the guild reward does not grant"};
    }
    return Ok(BareArray({platform::RecordToJson(ReceivedReward{item, band->reward_item_count})}));
}

}  // namespace guild_rules

// Adds the guild requests to the shared table behind the rows already there. Handlers that change
// the store are entered with Write, and those that merely look things up with Read.
void AddGuildRules(RuleTable& table) {
    using namespace guild_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&GuildRequests::RequestGetGuildJoinedCheck::declaration, &IsMember, R::Read, 0},
            {&GuildRequests::RequestGetGuildList::declaration, &List, R::Read},
            {&GuildRequests::RequestGetGuildListSearch::declaration, &Search, R::Read, -1, nullptr,
             true},
            {&GuildRequests::RequestGetGuildInformation::declaration, &Information, R::Read},
            {&GuildRequests::RequestGetGuildMember::declaration, &Members, R::Read},
            {&GuildRequests::RequestGetGuildJoinApplyList::declaration, &Applicants, R::Read},
            {&GuildRequests::RequestGetGuildChat::declaration, &ChatHistory, R::Read},
            {&GuildRequests::UpdateCreateGuild::declaration, &Found, R::Write, 0},
            {&GuildRequests::UpdateGuildNameChange::declaration, &Rename, R::Write, 0},
            {&GuildRequests::UpdateGuildNotice::declaration, &Notice, R::Write, 0},
            {&GuildRequests::UpdateGuildJoinAutoChange::declaration, &Terms, R::Write, 0},
            {&GuildRequests::UpdateJoinGuild::declaration, &Apply, R::Write, 0},
            {&GuildRequests::UpdateGuildJoinApply::declaration, &Grant, R::Write, -1, "usn"},
            {&GuildRequests::UpdateGuildJoinReject::declaration, &Refuse, R::Write, -1, "usn"},
            {&GuildRequests::RequestKickGuildMember::declaration, &Kick, R::Write, 1},
            {&GuildRequests::RequestDropOutGuild::declaration, &Withdraw, R::Write, 0},
            {&GuildRequests::RequestGetGuildRewardCheck::declaration, &RewardCheck, R::Read, 0},
            {&GuildRequests::RequestGetGuildRewardList::declaration, &RewardList, R::Read},
            {&GuildRequests::RequestGetGuildReward::declaration, &RewardClaim, R::Write, 0},
        });
}
