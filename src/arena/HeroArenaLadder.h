#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "enums/ModeEnums.h"
#include "state/HeroArenaRankInfo.h"
#include "state/HeroArenaRankInfoData.h"
#include "state/HeroArenaRewardData.h"
#include "state/RequestCallback.h"

class HeroArenaBattleMatch;
class HeroArenaMatchItem;
class HeroArenaRankItem;
class HeroArenaRevengeItem;
class HeroArenaRewardItem;
class HeroArenaRevengeUI;
class HeroArenaRewardUI;
class HeroArenaUI;

/// What makes the hero-arena ladder the hero arena's, for the screens both ladders share (see
/// ArenaLadder, its twin): its records and screens, its requests, its tickets and their maximum,
/// and the battle its fights start.
struct HeroArenaLadder {
    using RankData = HeroArenaRankInfoData;
    using RankInfo = HeroArenaRankInfo;
    using RankItem = HeroArenaRankItem;
    using MatchItem = HeroArenaMatchItem;
    using BattleMatch = HeroArenaBattleMatch;
    using RevengeItem = HeroArenaRevengeItem;
    using Revenge = HeroArenaRevengeUI;
    using RewardUI = HeroArenaRewardUI;
    using RewardItem = HeroArenaRewardItem;
    using RewardData = HeroArenaRewardData;
    using Screen = HeroArenaUI;

    /// GET "rank/list/pvpHero/"{userId}; false when nothing was sent (no user id).
    static bool RequestRankList(FlagCallback callback);
    static std::optional<RankData> ReadRankList(std::string_view reply);
    /// The player's hero-arena score as the client knows it (GameData::MyHeroPvpScore).
    static void SetScore(int score);

    /// Tickets held (GameData::PvpHeroTicket).
    static std::int64_t Tickets();
    /// The ticket maximum without bonuses, and with the colosseum purchase.
    static constexpr int kPlainMax = 10;
    static constexpr int kPurchasedMax = 15;
    /// No pet raises the hero-arena maximum.
    static constexpr bool kTicketPets = false;
    /// The bonus-event mode that raises the maximum (the hero-arena ticket bonus).
    static constexpr int kTicketEventMode = 5;
    /// GET "heroMatch/get/async/"{userId}.
    static bool RequestMatchList(FlagCallback callback);
    /// GET "heroMatch/ticket/"{userId}.
    static bool RequestTicketCheck(PlainCallback callback);
    /// GET "heroMatch/record/pvp/"{userId}: the battle record.
    static bool RequestRecordList(FlagCallback callback);
    /// The battle a fight starts: a hero battle with the hero deck.
    static constexpr ZUG::eIngameModeType kBattleMode = ZUG::eIngameModeType::HeroBattle;
    static constexpr ZUG::eDeckIndex kBattleDeck = ZUG::eDeckIndex::HeroBattle;

    /// GET "heroMatch/list/reward/"{userId}: the season reward table.
    static bool RequestRewardList(FlagCallback callback);
    static std::optional<RewardData> ReadRewardList(std::string_view reply);
    /// GET "heroMatch/reward/season/"{userId}: the season reward claim; the flag is true only for a
    /// reply that reads as a claim.
    static bool RequestSeasonReward(FlagCallback callback);
    /// The item letter shown in a reward row's first amount ("GoldText"); the second is gems.
    static constexpr const char* kGoldLetter = "k";
    /// The own record of the reward table shows a tier and its icon.
    static constexpr bool kRewardShowsTier = false;
    /// Tells the ladder screen, through the lobby, the season reward's new state.
    static void RewardGot(int got);
};
