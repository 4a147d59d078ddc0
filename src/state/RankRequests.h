#pragma once

// The requests of the season rankings (arena, hero arena, boss raid, guild boss raid), the hall of
// fame, the rank rewards and the rank-point upload.

#include "enums/GamebaseRankType.h"
#include "state/ArenaRankInfoData.h"
#include "state/BossRankInfoData.h"
#include "state/GuildRankInfoData.h"
#include "state/HallofFameDataList.h"
#include "state/HeroArenaRankInfoData.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

#include <optional>
#include <string_view>

/// The ranking requests, one struct each (its arguments, its callback type and its declaration,
/// started with GameData::Send), and the readers of their replies. No routine of these
/// reads its reply except the hall of fame, whose flag also says that the reply has its shape; the
/// ranking, arena, boss-raid and guild screens read the replies with the readers below. The rank
/// rewards and the rank-point upload have no caller.
struct RankRequests {
    /// The arena ranking. GET "rank/list/pvp/"{userId}; ok. Reply: ReadArenaRanking.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetPvpRankList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena ranking. GET "rank/list/pvpHero/"{userId}; ok. Reply: ReadHeroArenaRanking.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetHeroPvpRankList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The boss-raid ranking. GET "rank/list/raid/"{userId}; ok. Reply: ReadBossRaidRanking.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetBossRaidRankList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The guild boss-raid ranking. GET "rank/list/raid/guild/"{userId}; ok. Reply:
    /// ReadGuildRanking.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetBossRaidGuildRankList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The hall of fame. GET "rank/hallOfFame/pvp" (no user id); the flag is true when the transfer
    /// succeeded and the reply reads as the hall of fame (ReadHallOfFame).
    /// Requires a user id (although the path names none): without one GameData::Send answers
    /// false and sends nothing.
    struct RequestGetHallofFame {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The wave rank reward claim. PUT "rank/reward/"{userId} with rankCount; the flag is true when
    /// the transfer succeeded and the reply is exactly "1" (granted).
    struct RequestReceiveWaveRankReward {
        int rankCount = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The arena rank reward claim. PUT "rank/reward/pvp/"{userId} with rankCount; the flag is true
    /// when the transfer succeeded and the reply is exactly "1" (granted).
    struct RequestReceivePvPRankReward {
        int rankCount = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether the wave rank reward was received. GET "rank/reward/got/"{userId}; two flags:
    /// answered (the transfer succeeded with a reply text) and received (the reply is exactly "1").
    struct RequestGetIsWaveRankRewardReceived {
        using Callback = TwoFlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether the arena rank reward was received. GET "rank/reward/pvp/got/"{userId}; two flags:
    /// answered (the transfer succeeded with a reply text) and received (the reply is exactly "1").
    struct RequestGetIsPvPRankRewardReceived {
        using Callback = TwoFlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The rank-point upload. PUT "rank/update/"{factor}"-"{userId} with rankPoint, the factor
    /// being GameNetwork::rankFactorIDWave for the wave kinds, rankFactorIDPvP for the arena kinds
    /// and 0 for the others; plain; the reply is not read.
    struct UpdateMyRankPoint {
        GamebaseRankType rankType{};
        int rankPoint = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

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
