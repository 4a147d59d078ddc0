// The stage family: stage reports and their ad bonus, the inventory and the decks, merges, the
// stored counters and the arena play counts.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

#include "battle/ReciveStageReward.h"
#include "platform/JsonRecord.h"
#include "server/ServerContent.h"
#include "server/rules/FamilyRules.h"
#include "server/rules/RuleParts.h"
#include "state/InventoryAllData.h"
#include "state/InventoryData.h"
#include "state/StageRequests.h"

namespace stage_rules {

using namespace ruleparts;

// Decks are numbered from 1 and stored in the columns pos1 to pos5, so deck 3 is index 2 of the
// column lists below. A sixth deck would need a new column in units and a new name in each of
// those lists, or the index would run past their end.
constexpr int kDecks = 5;
constexpr int kMaxStageKills = 49;
constexpr int kMaxStageHeroKills = 3;
constexpr int kHeroPosition = 100;
// Exclusive upper bound: heroes take 100 to 199 and army units 0 to 99. The ranges do not overlap,
// so SaveDeck can check both kinds for duplicates in one set.
constexpr int kMaxPosition = 200;
// Stored counters stay between 0 and 2147483647, so they can be read back as an int without losing
// anything.
constexpr std::int64_t kMaxRecordNumber = std::numeric_limits<int>::max();

// One handler serves five requests. It finds the entry for the current request in its own table,
// takes the one number that entry names and overwrites one column of the user's row. A request
// routed here in AddStageRules but not listed in the table falls through to "0" and stores
// nothing.
ServerReply StoreCounter(RuleCall& call) {
    struct Counter {
        const RequestDeclaration* declaration;
        const char* key;
        const char* column;
    };
    // Column names are joined into the SQL text because a placeholder can bind a value but not an
    // identifier. They must therefore stay literals of this table.
    static const Counter counters[] = {
        {&StageRequests::UpdateStageAutoCount::declaration, "stageAutoCount", "stage_auto_count"},
        {&StageRequests::UpdateWaveAutoCount::declaration, "waveAutoCount", "wave_auto_count"},
        {&StageRequests::UpdateWaveStageEasy::declaration, "waveCount", "cleared_easy_wave"},
        {&StageRequests::UpdateWaveStageNormal::declaration, "waveCount", "cleared_normal_wave"},
        {&StageRequests::UpdateUserCombatPower::declaration, "mmr", "mmr"},
    };
    for (const Counter& counter : counters) {
        // Compares addresses, not contents, so both sides must refer to the same static
        // declaration object.
        if (counter.declaration != &call.declaration) {
            continue;
        }
        const auto value = call.Number(counter.key);
        // A missing or out-of-range number is refused rather than clamped. Zero is accepted.
        if (!value || *value < 0 || *value > kMaxRecordNumber) {
            return Ok("0");
        }
        call.db.Query(std::string("UPDATE users SET ") + counter.column + " = ? WHERE usn = ?",
                      {*value, call.usn});
        return Ok("1");
    }
    return Ok("0");
}

// Checks the reported stage, works out the reward from the server's tables and records the battle.
// Gold is paid at once. Gems, units and boxes only go into the ledger: NewUnitOrMove later
// consumes the units, and MoneyChange in the user rules the gems. The stage_reports row written at
// the end is what AdReport takes its bonus from.
ServerReply StageReport(RuleCall& call) {
    const auto stage = call.Number("stage");
    const auto result = call.Decimal("isBattleResult");
    const std::int64_t cleared =
        call.db.QueryInteger("SELECT cleared_stage FROM users WHERE usn = ?", {call.usn})
            .value_or(0);
    const std::int64_t count = call.content.stages.GetStageCount();
    // The furthest stage allowed is the one after the last cleared, but not past the end of the
    // table. With 7 cleared out of 50, stages 1 to 8 are accepted; with all 50 cleared, 1 to 50.
    const std::int64_t playable = std::min(cleared + 1, count);
    // The cast can narrow a very large number onto a real row, but the range check below uses the
    // full 64-bit value and refuses it.
    const StageData* stageRow =
        stage ? call.content.stages.GetStages(static_cast<int>(*stage)) : nullptr;
    const StageRewardData* rewardRow =
        stage ? call.content.stageRewards.GetStage(static_cast<int>(*stage)) : nullptr;
    // A record with its default values is the reply to a refused report. Nothing has been written
    // up to that point, so a refusal leaves no trace in the database.
    const ReciveStageReward refused;
    if (!stage || !result || *stage < 1 || *stage > playable || !stageRow || !rewardRow) {
        return Ok(platform::RecordToJson(refused));
    }
    // Exactly 1 is a win. Other numbers count as a defeat, which is still recorded but pays
    // nothing.
    const bool victory = *result == 1.0;
    // Kill counts are capped by the battle's own caps and by the enemies the stage holds.
    const std::int64_t enemies = static_cast<std::int64_t>(stageRow->npcs.size());
    // With 60 kills reported on a stage of 30 enemies, the cap is min(49, 30) = 30 and 30 are
    // counted. A negative or missing number counts as 0. The cap also keeps the index in the gold
    // loop inside npcs.
    const std::int64_t normal = std::clamp<std::int64_t>(
        call.Number("normal").value_or(0), 0, std::min<std::int64_t>(kMaxStageKills, enemies));
    // Hero kills go into the kill counter and the report row but add no gold; the gold loop runs
    // over the normal kills alone.
    const std::int64_t hero =
        std::clamp<std::int64_t>(call.Number("hero").value_or(0), 0, kMaxStageHeroKills);
    ReciveStageReward reward;
    if (victory) {
        // The report gives a number of kills, not which enemies fell, so the gold is summed over
        // the first rows of the stage in table order. With 3 kills, rows 0, 1 and 2 pay.
        for (std::int64_t k = 0; k < normal; ++k) {
            reward.killReward += stageRow->npcs[static_cast<std::size_t>(k)].gold;
        }
        reward.stageRewardBasic = rewardRow->gold;
        reward.totalReward = reward.stageRewardBasic + reward.killReward;
        if (reward.totalReward > 0) {
            call.ChangeMoney(call.usn, reward.totalReward, 0, "stage " + std::to_string(*stage));
        }
        const auto ledger = [&](const std::string& kind, std::int64_t code, std::int64_t amount) {
            call.AddLedger(call.usn, kind, code, amount);
        };
        // Gems have no item code, so they are booked under code 0. MoneyChange consumes them with
        // the same kind and code, and the two must stay alike.
        if (rewardRow->cash > 0) {
            ledger("cash", 0, rewardRow->cash);
        }
        for (const RewardItem& item : rewardRow->items) {
            const ItemData* row = call.content.items.GetItem(item.rewardItem);
            // An item without a table row, or with no positive amount, is passed over and the
            // remaining items still count.
            if (!row || item.amount <= 0) {
                continue;
            }
            // Gem items are turned into gems here: 3 items of 50 gems each are booked as 150. The
            // amount is widened to 64 bits before the multiplication so the product cannot
            // overflow an int.
            if (row->itemType == "r" && row->addGem > 0) {
                ledger("cash", 0, std::int64_t{item.amount} * row->addGem);
            } else if (row->itemType == "c" &&
                       call.content.characters.GetCharacter(row->itemIndex)) {
                // Units are booked one by one because NewUnitOrMove consumes a single unit per
                // request. An amount of 2 makes two entries of 1.
                for (int n = 0; n < item.amount; ++n) {
                    ledger("unit", row->itemIndex, 1);
                }
            } else if (row->itemType == "x" || row->itemType == "y" || row->itemType == "z") {
                ledger("box", row->itemIndex, item.amount);
            }
        }
        // Progress moves by a win on the next stage alone. With 7 cleared, a win on 8 stores 8,
        // while a repeat of stage 5 pays its reward and leaves 7 in place.
        if (*stage == cleared + 1) {
            call.db.Query("UPDATE users SET cleared_stage = ? WHERE usn = ?", {*stage, call.usn});
        }
        // What the growth guide, the daily missions and the profile count.
        AddToCounter(call, call.usn, "victories", 1);
        AddToCounter(call, call.usn, "kills", normal + hero);
        MissionProgress(call, call.usn, kMissionStageWins, 1);
    }
    // Defeats are stored too, with a total of 0. AdReport filters on victory and takes
    // total_reward as its upper limit, so this insert has to come after the reward is worked out.
    call.db.Query(
        "INSERT INTO stage_reports (usn, stage, victory, normal, hero, total_reward, "
        "reported_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {call.usn, *stage, std::int64_t{victory ? 1 : 0}, normal, hero,
         std::int64_t{reward.totalReward}, call.now});
    return Ok(platform::RecordToJson(reward));
}

// Pays the extra gold for an ad after a won stage. The amount is bounded by the total that
// StageReport stored, not by what the request says.
ServerReply AdReport(RuleCall& call) {
    const auto stage = call.Number("stage");
    const auto claim = call.Number("totalReward");
    if (!stage || !claim) {
        return Ok("0");
    }
    // Takes the newest win on that stage that is still open. Closed rows are filtered out, so one
    // win cannot pay its bonus twice.
    const auto rows = call.db.Query(
        "SELECT id, total_reward FROM stage_reports WHERE usn = ? AND stage = ? AND victory = 1 "
        "AND ad_closed = 0 ORDER BY id DESC LIMIT 1",
        {call.usn, *stage});
    if (rows.empty()) {
        return Ok("0");
    }
    // One ad report closes its stage report, watched or not.
    call.db.Query("UPDATE stage_reports SET ad_closed = 1 WHERE id = ?", {rows[0][0]});
    if (call.Number("isSawAD").value_or(0) != 1) {
        return Ok("0");
    }
    // For a stored total of 800, a claim of 1000 pays 800, a claim of 300 pays 300 and a negative
    // claim pays 0. A bonus of 0 still answers "1", since the report was accepted.
    const std::int64_t bonus =
        std::clamp<std::int64_t>(*claim, 0, ServerDatabase::Integer(rows[0][1]));
    if (bonus > 0) {
        call.ChangeMoney(call.usn, bonus, 0, "stage ad");
    }
    return Ok("1");
}

// Lists the units of the user with their position in one deck. Units not placed there are included
// with -1, so the list has the same length for each deck.
ServerReply Inventory(RuleCall& call) {
    static const char* const columns[] = {"pos1", "pos2", "pos3", "pos4", "pos5"};
    const std::int64_t deck = call.numbers.at(1);
    // This check must come before the query, because deck - 1 indexes the column list: deck 0
    // would read in front of it and deck 6 behind it.
    if (deck < 1 || deck > kDecks) {
        return Ok("[]");
    }
    std::vector<std::string> out;
    for (const auto& row :
         call.db.Query(std::string("SELECT army_idx, char_code, ") + columns[deck - 1] +
                           " FROM units WHERE usn = ? ORDER BY army_idx",
                       {call.usn})) {
        out.push_back(platform::RecordToJson(
            InventoryData{static_cast<int>(ServerDatabase::Integer(row[0])),
                          static_cast<int>(ServerDatabase::Integer(row[1])),
                          static_cast<int>(ServerDatabase::Integer(row[2]))}));
    }
    return Ok(BareArray(out));
}

// Same list as Inventory, but with the positions in all five decks in one record, so it needs no
// deck number.
ServerReply InventoryAll(RuleCall& call) {
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT army_idx, char_code, pos1, pos2, pos3, pos4, pos5 FROM units WHERE usn = ? "
             "ORDER BY army_idx",
             {call.usn})) {
        const auto i = [&row](std::size_t c) {
            return static_cast<int>(ServerDatabase::Integer(row[c]));
        };
        // The record is filled by position, so the order of the selected columns has to match the
        // order of the fields in InventoryAllData.
        out.push_back(
            platform::RecordToJson(InventoryAllData{i(0), i(1), i(2), i(3), i(4), i(5), i(6)}));
    }
    return Ok(BareArray(out));
}

// A board position a unit of that kind may take: -1 (not placed), army units below 100,
// heroes from 100.
bool PositionFits(const CharacterData& row, std::int64_t pos) {
    if (pos == -1) {
        return true;
    }
    // Unit type 2 is a hero here. A hero fits at 100 and 199 but not at 99 or 200; other types fit
    // at 0 and 99 but not at 100.
    if (row.unitType == 2) {
        return pos >= kHeroPosition && pos < kMaxPosition;
    }
    return pos >= 0 && pos < kHeroPosition;
}

// Turns a deck number into its column name for joining into SQL. It does not check the number
// itself: callers must have limited it to 1 to 5 first.
const char* DeckColumn(std::int64_t deck) {
    static const char* const columns[] = {"pos1", "pos2", "pos3", "pos4", "pos5"};
    return columns[deck - 1];
}

// An armyIdx of 0 asks for a new unit; other values move an existing one. Both paths need a known
// character code, so that is checked before they part.
ServerReply NewUnitOrMove(RuleCall& call) {
    const auto army = call.Number("armyIdx");
    const auto code = call.Number("itemCode");
    const auto deck = call.Number("deckIdx");
    const auto pos = call.Number("pos");
    if (!army || !code || !deck || !pos) {
        return Ok("0");
    }
    const CharacterData* row = call.content.characters.GetCharacter(static_cast<int>(*code));
    if (!row) {
        return Ok("0");
    }
    if (*army == 0) {
        // A new unit: only one the ledger holds for the user (a stage's reward unit), once.
        if (*deck != 0 || *pos != -1 || !call.ConsumeLedger(call.usn, "unit", *code, 1)) {
            return Ok("0");
        }
        // The new unit starts outside all five decks. Its army_idx is left to the database and is
        // not part of the reply, so it has to be read from an inventory list afterwards.
        call.db.Query(
            "INSERT INTO units (usn, char_code, pos1, pos2, pos3, pos4, pos5) "
            "VALUES (?, ?, -1, -1, -1, -1, -1)",
            {call.usn, *code});
        return Ok("1");
    }
    // The row must match unit, user and character code together. This proves ownership, and also
    // that PositionFits judged the kind the unit really has rather than one the request made up.
    if (*deck < 1 || *deck > kDecks || !PositionFits(*row, *pos) ||
        !call.db.QueryInteger("SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND "
                              "char_code = ?",
                              {*army, call.usn, *code})) {
        return Ok("0");
    }
    const std::string column = DeckColumn(*deck);
    // A position held by another unit is refused, not swapped. The unit itself is left out of the
    // search so it may be set where it already stands, and -1 is exempt because many units can be
    // off the board.
    if (*pos != -1 && call.db.QueryInteger("SELECT army_idx FROM units WHERE usn = ? AND " +
                                               column + " = ? AND army_idx <> ?",
                                           {call.usn, *pos, *army})) {
        return Ok("0");
    }
    call.db.Query("UPDATE units SET " + column + " = ? WHERE army_idx = ?", {*pos, *army});
    return Ok("1");
}

// Replaces one whole deck. The first loop checks the entries and collects them, and writing starts
// only after the last has passed, so one bad entry leaves the stored deck as it was.
ServerReply SaveDeck(RuleCall& call) {
    if (!call.document) {
        return Ok("0");
    }
    const nlohmann::json& json = *call.document;
    // The document is const, and operator[] on a const json object must not be used with a missing
    // key. Each contains test therefore has to stand before the access to that key.
    if (!json.contains("deckIdx") || !json["deckIdx"].is_number_integer() ||
        !json.contains("invendatas") || !json["invendatas"].is_array()) {
        return Ok("0");
    }
    const std::int64_t deck = json["deckIdx"].get<std::int64_t>();
    if (deck < 1 || deck > kDecks) {
        return Ok("0");
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> placements;
    std::set<std::int64_t> units;
    std::set<std::int64_t> positions;
    for (const auto& entry : json["invendatas"]) {
        if (!entry.is_object() || !entry.contains("army_idx") || !entry.contains("char_code") ||
            !entry.contains("char_pos") || !entry["army_idx"].is_number_integer() ||
            !entry["char_code"].is_number_integer() || !entry["char_pos"].is_number_integer()) {
            return Ok("0");
        }
        const std::int64_t army = entry["army_idx"].get<std::int64_t>();
        const std::int64_t code = entry["char_code"].get<std::int64_t>();
        const std::int64_t pos = entry["char_pos"].get<std::int64_t>();
        const CharacterData* row = call.content.characters.GetCharacter(static_cast<int>(code));
        // insert().second is false for a value already in the set, so a unit or a board position
        // listed twice refuses the save. Only -1 may repeat. Positions need no check against the
        // table, because the deck is emptied before the new places are written.
        if (!row || !PositionFits(*row, pos) || !units.insert(army).second ||
            (pos != -1 && !positions.insert(pos).second) ||
            !call.db.QueryInteger(
                "SELECT army_idx FROM units WHERE army_idx = ? AND usn = ? AND char_code = ?",
                {army, call.usn, code})) {
            return Ok("0");
        }
        placements.emplace_back(army, pos);
    }
    // Units the save does not list leave the board of that deck.
    const std::string column = DeckColumn(deck);
    // Clearing has to come before placing, or it would wipe the new positions. An empty list
    // passes the checks and so empties the deck.
    call.db.Query("UPDATE units SET " + column + " = -1 WHERE usn = ?", {call.usn});
    for (const auto& [army, pos] : placements) {
        call.db.Query("UPDATE units SET " + column + " = ? WHERE army_idx = ?", {pos, army});
    }
    return Ok("1");
}

// Turns two units of the same character into one of the next tier. The left row survives with the
// new code, and the right row is deleted.
ServerReply Merge(RuleCall& call) {
    const auto left = call.Number("idx1");
    const auto right = call.Number("idx2");
    const auto item = call.Number("item");
    const auto pos = call.Number("pos");
    const auto deck = call.Number("deckIdx");
    // The two indexes must differ, or a single unit would pass as its own partner.
    if (!left || !right || !item || !pos || !deck || *left == *right || *deck < 1 ||
        *deck > kDecks) {
        return Ok("0");
    }
    // Gives no value for a unit that does not exist or belongs to someone else, so the comparison
    // below also checks ownership.
    const auto code = [&](std::int64_t army) {
        return call.db.QueryInteger("SELECT char_code FROM units WHERE army_idx = ? AND usn = ?",
                                    {army, call.usn});
    };
    const auto leftCode = code(*left);
    const auto rightCode = code(*right);
    if (!leftCode || !rightCode || *leftCode != *rightCode) {
        return Ok("0");
    }
    const CharacterData* row = call.content.characters.GetCharacter(static_cast<int>(*leftCode));
    const CharacterData* next = call.content.characters.GetCharacter(static_cast<int>(*item));
    // The request names the resulting character, but the table decides: it has to be the next tier
    // of the merged one. The position is checked against the new character, as that is what will
    // stand there.
    if (!row || !next ||
        call.content.characters.GetNextTierCharacterIndex(row->characterIndex,
                                                          row->unitType == 2) != *item ||
        !PositionFits(*next, *pos)) {
        return Ok("0");
    }
    const std::string column = DeckColumn(*deck);
    // Both merged units are left out of the search because both give up their places, so the
    // result may land where either of them stood.
    if (*pos != -1 && call.db.QueryInteger("SELECT army_idx FROM units WHERE usn = ? AND " +
                                               column + " = ? AND army_idx NOT IN (?, ?)",
                                           {call.usn, *pos, *left, *right})) {
        return Ok("0");
    }
    call.db.Query("DELETE FROM units WHERE army_idx = ?", {*right});
    // Only the column of the given deck is set. The left unit keeps its places in the other four
    // decks, while those of the right unit went with its row.
    call.db.Query("UPDATE units SET char_code = ?, " + column + " = ? WHERE army_idx = ?",
                  {*item, *pos, *left});
    // The growth guide's army missions count merges.
    AddToCounter(call, call.usn, "merges", 1);
    return Ok("1");
}

// Counts are kept per day, so a day without a row reads as 0 and no reset is needed.
ServerReply PvpCount(RuleCall& call) {
    return Ok(std::to_string(
        call.db
            .QueryInteger(
                "SELECT count FROM daily_counters WHERE usn = ? AND counter = 'pvp' AND day = ?",
                {call.usn, call.Day()})
            .value_or(0)));
}

ServerReply CountPvp(RuleCall& call) {
    // The first play of a day inserts 1 and later ones add 1 in the same statement. The conflict
    // clause needs a unique key over usn, counter and day.
    call.db.Query(
        "INSERT INTO daily_counters (usn, counter, day, count) VALUES (?, 'pvp', ?, 1) "
        "ON CONFLICT (usn, counter, day) DO UPDATE SET count = count + 1",
        {call.usn, call.Day()});
    return Ok("1");
}

// A hero upgrade: an owned hero of that character becomes its group's next tier, for the pieces,
// gold and gems the hero level table asks for the tier reached; the reply is the units as the
// normal deck lists them. Anything short, or the top tier, is refused ("[]") and changes nothing.
ServerReply HeroUpgrade(RuleCall& call) {
    const auto code = call.Number("itemCode");
    const CharacterData* hero =
        code ? call.content.characters.GetCharacter(static_cast<int>(*code)) : nullptr;
    if (hero == nullptr || hero->unitType != 2) {
        return Ok("[]");
    }
    const int next = call.content.characters.GetNextTierCharacterIndex(hero->characterIndex, true);
    // The cost row is that of the tier being reached: a hero of tier 2 looks up tier 3. A missing
    // row refuses the upgrade below.
    const HeroLevel* cost = call.content.heroLevels.GetHeroLevel(hero->rarity, hero->tier + 1);
    const int piece = call.content.items.FindHeroPiece(hero->unitGroup);
    // If the user owns several heroes of this character, the one with the lowest army_idx is
    // upgraded.
    const auto unit = call.db.QueryInteger(
        "SELECT army_idx FROM units WHERE usn = ? AND char_code = ? ORDER BY army_idx LIMIT 1",
        {call.usn, *code});
    if (next < 0 || cost == nullptr || piece == 0 || !unit) {
        return Ok("[]");
    }
    const std::int64_t held =
        call.db
            .QueryInteger("SELECT crypto_count FROM hero_pieces WHERE usn = ? AND crypto_code = ?",
                          {call.usn, piece})
            .value_or(0);
    // The pieces are compared first, and the short circuit keeps ChangeMoney from running when
    // they do not suffice. Once the money is taken, nothing further can refuse the upgrade.
    if (held < cost->heropiece ||
        !call.ChangeMoney(call.usn, -cost->upgradegold, -cost->upgradegem, "hero upgrade")) {
        return Ok("[]");
    }
    call.db.Query(
        "UPDATE hero_pieces SET crypto_count = crypto_count - ? WHERE usn = ? AND crypto_code = ?",
        {std::int64_t{cost->heropiece}, call.usn, piece});
    // Changing the code in place keeps the hero's army_idx and its positions in the decks.
    call.db.Query("UPDATE units SET char_code = ? WHERE army_idx = ?", {next, *unit});
    std::vector<std::string> out;
    for (const auto& row : call.db.Query(
             "SELECT army_idx, char_code, pos1 FROM units WHERE usn = ? ORDER BY army_idx",
             {call.usn})) {
        out.push_back(platform::RecordToJson(
            InventoryData{static_cast<int>(ServerDatabase::Integer(row[0])),
                          static_cast<int>(ServerDatabase::Integer(row[1])),
                          static_cast<int>(ServerDatabase::Integer(row[2]))}));
    }
    return Ok(BareArray(out));
}

// Answers three update requests with a fixed "0". It touches no data, which is why they are
// registered with read access.
ServerReply ChangeRefused(RuleCall&) {
    return Ok("0");
}

ServerReply HeroFormation(RuleCall& call) {
    return Ok(std::to_string(
        call.db.QueryInteger("SELECT formation FROM users WHERE usn = ?", {call.usn}).value_or(0)));
}

}  // namespace stage_rules

// Appends the stage family to the shared table. Each entry ties a request declaration, known by
// its address, to a handler and the access it needs: a handler that starts to write must be moved
// from Read to Write. Requests sent to StoreCounter also need an entry in its own table.
void AddStageRules(RuleTable& table) {
    using namespace stage_rules;
    using R = RuleAccess;
    table.insert(
        table.end(),
        {
            {&StageRequests::UpdateClearedStage::declaration, &StageReport, R::Write, 0},
            {&StageRequests::UpdateADResult::declaration, &AdReport, R::Write, 0},
            {&StageRequests::RequestGetInventory::declaration, &Inventory, R::Read, 0},
            {&StageRequests::RequestGetInventoryAll::declaration, &InventoryAll, R::Read, 0},
            {&StageRequests::UpdateDeck::declaration, &NewUnitOrMove, R::Write, 0},
            {&StageRequests::UpdateDeckAll::declaration, &SaveDeck, R::Write, 0},
            {&StageRequests::UpdateMergeResultReciveArmyIndex::declaration, &Merge, R::Write, 0},
            {&StageRequests::UpdateHeroUpgrade::declaration, &HeroUpgrade, R::Write, 0},
            {&StageRequests::UpdateHeroCrypto::declaration, &ChangeRefused, R::Read, 0},
            {&StageRequests::RequestGetUserHeroBattleFormation::declaration, &HeroFormation,
             R::Read, 0},
            {&StageRequests::UpdateArmy::declaration, &ChangeRefused, R::Read, 0},
            {&StageRequests::UpdateDeckWithCP::declaration, &ChangeRefused, R::Read, 0},
            {&StageRequests::UpdateStageAutoCount::declaration, &StoreCounter, R::Write, 0},
            {&StageRequests::UpdateWaveAutoCount::declaration, &StoreCounter, R::Write, 0},
            {&StageRequests::UpdateWaveStageEasy::declaration, &StoreCounter, R::Write, 0},
            {&StageRequests::UpdateWaveStageNormal::declaration, &StoreCounter, R::Write, 0},
            {&StageRequests::UpdateUserCombatPower::declaration, &StoreCounter, R::Write, 0},
            {&StageRequests::RequestGetPvPPlayCount::declaration, &PvpCount, R::Read, 0},
            {&StageRequests::UpdatePvPCount::declaration, &CountPvp, R::Write, 0},
            {&StageRequests::UpdatePvPPlayCount::declaration, &CountPvp, R::Write, 0},
        });
}
