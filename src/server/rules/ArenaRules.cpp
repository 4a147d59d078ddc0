// The arena family, both ladders: defence decks (deck 3 of the arena, the heroes of deck 5 with
// the hero formation), match lists from other players' defences and the sample rivals, tickets
// spent on the server at a battle's start, the score rule, battle records and revenge, seasons
// and their rewards.
//
// The score rule (both ladders): with the attacker's score A and the defender's D, the expected
// outcome is E = 1 / (1 + 10^((D - A) / 400)); the outcome R is 1, 0.5 or 0; the attacker's
// score changes by round(32 * (R - E)) and the defender's by its opposite (a sample rival's
// stays), neither going below 0. Each match is scored once: a second report, the rival's
// mirrored one included, answers the change already made.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/ArenaRequests.h"

namespace arena_rules {

using namespace ruleparts;

// Caps the list of real players after sorting, and is also the length up to which sample rivals
// fill it.
constexpr std::size_t kMatchListSize = 5;
// The largest change one match can make. Between equal scores a victory moves 16 points and a draw
// none.
constexpr int kScoreFactor = 32;
// Upper bound for the reported kill count, so one battle pays at most 52 * 100 = 5200 gold.
constexpr int kMaxKills = 52;
// The gold a battle pays for each enemy unit killed: a victory the full amount, otherwise half.
constexpr int kGoldPerKill = 100;
// The newest scored matches that a record answers; it goes into the query as its LIMIT.
constexpr std::size_t kRecordLength = 20;

// TicketCheck and StartMatch both take the ticket's name from here, so the kind that is checked is
// the kind that is spent.
const char* TicketOf(Ladder ladder) {
    return ladder == Ladder::Arena ? "pvp_ticket" : "pvp_hero_ticket";
}

// The deck column of a ladder's defence.
const char* DefenceColumn(Ladder ladder) {
    // The name is joined into SQL text, where a bound parameter cannot stand for a column, so it
    // has to stay one of these fixed literals.
    return ladder == Ladder::Arena ? "pos3" : "pos5";
}

// Gives the units and positions of a defence. A sample rival's deck comes from the content and
// needs no rows in the units table; a player's is read from the ladder's column, where -1 marks a
// unit outside the deck. An unknown user gives an empty deck.
std::vector<PvpRivalDeck> DefenceDeck(RuleCall& call, std::int64_t user, Ladder ladder) {
    std::vector<PvpRivalDeck> out;
    if (const auto* rival = call.content.FindRival(static_cast<int>(user))) {
        return ladder == Ladder::Arena ? rival->deck : rival->heroDeck;
    }
    const std::string column = DefenceColumn(ladder);
    for (const auto& row :
         call.db.Query("SELECT char_code, " + column + " FROM units WHERE usn = ? AND " + column +
                           " <> -1 ORDER BY army_idx",
                       {user})) {
        const CharacterData* character = call.content.characters.GetCharacter(Int(row[0]));
        // Codes the content does not know are dropped on both ladders. The hero ladder also drops
        // units whose type is not 2, so a deck can come out empty although the query found rows.
        if (character && (ladder == Ladder::Arena || character->unitType == 2)) {
            out.push_back(PvpRivalDeck{Int(row[0]), Int(row[1])});
        }
    }
    return out;
}

// Builds the public profile of one opponent, for match lists and for records. A sample rival
// brings a fixed score that no season changes; a player's score is looked up for the given ladder
// and season.
PvpMatchRival RivalRow(RuleCall& call, std::int64_t user, Ladder ladder, int season) {
    PvpMatchRival row;
    if (const auto* rival = call.content.FindRival(static_cast<int>(user))) {
        return PvpMatchRival{rival->usn,  rival->nickname,   rival->score, rival->power,
                             rival->icon, rival->borderline, rival->mark};
    }
    const auto rows = call.db.Query(
        "SELECT nickname, mmr, profile_icon, profile_borderline, profile_mark FROM users WHERE "
        "usn = ?",
        {user});
    // A user without a row gives the default profile, so Record can still list a match whose other
    // player is gone.
    if (rows.empty()) {
        return row;
    }
    row.usn = static_cast<int>(user);
    row.nickname = ServerDatabase::Text(rows[0][0]);
    row.score = LadderScore(call, user, ladder, season);
    // The power shown is the mmr column; the ladder score above comes from LadderScore and is a
    // separate value.
    row.power = Int(rows[0][1]);
    row.icon = Int(rows[0][2]);
    row.borderline = Int(rows[0][3]);
    row.mark = Int(rows[0][4]);
    return row;
}

// Other players with a defence on the ladder, those nearest the own score first, then the
// sample rivals while fewer than a list's worth exist.
ServerReply MatchList(RuleCall& call, Ladder ladder) {
    const int season = CurrentSeason(call);
    const int own = LadderScore(call, call.usn, ladder, season);
    const std::string column = DefenceColumn(ladder);
    std::vector<PvpMatchRival> rivals;
    // A player has a row for each unit, so DISTINCT keeps each player to one entry. The order by
    // usn settles ties in the stable sort below.
    for (const auto& row :
         call.db.Query("SELECT DISTINCT u.usn FROM units u WHERE u.usn <> ? AND u." + column +
                           " <> -1 ORDER BY u.usn",
                       {call.usn})) {
        // The column test in the query is not enough on the hero ladder: a deck whose units all
        // fail the type filter is empty and must not be offered as an opponent.
        if (!DefenceDeck(call, ServerDatabase::Integer(row[0]), ladder).empty()) {
            rivals.push_back(RivalRow(call, ServerDatabase::Integer(row[0]), ladder, season));
        }
    }
    // Sorts by distance in either direction. With an own score of 1000, rivals at 970 and 1030 are
    // both 30 away and keep their usn order, while one at 1010 comes before them.
    std::stable_sort(rivals.begin(), rivals.end(), [own](const auto& a, const auto& b) {
        return std::abs(a.score - own) < std::abs(b.score - own);
    });
    // The cut has to follow the sort, or the nearest players could be lost.
    if (rivals.size() > kMatchListSize) {
        rivals.resize(kMatchListSize);
    }
    // Samples are added after the sort and in content order, so they stay behind the real players
    // however near their scores are. With three players found, the first two samples fill the
    // list.
    for (const ServerContent::ArenaRival& sample : call.content.arenaRivals) {
        if (rivals.size() >= kMatchListSize) {
            break;
        }
        rivals.push_back(RivalRow(call, sample.usn, ladder, season));
    }
    std::vector<std::string> out;
    for (const PvpMatchRival& rival : rivals) {
        out.push_back(platform::RecordToJson(rival));
    }
    return Ok(BareArray(out));
}

ServerReply ArenaList(RuleCall& call) {
    return MatchList(call, Ladder::Arena);
}

ServerReply HeroList(RuleCall& call) {
    return MatchList(call, Ladder::Hero);
}

// Only looks: "1" needs a running season and at least one ticket. The ticket is spent later by
// StartMatch, which tests both again, so a "1" here reserves nothing.
ServerReply TicketCheck(RuleCall& call, Ladder ladder) {
    return Ok(CurrentSeason(call) > 0 && Tickets(call, call.usn, TicketOf(ladder)) >= 1 ? "1"
                                                                                        : "0");
}

ServerReply ArenaTicket(RuleCall& call) {
    return TicketCheck(call, Ladder::Arena);
}

ServerReply HeroTicket(RuleCall& call) {
    return TicketCheck(call, Ladder::Hero);
}

// The deck answered is that of call.usn, which for this request stands for the rival; its entry in
// the table names "rivalUsn" for that.
ServerReply ArenaRivalDeck(RuleCall& call) {
    std::vector<std::string> out;
    for (const PvpRivalDeck& unit : DefenceDeck(call, call.usn, Ladder::Arena)) {
        out.push_back(platform::RecordToJson(unit));
    }
    return Ok(BareArray(out));
}

ServerReply HeroRivalDeck(RuleCall& call) {
    HeroPvpRivalDeckData data;
    // As in DefenceDeck, a sample rival is looked up first, so that formation and deck come from
    // the same source. A user without a row gets formation 0.
    if (const auto* rival = call.content.FindRival(static_cast<int>(call.usn))) {
        data.formation = rival->formation;
    } else {
        data.formation = static_cast<int>(
            call.db.QueryInteger("SELECT formation FROM users WHERE usn = ?", {call.usn})
                .value_or(0));
    }
    data.deck = DefenceDeck(call, call.usn, Ladder::Hero);
    return Ok(platform::RecordToJson(data));
}

// A battle starts: a ticket is spent and the match is kept until its result.
std::optional<std::int64_t> StartMatch(RuleCall& call, Ladder ladder) {
    const int season = CurrentSeason(call);
    const auto rival = call.Number("usn");
    // The tests run from left to right and stop at the first that fails. SpendTicket must stay
    // last, so that a battle refused for a missing season, an unknown rival or the player's own
    // usn costs no ticket.
    if (season == 0 || !rival || *rival == call.usn || !call.UserKnown(*rival) ||
        !SpendTicket(call, call.usn, TicketOf(ladder))) {
        return std::nullopt;
    }
    // The insert names no result, and a null result is what marks a match as open for ScoreMatch
    // and LatestMatch. The season is stored with the match, so a late report still counts for the
    // season it began in.
    call.db.Query(
        "INSERT INTO arena_matches (ladder, season, attacker, defender, started_at) VALUES "
        "(?, ?, ?, ?, ?)",
        {std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}, call.usn, *rival, call.now});
    // Must be read before any other insert on this connection, or it would give the wrong row's
    // index.
    return call.db.LastInsertId();
}

// The index answered here is the one ArenaScore and MatchReported expect back as "pvpIdx"; "0"
// means that no match began.
ServerReply ArenaStart(RuleCall& call) {
    const auto idx = StartMatch(call, Ladder::Arena);
    return Ok(idx ? std::to_string(*idx) : "0");
}

// Answers no index, which is why the hero reports find their match by the pair of players through
// LatestMatch.
ServerReply HeroStart(RuleCall& call) {
    return Ok(StartMatch(call, Ladder::Hero) ? "1" : "0");
}

// Stores a finished score, not a change to one. `played` is true for the attacker alone, so
// defending moves a player's score without adding to the count of matches played.
void SetScore(RuleCall& call, std::int64_t user, Ladder ladder, int season, int score,
              bool played) {
    // Sample rivals live in the content with a fixed score and get no row on the ladder.
    if (call.content.FindRival(static_cast<int>(user))) {
        return;
    }
    // The first match of a season inserts the row; later ones overwrite the score but add to the
    // played count. This relies on usn, ladder and season being unique together.
    call.db.Query(
        "INSERT INTO arena_scores (usn, ladder, season, score, played, updated_at) VALUES "
        "(?, ?, ?, ?, ?, ?) ON CONFLICT (usn, ladder, season) DO UPDATE SET score = "
        "excluded.score, played = played + excluded.played, updated_at = excluded.updated_at",
        {user, std::int64_t{static_cast<int>(ladder)}, std::int64_t{season}, std::int64_t{score},
         std::int64_t{played ? 1 : 0}, call.now});
}

// What a scored match did. The gaps are the changes really made, after the floor at 0, and the
// result is 1, 0.5 or 0 as seen by the attacker.
struct Scored {
    std::int64_t idx = 0;
    int attackerGap = 0;
    int defenderGap = 0;
    double result = 0;
};

// Scores the match once by the score rule; a match scored already answers its changes.
std::optional<Scored> ScoreMatch(RuleCall& call, std::int64_t idx, double result) {
    const auto rows = call.db.Query(
        "SELECT ladder, season, attacker, defender, result, attacker_gap, defender_gap FROM "
        "arena_matches WHERE idx = ?",
        {idx});
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto& r = rows[0];
    // A result already stored wins over the reported one, whatever that is. It is kept in halves,
    // so a stored 2 is read back as 1.0 and a stored 1 as 0.5.
    if (!std::holds_alternative<std::monostate>(r[4])) {
        return Scored{idx, Int(r[5]), Int(r[6]), std::get<std::int64_t>(r[4]) / 2.0};
    }
    // Exact comparison works because 1, 0.5 and 0 have exact binary forms. Any other number, NaN
    // included, leaves the match open and unchanged.
    if (result != 1.0 && result != 0.5 && result != 0.0) {
        return std::nullopt;
    }
    const Ladder ladder = static_cast<Ladder>(Int(r[0]));
    const int season = Int(r[1]);
    const std::int64_t attacker = ServerDatabase::Integer(r[2]);
    const std::int64_t defender = ServerDatabase::Integer(r[3]);
    // Both scores are read before either is written, since the change for each side depends on
    // both old values.
    const int a = LadderScore(call, attacker, ladder, season);
    const int d = LadderScore(call, defender, ladder, season);
    // An attacker at 1000 against a defender at 1400 has E = 1 / (1 + 10) = 0.091. A victory then
    // gives round(32 * 0.909) = 29 and a defeat round(32 * -0.091) = -3.
    const double expected = 1.0 / (1.0 + std::pow(10.0, (d - a) / 400.0));
    const int gap = static_cast<int>(std::lround(kScoreFactor * (result - expected)));
    const int attackerAfter = std::max(0, a + gap);
    const int defenderAfter = std::max(0, d - gap);
    SetScore(call, attacker, ladder, season, attackerAfter, true);
    SetScore(call, defender, ladder, season, defenderAfter, false);
    // The gap is taken again from the floored score. An attacker at 5 who should lose 16 ends at
    // 0, and the match records -5.
    const int attackerGap = attackerAfter - a;
    // A sample rival's score was not written by SetScore, so its recorded change has to be 0 as
    // well.
    const int defenderGap =
        call.content.FindRival(static_cast<int>(defender)) ? 0 : defenderAfter - d;
    // The result is kept in halves (an integer column).
    call.db.Query(
        "UPDATE arena_matches SET result = ?, attacker_gap = ?, defender_gap = ? WHERE idx = ?",
        {static_cast<std::int64_t>(result * 2), std::int64_t{attackerGap},
         std::int64_t{defenderGap}, idx});
    return Scored{idx, attackerGap, defenderGap, result};
}

// The latest match of the pair on the ladder that is not scored (or, `scored`, that is).
std::optional<std::int64_t> LatestMatch(RuleCall& call, Ladder ladder, std::int64_t attacker,
                                        std::int64_t defender, bool scored) {
    // The highest idx is the latest match. Only the null test varies, chosen from two fixed words;
    // all values are bound. No match gives an empty optional.
    return call.db.QueryInteger(
        std::string("SELECT idx FROM arena_matches WHERE ladder = ? AND attacker = ? AND defender "
                    "= ? AND result IS ") +
            (scored ? "NOT NULL" : "NULL") + " ORDER BY idx DESC LIMIT 1",
        {std::int64_t{static_cast<int>(ladder)}, attacker, defender});
}

// Serves both the player's own report and the rival's mirrored one, and tells them apart by which
// side of the stored match the caller is on. Only the attacker's report can score the match; the
// defender's reads what is stored, and its battleResult is not used.
ServerReply ArenaScore(RuleCall& call) {
    const auto rival = call.Number("rival");
    const auto idx = call.Number("pvpIdx");
    const auto result = call.Decimal("battleResult");
    PvpBattleResult reply;
    if (!rival || !idx || !result) {
        return Ok(platform::RecordToJson(reply));
    }
    // The literal 1 has to equal the number that StartMatch stores for Ladder::Arena. Without this
    // test a hero match could be scored through the arena request.
    const auto rows = call.db.Query(
        "SELECT attacker, defender FROM arena_matches WHERE idx = ? AND ladder = 1", {*idx});
    if (rows.empty()) {
        return Ok(platform::RecordToJson(reply));
    }
    const std::int64_t attacker = ServerDatabase::Integer(rows[0][0]);
    const std::int64_t defender = ServerDatabase::Integer(rows[0][1]);
    // Both sides must fit the stored match. A report that names another rival leaves the scores
    // alone and gets the default reply.
    if (attacker == call.usn && defender == *rival) {
        if (const auto scored = ScoreMatch(call, *idx, *result)) {
            reply.scoreGap = scored->attackerGap;
        }
    } else if (defender == call.usn && attacker == *rival) {
        // The rival's mirrored report: the match's change as the defender saw it, once scored.
        const auto scored = call.db.Query(
            "SELECT defender_gap FROM arena_matches WHERE idx = ? AND result IS NOT NULL", {*idx});
        if (!scored.empty()) {
            reply.scoreGap = Int(scored[0][0]);
        }
    }
    return Ok(platform::RecordToJson(reply));
}

// Tells the attacker whether the result has been stored. A missing index, another player's match
// and an unscored one all answer "0".
ServerReply MatchReported(RuleCall& call) {
    const auto idx = call.Number("pvpIdx");
    return Ok(
        idx && call.db.QueryInteger("SELECT 1 FROM arena_matches WHERE idx = ? AND attacker = "
                                    "? AND result IS NOT NULL",
                                    {*idx, call.usn})
            ? "1"
            : "0");
}

// The gold of a scored match's kills, paid once.
int PayKills(RuleCall& call, std::int64_t idx, std::int64_t kills, double result) {
    // The count comes from the request, so it is held to 0 to 52: a report of 60 counts as 52 and
    // a negative one as 0.
    const std::int64_t counted = std::clamp<std::int64_t>(kills, 0, kMaxKills);
    // Seven kills pay 700 for a victory and 350 for a draw or a defeat. The amount per kill is
    // even, so halving loses nothing.
    const int gold = static_cast<int>(counted * kGoldPerKill / (result == 1.0 ? 1 : 2));
    // The match is marked even when no gold is due, so a battle without kills is closed too and
    // cannot be claimed later with another count.
    call.db.Query("UPDATE arena_matches SET rewarded = 1 WHERE idx = ?", {idx});
    if (gold > 0) {
        call.ChangeMoney(call.usn, gold, 0, "arena battle");
    }
    return gold;
}

// The request carries no match index, so the newest scored and unpaid match of the attacker is
// taken. ArenaScore must therefore have run first. Victory or not is decided by the stored result,
// not by the request.
ServerReply ArenaReward(RuleCall& call) {
    const auto kills = call.Number("unit");
    const auto rows = call.db.Query(
        "SELECT idx, result FROM arena_matches WHERE attacker = ? AND ladder = 1 AND rewarded = 0 "
        "AND result IS NOT NULL ORDER BY idx DESC LIMIT 1",
        {call.usn});
    if (!kills || rows.empty()) {
        return Ok("0");
    }
    return Ok(std::to_string(PayKills(call, ServerDatabase::Integer(rows[0][0]), *kills,
                                      ServerDatabase::Integer(rows[0][1]) / 2.0)));
}

// Scores and pays in one request, unlike the arena ladder with its separate ArenaReward. The
// caller's open match against the rival is tried first; only without one is the report taken as
// the mirror of a match the rival started.
ServerReply HeroScore(RuleCall& call) {
    const std::int64_t path = call.usn;
    const auto rival = call.Number("rival");
    const auto result = call.Decimal("battleResult");
    PvpHeroBattleResult reply;
    if (!rival || !result) {
        return Ok(platform::RecordToJson(reply));
    }
    if (const auto idx = LatestMatch(call, Ladder::Hero, path, *rival, false)) {
        if (const auto scored = ScoreMatch(call, *idx, *result)) {
            reply.scoreGap = scored->attackerGap;
            // Reached only when ScoreMatch accepted the result, so the reported value equals the
            // stored one. A missing "unit" counts as no kills and still closes the match for
            // payment.
            reply.reward = PayKills(call, *idx, call.Number("unit").value_or(0), *result);
        }
    } else if (const auto mirrored = LatestMatch(call, Ladder::Hero, *rival, path, true)) {
        // The mirrored report of the rival: answered, nothing changes.
        reply.scoreGap =
            Int(call.db.Query("SELECT defender_gap FROM arena_matches WHERE idx = ?", {*mirrored})
                    .at(0)
                    .at(0));
    }
    return Ok(platform::RecordToJson(reply));
}

ServerReply HeroFormationSet(RuleCall& call) {
    const auto formation = call.Number("formationNum");
    // The upper bound keeps the stored number within int, to which HeroRivalDeck casts it when a
    // rival asks for the formation.
    if (!formation || *formation < 0 || *formation > std::numeric_limits<int>::max()) {
        return Ok("0");
    }
    call.db.Query("UPDATE users SET formation = ? WHERE usn = ?", {*formation, call.usn});
    return Ok("1");
}

ServerReply HeroReported(RuleCall& call) {
    const auto rival = call.Number("rivalUsn");
    return Ok(rival && LatestMatch(call, Ladder::Hero, call.usn, *rival, true) ? "1" : "0");
}

// A revenge closes a lost defence of the record: once.
ServerReply Revenge(RuleCall& call, Ladder ladder) {
    const auto idx = call.Number("battleIdx");
    const auto rival = call.Number("rivalUsn");
    if (!idx || !rival) {
        return Ok("0");
    }
    // A stored result of 2 is the attacker's victory, so for the caller as defender it is a lost
    // defence. Draws (1) and held defences (0) do not qualify, nor does a match already revenged.
    const auto open = call.db.QueryInteger(
        "SELECT idx FROM arena_matches WHERE idx = ? AND ladder = ? AND defender = ? AND attacker "
        "= ? AND result = 2 AND revenged = 0",
        {*idx, std::int64_t{static_cast<int>(ladder)}, call.usn, *rival});
    if (!open) {
        return Ok("0");
    }
    // Only the flag changes here; no match starts and no score moves. Record then shows the entry
    // as no longer open to revenge.
    call.db.Query("UPDATE arena_matches SET revenged = 1 WHERE idx = ?", {*idx});
    return Ok("1");
}

ServerReply ArenaRevenge(RuleCall& call) {
    return Revenge(call, Ladder::Arena);
}

ServerReply HeroRevenge(RuleCall& call) {
    return Revenge(call, Ladder::Hero);
}

// Lists scored matches from both sides, newest first. The other player's score is the one of the
// current season, not the score at the time of the match.
ServerReply Record(RuleCall& call, Ladder ladder) {
    const int season = CurrentSeason(call);
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT idx, attacker, defender, result, attacker_gap, defender_gap, revenged FROM "
             "arena_matches WHERE ladder = ? AND (attacker = ? OR defender = ?) AND result IS NOT "
             "NULL ORDER BY idx DESC LIMIT ?",
             {std::int64_t{static_cast<int>(ladder)}, call.usn, call.usn,
              static_cast<std::int64_t>(kRecordLength)})) {
        const bool attacked = ServerDatabase::Integer(row[1]) == call.usn;
        // Picks the opposite side: the defender's column when the caller attacked, else the
        // attacker's.
        const std::int64_t other = ServerDatabase::Integer(row[attacked ? 2 : 1]);
        const PvpMatchRival rival = RivalRow(call, other, ladder, season);
        PvpRevengeRival entry;
        entry.idx = Int(row[0]);
        entry.rivalUsn = static_cast<int>(other);
        entry.rivalNick = rival.nickname;
        entry.rivalScore = rival.score;
        // Stays the attacker's view even when the caller defended, so a lost defence shows as 1.0;
        // isAttack tells which side the caller was on.
        entry.battleResult = static_cast<float>(ServerDatabase::Integer(row[3]) / 2.0);
        // Sent without its sign: a loss of 12 and a gain of 12 both give 12.
        entry.scoreGap = std::abs(Int(row[attacked ? 4 : 5]));
        entry.isAttack = attacked ? 1 : 0;
        // The same conditions as in Revenge, so the two must change together or the list would
        // offer a revenge that is refused.
        entry.isAbleRevenge =
            !attacked && ServerDatabase::Integer(row[3]) == 2 && Int(row[6]) == 0 ? 1 : 0;
        entry.icon = rival.icon;
        entry.borderline = rival.borderline;
        out.push_back(platform::RecordToJson(entry));
    }
    return Ok(BareArray(out));
}

ServerReply ArenaRecord(RuleCall& call) {
    return Record(call, Ladder::Arena);
}

ServerReply HeroRecord(RuleCall& call) {
    return Record(call, Ladder::Hero);
}

// --- Seasons and their rewards ------------------------------------------------------------

// The season rewards, from the season's row: by tier, the row's gold and gems times the tier;
// by rank, its gems five times for the first, three times for the second and third, twice for
// the fourth to the tenth.
struct RankBand {
    int tier;
    // Both ends are inclusive: the band from 4 to 10 covers seven ranks.
    int low;
    int high;
    int times;
};
// The bands do not overlap, so a rank falls into one at most, and from rank 11 on into none. With
// addGem at 100 they give 500, 300 and 200 gems.
constexpr RankBand kRankBands[] = {{1, 1, 1, 5}, {2, 2, 3, 3}, {3, 4, 10, 2}};

// Content rows are numbered 1000 above the season, so season 3 is row 1003. The pointer leads into
// the content and is null when the season has no row, which each caller tests.
const Arena* SeasonRow(const RuleCall& call, int season) {
    for (const Arena& row : call.content.arena.arena) {
        if (row.arena - 1000 == season) {
            return &row;
        }
    }
    return nullptr;
}

ServerReply ArenaRewards(RuleCall& call) {
    ArenaRewardData data;
    const int season = CurrentSeason(call);
    // Without a row for the season both reward lists stay empty, but the score and rank below are
    // still answered.
    if (const Arena* row = SeasonRow(call, season)) {
        for (int tier = 1; tier <= 5; ++tier) {
            data.reward_tier.push_back(ArenaRewardRank{tier, 0, 0, "g", row->addGold * tier});
            data.reward_tier.push_back(ArenaRewardRank{tier, 0, 0, "r", row->addGem * tier});
        }
        for (const RankBand& band : kRankBands) {
            data.reward_rank.push_back(
                ArenaRewardRank{band.tier, band.low, band.high, "r", row->addGem * band.times});
        }
    }
    data.user_score = LadderScore(call, call.usn, Ladder::Arena, season);
    data.user_rank = LadderRank(call, call.usn, Ladder::Arena, season);
    return Ok(platform::RecordToJson(data));
}

ServerReply HeroRewards(RuleCall& call) {
    HeroArenaRewardData data;
    const int season = CurrentSeason(call);
    if (const Arena* row = SeasonRow(call, season)) {
        for (const RankBand& band : kRankBands) {
            data.reward_rank.push_back(
                HeroArenaRewardRank{band.tier, band.low, band.high, "r", row->addGem * band.times});
        }
        data.reward_tier.push_back(HeroArenaRewardTier{1, 0, 30, "r", row->addGem});
        data.reward_tier.push_back(HeroArenaRewardTier{2, 30, 100, "r", row->addGem / 2});
    }
    data.user_score = LadderScore(call, call.usn, Ladder::Hero, season);
    data.user_rank = LadderRank(call, call.usn, Ladder::Hero, season);
    return Ok(platform::RecordToJson(data));
}

// The last ended season's reward of the ladder, once: gold and gems by the final tier, gems
// by the final rank; only for a player who played in that season.
ServerReply SeasonReward(RuleCall& call, Ladder ladder) {
    ArenaRewardInfoData data;
    const int season = LastEndedSeason(call);
    const Arena* row = SeasonRow(call, season);
    const int rank = row ? LadderRank(call, call.usn, ladder, season) : 0;
    // Claim comes last because it uses up the one claim for this ladder and season. A missing row
    // or a rank of 0 must stop before it. The ladder's number in the key keeps the two ladders'
    // claims apart.
    if (!row || rank == 0 ||
        !Claim(call, call.usn, "season " + std::to_string(static_cast<int>(ladder)), season)) {
        return Ok(platform::RecordToJson(data));
    }
    const int tier = TierOfScore(LadderScore(call, call.usn, ladder, season));
    // The hero ladder pays by rank alone, so its gold and tier gems start at 0. In the arena, tier
    // 3 with addGold 1000 and addGem 10 gives 3000 gold and 30 gems.
    const std::int64_t gold = ladder == Ladder::Arena ? std::int64_t{row->addGold} * tier : 0;
    std::int64_t gems = ladder == Ladder::Arena ? std::int64_t{row->addGem} * tier : 0;
    if (gold > 0) {
        data.tier.push_back(ArenaRewardInfo{1, 2010006, static_cast<int>(gold)});
    }
    if (gems > 0) {
        data.tier.push_back(ArenaRewardInfo{1, 2020007, static_cast<int>(gems)});
    }
    for (const RankBand& band : kRankBands) {
        if (rank >= band.low && rank <= band.high) {
            data.rank.push_back(ArenaRewardInfo{1, 2020007, row->addGem * band.times});
            // Rank gems join the tier gems so that one ChangeMoney pays everything. Continuing the
            // example, rank 2 adds 10 * 3 for 60 gems in all, while the reply lists the two parts
            // separately.
            gems += std::int64_t{row->addGem} * band.times;
        }
    }
    // A reward of nothing, such as a hero rank past 10, skips the payment and answers empty lists.
    // When the payment fails, the error replaces the list, so the player is not shown a reward
    // that was not paid.
    if ((gold > 0 || gems > 0) && !call.ChangeMoney(call.usn, gold, gems, "season reward")) {
        return ServerReply{500, "the season reward does not pay"};
    }
    return Ok(platform::RecordToJson(data));
}

ServerReply ArenaSeasonReward(RuleCall& call) {
    return SeasonReward(call, Ladder::Arena);
}

ServerReply HeroSeasonReward(RuleCall& call) {
    return SeasonReward(call, Ladder::Hero);
}

// Both ladders run on one season, so number and end date are the same for each and only the scores
// differ.
ServerReply Seasons(RuleCall& call) {
    CurrentArenaSeason data;
    const int season = CurrentSeason(call);
    data.pvpSeasonNum = season;
    data.pvpHeroSeasonNum = season;
    data.pvpSeasonEndDate = SeasonEndText(call);
    data.pvpHeroSeasonEndDate = data.pvpSeasonEndDate;
    data.pvpScore = LadderScore(call, call.usn, Ladder::Arena, season);
    data.pvpHeroScore = LadderScore(call, call.usn, Ladder::Hero, season);
    return Ok(platform::RecordToJson(data));
}

// A fixed answer that reads and changes nothing; the table uses it for UpdatePvPArenaResult.
ServerReply NotSent(RuleCall&) {
    return Ok("0");
}

}  // namespace arena_rules

// Ties each arena request to its handler. Handlers that change the database are entered as
// R::Write and the rest as R::Read, so a handler that starts to write needs its entry changed too.
// Both point requests lead to ArenaScore, which sorts out the reporting side itself.
void AddArenaRules(RuleTable& table) {
    using namespace arena_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&ArenaRequests::RequestGetPvPUserList::declaration, &ArenaList, R::Read, 0},
            {&ArenaRequests::RequestGetMatchTicketCheck::declaration, &ArenaTicket, R::Read, 0},
            {&ArenaRequests::RequestReceivePvPRivalDeck::declaration, &ArenaRivalDeck, R::Read, -1,
             "rivalUsn", false, true},
            {&ArenaRequests::UpdateMatchStart::declaration, &ArenaStart, R::Write, 0},
            {&ArenaRequests::UpdatePvpPoint::declaration, &ArenaScore, R::Write, 0, nullptr, false,
             true},
            {&ArenaRequests::UpdaterivalPvpPoint::declaration, &ArenaScore, R::Write, 0, nullptr,
             false, true},
            {&ArenaRequests::UpdateMatchResult::declaration, &MatchReported, R::Read, 0},
            {&ArenaRequests::UpdatePvpReward::declaration, &ArenaReward, R::Write, 0},
            {&ArenaRequests::UpdateMatchRevenge::declaration, &ArenaRevenge, R::Write, 0},
            {&ArenaRequests::RequestGetPvPRecordList::declaration, &ArenaRecord, R::Read, 0},
            {&ArenaRequests::RequestGetArenaRewardList::declaration, &ArenaRewards, R::Read, 0},
            {&ArenaRequests::RequestGetMatchReward::declaration, &ArenaSeasonReward, R::Write, 0},
            {&ArenaRequests::UpdatePvPArenaResult::declaration, &NotSent, R::Read, 0},
            {&ArenaRequests::RequestGetHeroArenaUserList::declaration, &HeroList, R::Read, 0},
            {&ArenaRequests::RequestGetHeroMatchTicketCheck::declaration, &HeroTicket, R::Read, 0},
            {&ArenaRequests::RequestReceiveHeroPvPRivalDeck::declaration, &HeroRivalDeck, R::Read,
             -1, "rivalUsn", false, true},
            {&ArenaRequests::UpdateHeroMatchStart::declaration, &HeroStart, R::Write, 0},
            {&ArenaRequests::UpdateHeroMatchFormation::declaration, &HeroFormationSet, R::Write, 0},
            {&ArenaRequests::UpdateHeroMatch::declaration, &HeroScore, R::Write, 0, nullptr, false,
             true},
            {&ArenaRequests::UpdateHeroMatchResult::declaration, &HeroReported, R::Read, 0},
            {&ArenaRequests::UpdateHeroMatchRevenge::declaration, &HeroRevenge, R::Write, 0},
            {&ArenaRequests::RequestGetHeroArenaRecordList::declaration, &HeroRecord, R::Read, 0},
            {&ArenaRequests::RequestGetHeroArenaRewardList::declaration, &HeroRewards, R::Read, 0},
            {&ArenaRequests::RequestGetHeroArenaMatchReward::declaration, &HeroSeasonReward,
             R::Write, 0},
            {&ArenaRequests::RequestGetCurrentArenaSeason::declaration, &Seasons, R::Read, 0},
        });
}
