#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "enums/ModeEnums.h"
#include "state/ArenaRankInfo.h"
#include "state/ArenaRankInfoData.h"
#include "state/ArenaRewardData.h"
#include "state/RequestCallback.h"

class ArenaBattleMatch;
class ArenaMatchItem;
class ArenaRankItem;
class ArenaRevengeItem;
class ArenaRewardItem;
class ArenaRevengeUI;
class ArenaRewardUI;
class ArenaUI;

/// What makes the arena ladder the arena's, for the screens both ladders share (the ladder
/// screen, its rank rows, the match list and its rows): its records and screens, its requests,
/// its tickets and their maximum, and the battle its fights start. HeroArenaLadder is its twin.
struct ArenaLadder {
    using RankData = ArenaRankInfoData;
    using RankInfo = ArenaRankInfo;
    using RankItem = ArenaRankItem;
    using MatchItem = ArenaMatchItem;
    using BattleMatch = ArenaBattleMatch;
    using RevengeItem = ArenaRevengeItem;
    using Revenge = ArenaRevengeUI;
    using RewardUI = ArenaRewardUI;
    using RewardItem = ArenaRewardItem;
    using RewardData = ArenaRewardData;
    using Screen = ArenaUI;

    /// GET "rank/list/pvp/"{userId}; false when nothing was sent (no user id).
    static bool RequestRankList(FlagCallback callback);
    static std::optional<RankData> ReadRankList(std::string_view reply);
    /// The player's arena score as the client knows it (GameData::MyPvpScore).
    static void SetScore(int score);

    /// Tickets held (GameData::PvpTicket).
    static std::int64_t Tickets();
    /// The ticket maximum without bonuses, and with the colosseum purchase.
    static constexpr int kPlainMax = 20;
    static constexpr int kPurchasedMax = 30;
    /// Pets whose bonus is "arenaticket" raise the maximum.
    static constexpr bool kTicketPets = true;
    /// The bonus-event mode that raises the maximum (the arena ticket bonus).
    static constexpr int kTicketEventMode = 3;
    /// GET "match/get/async/"{userId}.
    static bool RequestMatchList(FlagCallback callback);
    /// GET "match/ticket/"{userId}.
    static bool RequestTicketCheck(PlainCallback callback);
    /// GET "match/record/pvp/"{userId}: the battle record.
    static bool RequestRecordList(FlagCallback callback);
    /// The battle a fight starts: an arena attack with the attack deck.
    static constexpr ZUG::eIngameModeType kBattleMode = ZUG::eIngameModeType::ArenaAtt;
    static constexpr ZUG::eDeckIndex kBattleDeck = ZUG::eDeckIndex::ArenaAtt;

    /// GET "match/list/reward/"{userId}: the season reward table.
    static bool RequestRewardList(FlagCallback callback);
    static std::optional<RewardData> ReadRewardList(std::string_view reply);
    /// GET "match/reward/season/"{userId}: the season reward claim; the flag is true only for a
    /// reply that reads as a claim.
    static bool RequestSeasonReward(FlagCallback callback);
    /// The item letter shown in a reward row's first amount ("GoldText"); the second is gems.
    static constexpr const char* kGoldLetter = "g";
    /// The own record of the reward table shows a tier and its icon.
    static constexpr bool kRewardShowsTier = true;
    /// Tells the ladder screen, through the lobby, the season reward's new state.
    static void RewardGot(int got);
};
