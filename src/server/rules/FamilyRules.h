#pragma once

// The routes of each family of requests, each family in its own file of rules. ServerRules
// routes them in this order.

#include "server/RuleCall.h"

/// Login, the user record, money, the idle chest, profile, nickname, pets, lobby data, the level
/// pass and the mode counts.
void AddUserRules(RuleTable& table);
/// Stage reports, inventory, decks, merges, counters.
void AddStageRules(RuleTable& table);
/// The mailbox.
void AddMailRules(RuleTable& table);
/// Boss raid, daily dungeons and expeditions.
void AddAdventureRules(RuleTable& table);
/// Arena and hero arena.
void AddArenaRules(RuleTable& table);
/// Events, attendance, daily missions, the growth guide and the level-pass package.
void AddEventRules(RuleTable& table);
/// Guilds.
void AddGuildRules(RuleTable& table);
/// Rankings, rank rewards, the hall of fame.
void AddRankRules(RuleTable& table);
/// Shop, daily deals, secret shop, gacha, reward chests and the unit sale.
void AddShopRules(RuleTable& table);
