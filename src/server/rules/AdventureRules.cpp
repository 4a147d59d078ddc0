// The adventure family: the boss raid (seasons of the arena's rows, tickets that refill at the
// reset, damage and rewards), the daily dungeons (ladders that start again each game day) and
// the expeditions (squads, end times and rewards once).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/AdventureRequests.h"

namespace adventure_rules {

using namespace ruleparts;

// The mode numbers join three places: modeNum in requests, modeNumber in the stage content, and
// the mode column of daily_dungeons and dungeon_reports. Changing one would detach the rows
// already stored under it.
constexpr int kGoldDungeon = 5;
constexpr int kGemDungeon = 6;
constexpr int kEventDungeon = 7;
// Upper limit of the kills paid for one stage, applied together with the number of enemies the
// stage really has.
constexpr int kMaxKills = 49;
// What a daily stage pays besides its kills: the gold ladders the gold of all the stage's
// enemies, the gem ladder ten gems a stage number.
constexpr int kGemsPerGemStage = 10;
// These two codes only tell the client what it received. The amounts themselves are paid through
// ChangeMoney, not through Grant.
constexpr int kGoldItem = 2010006;
constexpr int kGemItem = 2020007;
// The bonus events of the expeditions' success rate.
constexpr int kExpeditionRateBonus = 9;
// Caps what the heroes add to the roll, before bonus events are added on top. At the full 250, a
// roll of 650 is already a good outcome and one of 740 a great one.
constexpr int kMaxHeroRate = 250;

// --- Boss raid --------------------------------------------------------------------------------

// The bosses in the order the boss rewards first name them; a season meets them in turn.
std::vector<int> Bosses(const RuleCall& call) {
    // Rows for bosses 4, 4, 9, 4 give the list 4, 9. Reordering the content rows can therefore
    // change which boss a season meets.
    std::vector<int> out;
    for (const BossReward& row : call.content.bossRewards.bossReward) {
        if (std::find(out.begin(), out.end(), row.bossId) == out.end()) {
            out.push_back(row.bossId);
        }
    }
    return out;
}

// Seasons count from 1, so with three bosses season 1 meets the first and season 4 the first
// again, as (4 - 1) % 3 is 0. The test for an empty list also prevents a remainder by zero, and 0
// stands for no boss.
int SeasonBoss(const RuleCall& call, int season) {
    const std::vector<int> bosses = Bosses(call);
    return bosses.empty() || season < 1
               ? 0
               : bosses[static_cast<std::size_t>(season - 1) % bosses.size()];
}

// Finds the reward row for beating a boss at one level. RaidResult relies on the null result
// twice: to pay nothing where no row exists, and to see that no level follows the current one. The
// pointer leads into the content, so the caller does not own it.
const BossReward* BossStep(const RuleCall& call, int boss, int level) {
    for (const BossReward& row : call.content.bossRewards.bossReward) {
        if (row.bossId == boss && row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// The defaults are the state of a user who has no row for the season yet: no damage, boss level 1
// and no open entry.
struct RaidState {
    std::int64_t damage = 0;
    int level = 1;
    int entered = 0;
};

// Reading creates no row, so the read-only info route can use it too. The indexes below follow the
// column order of the SELECT.
RaidState Raid(RuleCall& call, int season) {
    const auto rows =
        call.db.Query("SELECT damage, boss_level, entered FROM raid WHERE usn = ? AND season = ?",
                      {call.usn, std::int64_t{season}});
    if (rows.empty()) {
        return {};
    }
    return RaidState{ServerDatabase::Integer(rows[0][0]), Int(rows[0][1]), Int(rows[0][2])};
}

// Writes all three values over the row of this user and season, so a caller loads the state with
// Raid first and changes only what it means to. The conflict target is the table's primary key,
// which keeps one row per user and season.
void StoreRaid(RuleCall& call, int season, const RaidState& state) {
    call.db.Query(
        "INSERT INTO raid (usn, season, damage, boss_level, entered) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (usn, season) DO UPDATE SET damage = excluded.damage, boss_level = "
        "excluded.boss_level, entered = excluded.entered",
        {call.usn, std::int64_t{season}, state.damage, std::int64_t{state.level},
         std::int64_t{state.entered}});
}

ServerReply RaidInfoReply(RuleCall& call) {
    const int season = CurrentSeason(call);
    RaidInfo info;
    // Between seasons the record goes out with its default values.
    if (season > 0) {
        const RaidState state = Raid(call, season);
        info.damage = state.damage;
        info.rank = RaidRank(call, call.usn, season);
        info.bossCount = SeasonBoss(call, season);
        info.bossLevel = state.level;
        info.endDate = SeasonEndText(call);
    }
    return Ok(platform::RecordToJson(info));
}

// Entering a raid battle spends a ticket; the result of the battle closes the entry.
ServerReply RaidTicket(RuleCall& call) {
    // The season is tested before SpendTicket, so outside a season no ticket is taken.
    const int season = CurrentSeason(call);
    if (season == 0 || !SpendTicket(call, call.usn, "raid_ticket")) {
        return Ok("0");
    }
    RaidState state = Raid(call, season);
    // A flag, not a count. RaidResult accepts a report only while it is 1 and sets it back to 0,
    // so a battle reported twice pays once.
    state.entered = 1;
    StoreRaid(call, season, state);
    return Ok("1");
}

ServerReply RaidResult(RuleCall& call) {
    const int season = CurrentSeason(call);
    const auto level = call.Number("bossLevel");
    const auto damage = call.Number("totalDamage");
    const auto result = call.Number("raidResult");
    BossRaidReward reward;
    // Without a season the default state is used, whose entered is 0. The test below refuses a
    // report with no open entry, a missing number, or a level other than the stored one. It
    // answers with an empty reward and the current ticket count, and leaves the open entry as it
    // was.
    RaidState state = season > 0 ? Raid(call, season) : RaidState{};
    if (season == 0 || state.entered == 0 || !level || !damage || !result ||
        *level != state.level) {
        reward.ticketCount = static_cast<int>(Tickets(call, call.usn, "raid_ticket"));
        return Ok(platform::RecordToJson(reward));
    }
    // The damage of one battle is what its 32-bit report carries, never below 0.
    state.damage += std::clamp<std::int64_t>(*damage, 0, std::numeric_limits<int>::max());
    // Lost battles close the entry as well, and their damage still counts towards the season.
    state.entered = 0;
    // Looked up before the level can rise, so the reward is that of the level just fought.
    const BossReward* step = BossStep(call, SeasonBoss(call, season), state.level);
    if (*result == 1 && step) {
        // A row that pays neither gold nor gems skips the money change. The reply carries only the
        // item and the tickets, not the gold or gems paid here.
        if ((step->addGold > 0 || step->addGem > 0) &&
            !call.ChangeMoney(call.usn, step->addGold, step->addGem, "boss raid")) {
            return ServerReply{500, "the raid reward does not pay"};
        }
        if (step->rewardItem != 0 && step->itemCount > 0) {
            if (!call.Grant(call.usn, step->rewardItem, step->itemCount, "boss raid")) {
                return ServerReply{500, "the raid reward does not grant"};
            }
            reward.itemCode = step->rewardItem;
            reward.itemCount = step->itemCount;
        }
        // The level rises only if the content has a row for the next one. With rows for levels 1
        // to 5, a win at level 5 pays and stays at 5, so the last level can be fought again.
        if (BossStep(call, SeasonBoss(call, season), state.level + 1)) {
            ++state.level;
        }
    }
    StoreRaid(call, season, state);
    reward.ticketCount = static_cast<int>(Tickets(call, call.usn, "raid_ticket"));
    return Ok(platform::RecordToJson(reward));
}

// --- Daily dungeons ---------------------------------------------------------------------------

bool EventDungeonRuns(const RuleCall& call) {
    // Both ends of the window are inclusive, so the event still runs in the second equal to end.
    return call.content.eventDungeon.start <= call.now && call.now <= call.content.eventDungeon.end;
}

// Takes the highest stage number, not the number of rows, and gives 0 for a mode without stages.
int StageCount(const RuleCall& call, int mode) {
    int count = 0;
    for (const DailyStageData& row : call.content.dailyStages.dailyStages) {
        if (row.modeNumber == mode) {
            count = std::max(count, row.stage);
        }
    }
    return count;
}

// Null also marks the end of a ladder. After the last stage is won the stored next stage is one
// higher, no row matches it, and DailyResult answers "[]" for the rest of the day.
const DailyStageData* DailyStage(const RuleCall& call, int mode, int stage) {
    for (const DailyStageData& row : call.content.dailyStages.dailyStages) {
        if (row.modeNumber == mode && row.stage == stage) {
            return &row;
        }
    }
    return nullptr;
}

// The stage the player plays next on the ladder today (1 at the day's start).
int NextStage(RuleCall& call, int mode) {
    // A row from another day counts as stage 1, so the daily restart needs no write and the
    // read-only info route can call this. The old row stays until the next win overwrites it.
    const auto rows =
        call.db.Query("SELECT day, next_stage FROM daily_dungeons WHERE usn = ? AND mode = ?",
                      {call.usn, std::int64_t{mode}});
    return rows.empty() || ServerDatabase::Integer(rows[0][0]) != call.Day() ? 1 : Int(rows[0][1]);
}

ServerReply DailyInfoReply(RuleCall& call) {
    DailyInfo info;
    info.gold_battle = NextStage(call, kGoldDungeon);
    info.gem_battle = NextStage(call, kGemDungeon);
    info.event_battle = NextStage(call, kEventDungeon);
    // Outside the event window the three event fields keep their defaults, while event_battle
    // above is filled either way.
    if (EventDungeonRuns(call)) {
        info.event_max_stage = StageCount(call, kEventDungeon);
        info.event_str_code = call.content.eventDungeon.strCode;
        info.event_end_date = DateText(call.content.eventDungeon.end);
    }
    return Ok(platform::RecordToJson(info));
}

ServerReply EventDungeonCheck(RuleCall& call) {
    return Ok(EventDungeonRuns(call) ? "1" : "0");
}

ServerReply DailyResult(RuleCall& call) {
    const auto mode = call.Number("modeNum");
    const auto stage = call.Number("stage");
    const auto result = call.Decimal("battleResult");
    if (!mode || !stage || !result ||
        (*mode != kGoldDungeon && *mode != kGemDungeon &&
         !(*mode == kEventDungeon && EventDungeonRuns(call)))) {
        return Ok("[]");
    }
    const int ladder = static_cast<int>(*mode);
    const DailyStageData* row = DailyStage(call, ladder, static_cast<int>(*stage));
    // Only the next stage of today's ladder is played.
    if (!row || *stage != NextStage(call, ladder)) {
        return Ok("[]");
    }
    // Anything but exactly 1 is a loss: the reply is a reward with default values, nothing is
    // stored, and the same stage can be tried again.
    const bool victory = *result == 1.0;
    DailyDungeonReward reward;
    if (victory) {
        // A report of 60 kills on a stage with 30 enemies counts as 30, and a missing or negative
        // one as 0. The kills are paid from the front of the enemy list, so the limit also keeps
        // the index below inside it.
        const std::int64_t kills = std::clamp<std::int64_t>(
            call.Number("normal").value_or(0), 0,
            std::min<std::int64_t>(kMaxKills, static_cast<std::int64_t>(row->npcs.size())));
        for (std::int64_t k = 0; k < kills; ++k) {
            reward.killReward += row->npcs[static_cast<std::size_t>(k)].gold;
        }
        std::int64_t gold = reward.killReward;
        std::int64_t gems = 0;
        // On the gem ladder, stage 3 pays 30 gems plus the gold of the kills. The other ladders
        // pay gold twice over: enemies worth 10, 20 and 30 with two kills give a killReward of 30
        // and an itemCount of 60, 90 gold in all.
        if (ladder == kGemDungeon) {
            reward.itemCode = kGemItem;
            reward.itemCount = kGemsPerGemStage * static_cast<int>(*stage);
            gems = reward.itemCount;
        } else {
            reward.itemCode = kGoldItem;
            for (const NPCData& npc : row->npcs) {
                reward.itemCount += npc.gold;
            }
            gold += reward.itemCount;
        }
        if (!call.ChangeMoney(call.usn, gold, gems, "daily dungeon " + std::to_string(ladder))) {
            return ServerReply{500, "the dungeon reward does not pay"};
        }
        call.db.Query(
            "INSERT INTO daily_dungeons (usn, mode, day, next_stage) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (usn, mode) DO UPDATE SET day = excluded.day, next_stage = "
            "excluded.next_stage",
            {call.usn, std::int64_t{ladder}, call.Day(), *stage + 1});
        // The report is what DailyAd later pays from. Gem stages store 0, so their video adds no
        // gold.
        call.db.Query(
            "INSERT INTO dungeon_reports (usn, mode, stage, victory, total_reward, reported_at) "
            "VALUES (?, ?, ?, 1, ?, ?)",
            {call.usn, std::int64_t{ladder}, *stage, ladder == kGemDungeon ? 0 : gold, call.now});
    }
    return Ok(BareArray({platform::RecordToJson(reward)}));
}

// The dungeon's video bonus: at most the report's own gold again, once per report (any ad
// report closes it, watched or not).
ServerReply DailyAd(RuleCall& call) {
    const auto mode = call.Number("modeNum");
    const auto claim = call.Number("totalReward");
    if (!mode || !claim) {
        return Ok("0");
    }
    const auto rows = call.db.Query(
        "SELECT id, total_reward FROM dungeon_reports WHERE usn = ? AND mode = ? AND ad_closed = 0 "
        "ORDER BY id DESC LIMIT 1",
        {call.usn, *mode});
    if (rows.empty()) {
        return Ok("0");
    }
    // Closed before the watched flag is read, so declining the video uses up the bonus of this
    // report too.
    call.db.Query("UPDATE dungeon_reports SET ad_closed = 1 WHERE id = ?", {rows[0][0]});
    if (call.Number("isSawAD").value_or(0) != 1) {
        return Ok("0");
    }
    // For a report of 90 gold, a claim of 500 pays 90, a claim of 40 pays 40 and a negative claim
    // pays nothing.
    const std::int64_t bonus =
        std::clamp<std::int64_t>(*claim, 0, ServerDatabase::Integer(rows[0][1]));
    if (bonus > 0) {
        call.ChangeMoney(call.usn, bonus, 0, "dungeon ad");
    }
    return Ok("1");
}

// --- Expeditions ------------------------------------------------------------------------------

const Expedition* ExpeditionRow(const RuleCall& call, std::int64_t idx) {
    return call.content.expeditions.GetExpeditionData(static_cast<int>(idx));
}

// The unlock price: gems where the row asks gems, else gold.
std::pair<std::string, int> UnlockPrice(const Expedition& row) {
    // The letters are the currency codes that Pay and the info reply both receive. A row with 50
    // gems and 9000 gold costs 50 gems; the gold price is ignored.
    return row.priceGem > 0 ? std::make_pair(std::string("r"), row.priceGem)
                            : std::make_pair(std::string("g"), row.priceGold);
}

bool Unlocked(RuleCall& call, std::int64_t idx) {
    return call.db
        .QueryInteger("SELECT 1 FROM expedition_slots WHERE usn = ? AND expedition_idx = ?",
                      {call.usn, idx})
        .has_value();
}

// The record has room for slots 1 to 3 only, which is why BuyExpeditionSlot refuses other numbers.
ExpeditionUserPurchase Purchases(RuleCall& call) {
    ExpeditionUserPurchase out;
    out.expedition_idx_1 = Unlocked(call, 1) ? 1 : 0;
    out.expedition_idx_2 = Unlocked(call, 2) ? 1 : 0;
    out.expedition_idx_3 = Unlocked(call, 3) ? 1 : 0;
    return out;
}

// The heroes of a squad text "[101, 205]"; no value for another text.
std::optional<std::vector<int>> Squad(const std::string& text) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // array and so ends as no value. The text "[]" is valid and gives an empty squad, left to the
    // caller's size check.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        return std::nullopt;
    }
    std::vector<int> out;
    for (const auto& code : parsed) {
        if (!code.is_number_integer()) {
            return std::nullopt;
        }
        const auto value = code.get<std::int64_t>();
        // Checked before the cast, since a code beyond int would otherwise turn into another
        // hero's code.
        if (value < 0 || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        out.push_back(static_cast<int>(value));
    }
    return out;
}

// The heroes on an expedition now, with the expedition each is on.
std::map<int, int> HeroesAway(RuleCall& call) {
    // An expedition past its end time still holds its heroes, because its row goes only when
    // CompleteExpedition deletes it. A squad text that cannot be read counts as no heroes.
    std::map<int, int> out;
    for (const auto& row :
         call.db.Query("SELECT expedition_idx, squad FROM expeditions WHERE usn = ?", {call.usn})) {
        for (const int hero : Squad(ServerDatabase::Text(row[1])).value_or(std::vector<int>{})) {
            out[hero] = Int(row[0]);
        }
    }
    return out;
}

// Several units with one char_code give one entry, and codes without a character or with another
// unitType than 2 are left out. StartExpedition checks its squad against the same list.
std::vector<int> OwnedHeroes(RuleCall& call) {
    std::vector<int> out;
    for (const auto& row : call.db.Query(
             "SELECT DISTINCT char_code FROM units WHERE usn = ? ORDER BY char_code", {call.usn})) {
        const CharacterData* character = call.content.characters.GetCharacter(Int(row[0]));
        if (character && character->unitType == 2) {
            out.push_back(character->characterIndex);
        }
    }
    return out;
}

ServerReply ExpeditionInfoReply(RuleCall& call) {
    ExpeditionInfoData data;
    // Numbers the reward rows across all expeditions, while n + 1 is the place within one. Empty
    // places use up no number.
    int rewardRow = 0;
    for (const Expedition& row : call.content.expeditions.expedition) {
        const auto [type, price] = UnlockPrice(row);
        ExpeditionInfo info;
        info.idx = row.idx;
        info.hero_min = row.heroMin;
        info.hero_max = row.heroMax;
        info.open_price_type = type;
        info.open_price_count = price;
        info.string_code = std::atoi(row.stringTitle.c_str());
        info.hero_specificity = row.specificity;
        info.success_max_rate = row.successMax;
        info.reward_idx = row.idx;
        info.expedition_duration = row.duration;
        data.info.push_back(info);
        const int codes[] = {row.reward1, row.reward2, row.reward3, row.reward4};
        const int chances[] = {row.reward1Percent, row.reward2Percent, row.reward3Percent,
                               row.reward4Percent};
        const int mins[] = {row.reward1Min, row.reward2Min, row.reward3Min, row.reward4Min};
        const int maxes[] = {row.reward1Max, row.reward2Max, row.reward3Max, row.reward4Max};
        for (int n = 0; n < 4; ++n) {
            if (codes[n] == 0) {
                continue;
            }
            // A chance of 100 or more is sent as 0, while a chance of 40 is sent as 40.
            data.rewardInfo.push_back(ExpeditionRewardInfo{++rewardRow, row.idx, n + 1, codes[n], 0,
                                                           chances[n] < 100 ? chances[n] : 0,
                                                           mins[n], maxes[n]});
        }
    }
    data.userPurchase = Purchases(call);
    for (const auto& row : call.db.Query(
             "SELECT expedition_idx, success_rate, ends_at FROM expeditions WHERE usn = ? ORDER BY "
             "expedition_idx",
             {call.usn})) {
        data.userInfo.push_back(ExpeditionUserInfo{Int(row[0]), Int(row[1]),
                                                   DateText(ServerDatabase::Integer(row[2]))});
    }
    const std::map<int, int> away = HeroesAway(call);
    for (const int hero : OwnedHeroes(call)) {
        const auto found = away.find(hero);
        // A hero at home is marked -1, any other with the expedition it is on.
        data.userDeck.push_back(ExpeditionUserDeck{hero, found == away.end() ? -1 : found->second});
    }
    return Ok(platform::RecordToJson(data));
}

ServerReply ExpeditionDone(RuleCall& call) {
    // One ended expedition is enough for "1"; the reply does not say which.
    return Ok(call.db.QueryInteger("SELECT 1 FROM expeditions WHERE usn = ? AND ends_at <= ?",
                                   {call.usn, call.now})
                      .has_value()
                  ? "1"
                  : "0");
}

ServerReply StartExpedition(RuleCall& call) {
    const auto idx = call.Number("expeditionIdx");
    const Expedition* row = idx ? ExpeditionRow(call, *idx) : nullptr;
    const auto squad = Squad(call.Text("heroSquad"));
    // The tests run from left to right, so idx and row are only used once both are known to exist.
    // An expedition already under way is refused even after its end time, until it is completed.
    if (!row || !squad || !Unlocked(call, *idx) ||
        call.db.QueryInteger("SELECT 1 FROM expeditions WHERE usn = ? AND expedition_idx = ?",
                             {call.usn, *idx}) ||
        static_cast<int>(squad->size()) < row->heroMin ||
        static_cast<int>(squad->size()) > row->heroMax) {
        return Ok("0");
    }
    const std::vector<int> owned = OwnedHeroes(call);
    const std::map<int, int> away = HeroesAway(call);
    // A hero named twice would pass the size check and count twice in the rate, so a failed insert
    // refuses the whole squad.
    std::set<int> seen;
    // A hero of tier 3 and rarity 4 adds 12, or 24 if its specification matches the expedition's
    // specificity.
    int rate = 0;
    for (const int hero : *squad) {
        const CharacterData* character = call.content.characters.GetCharacter(hero);
        if (!character || std::find(owned.begin(), owned.end(), hero) == owned.end() ||
            away.count(hero) || !seen.insert(hero).second) {
            return Ok("0");
        }
        // The rate is the server's: tier times rarity a hero, twice for the favoured element.
        rate += character->tier * character->rarity *
                (character->specification == row->specificity ? 2 : 1);
    }
    rate = std::min(rate, kMaxHeroRate);
    // Added after the cap, so events can lift the rate above 250. A bonus_value of 5 adds 50, and
    // several running events add up.
    for (const BonusEvent& bonus : call.content.bonusEvents) {
        if (bonus.bonus_mode_type == kExpeditionRateBonus &&
            WindowNow(call, bonus.start_date, bonus.end_date)) {
            rate += bonus.bonus_value * 10;
        }
    }
    // The outcome is rolled now: the rate lifts it (below 900 good, below 990 great, from 990 a
    // jackpot).
    const std::int64_t outcome = std::min<std::int64_t>(999, call.Roll(1000) + rate);
    // The success_rate column holds the finished outcome, at most 999, and not the rate.
    // CompleteExpedition reads it back against the same limits of 900 and 990. The duration is in
    // hours and is widened to 64 bits before it is turned into seconds.
    call.db.Query(
        "INSERT INTO expeditions (usn, expedition_idx, squad, success_rate, started_at, ends_at) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {call.usn, *idx, nlohmann::json(*squad).dump(), outcome, call.now,
         call.now + std::int64_t{row->duration} * 3600});
    return Ok("1");
}

ServerReply CompleteExpedition(RuleCall& call) {
    const auto idx = call.Number("expeditionIdx");
    const Expedition* row = idx ? ExpeditionRow(call, *idx) : nullptr;
    // An unknown expedition gives an empty list, so the one test below covers a bad number and an
    // expedition that was never started.
    const auto running = row ? call.db.Query(
                                   "SELECT success_rate, ends_at FROM expeditions WHERE usn = ? "
                                   "AND expedition_idx = ?",
                                   {call.usn, *idx})
                             : std::vector<ServerDatabase::Row>{};
    // Completed once, and only from its end time on.
    if (running.empty() || ServerDatabase::Integer(running[0][1]) > call.now) {
        return Ok("[]");
    }
    const std::int64_t outcome = ServerDatabase::Integer(running[0][0]);
    // Deleting the row frees both the heroes and the expedition for a new start. The outcome has
    // to be read before this.
    call.db.Query("DELETE FROM expeditions WHERE usn = ? AND expedition_idx = ?", {call.usn, *idx});
    const int codes[] = {row->reward1, row->reward2, row->reward3, row->reward4};
    const int chances[] = {row->reward1Percent, row->reward2Percent, row->reward3Percent,
                           row->reward4Percent};
    const int mins[] = {row->reward1Min, row->reward2Min, row->reward3Min, row->reward4Min};
    const int maxes[] = {row->reward1Max, row->reward2Max, row->reward3Max, row->reward4Max};
    std::vector<std::string> out;
    for (int n = 0; n < 4; ++n) {
        // Each place is rolled on its own, so one expedition may pay anything from no rewards to
        // four. An empty place is skipped before the roll and draws no random number.
        if (codes[n] == 0 || call.Roll(100) >= chances[n]) {
            continue;
        }
        const int low = std::max(0, mins[n]);
        // Keeps the range valid if the content gives a maximum below the minimum: 5 to 3 becomes 5
        // to 5.
        const int high = std::max(low, maxes[n]);
        // A good outcome pays within the range, a great one its upper half, a jackpot its top.
        const int from = outcome >= 990 ? high : outcome >= 900 ? low + (high - low + 1) / 2 : low;
        const int count = from + static_cast<int>(call.Roll(high - from + 1));
        const auto granted = call.Grant(call.usn, codes[n], count, "expedition");
        if (count > 0 && !granted) {
            return ServerReply{500, "the expedition reward does not grant"};
        }
        if (granted) {
            out.push_back(platform::RecordToJson(
                ExpeditionCompleteReward{codes[n], granted->itemType, count}));
        }
    }
    return Ok(BareArray(out));
}

ServerReply BuyExpeditionSlot(RuleCall& call) {
    const auto idx = call.Number("expeditionIdx");
    const Expedition* row = idx ? ExpeditionRow(call, *idx) : nullptr;
    // The last test stops a second payment for a slot the user already has, which the table's
    // primary key would refuse to store. The reply is the list of slots in each case, so a refusal
    // shows as an unchanged list.
    if (!row || *idx < 1 || *idx > 3 || Unlocked(call, *idx)) {
        return Ok(platform::RecordToJson(Purchases(call)));
    }
    const auto [type, price] = UnlockPrice(*row);
    // The slot is stored only once Pay has succeeded; otherwise the slots stay as they were.
    if (call.Pay(call.usn, type, price, "expedition slot")) {
        call.db.Query("INSERT INTO expedition_slots (usn, expedition_idx) VALUES (?, ?)",
                      {call.usn, *idx});
    }
    return Ok(platform::RecordToJson(Purchases(call)));
}

}  // namespace adventure_rules

void AddAdventureRules(RuleTable& table) {
    using namespace adventure_rules;
    using R = RuleAccess;
    // R::Read handlers run in a read transaction beside the writes, so one that gains an INSERT,
    // UPDATE or DELETE has to become R::Write here.
    table.insert(
        table.end(),
        {
            {&AdventureRequests::RequestGetRaidBossInfo::declaration, &RaidInfoReply, R::Read, 0},
            {&AdventureRequests::RequestGetRaidTicketCheck::declaration, &RaidTicket, R::Write, 0},
            {&AdventureRequests::UpdateBossRaidResult::declaration, &RaidResult, R::Write, 0},
            {&AdventureRequests::RequestGetDailyBattleInfo::declaration, &DailyInfoReply, R::Read,
             0},
            {&AdventureRequests::UpdateClearedDailyStage::declaration, &DailyResult, R::Write, 0},
            {&AdventureRequests::UpdateADResult_DailyDungeon::declaration, &DailyAd, R::Write, 0},
            {&AdventureRequests::RequestGetDailyDungeonEventCheck::declaration, &EventDungeonCheck,
             R::Read},
            {&AdventureRequests::RequestGetExpeditionInfo::declaration, &ExpeditionInfoReply,
             R::Read, 0},
            {&AdventureRequests::RequestGetExpeditionCompleteCheck::declaration, &ExpeditionDone,
             R::Read, 0},
            {&AdventureRequests::UpdateExpeditionStart::declaration, &StartExpedition, R::Write, 0},
            {&AdventureRequests::UpdateExpeditionComplete::declaration, &CompleteExpedition,
             R::Write, 0},
            {&AdventureRequests::UpdateExpeditionPurchase::declaration, &BuyExpeditionSlot,
             R::Write, 0},
        });
}
