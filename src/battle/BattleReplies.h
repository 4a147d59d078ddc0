#pragma once

#include <optional>
#include <string_view>

#include "battle/ReciveStageReward.h"
#include "state/BossRaidReward.h"
#include "state/DailyDungeonRewardData.h"
#include "state/HeroPvpRivalDeckData.h"
#include "state/InventoryData.h"
#include "state/PvpBattleResult.h"
#include "state/PvpHeroBattleResult.h"
#include "state/PvpRivalDeckData.h"

/// The readers of the replies the battle reads itself (rival decks, the merge, the hero-battle
/// formation, the match start, the result reports). Each is a function of the reply text alone
/// that never throws and answers nothing for a reply of the wrong shape, an empty reply, or a
/// value it cannot hold.
struct BattleReplies {
    /// The arena rival's deck: a bare array of {char_code, char_pos}, read under "RivalDecks".
    static std::optional<PvpRivalDeckData> ReadRivalDeck(std::string_view reply);
    /// The hero-arena rival: the object {formation, deck}.
    static std::optional<HeroPvpRivalDeckData> ReadHeroRivalDeck(std::string_view reply);
    /// The merged unit of a merge: a non-empty reply that reads as one inventory record.
    static std::optional<InventoryData> ReadMergedUnit(std::string_view reply);
    /// The saved hero-battle formation: a decimal integer.
    static std::optional<int> ReadFormationIndex(std::string_view reply);
    /// The match number of an arena start: the reply's decimal digits, every other character
    /// dropped; nothing without a digit or beyond the int range.
    static std::optional<int> ReadMatchIndex(std::string_view reply);
    /// The gold of the arena reward: a decimal integer.
    static std::optional<int> ReadArenaReward(std::string_view reply);
    /// The stage report's reward record.
    static std::optional<ReciveStageReward> ReadStageReward(std::string_view reply);
    /// The daily-dungeon report's rewards: a bare array read under "reward".
    static std::optional<DailyDungeonRewardData> ReadDailyReward(std::string_view reply);
    /// The raid report's reward record.
    static std::optional<BossRaidReward> ReadRaidReward(std::string_view reply);
    /// The arena score update's reply.
    static std::optional<PvpBattleResult> ReadArenaScore(std::string_view reply);
    /// The hero-arena score update's reply.
    static std::optional<PvpHeroBattleResult> ReadHeroArenaScore(std::string_view reply);
};
