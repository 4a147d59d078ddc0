// The user family: login and the new user, the user record, level, money and its changes, the
// idle and gold chests, profiles and profile items, the nickname, pets, the lobby's data, the
// level pass and the mode counts.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/GameNetwork.h"
#include "state/ModePlayCount.h"
#include "state/Money.h"
#include "state/ProfileUserInfo.h"
#include "state/RecievedLevel.h"
#include "state/UrgentNoticeData.h"
#include "state/UserInfo.h"
#include "state/UserLevel.h"
#include "state/UserPet.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/IdleChestReward.h"

namespace user_rules {

using namespace ruleparts;

// The limit counts bytes, as std::string::size does: 12 plain letters fit, while 5 characters of
// three UTF-8 bytes each make 15 and do not.
constexpr std::size_t kMaxNicknameLength = 12;
// Price in gems, charged by ChangeNickname once the free changes are used up.
constexpr int kNicknamePrice = 500;
// The largest value a stored counter or profile item code may take: the records that carry them
// back to the client hold 32-bit numbers.
constexpr std::int64_t kMaxRecordNumber = std::numeric_limits<int>::max();
// The gems every level-pass claim takes from the item table: gold and gem rows of a level are
// paid as these items.
constexpr int kGoldItem = 2010006;
constexpr int kGemItem = 2020007;

// Builds a new account from the template in the server content and returns its number. The users
// row comes first because its generated usn is the key of the money, unit and mail rows that
// follow.
std::int64_t CreateUser(RuleCall& call, const std::string& gamebaseId) {
    const ServerContent::NewUser& t = call.content.newUser;
    // Setting the chest times to now lets the idle time start at the creation of the account;
    // CollectIdleChest counts from chest_collect_time.
    call.db.Query(
        "INSERT INTO users (gamebase_id, profile_icon, profile_borderline, profile_mark, "
        "chest_collect_time, chest_free_time, last_login_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {gamebaseId, std::int64_t{t.profile_icon}, std::int64_t{t.profile_borderline},
         std::int64_t{t.profile_mark}, call.now, call.now, call.now});
    // Has to be read before the next insert, which would replace the last id.
    const std::int64_t usn = call.db.LastInsertId();
    // Gold and gems start at 0 here and are added by ChangeMoney just below, so the starting
    // amounts go through the same call as other balance changes. The row must exist before that
    // call.
    call.db.Query(
        "INSERT INTO money (usn, gold, cash, hero_token, pvp_ticket, pvp_hero_ticket, "
        "raid_ticket, royal_gacha_ticket, event_gacha_ticket, free_change_nickname) "
        "VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?, ?)",
        {usn, std::int64_t{t.hero_token}, std::int64_t{t.pvp_ticket},
         std::int64_t{t.pvp_hero_ticket}, std::int64_t{t.raid_ticket},
         std::int64_t{t.royal_gacha_ticket}, std::int64_t{t.event_gacha_ticket},
         std::int64_t{t.free_change_nickname}});
    call.ChangeMoney(usn, t.gold, t.cash, "new user");
    // positions[0] to positions[4] fill pos1 to pos5, so the template can place a starting unit
    // differently in each deck.
    for (const auto& unit : t.units) {
        call.db.Query(
            "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {usn, std::int64_t{unit.char_code}, std::int64_t{unit.positions[0]},
             std::int64_t{unit.positions[1]}, std::int64_t{unit.positions[2]},
             std::int64_t{unit.positions[3]}, std::int64_t{unit.positions[4]}});
    }
    // Expiry is stored as a time in seconds: 7 days add 7 * 86400 = 604800 to now. The day count
    // is widened first so that a long period cannot overflow an int.
    for (const auto& mail : t.mail) {
        call.db.Query(
            "INSERT INTO mail (usn, mail_type, message, expire_date, attach_type, item_code, "
            "item_count) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {usn, std::int64_t{mail.mail_type}, mail.message,
             call.now + std::int64_t{mail.expire_days} * 86400, std::int64_t{mail.attach_type},
             std::int64_t{mail.item_code}, std::int64_t{mail.item_count}});
    }
    return usn;
}

// Finds the account of the given id, or creates it on first sight, and answers with its usn as
// text. An empty id gets "0" and creates nothing.
ServerReply Login(RuleCall& call) {
    const std::string gamebaseId = call.Text("userid");
    if (gamebaseId.empty()) {
        return Ok("0");
    }
    // The platform's access token is not kept: nothing on this server can verify it, and a
    // stored token would only be a secret at rest.
    auto usn = call.db.QueryInteger("SELECT usn FROM users WHERE gamebase_id = ?", {gamebaseId});
    // Creation happens only when no row has this id, so later logins with the same id reach the
    // same account.
    if (!usn) {
        usn = CreateUser(call, gamebaseId);
    }
    call.db.Query("UPDATE users SET last_login_date = ? WHERE usn = ?", {call.now, *usn});
    return Ok(std::to_string(*usn));
}

// The events whose window holds `now`, as the user record lists them.
std::vector<UserEventData> RunningEvents(const RuleCall& call) {
    std::vector<UserEventData> out;
    for (const UserEventData& window : call.content.eventWindows) {
        if (WindowNow(call, window.event_start_date, window.event_end_date)) {
            out.push_back(window);
        }
    }
    return out;
}

// Collects the user's row, the number of open mails, the guild and the running events into one
// record, sent as an array with a single element. A usn without a row is answered with 404.
ServerReply UserRecord(RuleCall& call) {
    // The fields below read this row by index, 0 for usn up to 21 for cleared_normal_wave. A new
    // column belongs at the end of the list; anywhere else it would shift the indexes after it.
    const auto rows = call.db.Query(
        "SELECT usn, nickname, user_level, user_exp, cleared_stage, profile_icon, "
        "profile_borderline, profile_mark, gold_chest, chest_collect_time, chest_free_time, "
        "last_login_date, is_changed_nick, is_purchased_begin, is_purchased_growup, "
        "is_purchased_vip, is_purchased_colloseum, is_saw_season_popup, stage_auto_count, "
        "wave_auto_count, cleared_easy_wave, cleared_normal_wave FROM users WHERE usn = ?",
        {call.usn});
    if (rows.empty()) {
        return ServerReply{404, "unknown user"};
    }
    const auto& r = rows.at(0);
    UserInfo user;
    user.user_id = Int(r[0]);
    // user_id and usn carry the same number; the table has a single key for both.
    user.usn = Int(r[0]);
    user.nickname = ServerDatabase::Text(r[1]);
    user.user_level = Int(r[2]);
    user.user_exp = Int(r[3]);
    user.cleared_stage = Int(r[4]);
    user.profile_icon = Int(r[5]);
    user.profile_borderline = Int(r[6]);
    user.profile_mark = Int(r[7]);
    user.gold_chest = Int(r[8]);
    user.chest_collect_time = DateText(ServerDatabase::Integer(r[9]));
    user.chest_free_time = DateText(ServerDatabase::Integer(r[10]));
    // A fixed loopback value fills the field; the caller's real address is not looked up.
    user.connect_ip = "127.0.0.1";
    user.last_login_date = DateText(ServerDatabase::Integer(r[11]));
    // Counts mail that is neither received nor expired. A mail whose expiry equals the current
    // second is already left out.
    user.mail_count = static_cast<int>(
        call.db
            .QueryInteger("SELECT COUNT(*) FROM mail WHERE usn = ? AND received = 0 AND "
                          "expire_date > ?",
                          {call.usn, call.now})
            .value_or(0));
    user.is_changed_nick = Int(r[12]);
    user.is_purchased_begin = Int(r[13]);
    user.is_purchased_growup = Int(r[14]);
    user.is_purchased_vip = Int(r[15]);
    user.is_purchased_colloseum = Int(r[16]);
    user.is_saw_season_popup = Int(r[17]);
    user.stageAutoCount = Int(r[18]);
    user.waveAutoCount = Int(r[19]);
    user.cleared_easy_wave = Int(r[20]);
    user.cleared_normal_wave = Int(r[21]);
    const auto guild = call.db.Query(
        "SELECT g.guild_num, g.short_name, m.is_master FROM guild_members m JOIN guilds g ON "
        "g.guild_num = m.guild_num WHERE m.usn = ?",
        {call.usn});
    // Without a membership row, the guild part keeps its default values.
    if (!guild.empty()) {
        user.guild.guild_num = Int(guild[0][0]);
        user.guild.guild_short_name = ServerDatabase::Text(guild[0][1]);
        user.guild.is_master = Int(guild[0][2]);
    }
    user.eventList = RunningEvents(call);
    return Ok(BareArray({platform::RecordToJson(user)}));
}

ServerReply Level(RuleCall& call) {
    const auto rows =
        call.db.Query("SELECT user_level, user_exp FROM users WHERE usn = ?", {call.usn});
    UserLevel level;
    // at(0) expects the user's row to exist; unlike UserRecord, this handler has no reply of its
    // own for an unknown user.
    level.user_level = Int(rows.at(0)[0]);
    level.user_exp = Int(rows.at(0)[1]);
    return Ok(platform::RecordToJson(level));
}

// Reports the balances, the tickets and the hero pieces as an array with one record. Balances come
// straight from the money row, while the three daily tickets go through Tickets instead of being
// read from the columns here.
ServerReply MoneyRecord(RuleCall& call) {
    const auto rows = call.db.Query(
        "SELECT gold, cash, hero_token, royal_gacha_ticket, event_gacha_ticket, "
        "free_change_nickname FROM money WHERE usn = ?",
        {call.usn});
    const auto& r = rows.at(0);
    Money money;
    // Gold is carried as a 64-bit number, the other balances as int.
    money.gold = ServerDatabase::Integer(r[0]);
    money.cash = Int(r[1]);
    money.hero_token = Int(r[2]);
    money.royal_gacha_ticket = Int(r[3]);
    money.event_gacha_ticket = Int(r[4]);
    money.free_change_nickname = Int(r[5]);
    // Tickets as they stand after today's refill.
    money.pvp_ticket = static_cast<int>(Tickets(call, call.usn, "pvp_ticket"));
    money.pvp_hero_ticket = static_cast<int>(Tickets(call, call.usn, "pvp_hero_ticket"));
    money.raid_ticket = static_cast<int>(Tickets(call, call.usn, "raid_ticket"));
    for (const auto& piece : call.db.Query(
             "SELECT crypto_code, crypto_count FROM hero_pieces WHERE usn = ? ORDER BY crypto_code",
             {call.usn})) {
        money.hero_crypto.push_back(HeroPiece{Int(piece[0]), Int(piece[1])});
    }
    return Ok(BareArray({platform::RecordToJson(money)}));
}

// Applies a change of gold and gems that the client reports. The amounts are split by sign:
// negative parts are spends, positive parts have to be backed by the ledger. For gold -300 and
// cash 20, 300 gold is taken first, and then 20 gems are added if the ledger holds them.
ServerReply MoneyChange(RuleCall& call) {
    const auto gold = call.Number("gold");
    const auto cash = call.Number("cash");
    if (!gold || !cash) {
        return Ok("0");
    }
    bool applied = false;
    // Spends are applied when the balance allows them; grants only when the ledger holds the
    // matching reward (a stage's gems), each once.
    const std::int64_t spendGold = std::min<std::int64_t>(*gold, 0);
    const std::int64_t spendCash = std::min<std::int64_t>(*cash, 0);
    if (spendGold < 0 || spendCash < 0) {
        // Both spends go through one call. A refusal ends the request before the grants, so no
        // ledger entry is used up by a request that fails here.
        if (!call.ChangeMoney(call.usn, spendGold, spendCash, "spend")) {
            return Ok("0");
        }
        applied = true;
    }
    if (*gold > 0 && call.ConsumeLedger(call.usn, "gold", 0, *gold)) {
        // The call has to stand to the left of || applied. The other way round, a change already
        // applied would short-circuit the payment after its ledger entry had been consumed.
        applied = call.ChangeMoney(call.usn, *gold, 0, "ledger gold") || applied;
    }
    if (*cash > 0 && call.ConsumeLedger(call.usn, "cash", 0, *cash)) {
        // Same order for the same reason: after granted gold, applied is already true, and the
        // gems must still be paid.
        applied = call.ChangeMoney(call.usn, 0, *cash, "ledger gems") || applied;
    }
    // "0" also answers a request in which both amounts are 0 or no grant was backed.
    return Ok(applied ? "1" : "0");
}

// Pays the gold and gems gathered since the last collection. The server works out the most that
// the elapsed time, the ad, the VIP flag and the active pets allow, and the amounts in the request
// are held to that limit.
ServerReply CollectIdleChest(RuleCall& call) {
    const auto rows = call.db.Query(
        "SELECT chest_collect_time, is_purchased_vip FROM users WHERE usn = ?", {call.usn});
    const std::int64_t collected = ServerDatabase::Integer(rows.at(0)[0]);
    const bool vip = ServerDatabase::Integer(rows.at(0)[1]) == 1;
    std::vector<const Pet*> pets;
    // Pets without an expiry date count permanently, the others until their date has passed. The
    // resulting list raises or leaves the totals as IdleChestReward::Total decides.
    for (const auto& pet :
         call.db.Query("SELECT pet_unit_group FROM pets WHERE usn = ? AND (expire_date IS NULL OR "
                       "expire_date > ?) ORDER BY pet_unit_group",
                       {call.usn, call.now})) {
        pets.push_back(call.content.pets.GetPetData(Int(pet[0])));
    }
    // A collection time ahead of the clock (a clock set back) counts as no idle time.
    const std::int64_t minutes = std::max<std::int64_t>(0, (call.now - collected) / 60);
    const bool ad = call.Number("isSawAD").value_or(0) == 1;
    // The minutes passed in are whole ones from an integer division: 150 seconds of idle time give
    // 2.
    const int counted = IdleChestReward::Minutes(minutes);
    // Gold and gems are worked out separately from the same counted minutes, each with its own
    // base rate and its own reward kind for the pet list.
    const std::int64_t allowedGold =
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCoinAmount), ad, vip,
                               pets, IdleChestReward::kGold);
    const std::int64_t allowedCash =
        IdleChestReward::Total(IdleChestReward::Base(counted, GameBalance::idleCashAmount), ad, vip,
                               pets, IdleChestReward::kGems);
    // With 600 allowed, a request for 900 pays 600, one for 200 pays 200, and a negative or
    // missing amount pays 0.
    const std::int64_t gold =
        std::clamp<std::int64_t>(call.Number("gold").value_or(0), 0, allowedGold);
    const std::int64_t cash =
        std::clamp<std::int64_t>(call.Number("cash").value_or(0), 0, allowedCash);
    if (gold > 0 || cash > 0) {
        call.ChangeMoney(call.usn, gold, cash, "idle chest");
    }
    // The time is reset even when nothing was paid, so the next collection starts from now. It has
    // to follow the calculation above, which needs the old time.
    call.db.Query("UPDATE users SET chest_collect_time = ? WHERE usn = ?", {call.now, call.usn});
    // A collection counts for the day's idle-chest missions (the client's own report of it
    // adds nothing more).
    MissionProgress(call, call.usn, kMissionIdleChests, 1);
    return Ok("1");
}

// Sells a gold summon whose price rises with the number already bought. The client has to report
// exactly the price the server works out, which catches a client whose count is out of step.
ServerReply GoldChest(RuleCall& call) {
    const auto count =
        call.db.QueryInteger("SELECT gold_chest FROM users WHERE usn = ?", {call.usn}).value_or(0);
    // The price starts at 500 and grows by 200 per purchase: 500 for a count of 0, 700 for 1, 1100
    // for 3.
    const std::int64_t price = count * 200 + 500;
    const auto gold = call.Number("gold");
    // The summon is paid in gold at the price the count gives; either sign of the report is
    // taken as that price. Compared without negating the report, which has no positive form at
    // the lowest 64-bit value.
    if (!gold || (*gold != price && *gold != -price) || call.Number("cash").value_or(0) != 0 ||
        !call.ChangeMoney(call.usn, -price, 0, "gold summon")) {
        return Ok("0");
    }
    // Raised only after the payment went through, so a refused summon does not make the next one
    // dearer.
    call.db.Query("UPDATE users SET gold_chest = gold_chest + 1 WHERE usn = ?", {call.usn});
    return Ok("1");
}

// Builds the profile of an arena rival from the server content instead of the database. Such a
// rival has one score, which serves as current and best score and also sets the tier.
ProfileUserInfo SampleProfile(const ServerContent::ArenaRival& rival) {
    ProfileUserInfo profile;
    profile.nickname = rival.nickname;
    profile.level = 1;
    profile.score = rival.score;
    profile.bestScore = rival.score;
    profile.bestTier = TierOfScore(rival.score);
    profile.icon = rival.icon;
    profile.borderline = rival.borderline;
    profile.mark = rival.mark;
    int army = 0;
    for (const PvpRivalDeck& unit : rival.deck) {
        // The rival's units have no army_idx of their own, so they are numbered from 1. The count
        // runs on into the hero deck: 10 army units and 2 heroes get 1 to 12, and no number
        // repeats.
        profile.inventory.push_back(InventoryData{++army, unit.char_code, unit.char_pos});
        ++profile.normalCount;
    }
    for (const PvpRivalDeck& unit : rival.heroDeck) {
        profile.inventory.push_back(InventoryData{++army, unit.char_code, unit.char_pos});
        ++profile.heroCount;
    }
    return profile;
}

// Shows the profile of call.usn and answers both the request for one's own profile and the one for
// another user's. It joins the user's row with the units, the arena and raid standing, the kill
// counter and the guild.
ServerReply Profile(RuleCall& call) {
    // Rivals are looked up first because their data comes from the content tables; the query below
    // expects a users row.
    if (const auto* rival = call.content.FindRival(static_cast<int>(call.usn))) {
        return Ok(platform::RecordToJson(SampleProfile(*rival)));
    }
    const auto rows = call.db.Query(
        "SELECT nickname, user_level, user_exp, profile_icon, profile_borderline, profile_mark, "
        "cleared_stage FROM users WHERE usn = ?",
        {call.usn});
    const auto& r = rows.at(0);
    ProfileUserInfo profile;
    profile.nickname = ServerDatabase::Text(r[0]);
    profile.level = Int(r[1]);
    profile.exp = Int(r[2]);
    profile.icon = Int(r[3]);
    profile.borderline = Int(r[4]);
    profile.mark = Int(r[5]);
    profile.stage = Int(r[6]);
    // One pass lists the units with their place in the first deck and counts heroes and other
    // units.
    for (const auto& unit : call.db.Query(
             "SELECT army_idx, char_code, pos1 FROM units WHERE usn = ? ORDER BY army_idx",
             {call.usn})) {
        const int code = Int(unit[1]);
        profile.inventory.push_back(InventoryData{Int(unit[0]), code, Int(unit[2])});
        const CharacterData* row = call.content.characters.GetCharacter(code);
        // A unit whose code has no table row is still listed and counts as a normal one.
        if (row && row->unitType == 2) {
            ++profile.heroCount;
        } else {
            ++profile.normalCount;
        }
    }
    const int season = CurrentSeason(call);
    profile.score = LadderScore(call, call.usn, Ladder::Arena, season);
    // Spans all seasons of the arena ladder. An aggregate without GROUP BY yields one row even
    // when nothing matches, and COALESCE turns its nulls into 0, so at(0) holds for a user who
    // never played.
    const auto best = call.db.Query(
        "SELECT COALESCE(MAX(score), 0), COALESCE(SUM(played), 0) FROM arena_scores WHERE "
        "usn = ? AND ladder = 1",
        {call.usn});
    // The best score is never below the current one: 900 in the table and a current score of 950
    // give 950. The tier below follows from this best score, not from the current one.
    profile.bestScore = std::max(profile.score, Int(best.at(0)[0]));
    profile.pvpPlayedCount = Int(best.at(0)[1]);
    profile.bestTier = TierOfScore(profile.bestScore);
    // The counter is 64-bit and is limited before the cast, so a very high count stops at the
    // largest int instead of wrapping.
    profile.defeatUnit = static_cast<int>(
        std::min<std::int64_t>(Counter(call, call.usn, "kills"), std::numeric_limits<int>::max()));
    profile.ranking.pvp = LadderRank(call, call.usn, Ladder::Arena, season);
    profile.ranking.raid = RaidRank(call, call.usn, season);
    profile.bestRank = profile.ranking.pvp;
    const auto guild = call.db.Query(
        "SELECT g.name, g.short_name FROM guild_members m JOIN guilds g ON g.guild_num = "
        "m.guild_num WHERE m.usn = ?",
        {call.usn});
    // A user without a guild gets an empty guild list.
    if (!guild.empty()) {
        profile.guildInfo.push_back(
            ProfileGuildData{ServerDatabase::Text(guild[0][0]), ServerDatabase::Text(guild[0][1])});
    }
    return Ok(platform::RecordToJson(profile));
}

// Stores one of the three profile decorations. Item type 1 sets the icon, 2 the borderline and 3
// the mark.
ServerReply EquipProfileItem(RuleCall& call) {
    static const char* const columns[] = {"profile_icon", "profile_borderline", "profile_mark"};
    const auto type = call.Number("itemType");
    const auto code = call.Number("itemCode");
    // The range of type keeps the index type - 1 inside the column list, and the range of code
    // keeps it readable as an int in the user and profile records.
    if (!type || !code || *type < 1 || *type > 3 || *code < 0 || *code > kMaxRecordNumber) {
        return Ok("0");
    }
    // The column comes from the server's own list, never from the request.
    call.db.Query(std::string("UPDATE users SET ") + columns[*type - 1] + " = ? WHERE usn = ?",
                  {*code, call.usn});
    return Ok("1");
}

// Renames the user for a free change or for gems. The reply tells the outcome: "-1" for a name of
// the wrong form, "-2" for one in use, "-3" when it cannot be paid and "1" when done. Both name
// checks come before the payment, so a refused name costs nothing.
ServerReply ChangeNickname(RuleCall& call) {
    const std::string nick = call.Text("newNick");
    // Quotes, backslashes and angle brackets are refused along with empty and overlong names.
    if (nick.empty() || nick.size() > kMaxNicknameLength ||
        nick.find_first_of("\"\\<>") != std::string::npos) {
        return Ok("-1");
    }
    // The user's own row is left out of the search, so the present name does not count as taken.
    if (call.db.QueryInteger("SELECT usn FROM users WHERE nickname = ? AND usn <> ?",
                             {nick, call.usn})) {
        return Ok("-2");
    }
    const std::int64_t free =
        call.db.QueryInteger("SELECT free_change_nickname FROM money WHERE usn = ?", {call.usn})
            .value_or(0);
    // Free changes are used before gems. With one left, it drops to 0 and no gems are taken; the
    // next rename costs 500.
    if (free > 0) {
        call.db.Query(
            "UPDATE money SET free_change_nickname = free_change_nickname - 1 WHERE usn = ?",
            {call.usn});
    } else if (!call.ChangeMoney(call.usn, 0, -kNicknamePrice, "nickname")) {
        return Ok("-3");
    }
    call.db.Query("UPDATE users SET nickname = ?, is_changed_nick = 1 WHERE usn = ?",
                  {nick, call.usn});
    return Ok("1");
}

// Lists the user's pets including expired ones, which show a remaining time of 0.
// CollectIdleChest, in contrast, leaves expired pets out.
ServerReply Pets(RuleCall& call) {
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT pet_unit_group, expire_date FROM pets WHERE usn = ? ORDER BY pet_unit_group",
             {call.usn})) {
        UserPet pet;
        pet.pet_unit_group = Int(row[0]);
        // A pet without an end has a null here instead of an integer. It then keeps the default
        // date and remaining time of the record.
        if (std::holds_alternative<std::int64_t>(row[1])) {
            const std::int64_t end = ServerDatabase::Integer(row[1]);
            pet.expire_date = DateText(end);
            // Seconds left: an end 90 seconds ahead gives 90, one already past gives 0 rather than
            // a negative number.
            pet.remain_time = static_cast<int>(std::max<std::int64_t>(0, end - call.now));
        }
        out.push_back(platform::RecordToJson(pet));
    }
    return Ok(BareArray(out));
}

ServerReply CurrentTime(RuleCall& call) {
    // The quotes are added by hand to make the bare date text a JSON string.
    return Ok("\"" + DateText(call.now) + "\"");
}

// Counts one play of mode 1, 2 or 3 for today. The counter names "mode1" to "mode3" are shared
// with ModeCounts and have to stay alike in both.
ServerReply CountMode(RuleCall& call) {
    const auto mode = call.Number("modeNum");
    if (!mode || *mode < 1 || *mode > 3) {
        return Ok("0");
    }
    CountToday(call, call.usn, "mode" + std::to_string(*mode));
    return Ok("1");
}

ServerReply ModeCounts(RuleCall& call) {
    ModePlayCount counts;
    // Pointers to the three fields let the loop fill them by mode number; mode 1 is index 0.
    int* fields[] = {&counts.mode1Count, &counts.mode2Count, &counts.mode3Count};
    for (int m = 1; m <= 3; ++m) {
        *fields[m - 1] = static_cast<int>(DailyCount(call, call.usn, "mode" + std::to_string(m)));
    }
    return Ok(BareArray({platform::RecordToJson(counts)}));
}

// Sends the whole icon list without looking at dates, unlike BonusEvents, which filters by window.
ServerReply LobbyIcons(RuleCall& call) {
    std::vector<std::string> out;
    for (const LobbyIcon& icon : call.content.lobbyIcons) {
        out.push_back(platform::RecordToJson(icon));
    }
    return Ok(BareArray(out));
}

ServerReply BonusEvents(RuleCall& call) {
    // The bonuses running now, by their own windows.
    std::vector<std::string> out;
    for (const BonusEvent& bonus : call.content.bonusEvents) {
        if (WindowNow(call, bonus.start_date, bonus.end_date)) {
            out.push_back(platform::RecordToJson(bonus));
        }
    }
    return Ok(BareArray(out));
}

// --- Level pass -----------------------------------------------------------------------------

ServerReply LevelPassList(RuleCall& call) {
    // Sorts the claimed levels into the free and the paid list. The kind texts must match those
    // ClaimLevelPass hands to Claim, or claimed levels would be missing from the list.
    RecievedLevel levels;
    for (const auto& row : call.db.Query(
             "SELECT kind, code FROM claims WHERE usn = ? AND kind IN ('pass free', 'pass paid') "
             "ORDER BY code",
             {call.usn})) {
        (ServerDatabase::Text(row[0]) == "pass free" ? levels.free : levels.paid)
            .push_back(Int(row[1]));
    }
    return Ok(platform::RecordToJson(levels));
}

// Grants one reward of a level-pass row: an item, or gold or gems as their items.
bool GrantPassReward(RuleCall& call, int item, int count, const std::string& reason) {
    // A count of 0 or less succeeds without granting anything, so a table row that leaves a reward
    // empty is not taken for a failure.
    return count <= 0 || call.Grant(call.usn, item, count, reason).has_value();
}

// Pays the rewards of one level on two tracks that are claimed separately. A player can take the
// free part at once and, after buying the pass, claim the same level again for the paid part.
ServerReply ClaimLevelPass(RuleCall& call) {
    const auto level = call.Number("level");
    const auto rows = call.db.Query(
        "SELECT user_level, is_purchased_growup, is_purchased_vip FROM users WHERE usn = ?",
        {call.usn});
    const PlayerExp* row = nullptr;
    for (const PlayerExp& candidate : call.content.playerExp.playerExp) {
        // A row is found only if the request carried a level, so testing row below is enough
        // before *level is used.
        if (level && candidate.level == *level) {
            row = &candidate;
        }
    }
    // A level the player has not reached, or one without a row, pays nothing.
    if (!row || *level > ServerDatabase::Integer(rows.at(0)[0])) {
        return Ok("0");
    }
    // Either purchase, the growth pass or VIP, opens the paid track.
    const bool paidOpen =
        ServerDatabase::Integer(rows.at(0)[1]) == 1 || ServerDatabase::Integer(rows.at(0)[2]) == 1;
    bool granted = false;
    // The free track: the row's item, else its gold, else its gems (what the pass shows).
    if (Claim(call, call.usn, "pass free", *level)) {
        // Exactly one of the three is paid: a row with both an item and gold gives the item alone.
        // A row with none of them reaches the gem branch with a count of 0, which counts as
        // success.
        const bool ok =
            row->defaultItemId != 0
                ? GrantPassReward(call, row->defaultItemId, row->defaultItemCount, "level pass")
            : row->defaultGold != 0
                ? GrantPassReward(call, kGoldItem, row->defaultGold, "level pass")
                : GrantPassReward(call, kGemItem, row->defaultGem, "level pass");
        if (!ok) {
            return ServerReply{500, "a reward does not grant"};
        }
        granted = true;
    }
    // The paid track, once the pass is bought: its item and its gems.
    if (paidOpen && Claim(call, call.usn, "pass paid", *level)) {
        // Here the item and the gems are both paid, not one instead of the other. An item id of 0
        // skips the item part, and a gem count of 0 passes through GrantPassReward unpaid.
        if ((row->growthItemId != 0 &&
             !GrantPassReward(call, row->growthItemId, row->growthItemCount, "level pass")) ||
            !GrantPassReward(call, kGemItem, row->growthGem, "level pass")) {
            return ServerReply{500, "a reward does not grant"};
        }
        granted = true;
    }
    // "0" means nothing new was paid: the free part was already claimed, and the paid part was
    // claimed as well or is not open.
    return Ok(granted ? "1" : "0");
}

// --- Documented default replies -------------------------------------------------------------

ServerReply Notice(RuleCall&) {
    // A notice record with its default values; no table or content is consulted.
    return Ok(platform::RecordToJson(UrgentNoticeData{}));
}

// Answers a coupon with the same fixed code whatever was entered, and reads nothing from the
// request.
ServerReply CouponRefused(RuleCall&) {
    return Ok("-100004");
}

ServerReply NoTutorialHero(RuleCall&) {
    return Ok("0");
}

}  // namespace user_rules

// Appends the user family to the shared table, tying each request declaration to its handler and
// access. Profile is entered twice, for one's own and for another user's profile, with the same
// settings. A new request needs an entry here to be tied to its handler.
void AddUserRules(RuleTable& table) {
    using namespace user_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&UserRequests::RequestAuthGamebaseToken::declaration, &Login, R::Write},
            {&UserRequests::RequestGetUserInfo::declaration, &UserRecord, R::Read, 0},
            {&UserRequests::RequestGetUserLevel::declaration, &Level, R::Read, 0},
            {&UserRequests::RequestGetMoneyInfo::declaration, &MoneyRecord, R::Read, 0},
            {&UserRequests::UpdateCurrency::declaration, &MoneyChange, R::Write, 0},
            {&UserRequests::UpdateIdelChestTime::declaration, &CollectIdleChest, R::Write, 0},
            {&UserRequests::UpdateGoldChest::declaration, &GoldChest, R::Write, 0},
            {&UserRequests::RequestGetUserProfileInfo::declaration, &Profile, R::Read, 0, nullptr,
             false, true},
            {&UserRequests::RequestGetOtherUserProfileInfo::declaration, &Profile, R::Read, 0,
             nullptr, false, true},
            {&UserRequests::UpdateUserProfile::declaration, &EquipProfileItem, R::Write, 0},
            {&UserRequests::RequestGetRecievedRewardLevelList::declaration, &LevelPassList, R::Read,
             0},
            {&UserRequests::UpdateLevelReward::declaration, &ClaimLevelPass, R::Write, 0},
            {&UserRequests::ChangeUserNickname::declaration, &ChangeNickname, R::Write, 0},
            {&UserRequests::RequestVerifyCoupon::declaration, &CouponRefused, R::Read, 0},
            {&UserRequests::RequestGetTutorialHero::declaration, &NoTutorialHero, R::Read, 0},
            {&UserRequests::RequestGetPetList::declaration, &Pets, R::Read, 0},
            {&UserRequests::RequestGetNotice::declaration, &Notice, R::Read},
            {&UserRequests::RequestGetLobbyIcon::declaration, &LobbyIcons, R::Read},
            {&UserRequests::RequestGetBonusEventList::declaration, &BonusEvents, R::Read},
            {&UserRequests::RequestGetCurrentTime::declaration, &CurrentTime, R::Read},
            {&UserRequests::UpdateModePlayCount::declaration, &CountMode, R::Write, 0},
            {&UserRequests::RequestGetModePlayCount::declaration, &ModeCounts, R::Read, 0},
        });
}
