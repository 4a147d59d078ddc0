/*
 * Collects one user's record from the store into a plain struct and renders that struct as a few
 * lines of text. Read fills the struct through a series of small queries, each bound to the same
 * user number, and Describe then works from the fields alone, without touching the database. A
 * caller runs Read first and prints only when it returns true, as a false result leaves the struct
 * as it was.
 */
#include "server/ServerHoldings.h"

#include "server/ServerDatabase.h"
#include "server/ServerRules.h"

bool ServerHoldings::Read(ServerDatabase& database, std::int64_t usn, ServerHoldings& out) {
    // The inner join makes a money row a condition too: a user present in users but lacking a row
    // in money counts as not found.
    const auto users = database.Query(
        "SELECT u.cleared_stage, m.gold, m.cash, u.chest_collect_time, u.nickname "
        "FROM users u JOIN money m ON m.usn = u.usn WHERE u.usn = ?",
        {usn});
    if (users.empty()) {
        return false;
    }
    // Resetting drops whatever an earlier Read left, since the lists below are appended to and the
    // guild fields are set only when a row exists.
    out = ServerHoldings{};
    out.usn = usn;
    out.clearedStage = ServerDatabase::Integer(users[0][0]);
    out.gold = ServerDatabase::Integer(users[0][1]);
    out.cash = ServerDatabase::Integer(users[0][2]);
    out.chestCollectTime = ServerDatabase::Integer(users[0][3]);
    out.nickname = ServerDatabase::Text(users[0][4]);
    out.units =
        database.QueryInteger("SELECT COUNT(*) FROM units WHERE usn = ?", {usn}).value_or(0);
    for (const auto& row :
         database.Query("SELECT ladder, season, score FROM arena_scores WHERE usn = ? "
                        "ORDER BY season, ladder",
                        {usn})) {
        out.arenaScores.push_back({ServerDatabase::Integer(row[0]), ServerDatabase::Integer(row[1]),
                                   ServerDatabase::Integer(row[2])});
    }
    if (const auto guild = database.Query(
            "SELECT g.name, m.is_master FROM guild_members m JOIN guilds g ON g.guild_num = "
            "m.guild_num WHERE m.usn = ?",
            {usn});
        !guild.empty()) {
        out.guild = ServerDatabase::Text(guild[0][0]);
        out.guildMaster = ServerDatabase::Integer(guild[0][1]) != 0;
    }
    // MIN without GROUP BY yields one row even when nothing matches, so at(0).at(0) holds; with no
    // bookings its value is null, which Integer turns into 0.
    out.createdAt = ServerDatabase::Integer(
        database.Query("SELECT MIN(at) FROM money_audit WHERE usn = ?", {usn}).at(0).at(0));
    out.stageReports =
        database.QueryInteger("SELECT COUNT(*) FROM stage_reports WHERE usn = ?", {usn})
            .value_or(0);
    out.openLedgerEntries =
        database
            .QueryInteger("SELECT COUNT(*) FROM reward_ledger WHERE usn = ? AND consumed = 0",
                          {usn})
            .value_or(0);
    for (const auto& row : database.Query(
             "SELECT army_idx, char_code, pos1 FROM units WHERE usn = ? ORDER BY army_idx",
             {usn})) {
        // Each unit of the user lands here, placed or not, in army_idx order.
        out.deck1.push_back({ServerDatabase::Integer(row[0]), ServerDatabase::Integer(row[1]),
                             ServerDatabase::Integer(row[2])});
    }
    return true;
}

std::string ServerHoldings::Describe() const {
    std::string out = "user " + std::to_string(usn) +
                      (nickname.empty() ? "" : " (" + nickname + ")") + ": cleared stage " +
                      std::to_string(clearedStage) + ", gold " + std::to_string(gold) + ", gems " +
                      std::to_string(cash) + ", units " + std::to_string(units) + "\n";
    out += "  idle chest collected " + ServerRules::DateText(chestCollectTime) +
           " UTC (first money booked " + ServerRules::DateText(createdAt) + " UTC)\n";
    out += "  stage reports " + std::to_string(stageReports) + ", rewards not yet claimed " +
           std::to_string(openLedgerEntries) + "\n";
    out += "  deck 1:";
    for (const PlacedUnit& unit : deck1) {
        // A unit with character code 101 at position 3 prints as 101@3, and one at position -1 as
        // 101@-.
        out += " " + std::to_string(unit.charCode) + "@" +
               (unit.position < 0 ? std::string("-") : std::to_string(unit.position));
    }
    out += "\n  arena:";
    if (arenaScores.empty())
        out += " no score yet";
    for (const ArenaScore& score : arenaScores) {
        out += " ladder " + std::to_string(score.ladder) + " season " +
               std::to_string(score.season) + " score " + std::to_string(score.score) + ";";
    }
    out += "\n  guild: " + (guild.empty() ? std::string("none")
                                          : guild + (guildMaster ? " (master)" : " (member)"));
    return out + "\n";
}
