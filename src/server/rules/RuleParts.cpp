/*
 * Answers questions that several families of rules share, from the content held in `call.content`
 * and from the tables behind `call.db`, with the call's time and game day deciding which rows
 * count. Nothing is kept in memory between calls: whatever lasts is in the tables. Tickets and
 * SpendTicket work as a pair: the first works out the day's refill, the second stores it together
 * with the day, so later reads that day take the stored count as it is. Claim builds on Claimed,
 * and RunningEvent on WindowNow.
 */
#include "server/rules/RuleParts.h"

#include <algorithm>
#include <cstring>

#include "server/ServerContent.h"

namespace ruleparts {

int CurrentSeason(const RuleCall& call) {
    const Arena* season = call.content.SeasonAt(call.now);
    // A row with `arena` 1007 gives season 7; 0 is kept for the time between seasons.
    return season ? season->arena - 1000 : 0;
}

std::string SeasonEndText(const RuleCall& call) {
    const Arena* season = call.content.SeasonAt(call.now);
    return season ? DateText(ServerContent::SeasonEnd(*season)) : std::string();
}

int LastEndedSeason(const RuleCall& call) {
    int last = 0;
    std::int64_t lastEnd = 0;
    for (const Arena& row : call.content.arena.arena) {
        const std::int64_t end = ServerContent::SeasonEnd(row);
        // The rows may stand in any order, since the latest end seen so far is kept. A season
        // whose end equals the call's time does not count as ended yet, and of two rows with the
        // same end the first wins.
        if (end < call.now && end > lastEnd) {
            last = row.arena - 1000;
            lastEnd = end;
        }
    }
    return last;
}

int LadderScore(RuleCall& call, std::int64_t user, Ladder ladder, int season) {
    // A rival from the content has one score for both ladders and every season, so the table is
    // not asked.
    if (const auto* rival = call.content.FindRival(static_cast<int>(user))) {
        return rival->score;
    }
    return static_cast<int>(
        call.db
            .QueryInteger(
                "SELECT score FROM arena_scores WHERE usn = ? AND ladder = ? AND season = ?",
                {user, std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}})
            .value_or(kStartScore));
}

int LadderRank(RuleCall& call, std::int64_t user, Ladder ladder, int season) {
    const auto rows = call.db.Query(
        "SELECT score, updated_at FROM arena_scores WHERE usn = ? AND ladder = ? AND season = ?",
        {user, std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}});
    if (rows.empty()) {
        return 0;
    }
    // Counts the players ahead, so the rank is that count plus one. With 1200 points reached at
    // time 50, a player with 1300 and one with 1200 at time 40 are ahead, one with 1200 at time 60
    // is not: rank 3. The user number as the last tie-break keeps two players from sharing a rank.
    const std::int64_t ahead =
        call.db
            .QueryInteger(
                "SELECT COUNT(*) FROM arena_scores WHERE ladder = ? AND season = ? AND "
                "(score > ? OR (score = ? AND (updated_at < ? OR (updated_at = ? AND usn < ?))))",
                {std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}, rows[0][0],
                 rows[0][0], rows[0][1], rows[0][1], user})
            .value_or(0);
    return static_cast<int>(ahead + 1);
}

// Counts the same rows LadderRank ranks, so a rank there does not exceed this count.
int LadderCount(RuleCall& call, Ladder ladder, int season) {
    return static_cast<int>(
        call.db
            .QueryInteger("SELECT COUNT(*) FROM arena_scores WHERE ladder = ? AND season = ?",
                          {std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}})
            .value_or(0));
}

int TierOfScore(int score) {
    // Each test relies on the ones before it having failed, so the limits must stay in rising
    // order: 1300 fails the first two and gives tier 3.
    if (score < 1100) {
        return 1;
    }
    if (score < 1300) {
        return 2;
    }
    if (score < 1600) {
        return 3;
    }
    if (score < 2000) {
        return 4;
    }
    return 5;
}

int RaidRank(RuleCall& call, std::int64_t user, int season) {
    const auto damage =
        call.db.QueryInteger("SELECT damage FROM raid WHERE usn = ? AND season = ? AND damage > 0",
                             {user, std::int64_t{season}});
    if (!damage) {
        return 0;
    }
    // The same count-ahead method as LadderRank, without a time: if users 7 and 9 both dealt 500
    // and nobody more, they rank 1 and 2.
    return static_cast<int>(
        call.db
            .QueryInteger(
                "SELECT COUNT(*) FROM raid WHERE season = ? AND damage > 0 AND (damage > ? OR "
                "(damage = ? AND usn < ?))",
                {std::int64_t{season}, *damage, *damage, user})
            .value_or(0) +
        1);
}

std::optional<std::int64_t> GuildOf(RuleCall& call, std::int64_t user) {
    return call.db.QueryInteger("SELECT guild_num FROM guild_members WHERE usn = ?", {user});
}

namespace {

// The column name doubles as the key of the daily amount. Any other name gives 0, and the maximum
// taken in Tickets then leaves the held count unchanged.
std::int64_t DailyTickets(const RuleCall& call, const char* column) {
    const ServerContent::NewUser& t = call.content.newUser;
    if (!std::strcmp(column, "pvp_ticket")) {
        return t.pvp_ticket;
    }
    if (!std::strcmp(column, "pvp_hero_ticket")) {
        return t.pvp_hero_ticket;
    }
    if (!std::strcmp(column, "raid_ticket")) {
        return t.raid_ticket;
    }
    return 0;
}

}  // namespace

std::int64_t Tickets(RuleCall& call, std::int64_t user, const char* column) {
    // A placeholder can bind a value but not a column name, so the name is joined into the text.
    // It must be a name fixed in the code, as the callers in the shop rules pass it.
    const std::int64_t held =
        call.db.QueryInteger(std::string("SELECT ") + column + " FROM money WHERE usn = ?", {user})
            .value_or(0);
    const auto day = call.db.QueryInteger(
        "SELECT day FROM ticket_days WHERE usn = ? AND ticket = ?", {user, std::string(column)});
    // A user who never had a refill counts from the day the template gave the first tickets.
    if (day && *day >= call.Day()) {
        return held;
    }
    if (!day) {
        // The user's first money row is the new user's: the day the template's tickets came.
        const auto created = call.db.QueryInteger(
            "SELECT at FROM money_audit WHERE usn = ? ORDER BY id LIMIT 1", {user});
        if (created && GameDay(*created) >= call.Day()) {
            return held;
        }
    }
    // The refill raises the count and does not add to it: with a daily amount of 5, a held 2
    // becomes 5 and a held 8 stays 8.
    return std::max(held, DailyTickets(call, column));
}

bool SpendTicket(RuleCall& call, std::int64_t user, const char* column) {
    const std::int64_t now = Tickets(call, user, column);
    if (now < 1) {
        return false;
    }
    // Writes the computed count less one instead of lowering the stored one, which may still lack
    // the refill: 0 held with a daily 5 stores 4.
    call.db.Query(std::string("UPDATE money SET ") + column + " = ? WHERE usn = ?",
                  {now - 1, user});
    // Marks today's refill as used. Without this row the next read would raise the 4 back to 5.
    call.db.Query(
        "INSERT INTO ticket_days (usn, ticket, day) VALUES (?, ?, ?) ON CONFLICT (usn, ticket) "
        "DO UPDATE SET day = excluded.day",
        {user, std::string(column), call.Day()});
    return true;
}

// The day is part of the key, so a new day finds no row and starts from 0 without any reset.
std::int64_t DailyCount(RuleCall& call, std::int64_t user, const std::string& counter) {
    return call.db
        .QueryInteger("SELECT count FROM daily_counters WHERE usn = ? AND counter = ? AND day = ?",
                      {user, counter, call.Day()})
        .value_or(0);
}

void CountToday(RuleCall& call, std::int64_t user, const std::string& counter) {
    call.db.Query(
        "INSERT INTO daily_counters (usn, counter, day, count) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (usn, counter, day) DO UPDATE SET count = count + 1",
        {user, counter, call.Day()});
}

std::int64_t Counter(RuleCall& call, std::int64_t user, const std::string& counter) {
    return call.db
        .QueryInteger("SELECT value FROM counters WHERE usn = ? AND counter = ?", {user, counter})
        .value_or(0);
}

void AddToCounter(RuleCall& call, std::int64_t user, const std::string& counter,
                  std::int64_t amount) {
    call.db.Query(
        "INSERT INTO counters (usn, counter, value) VALUES (?, ?, ?) ON CONFLICT (usn, counter) "
        "DO UPDATE SET value = value + excluded.value",
        {user, counter, amount});
}

bool Claimed(RuleCall& call, std::int64_t user, const std::string& kind, std::int64_t code) {
    return call.db
        .QueryInteger("SELECT 1 FROM claims WHERE usn = ? AND kind = ? AND code = ?",
                      {user, kind, code})
        .has_value();
}

bool Claim(RuleCall& call, std::int64_t user, const std::string& kind, std::int64_t code) {
    // A successful call records the claim at once, so callers must make their other checks first.
    if (Claimed(call, user, kind, code)) {
        return false;
    }
    call.db.Query("INSERT INTO claims (usn, kind, code, claimed_at) VALUES (?, ?, ?, ?)",
                  {user, kind, code, call.now});
    return true;
}

void MissionProgress(RuleCall& call, std::int64_t user, int group, std::int64_t amount) {
    for (const Mission& mission : call.content.missions.mission) {
        if (mission.mission_group != group) {
            continue;
        }
        // Both branches cap the progress, hence the goal is bound twice. With a goal of 3, a first
        // amount of 5 stores 3, and a stored 2 plus 2 also gives 3.
        call.db.Query(
            "INSERT INTO missions (usn, day, mission_idx, progress) VALUES (?, ?, ?, MIN(?, ?)) "
            "ON CONFLICT (usn, day, mission_idx) DO UPDATE SET progress = "
            "MIN(progress + excluded.progress, ?)",
            {user, call.Day(), std::int64_t{mission.mission_idx}, amount,
             std::int64_t{mission.mission_goal}, std::int64_t{mission.mission_goal}});
    }
}

std::optional<EventWindow> RunningEvent(const RuleCall& call, int eventType) {
    for (const UserEventData& window : call.content.eventWindows) {
        if (window.event_type != eventType) {
            continue;
        }
        // A row of the type that is not running does not end the search, as a type may have
        // several windows; the first running one in list order wins.
        if (const auto running = WindowNow(call, window.event_start_date, window.event_end_date)) {
            return running;
        }
    }
    return std::nullopt;
}

std::optional<EventWindow> WindowNow(const RuleCall& call, const std::string& startText,
                                     const std::string& endText) {
    const auto start = ParseDateText(startText);
    const auto end = ParseDateText(endText);
    if (start && end && *start <= call.now && call.now <= *end) {
        return EventWindow{*start, *end};
    }
    return std::nullopt;
}

std::int64_t FileTime(std::int64_t seconds) {
    // Adds the seconds between 1601 and 1970, then turns seconds into ticks: 0 becomes
    // 116444736000000000.
    return (seconds + 11644473600LL) * 10000000LL;
}

}  // namespace ruleparts
