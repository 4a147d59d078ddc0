/*
 * Carries out the steps that route handlers share: reading request fields, reckoning game days,
 * and changing a user's money, counts, ledger and belongings in the database. Grant is the hub: by
 * the item's type or code it goes on to ChangeCount, ChangeMoney, Pull, AddUnit or itself, and
 * Pull too ends in AddUnit. Pay settles a price through ChangeMoney, which writes the audit row
 * beside the new balance. Nothing here begins or commits a transaction: failure comes back as
 * false or no value, and the handler must then answer with something other than 200 so that
 * earlier writes are undone.
 */
#include "server/RuleCall.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "server/ServerContent.h"
#include "tables/GameBalance.h"

namespace {

constexpr std::int64_t kResetHour = 3;
constexpr std::int64_t kDaySeconds = 86400;

}  // namespace

ServerReply Ok(std::string body) {
    return ServerReply{200, std::move(body)};
}

// Joins the records as they are, with no escaping, so each must already be valid JSON. No records
// give "[]".
std::string BareArray(const std::vector<std::string>& records) {
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += (i ? "," : "") + records[i];
    }
    return out + "]";
}

std::string DateText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The format gives 19 characters for a four-digit year, so 32 leaves room for them and the
    // terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::optional<std::int64_t> ParseDateText(const std::string& text) {
    std::tm utc{};
    const char* end = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &utc);
    // strptime stops at the first character it does not need, so the end test refuses text with
    // anything after the seconds.
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    // timegm reads the fields as UTC where mktime would apply the local zone, so this undoes
    // DateText on a machine in any time zone.
    return static_cast<std::int64_t>(timegm(&utc));
}

std::int64_t GameDay(std::int64_t seconds) {
    const std::int64_t shifted = seconds - kResetHour * 3600;
    // Division in C++ rounds toward zero, so negative values are moved down first to get the
    // floor. Second 10800 (03:00) shifts to 0 and is day 0; second 0 shifts to -10800, and -97199
    // / 86400 gives day -1, not 0.
    return shifted >= 0 ? shifted / kDaySeconds : (shifted - kDaySeconds + 1) / kDaySeconds;
}

std::int64_t NextReset(std::int64_t seconds) {
    // Undoes the shift of GameDay for the following day. For second 0, which is in day -1, the
    // result is 0 * 86400 + 10800 = 10800. A moment exactly at a reset gives the reset a day
    // later.
    return (GameDay(seconds) + 1) * kDaySeconds + kResetHour * 3600;
}

int Int(const ServerDatabase::Value& value) {
    return static_cast<int>(std::clamp<std::int64_t>(ServerDatabase::Integer(value),
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::optional<std::int64_t> RuleCall::Number(const std::string& key) const {
    const auto found = fields.find(key);
    // An empty text must be caught here: strtoll would consume nothing, the end test below would
    // still match, and the field would read as 0.
    if (found == fields.end() || found->second.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const std::string& text = found->second;
    // strtoll reports an overflow only through errno and leaves it alone on success, so an old
    // error must be cleared first.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be the number: "12a" stops at the "a" and gives no value. A number
    // beyond 64 bits is refused rather than taken as the nearest limit.
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> RuleCall::Decimal(const std::string& key) const {
    const auto found = fields.find(key);
    if (found == fields.end() || found->second.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    // As in Number, characters left after the number mean no value, so "1.5x" is refused.
    if (end != found->second.c_str() + found->second.size()) {
        return std::nullopt;
    }
    return value;
}

// A missing field and an empty one both read as "", so a handler that must tell them apart has to
// look in `fields` itself.
std::string RuleCall::Text(const std::string& key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

std::int64_t RuleCall::Roll(std::int64_t below) {
    // Tested before the range, so a roll in a read throws even when only 0 could come out.
    if (random == nullptr) {
        throw std::logic_error("a read does not roll");
    }
    if (below <= 1) {
        return 0;
    }
    // Both bounds of the distribution are inclusive, hence `below - 1`: Roll(8) gives 0 to 7.
    return std::uniform_int_distribution<std::int64_t>(0, below - 1)(*random);
}

// Takes both deltas at once and applies both or neither: with 100 gold, a change of -150 gold and
// +5 cash is refused whole. A user without a money row is refused as well. A change of 0 and 0
// still writes an audit row.
bool RuleCall::ChangeMoney(std::int64_t user, std::int64_t gold, std::int64_t cash,
                           const std::string& reason) {
    const auto rows = db.Query("SELECT gold, cash FROM money WHERE usn = ?", {user});
    if (rows.empty()) {
        return false;
    }
    const std::int64_t goldBefore = ServerDatabase::Integer(rows[0][0]);
    const std::int64_t cashBefore = ServerDatabase::Integer(rows[0][1]);
    // Compared so that nothing wraps around near the 64-bit edge: a balance is never negative,
    // so adding a spend to it cannot overflow (negating the spend could, for the lowest value).
    if ((gold < 0 && (goldBefore < 0 || goldBefore + gold < 0)) ||
        (cash < 0 && (cashBefore < 0 || cashBefore + cash < 0)) ||
        (gold > 0 && goldBefore > std::numeric_limits<std::int64_t>::max() - gold) ||
        (cash > 0 && cash > std::numeric_limits<std::int32_t>::max() - cashBefore)) {
        return false;
    }
    const std::int64_t goldAfter = goldBefore + gold;
    const std::int64_t cashAfter = cashBefore + cash;
    db.Query("UPDATE money SET gold = ?, cash = ? WHERE usn = ?", {goldAfter, cashAfter, user});
    db.Query(
        "INSERT INTO money_audit (usn, at, reason, gold_delta, cash_delta, gold_after, "
        "cash_after) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {user, now, reason, gold, cash, goldAfter, cashAfter});
    return true;
}

bool RuleCall::Pay(std::int64_t user, const std::string& payType, std::int64_t price,
                   const std::string& reason) {
    // A negative price would turn into a credit once negated below. With it refused, the negation
    // cannot overflow either.
    if (price < 0) {
        return false;
    }
    // Free purchases return before the money row is read, so they succeed without one and leave no
    // audit row.
    if (price == 0 || payType == "f" || payType.empty()) {
        return true;
    }
    if (payType == "r") {
        return ChangeMoney(user, 0, -price, reason);
    }
    if (payType == "g") {
        return ChangeMoney(user, -price, 0, reason);
    }
    return false;
}

// A column name cannot be bound as a parameter, so it is joined into the SQL text. Pass only fixed
// names from the code, never request text.
bool RuleCall::ChangeCount(std::int64_t user, const char* column, std::int64_t delta) {
    const auto before =
        db.QueryInteger(std::string("SELECT ") + column + " FROM money WHERE usn = ?", {user});
    if (!before) {
        return false;
    }
    const std::int64_t after = *before + delta;
    // The new value must lie from 0 to 2147483647, so a spend of 3 from a count of 2 is refused
    // and the row stays as it was.
    if (after < 0 || after > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    db.Query(std::string("UPDATE money SET ") + column + " = ? WHERE usn = ?", {after, user});
    return true;
}

void RuleCall::AddLedger(std::int64_t user, const std::string& kind, std::int64_t code,
                         std::int64_t amount) {
    db.Query(
        "INSERT INTO reward_ledger (usn, kind, code, amount, created_at) VALUES (?, ?, ?, ?, ?)",
        {user, kind, code, amount, now});
}

bool RuleCall::ConsumeLedger(std::int64_t user, const std::string& kind, std::int64_t code,
                             std::int64_t amount) {
    // Takes the oldest matching entry. Identical rewards are separate rows, so two equal entries
    // can be claimed twice, one for each call.
    const auto id = db.QueryInteger(
        "SELECT id FROM reward_ledger WHERE usn = ? AND kind = ? AND code = ? AND amount = ? "
        "AND consumed = 0 ORDER BY id LIMIT 1",
        {user, kind, code, amount});
    if (!id) {
        return false;
    }
    db.Query("UPDATE reward_ledger SET consumed = 1 WHERE id = ?", {*id});
    return true;
}

void RuleCall::AddUnit(std::int64_t user, int charCode) {
    db.Query(
        "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
        "VALUES (?, ?, -1, -1, -1, -1, -1)",
        {user, std::int64_t{charCode}});
}

// Picks by weight: the roll falls in 0 to total - 1, and weights are taken off it until it drops
// below 0. With weights 5, 0 and 3 the total is 8; a roll of 4 takes the first entry, a roll of 5
// goes 0, 0, -3 and takes the third. The result can hold more codes than `pulls`, since an entry
// may bring several units.
std::vector<int> RuleCall::Pull(std::int64_t user, int gachaCode, int pulls) {
    std::vector<int> won;
    const GachaBoxData* pool = content.GachaPool(gachaCode);
    if (pool == nullptr) {
        return won;
    }
    std::int64_t total = 0;
    for (const GachaDataClass& entry : pool->gachaData) {
        // A negative weight counts as 0 here and in the loop below. The two must agree, or a roll
        // could run past the last entry and win nothing.
        total += std::max(0, entry.weight);
    }
    if (total <= 0) {
        return won;
    }
    for (int n = 0; n < pulls; ++n) {
        std::int64_t pick = Roll(total);
        for (const GachaDataClass& entry : pool->gachaData) {
            pick -= std::max(0, entry.weight);
            if (pick < 0) {
                // An entry whose count is 0 or less still brings one unit.
                for (int c = 0; c < std::max(1, entry.count); ++c) {
                    AddUnit(user, entry.itemCode);
                    won.push_back(entry.itemCode);
                }
                break;
            }
        }
    }
    return won;
}

// The branches run in order and the first match decides, so an item's type letter is tried before
// the chest codes, packages and gacha pools, and the plain item count is the last resort. A
// failure part way through a package leaves earlier writes in the transaction; the caller must
// refuse the request to undo them.
std::optional<RuleCall::Granted> RuleCall::Grant(std::int64_t user, int itemCode,
                                                 std::int64_t count, const std::string& reason) {
    const ItemData* item = content.items.GetItem(itemCode);
    if (item == nullptr || count < 1 || count > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    Granted granted{itemCode, item->itemType, static_cast<int>(count), {}};
    const std::string& type = item->itemType;
    // The counted currencies of the money record, by item type.
    static const std::pair<const char*, const char*> counted[] = {
        {"a", "pvp_ticket"}, {"d", "pvp_hero_ticket"},    {"t", "raid_ticket"},
        {"k", "hero_token"}, {"o", "event_gacha_ticket"},
    };
    for (const auto& [letter, column] : counted) {
        if (type == letter) {
            if (!ChangeCount(user, column, count)) {
                return std::nullopt;
            }
            return granted;
        }
    }
    if (type == "g" || type == "r") {
        const std::int64_t per = type == "g" ? item->addGold : item->addGem;
        // The division tests the product before it is made, so `count * per` cannot overflow. An
        // item that would add nothing or a negative amount is refused.
        if (per <= 0 || count > std::numeric_limits<std::int64_t>::max() / per) {
            return std::nullopt;
        }
        const bool paid = type == "g" ? ChangeMoney(user, count * per, 0, reason)
                                      : ChangeMoney(user, 0, count * per, reason);
        if (!paid) {
            return std::nullopt;
        }
        return granted;
    }
    // VIP is a flag, so a count above 1 adds nothing more.
    if (type == "v") {
        db.Query("UPDATE users SET is_purchased_vip = 1 WHERE usn = ?", {user});
        return granted;
    }
    if (type == "e") {
        // A pet granted is kept for good, a rented one included.
        db.Query(
            "INSERT INTO pets (usn, pet_unit_group, expire_date) VALUES (?, ?, NULL) "
            "ON CONFLICT (usn, pet_unit_group) DO UPDATE SET expire_date = NULL",
            {user, std::int64_t{item->Unit_Group}});
        return granted;
    }
    if (type == "s") {
        db.Query(
            "INSERT INTO hero_pieces (usn, crypto_code, crypto_count) VALUES (?, ?, ?) "
            "ON CONFLICT (usn, crypto_code) DO UPDATE SET crypto_count = crypto_count + ?",
            {user, std::int64_t{itemCode}, count, count});
        return granted;
    }
    if (type == "c" || type == "h") {
        // The character is looked up before the loop, so an item pointing at an unknown one adds
        // no unit at all.
        if (content.characters.GetCharacter(item->itemIndex) == nullptr) {
            return std::nullopt;
        }
        for (std::int64_t n = 0; n < count; ++n) {
            AddUnit(user, item->itemIndex);
            granted.units.push_back(item->itemIndex);
        }
        return granted;
    }
    // Both expressions in the update read the row as it was before. A row at count 0 therefore
    // takes the new time, while one with chests left keeps its running time and only grows in
    // count.
    if (itemCode == GameBalance::CHESTBOX_NORMAL || itemCode == GameBalance::CHESTBOX_SILVER) {
        // A chest held anew starts its cool-down now; more chests of a held kind queue behind.
        db.Query(
            "INSERT INTO chest_slots (usn, chest_code, count, slot_time) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (usn, chest_code) DO UPDATE SET slot_time = CASE WHEN count = 0 THEN "
            "excluded.slot_time ELSE slot_time END, count = count + excluded.count",
            {user, std::int64_t{itemCode}, count, now});
        return granted;
    }
    if (type == "p") {
        for (const PackageInfo& line : content.shop.packageInfo) {
            // A package that lists itself (the level pass) is a purchase of its own, not
            // contents.
            if (line.package_code == itemCode && line.item_code != itemCode) {
                // The counts multiply: 2 packages with a line of 3 grant 6 of that item. The inner
                // call applies the item's own rules, so a package may hold currencies, units or
                // another package.
                auto inner = Grant(user, line.item_code, count * line.item_count, reason);
                if (!inner) {
                    return std::nullopt;
                }
                granted.units.insert(granted.units.end(), inner->units.begin(), inner->units.end());
            }
        }
        if (itemCode == GameBalance::PACKAGE_GROWUP) {
            db.Query("UPDATE users SET is_purchased_growup = 1 WHERE usn = ?", {user});
        } else if (itemCode == GameBalance::PACKAGE_BEGINNER) {
            db.Query("UPDATE users SET is_purchased_begin = 1 WHERE usn = ?", {user});
        }
        return granted;
    }
    if (const GachaBoxData* pool = content.GachaPool(itemCode)) {
        // A gacha code granted is pulled at once: each counts the pool's own number of pulls.
        const std::int64_t pulls = count * std::max(1, pool->itemCount);
        if (pulls > 1000) {
            return std::nullopt;
        }
        granted.units = Pull(user, itemCode, static_cast<int>(pulls));
        return granted;
    }
    db.Query(
        "INSERT INTO user_items (usn, item_code, count) VALUES (?, ?, ?) "
        "ON CONFLICT (usn, item_code) DO UPDATE SET count = count + ?",
        {user, std::int64_t{itemCode}, count, count});
    return granted;
}

bool RuleCall::UserKnown(std::int64_t user) {
    if (content.FindRival(static_cast<int>(
            std::clamp<std::int64_t>(user, 0, std::numeric_limits<int>::max()))) != nullptr) {
        return true;
    }
    return UserHeld(user);
}

bool RuleCall::UserHeld(std::int64_t user) {
    return db.QueryInteger("SELECT usn FROM users WHERE usn = ?", {user}).has_value();
}
