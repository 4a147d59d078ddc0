#include "server/ServerHoldings.h"

#include "server/ServerDatabase.h"
#include "server/ServerRules.h"

bool ServerHoldings::Read(ServerDatabase& database, std::int64_t usn, ServerHoldings& out) {
    const auto users = database.Query(
        "SELECT u.cleared_stage, m.gold, m.cash, u.chest_collect_time "
        "FROM users u JOIN money m ON m.usn = u.usn WHERE u.usn = ?",
        {usn});
    if (users.empty()) {
        return false;
    }
    out = ServerHoldings{};
    out.usn = usn;
    out.clearedStage = ServerDatabase::Integer(users[0][0]);
    out.gold = ServerDatabase::Integer(users[0][1]);
    out.cash = ServerDatabase::Integer(users[0][2]);
    out.chestCollectTime = ServerDatabase::Integer(users[0][3]);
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
        out.deck1.push_back({ServerDatabase::Integer(row[0]), ServerDatabase::Integer(row[1]),
                             ServerDatabase::Integer(row[2])});
    }
    return true;
}

std::string ServerHoldings::Describe() const {
    std::string out = "user " + std::to_string(usn) + ": cleared stage " +
                      std::to_string(clearedStage) + ", gold " + std::to_string(gold) + ", gems " +
                      std::to_string(cash) + "\n";
    out += "  idle chest collected " + ServerRules::DateText(chestCollectTime) +
           " UTC (first money booked " + ServerRules::DateText(createdAt) + " UTC)\n";
    out += "  stage reports " + std::to_string(stageReports) + ", rewards not yet claimed " +
           std::to_string(openLedgerEntries) + "\n";
    out += "  deck 1:";
    for (const PlacedUnit& unit : deck1) {
        out += " " + std::to_string(unit.charCode) + "@" +
               (unit.position < 0 ? std::string("-") : std::to_string(unit.position));
    }
    return out + "\n";
}
