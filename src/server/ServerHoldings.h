#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ServerDatabase;

/// What the server holds of one user, read from its store (no access token or key is kept
/// there, so nothing secret can show): the road player's closing report and its test read it.
struct ServerHoldings {
    /// One unit placed in deck 1 (position -1: not placed).
    struct PlacedUnit {
        std::int64_t armyIdx = 0;
        std::int64_t charCode = 0;
        std::int64_t position = -1;
    };

    std::int64_t usn = 0;
    std::int64_t clearedStage = 0;
    std::int64_t gold = 0;
    std::int64_t cash = 0;
    /// Seconds since 1970.
    std::int64_t chestCollectTime = 0;
    std::int64_t createdAt = 0;
    std::int64_t stageReports = 0;
    std::int64_t openLedgerEntries = 0;
    std::string nickname;
    /// Units owned, of every deck.
    std::int64_t units = 0;
    /// The arena scores kept, one per ladder and season.
    struct ArenaScore {
        std::int64_t ladder = 0;
        std::int64_t season = 0;
        std::int64_t score = 0;
    };
    std::vector<ArenaScore> arenaScores;
    /// The guild the user is in ("" for none), and whether as its master.
    std::string guild;
    bool guildMaster = false;
    std::vector<PlacedUnit> deck1;

    /// The user's holdings; false when the store has no such user.
    static bool Read(ServerDatabase& database, std::int64_t usn, ServerHoldings& out);
    /// A few lines for people: cleared stage, money, the deck, the collection time.
    std::string Describe() const;
};
