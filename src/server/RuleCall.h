#pragma once

// What a route's rules see of one request, and the pieces every family of rules shares: money
// changes with their audit, the reward ledger, grants of table items, gacha pulls, the game day
// and the server's random source.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/ServerDatabase.h"

class ServerContent;
struct RequestDeclaration;

/// One request as the listener received it.
struct ServerRequest {
    std::string method;
    /// The request target ("/users/getuser/7"); a query is ignored.
    std::string target;
    std::string body;
};

/// What the server answers.
struct ServerReply {
    int status = 200;
    std::string body;
};

/// A 200 reply with `body`.
ServerReply Ok(std::string body);
/// The records (JSON texts) as one bare JSON array.
std::string BareArray(const std::vector<std::string>& records);
/// A time as the server writes it in replies: "yyyy-MM-dd HH:mm:ss" in UTC.
std::string DateText(std::int64_t seconds);
/// A date text ("yyyy-MM-dd HH:mm:ss", UTC) as seconds since 1970; no value for another text.
std::optional<std::int64_t> ParseDateText(const std::string& text);
/// The game day of a moment: days change at 03:00 of the server clock (UTC), when daily limits,
/// deals, attendance, missions and tickets reset.
std::int64_t GameDay(std::int64_t seconds);
/// The first moment of the game day after the one of `seconds`.
std::int64_t NextReset(std::int64_t seconds);
/// A stored integer as a 32-bit record field (clamped).
int Int(const ServerDatabase::Value& value);

/// What one handler sees of its request, with the operations the rules share. The handler runs
/// inside the request's transaction: whatever it changes commits with a 200 reply and is undone
/// with any other reply or an exception.
struct RuleCall {
    ServerDatabase& db;
    const ServerContent& content;
    const RequestDeclaration& declaration;
    /// The numbers of the path's value pieces, in order.
    std::vector<std::int64_t> numbers;
    /// The text segments of the path's text pieces (percent-decoded), in order.
    std::vector<std::string> texts;
    /// The body's scalar members (a JSON body) or form fields (a POST).
    std::map<std::string, std::string> fields;
    /// The body as JSON when it is a JSON object (arrays and objects are read from it).
    std::shared_ptr<const nlohmann::json> document;
    /// The user the request names (0 for a route without one).
    std::int64_t usn = 0;
    /// The server clock, seconds since 1970.
    std::int64_t now = 0;
    /// The server's random source; null in a read (reads never roll).
    std::mt19937_64* random = nullptr;

    std::optional<std::int64_t> Number(const std::string& key) const;
    std::optional<double> Decimal(const std::string& key) const;
    std::string Text(const std::string& key) const;
    /// Today's game day.
    std::int64_t Day() const { return GameDay(now); }
    /// A number from 0 to below `below` (at least 1) from the server's random source.
    std::int64_t Roll(std::int64_t below);

    /// Changes gold and gems and writes the audit row; false (and nothing changed) when a
    /// balance would go below 0 or the gems beyond what their 32-bit field carries.
    bool ChangeMoney(std::int64_t user, std::int64_t gold, std::int64_t cash,
                     const std::string& reason);
    /// Pays `price` in the pay type's currency ("r" gems, "g" gold; "f", "" and a price of 0 are
    /// free); false, nothing paid, when the balance is short or the type unknown.
    bool Pay(std::int64_t user, const std::string& payType, std::int64_t price,
             const std::string& reason);
    /// Changes one of the counted currencies besides gold and gems (`column` from the server's
    /// own list: "hero_token", "pvp_ticket", ...); false, nothing changed, below 0 or beyond
    /// 32 bits.
    bool ChangeCount(std::int64_t user, const char* column, std::int64_t delta);
    /// Records a reward the client will claim with a request of its own.
    void AddLedger(std::int64_t user, const std::string& kind, std::int64_t code,
                   std::int64_t amount);
    /// Consumes one unconsumed ledger entry; false when none matches.
    bool ConsumeLedger(std::int64_t user, const std::string& kind, std::int64_t code,
                       std::int64_t amount);

    /// One grant of a table item.
    struct Granted {
        int itemCode = 0;
        /// The item table's type letter.
        std::string itemType;
        int count = 0;
        /// The character codes of the units it brought (a unit item, or a gacha item pulled).
        std::vector<int> units;
    };
    /// Credits `count` of the item by its kind in the item table: gold and gems (through
    /// ChangeMoney), tickets and tokens, VIP, pets, hero pieces, units (a character code),
    /// reward chests (their slots), packages (their contents), gacha codes (pulled at once);
    /// any other item is counted in the user's items. False, nothing granted, for an item the
    /// table lacks or a count below 1.
    std::optional<Granted> Grant(std::int64_t user, int itemCode, std::int64_t count,
                                 const std::string& reason);
    /// Rolls `pulls` units from the pool of the gacha code at the pool's weights and adds them
    /// to the user's units; empty when the code has no pool.
    std::vector<int> Pull(std::int64_t user, int gachaCode, int pulls);
    /// Adds a unit of the character, placed in no deck.
    void AddUnit(std::int64_t user, int charCode);
    /// Whether the store holds the user, or the user number is one of the sample rivals'.
    bool UserKnown(std::int64_t user);
    /// Whether the store holds the user.
    bool UserHeld(std::int64_t user);
};

/// Which connection a route's rules run on.
enum class RuleAccess {
    /// Reads only: a read transaction on a connection of its own, beside writes, under no lock.
    Read,
    /// Changes: the one write transaction at a time.
    Write,
};

/// One route of a family: the client's declaration, the rules, and where the request names its
/// user.
struct RuleEntry {
    const RequestDeclaration* declaration = nullptr;
    ServerReply (*handler)(RuleCall&) = nullptr;
    RuleAccess access = RuleAccess::Write;
    /// Which number of the path names the user (-1: the path names none).
    int userSlot = -1;
    /// A body field that names a user (nullptr: none).
    const char* userField = nullptr;
    /// The path's value pieces are text segments (a search text), not numbers.
    bool textPath = false;
    /// The user named may be one of the arena's sample rivals (another player's profile, a
    /// rival's deck, a rival's mirrored score report).
    bool samples = false;
};
using RuleTable = std::vector<RuleEntry>;
