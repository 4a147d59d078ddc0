/*
 * Brings a SQLite store to the newest table layout by running the SQL scripts of one array,
 * starting from the number the store keeps in user_version. A script's position in the array is
 * its identity: index 0 takes a store from version 0 to 1, index 1 from 1 to 2. New scripts
 * therefore go at the end, and one that stores have already run keeps its text and its place. A
 * script and its version number are committed together, so a store is never left between two
 * versions. The caller passes a connection that may write and has no transaction open.
 */
#include "server/ServerSchema.h"

#include <string>

#include "server/ServerDatabase.h"

namespace {

// The migrations, oldest first. The first is the layout of the stores made before migrations
// were counted (they report version 0 and hold these tables already, hence IF NOT EXISTS).
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE IF NOT EXISTS users (
  usn INTEGER PRIMARY KEY AUTOINCREMENT,
  gamebase_id TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  user_level INTEGER NOT NULL DEFAULT 1,
  user_exp INTEGER NOT NULL DEFAULT 0,
  cleared_stage INTEGER NOT NULL DEFAULT 0,
  profile_icon INTEGER NOT NULL DEFAULT 0,
  profile_borderline INTEGER NOT NULL DEFAULT 0,
  profile_mark INTEGER NOT NULL DEFAULT 0,
  gold_chest INTEGER NOT NULL DEFAULT 0,
  chest_collect_time INTEGER NOT NULL,
  chest_free_time INTEGER NOT NULL,
  last_login_date INTEGER NOT NULL,
  is_changed_nick INTEGER NOT NULL DEFAULT 0,
  is_purchased_begin INTEGER NOT NULL DEFAULT 0,
  is_purchased_growup INTEGER NOT NULL DEFAULT 0,
  is_purchased_vip INTEGER NOT NULL DEFAULT 0,
  is_purchased_colloseum INTEGER NOT NULL DEFAULT 0,
  is_saw_season_popup INTEGER NOT NULL DEFAULT 0,
  stage_auto_count INTEGER NOT NULL DEFAULT 0,
  wave_auto_count INTEGER NOT NULL DEFAULT 0,
  cleared_easy_wave INTEGER NOT NULL DEFAULT 0,
  cleared_normal_wave INTEGER NOT NULL DEFAULT 0,
  mmr INTEGER NOT NULL DEFAULT 0,
  formation INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS money (
  usn INTEGER PRIMARY KEY REFERENCES users(usn),
  gold INTEGER NOT NULL CHECK (gold >= 0),
  cash INTEGER NOT NULL CHECK (cash >= 0),
  hero_token INTEGER NOT NULL, pvp_ticket INTEGER NOT NULL, pvp_hero_ticket INTEGER NOT NULL,
  raid_ticket INTEGER NOT NULL, royal_gacha_ticket INTEGER NOT NULL,
  event_gacha_ticket INTEGER NOT NULL, free_change_nickname INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS hero_pieces (
  usn INTEGER NOT NULL REFERENCES users(usn), crypto_code INTEGER NOT NULL,
  crypto_count INTEGER NOT NULL, PRIMARY KEY (usn, crypto_code));
CREATE TABLE IF NOT EXISTS units (
  army_idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  char_code INTEGER NOT NULL, pos1 INTEGER NOT NULL, pos2 INTEGER NOT NULL,
  pos3 INTEGER NOT NULL, pos4 INTEGER NOT NULL, pos5 INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_chests (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  chest_code INTEGER NOT NULL, open_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pets (
  usn INTEGER NOT NULL REFERENCES users(usn), pet_unit_group INTEGER NOT NULL,
  expire_date INTEGER, PRIMARY KEY (usn, pet_unit_group));
CREATE TABLE IF NOT EXISTS mail (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  mail_type INTEGER NOT NULL, message TEXT NOT NULL, expire_date INTEGER NOT NULL,
  attach_type INTEGER NOT NULL, item_code INTEGER NOT NULL, item_count INTEGER NOT NULL,
  received INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS stage_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  stage INTEGER NOT NULL, victory INTEGER NOT NULL, normal INTEGER NOT NULL,
  hero INTEGER NOT NULL, total_reward INTEGER NOT NULL, ad_closed INTEGER NOT NULL DEFAULT 0,
  reported_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS reward_ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  kind TEXT NOT NULL, code INTEGER NOT NULL, amount INTEGER NOT NULL,
  consumed INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS daily_counters (
  usn INTEGER NOT NULL REFERENCES users(usn), counter TEXT NOT NULL, day INTEGER NOT NULL,
  count INTEGER NOT NULL, PRIMARY KEY (usn, counter, day));
CREATE TABLE IF NOT EXISTS money_audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  at INTEGER NOT NULL, reason TEXT NOT NULL, gold_delta INTEGER NOT NULL,
  cash_delta INTEGER NOT NULL, gold_after INTEGER NOT NULL, cash_after INTEGER NOT NULL);
)sql",
    // The rules of every family: shop, gacha, events, missions, growth and level pass, reward
    // chests as slots, adventures, arena, guilds. Reward chests move from one row per chest to
    // one slot per kind (its count and the time its cool-down runs from).
    R"sql(
CREATE INDEX IF NOT EXISTS units_of_user ON units (usn);
CREATE INDEX IF NOT EXISTS ledger_of_user ON reward_ledger (usn, kind, code, consumed);
CREATE INDEX IF NOT EXISTS audit_of_user ON money_audit (usn, id);
CREATE INDEX IF NOT EXISTS mail_of_user ON mail (usn, received);
CREATE TABLE counters (
  usn INTEGER NOT NULL REFERENCES users(usn), counter TEXT NOT NULL, value INTEGER NOT NULL,
  PRIMARY KEY (usn, counter));
CREATE TABLE user_items (
  usn INTEGER NOT NULL REFERENCES users(usn), item_code INTEGER NOT NULL,
  count INTEGER NOT NULL, PRIMARY KEY (usn, item_code));
CREATE TABLE chest_slots (
  usn INTEGER NOT NULL REFERENCES users(usn), chest_code INTEGER NOT NULL,
  count INTEGER NOT NULL CHECK (count >= 0), slot_time INTEGER NOT NULL,
  PRIMARY KEY (usn, chest_code));
INSERT INTO chest_slots (usn, chest_code, count, slot_time)
  SELECT usn, chest_code, COUNT(*), MIN(open_time) FROM reward_chests GROUP BY usn, chest_code;
DROP TABLE reward_chests;
CREATE TABLE claims (
  usn INTEGER NOT NULL REFERENCES users(usn), kind TEXT NOT NULL, code INTEGER NOT NULL,
  claimed_at INTEGER NOT NULL, PRIMARY KEY (usn, kind, code));
CREATE TABLE shop_purchases (
  usn INTEGER NOT NULL REFERENCES users(usn), item_code INTEGER NOT NULL,
  count INTEGER NOT NULL, PRIMARY KEY (usn, item_code));
CREATE TABLE daily_deals (
  usn INTEGER PRIMARY KEY REFERENCES users(usn), day INTEGER NOT NULL,
  item1 INTEGER NOT NULL, item2 INTEGER NOT NULL, bought0 INTEGER NOT NULL DEFAULT 0,
  bought1 INTEGER NOT NULL DEFAULT 0, bought2 INTEGER NOT NULL DEFAULT 0);
CREATE TABLE secret_purchases (
  usn INTEGER NOT NULL REFERENCES users(usn), day INTEGER NOT NULL, ui_order INTEGER NOT NULL,
  item_code INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (usn, day, ui_order));
CREATE TABLE event_pulls (
  usn INTEGER NOT NULL REFERENCES users(usn), event_type INTEGER NOT NULL,
  window_start INTEGER NOT NULL, picked INTEGER NOT NULL,
  PRIMARY KEY (usn, event_type, window_start));
CREATE TABLE attendance (
  usn INTEGER NOT NULL REFERENCES users(usn), kind INTEGER NOT NULL, serial INTEGER NOT NULL,
  last_day INTEGER NOT NULL, PRIMARY KEY (usn, kind));
CREATE TABLE missions (
  usn INTEGER NOT NULL REFERENCES users(usn), day INTEGER NOT NULL,
  mission_idx INTEGER NOT NULL, progress INTEGER NOT NULL, taken INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (usn, day, mission_idx));
CREATE TABLE ticket_days (
  usn INTEGER NOT NULL REFERENCES users(usn), ticket TEXT NOT NULL, day INTEGER NOT NULL,
  PRIMARY KEY (usn, ticket));
CREATE TABLE expedition_slots (
  usn INTEGER NOT NULL REFERENCES users(usn), expedition_idx INTEGER NOT NULL,
  PRIMARY KEY (usn, expedition_idx));
CREATE TABLE expeditions (
  usn INTEGER NOT NULL REFERENCES users(usn), expedition_idx INTEGER NOT NULL,
  squad TEXT NOT NULL, success_rate INTEGER NOT NULL, started_at INTEGER NOT NULL,
  ends_at INTEGER NOT NULL, PRIMARY KEY (usn, expedition_idx));
CREATE TABLE daily_dungeons (
  usn INTEGER NOT NULL REFERENCES users(usn), mode INTEGER NOT NULL, day INTEGER NOT NULL,
  next_stage INTEGER NOT NULL, PRIMARY KEY (usn, mode));
CREATE TABLE dungeon_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT, usn INTEGER NOT NULL REFERENCES users(usn),
  mode INTEGER NOT NULL, stage INTEGER NOT NULL, victory INTEGER NOT NULL,
  total_reward INTEGER NOT NULL, ad_closed INTEGER NOT NULL DEFAULT 0, reported_at INTEGER NOT NULL);
CREATE TABLE raid (
  usn INTEGER NOT NULL REFERENCES users(usn), season INTEGER NOT NULL,
  damage INTEGER NOT NULL, boss_level INTEGER NOT NULL, entered INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (usn, season));
CREATE TABLE arena_scores (
  usn INTEGER NOT NULL, ladder INTEGER NOT NULL, season INTEGER NOT NULL,
  score INTEGER NOT NULL, played INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL,
  PRIMARY KEY (usn, ladder, season));
CREATE INDEX arena_ranking ON arena_scores (ladder, season, score DESC, updated_at, usn);
CREATE TABLE arena_matches (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, ladder INTEGER NOT NULL, season INTEGER NOT NULL,
  attacker INTEGER NOT NULL REFERENCES users(usn), defender INTEGER NOT NULL,
  started_at INTEGER NOT NULL, result INTEGER, attacker_gap INTEGER NOT NULL DEFAULT 0,
  defender_gap INTEGER NOT NULL DEFAULT 0, rewarded INTEGER NOT NULL DEFAULT 0,
  revenge_of INTEGER NOT NULL DEFAULT 0, revenged INTEGER NOT NULL DEFAULT 0);
CREATE INDEX matches_of_attacker ON arena_matches (attacker, ladder, idx);
CREATE INDEX matches_of_defender ON arena_matches (defender, ladder, idx);
CREATE TABLE guilds (
  guild_num INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
  short_name TEXT NOT NULL UNIQUE, join_terms INTEGER NOT NULL, created_at INTEGER NOT NULL,
  notice TEXT NOT NULL DEFAULT '');
CREATE TABLE guild_members (
  usn INTEGER PRIMARY KEY REFERENCES users(usn),
  guild_num INTEGER NOT NULL REFERENCES guilds(guild_num),
  is_master INTEGER NOT NULL, joined_at INTEGER NOT NULL);
CREATE INDEX members_of_guild ON guild_members (guild_num);
CREATE TABLE guild_applications (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, guild_num INTEGER NOT NULL REFERENCES guilds(guild_num),
  usn INTEGER NOT NULL REFERENCES users(usn), applied_at INTEGER NOT NULL,
  UNIQUE (guild_num, usn));
CREATE TABLE guild_chat (
  id INTEGER PRIMARY KEY AUTOINCREMENT, guild_num INTEGER NOT NULL, line TEXT NOT NULL,
  at INTEGER NOT NULL);
CREATE INDEX chat_of_guild ON guild_chat (guild_num, id);
)sql",
};

}  // namespace

// The scripts build on each other. The second creates its tables without IF NOT EXISTS, so it
// works just once on a store, and it fills chest_slots from reward_chests before dropping that
// table. Three reward_chests rows of one user and one chest_code with open_time 100, 200 and 300
// become one slot with count 3 and slot_time 100. With the DROP first, the SELECT would find no
// table and the script would fail.
void MigrateSchema(ServerDatabase& database) {
    // A SQLite file that never set user_version reports 0, so a brand new store and one from
    // before versions were counted both start at the first script. Its IF NOT EXISTS creates what
    // the new store lacks and leaves the old store's tables and rows as they are, without
    // comparing their columns.
    const int current = static_cast<int>(database.QueryInteger("PRAGMA user_version").value_or(0));
    // The newest version is the length of the array, 2 with the two scripts here, so adding a
    // script raises it with no second number to keep in step.
    const int latest = static_cast<int>(std::size(kMigrations));
    // The counter is the number of scripts already applied, which makes it the index of the next
    // one to run. A store at 0 runs indexes 0 and 1, a store at 1 runs just index 1, and a store
    // at 2 skips the loop and is not written. A store whose number is above latest skips it as
    // well, with no error raised.
    for (int version = current; version < latest; ++version) {
        database.Begin();
        try {
            // CREATE, DROP and INSERT all obey the transaction in SQLite, so a failure in a
            // script's last statement also takes back the tables made by its first.
            database.ExecuteScript(kMigrations[version]);
            database.ExecuteScript("PRAGMA user_version = " + std::to_string(version + 1));
        } catch (...) {
            // Takes back this script's tables and version number only, since scripts from earlier
            // turns are already committed. It also ends the transaction, so the connection is
            // usable again.
            database.Rollback();
            // Passing the exception on keeps later scripts from running on a layout they do not
            // expect, and tells the caller that the store did not reach the current schema.
            throw;
        }
        // Reached only when the script and its version number both went through. The next turn can
        // then rely on these tables, as the second script does with users and reward_chests.
        database.Commit();
    }
}
