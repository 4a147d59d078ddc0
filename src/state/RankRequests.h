#pragma once

// The requests of the season rankings (arena, hero arena, boss raid, guild boss raid), the hall of
// fame, the rank rewards and the rank-point upload.

#include "state/ArenaRankInfoData.h"
#include "state/BossRankInfoData.h"
#include "state/GuildRankInfoData.h"
#include "state/HallofFameDataList.h"
#include "state/HeroArenaRankInfoData.h"
#include "state/RequestDeclaration.h"

#include <optional>
#include <string_view>

/// The declarations of the ranking requests, and the readers of their replies. No routine of these
/// reads its reply except the hall of fame, whose flag also says that the reply has its shape; the
/// ranking, arena, boss-raid and guild screens read the replies with the readers below. The rank
/// rewards and the rank-point upload have no caller.
struct RankRequests {
    /// The arena ranking. GET "rank/list/pvp/"{userId}; ok. Reply: ReadArenaRanking.
    static const RequestDeclaration GetPvpRankList;
    /// The hero-arena ranking. GET "rank/list/pvpHero/"{userId}; ok. Reply: ReadHeroArenaRanking.
    static const RequestDeclaration GetHeroPvpRankList;
    /// The boss-raid ranking. GET "rank/list/raid/"{userId}; ok. Reply: ReadBossRaidRanking.
    static const RequestDeclaration GetBossRaidRankList;
    /// The guild boss-raid ranking. GET "rank/list/raid/guild/"{userId}; ok. Reply:
    /// ReadGuildRanking.
    static const RequestDeclaration GetBossRaidGuildRankList;
    /// The hall of fame. GET "rank/hallOfFame/pvp" (no user id); the flag is true when the transfer
    /// succeeded and the reply reads as the hall of fame (ReadHallOfFame).
    static const RequestDeclaration GetHallofFame;
    /// The wave rank reward claim. PUT "rank/reward/"{userId} with rankCount; the flag is true when
    /// the transfer succeeded and the reply is exactly "1" (granted).
    static const RequestDeclaration ReceiveWaveRankReward;
    /// The arena rank reward claim. PUT "rank/reward/pvp/"{userId} with rankCount; the flag is true
    /// when the transfer succeeded and the reply is exactly "1" (granted).
    static const RequestDeclaration ReceivePvPRankReward;
    /// Whether the wave rank reward was received. GET "rank/reward/got/"{userId}; two flags:
    /// answered (the transfer succeeded with a reply text) and received (the reply is exactly "1").
    static const RequestDeclaration GetIsWaveRankRewardReceived;
    /// Whether the arena rank reward was received. GET "rank/reward/pvp/got/"{userId}; two flags:
    /// answered (the transfer succeeded with a reply text) and received (the reply is exactly "1").
    static const RequestDeclaration GetIsPvPRankRewardReceived;
    /// The rank-point upload. PUT "rank/update/"{factor}"-"{userId} with rankPoint, the factor
    /// being GameNetwork::rankFactorIDWave for the wave kinds, rankFactorIDPvP for the arena kinds
    /// and 0 for the others; plain; the reply is not read.
    static const RequestDeclaration UpdateMyRankPoint;

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The arena ranking.
    static std::optional<ArenaRankInfoData> ReadArenaRanking(std::string_view reply);
    /// The hero-arena ranking.
    static std::optional<HeroArenaRankInfoData> ReadHeroArenaRanking(std::string_view reply);
    /// The boss-raid ranking.
    static std::optional<BossRankInfoData> ReadBossRaidRanking(std::string_view reply);
    /// The guild boss-raid ranking.
    static std::optional<GuildRankInfoData> ReadGuildRanking(std::string_view reply);
    /// The hall of fame: a bare array of finished seasons.
    static std::optional<HallofFameDataList> ReadHallOfFame(std::string_view reply);
};
