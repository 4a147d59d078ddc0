#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "enums/ModeEnums.h"
#include "state/HeroArenaRankInfo.h"
#include "state/HeroArenaRankInfoData.h"
#include "state/RequestCallback.h"

class HeroArenaBattleMatch;
class HeroArenaMatchItem;
class HeroArenaRankItem;
class HeroArenaRevengeItem;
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
};
