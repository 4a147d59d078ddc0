// The ranking family: the arena and hero-arena ladders, the boss raid's damage and the guilds'
// raid damage, each computed from the store for the running season, and the hall of fame of
// the ended seasons. Ties are broken in one stated order: who reached the score first, then the
// lower user number (the raid: the lower user number; guilds: the lower guild number).
#include <algorithm>
#include <limits>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/RankRequests.h"

namespace rank_rules {

using namespace ruleparts;

// Caps the arena, hero, raid and guild lists alike. It limits only the rows sent: the counts in
// allRank and the caller's own row are worked out apart from it.
constexpr std::int64_t kListLength = 100;
// Reported as memberMax for every guild; nothing in this family checks a guild's size against it.
constexpr int kGuildMembers = 30;

// The shape shared by Ladder and Own, so that LadderRow can build a reply row from either. The
// zero defaults are what a user without stored values shows; power is filled from the mmr column.
struct Standing {
    std::int64_t usn = 0;
    std::string nickname;
    std::int64_t score = 0;
    int power = 0;
    int icon = 0;
    int borderline = 0;
    int mark = 0;
};

// Returns the rows best first and without a rank: position is the rank, and callers number the
// rows as they go. The join leaves out a score whose user no longer has a users row. The enum is
// written as ruleparts::Ladder because this function's name hides it.
std::vector<Standing> Ladder(RuleCall& call, ruleparts::Ladder ladder, int season,
                             std::int64_t limit) {
    std::vector<Standing> out;
    // With equal scores the smaller updated_at comes first: 1200 reached at time 40 stands above
    // 1200 reached at time 50. Only when the times are equal too does the lower usn decide.
    for (const auto& row : call.db.Query(
             "SELECT s.usn, u.nickname, s.score, u.mmr, u.profile_icon, u.profile_borderline, "
             "u.profile_mark FROM arena_scores s JOIN users u ON u.usn = s.usn WHERE s.ladder = ? "
             "AND s.season = ? ORDER BY s.score DESC, s.updated_at, s.usn LIMIT ?",
             {std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}, limit})) {
        // Filled by position, so the order of the selected columns and the order of Standing's
        // fields must change together.
        out.push_back(Standing{ServerDatabase::Integer(row[0]), ServerDatabase::Text(row[1]),
                               ServerDatabase::Integer(row[2]), Int(row[3]), Int(row[4]),
                               Int(row[5]), Int(row[6])});
    }
    return out;
}

// Starts from users rather than arena_scores, so a caller who has not fought this season still
// gets a named row. The rank is not part of it; the callers pass LadderRank to LadderRow
// themselves.
Standing Own(RuleCall& call, ruleparts::Ladder ladder, int season) {
    const auto rows = call.db.Query(
        "SELECT nickname, mmr, profile_icon, profile_borderline, profile_mark FROM users WHERE "
        "usn = ?",
        {call.usn});
    Standing own;
    own.usn = call.usn;
    // Without a users row the profile fields keep their defaults, and the score is still looked
    // up.
    if (!rows.empty()) {
        own.nickname = ServerDatabase::Text(rows[0][0]);
        own.power = Int(rows[0][1]);
        own.icon = Int(rows[0][2]);
        own.borderline = Int(rows[0][3]);
        own.mark = Int(rows[0][4]);
    }
    own.score = LadderScore(call, call.usn, ladder, season);
    return own;
}

// Holds fewer than three numbers when fewer users have a score in the season, and none when nobody
// has.
std::vector<int> Top3(RuleCall& call, ruleparts::Ladder ladder, int season) {
    std::vector<int> out;
    for (const Standing& row : Ladder(call, ladder, season, 3)) {
        out.push_back(static_cast<int>(row.usn));
    }
    return out;
}

// The season reward state of a row: 1 received, 0 receivable, -1 not eligible (no battle in
// the last ended season).
int RewardState(RuleCall& call, std::int64_t user, ruleparts::Ladder ladder, int lastSeason) {
    // Season 0 stands for no ended season and is tested first, so no rank is looked up for it.
    // Rank 0 means the user is not on that ladder. Eligibility goes before the claim, so an
    // unranked user gets -1 whatever has been claimed.
    if (lastSeason == 0 || LadderRank(call, user, ladder, lastSeason) == 0) {
        return -1;
    }
    // The ladder's number is part of the claim's name, which keeps the arena and hero rewards of
    // one season apart. Changing this text or the enum's values would stop it matching claims
    // stored under the old name.
    return Claimed(call, user, "season " + std::to_string(static_cast<int>(ladder)), lastSeason)
               ? 1
               : 0;
}

// Works for any row type with these field names. Score and rank belong to the running season,
// while isGotReward speaks of the last ended one, which is why both ladders pass lastSeason as
// well. Fields that only one type has, such as the arena's tier, are left to the caller.
template <class Row>
Row LadderRow(RuleCall& call, const Standing& standing, ruleparts::Ladder ladder, int season,
              int rank, int count, int lastSeason) {
    Row row;
    row.usn = static_cast<int>(standing.usn);
    row.nickname = standing.nickname;
    row.score = static_cast<int>(standing.score);
    row.rank = rank;
    row.allRank = count;
    row.power = standing.power;
    row.isGotReward = RewardState(call, standing.usn, ladder, lastSeason);
    row.icon = standing.icon;
    row.borderline = standing.borderline;
    row.mark = standing.mark;
    (void)season;
    return row;
}

ServerReply ArenaRanking(RuleCall& call) {
    const int season = CurrentSeason(call);
    const int last = LastEndedSeason(call);
    const int count = LadderCount(call, ruleparts::Ladder::Arena, season);
    ArenaRankInfoData data;
    int rank = 0;
    for (const Standing& standing : Ladder(call, ruleparts::Ladder::Arena, season, kListLength)) {
        auto row = LadderRow<ArenaRankInfo>(call, standing, ruleparts::Ladder::Arena, season,
                                            ++rank, count, last);
        row.tier = TierOfScore(row.score);
        data.all.push_back(row);
    }
    // The caller's row is built apart from the list, so a player in place 250 still sees that rank
    // although the list stops at 100.
    auto own = LadderRow<ArenaRankInfo>(
        call, Own(call, ruleparts::Ladder::Arena, season), ruleparts::Ladder::Arena, season,
        LadderRank(call, call.usn, ruleparts::Ladder::Arena, season), count, last);
    own.tier = TierOfScore(own.score);
    data.user = own;
    // Taken from the last ended season, unlike the list and the caller's row.
    data.PrevTop3 = Top3(call, ruleparts::Ladder::Arena, last);
    data.season = season;
    data.endDate = SeasonEndText(call);
    return Ok(platform::RecordToJson(data));
}

// Takes the same path as ArenaRanking, except that these rows are given no tier.
ServerReply HeroRanking(RuleCall& call) {
    const int season = CurrentSeason(call);
    const int last = LastEndedSeason(call);
    const int count = LadderCount(call, ruleparts::Ladder::Hero, season);
    HeroArenaRankInfoData data;
    int rank = 0;
    for (const Standing& standing : Ladder(call, ruleparts::Ladder::Hero, season, kListLength)) {
        data.all.push_back(LadderRow<HeroArenaRankInfo>(call, standing, ruleparts::Ladder::Hero,
                                                        season, ++rank, count, last));
    }
    data.user = LadderRow<HeroArenaRankInfo>(
        call, Own(call, ruleparts::Ladder::Hero, season), ruleparts::Ladder::Hero, season,
        LadderRank(call, call.usn, ruleparts::Ladder::Hero, season), count, last);
    data.PrevTop3 = Top3(call, ruleparts::Ladder::Hero, last);
    data.season = season;
    data.endDate = SeasonEndText(call);
    return Ok(platform::RecordToJson(data));
}

// Reads columns by position: usn, nickname, damage, icon, borderline, mark. Each query that feeds
// it must select them in that order. The damage stays 64-bit here, where the ladder rows narrow
// their score to int.
BossRankInfo RaidRow(const ServerDatabase::Row& row, int rank, int count) {
    BossRankInfo out;
    out.usn = Int(row[0]);
    out.nickname = ServerDatabase::Text(row[1]);
    out.score = ServerDatabase::Integer(row[2]);
    out.rank = rank;
    out.allRank = count;
    out.icon = Int(row[3]);
    out.borderline = Int(row[4]);
    out.mark = Int(row[5]);
    return out;
}

std::vector<int> RaidTop3(RuleCall& call, int season) {
    std::vector<int> out;
    for (const auto& row : call.db.Query(
             "SELECT usn FROM raid WHERE season = ? AND damage > 0 ORDER BY damage DESC, usn "
             "LIMIT 3",
             {std::int64_t{season}})) {
        out.push_back(Int(row[0]));
    }
    return out;
}

ServerReply RaidRanking(RuleCall& call) {
    const int season = CurrentSeason(call);
    // Counts only users who dealt damage, the same condition as the list, so allRank agrees with
    // the places given out.
    const int count = static_cast<int>(
        call.db
            .QueryInteger("SELECT COUNT(*) FROM raid WHERE season = ? AND damage > 0",
                          {std::int64_t{season}})
            .value_or(0));
    BossRankInfoData data;
    int rank = 0;
    // Ends in "AND " so that each use adds its own last condition; the season is therefore the
    // first bound value in both.
    const char* const select =
        "SELECT r.usn, u.nickname, r.damage, u.profile_icon, u.profile_borderline, "
        "u.profile_mark FROM raid r JOIN users u ON u.usn = r.usn WHERE r.season = ? AND ";
    for (const auto& row :
         call.db.Query(std::string(select) + "r.damage > 0 ORDER BY r.damage DESC, r.usn LIMIT ?",
                       {std::int64_t{season}, kListLength})) {
        data.all.push_back(RaidRow(row, ++rank, count));
    }
    // Has no damage condition, so a caller whose raid row still stands at zero damage is found
    // here as well.
    const auto own =
        call.db.Query(std::string(select) + "r.usn = ?", {std::int64_t{season}, call.usn});
    if (!own.empty()) {
        data.user = RaidRow(own[0], RaidRank(call, call.usn, season), count);
    } else {
        // For a caller with no raid row this season. The literal 0 takes the place of the damage
        // column and keeps the later columns where RaidRow expects them; the rank is 0. The at(0)
        // relies on the caller having a users row.
        const auto user = call.db.Query(
            "SELECT usn, nickname, 0, profile_icon, profile_borderline, profile_mark FROM users "
            "WHERE usn = ?",
            {call.usn});
        data.user = RaidRow(user.at(0), 0, count);
    }
    data.raidPrevTop3 = RaidTop3(call, LastEndedSeason(call));
    data.endDate = SeasonEndText(call);
    return Ok(platform::RecordToJson(data));
}

ServerReply GuildRanking(RuleCall& call) {
    const int season = CurrentSeason(call);
    GuildRankInfoData data;
    std::vector<GuildRankInfo> rows;
    // The season is tested in the join, not in a WHERE, so members without raid damage still
    // count. Three members with 500, 300 and no raid row give memberCount 3 and score 800.
    // COALESCE turns a guild with no raid rows into 0, and a guild without members is not listed.
    // The member count holds as long as raid has one row per user and season.
    for (const auto& row : call.db.Query(
             "SELECT g.guild_num, g.name, g.short_name, COUNT(m.usn), COALESCE(SUM(r.damage), 0) "
             "AS score FROM guilds g JOIN guild_members m ON m.guild_num = g.guild_num LEFT JOIN "
             "raid r ON r.usn = m.usn AND r.season = ? GROUP BY g.guild_num ORDER BY score DESC, "
             "g.guild_num",
             {std::int64_t{season}})) {
        GuildRankInfo info;
        info.guildNum = Int(row[0]);
        info.name = ServerDatabase::Text(row[1]);
        info.shortName = ServerDatabase::Text(row[2]);
        info.memberCount = Int(row[3]);
        info.memberMax = kGuildMembers;
        info.score = Int(row[4]);
        rows.push_back(info);
    }
    const auto own = GuildOf(call, call.usn);
    int rank = 0;
    // Runs over every guild, even after the list is full, because the caller's guild may stand
    // lower: in place 140 it fills data.user but not data.all.
    for (GuildRankInfo& row : rows) {
        row.rank = ++rank;
        row.allRank = static_cast<int>(rows.size());
        // Copied after rank and allRank are set, so the copy carries both. A caller without a
        // guild leaves data.user at its defaults.
        if (own && row.guildNum == *own) {
            data.user = row;
        }
        if (static_cast<std::int64_t>(data.all.size()) < kListLength) {
            data.all.push_back(row);
        }
    }
    data.season = season;
    data.endDate = SeasonEndText(call);
    return Ok(platform::RecordToJson(data));
}

// The seasons come from the content table and their top three from the stored scores, so an ended
// season nobody played still gets an entry, with no users.
ServerReply HallOfFame(RuleCall& call) {
    std::vector<std::pair<std::int64_t, int>> ended;
    for (const Arena& row : call.content.arena.arena) {
        const std::int64_t end = ServerContent::SeasonEnd(row);
        // Strict: a season whose end equals the current time is not yet listed.
        if (end < call.now) {
            // The season number is the arena id less 1000, so id 1003 is season 3. The end time
            // goes first in the pair because the sort compares it first.
            ended.emplace_back(end, row.arena - 1000);
        }
    }
    // Sorting through reverse iterators puts the latest end first; equal ends put the higher
    // season first.
    std::sort(ended.rbegin(), ended.rend());
    std::vector<std::string> out;
    for (const auto& [end, season] : ended) {
        HallofFameData data;
        data.season = season;
        for (const Standing& standing : Ladder(call, ruleparts::Ladder::Arena, season, 3)) {
            data.users.push_back(HallofFame{static_cast<int>(standing.usn), standing.nickname,
                                            static_cast<int>(standing.score), standing.icon,
                                            standing.borderline});
        }
        out.push_back(platform::RecordToJson(data));
    }
    return Ok(BareArray(out));
}

// The rank rewards and the rank-point upload have no caller and no ranking of their own here:
// nothing is granted or stored.
ServerReply NotGranted(RuleCall&) {
    return Ok("0");
}

}  // namespace rank_rules

void AddRankRules(RuleTable& table) {
    using namespace rank_rules;
    using R = RuleAccess;
    // Appends, so rules already in the table keep their places. The requests answered by
    // NotGranted are registered as Read too, since it stores nothing.
    table.insert(
        table.end(),
        {
            {&RankRequests::RequestGetPvpRankList::declaration, &ArenaRanking, R::Read, 0},
            {&RankRequests::RequestGetHeroPvpRankList::declaration, &HeroRanking, R::Read, 0},
            {&RankRequests::RequestGetBossRaidRankList::declaration, &RaidRanking, R::Read, 0},
            {&RankRequests::RequestGetBossRaidGuildRankList::declaration, &GuildRanking, R::Read,
             0},
            {&RankRequests::RequestGetHallofFame::declaration, &HallOfFame, R::Read},
            {&RankRequests::RequestReceiveWaveRankReward::declaration, &NotGranted, R::Read, 0},
            {&RankRequests::RequestReceivePvPRankReward::declaration, &NotGranted, R::Read, 0},
            {&RankRequests::RequestGetIsWaveRankRewardReceived::declaration, &NotGranted, R::Read,
             0},
            {&RankRequests::RequestGetIsPvPRankRewardReceived::declaration, &NotGranted, R::Read,
             0},
            {&RankRequests::UpdateMyRankPoint::declaration, &NotGranted, R::Read, 1},
        });
}
