/*
 * Describes each ranking request as a static constant: its path pieces, its body fields and how
 * its completion turns the transfer into callback flags. The readers are separate functions that
 * turn a reply text into a record, or into no value when the shape is wrong. Four of them are left
 * to whoever holds the reply; the hall of fame declaration also runs its own reader, so that its
 * flag covers the reply's shape. Only the rank-point upload builds a path piece from its
 * arguments, through a local helper.
 */
#include "state/RankRequests.h"

#include "enums/GamebaseRankType.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"

#include <utility>

namespace {

// The leaderboard factor of the request's ranking kind.
RequestSource RankFactor() {
    // The factor is looked up when the lambda runs, not when the static declaration is built, so
    // it follows the request's rankType and the current GameNetwork value. The lambda reads its
    // arguments as UpdateMyRankPoint, so it belongs in that declaration only.
    return [](const RequestContext& context) {
        switch (context.Arguments<RankRequests::UpdateMyRankPoint>().rankType) {
            case GamebaseRankType::WaveCurrent:
            case GamebaseRankType::WavePast:
                return RequestValue(GameNetwork::rankFactorIDWave);
            case GamebaseRankType::PvPCurrent:
            case GamebaseRankType::PvPPast:
                return RequestValue(GameNetwork::rankFactorIDPvP);
            default:
                return RequestValue(0);
        }
    };
}

}  // namespace

// --- Reply readers ---------------------------------------------------------------------------

std::optional<ArenaRankInfoData> RankRequests::ReadArenaRanking(std::string_view reply) {
    // The empty key means that the reply must be a JSON object itself; a bare array gives no value
    // here.
    return ReadRecord<ArenaRankInfoData>("", reply);
}

std::optional<HeroArenaRankInfoData> RankRequests::ReadHeroArenaRanking(std::string_view reply) {
    return ReadRecord<HeroArenaRankInfoData>("", reply);
}

std::optional<BossRankInfoData> RankRequests::ReadBossRaidRanking(std::string_view reply) {
    return ReadRecord<BossRankInfoData>("", reply);
}

std::optional<GuildRankInfoData> RankRequests::ReadGuildRanking(std::string_view reply) {
    return ReadRecord<GuildRankInfoData>("", reply);
}

std::optional<HallofFameDataList> RankRequests::ReadHallOfFame(std::string_view reply) {
    // The reply is a bare array, so it is wrapped first: [] is read as {"data": []}. A reply that
    // is already an object gives no value.
    return ReadRecord<HallofFameDataList>("data", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration RankRequests::RequestGetPvpRankList::declaration{
    .name = "RequestGetPvpRankList",
    .path = {"rank/list/pvp/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

const RequestDeclaration RankRequests::RequestGetHeroPvpRankList::declaration{
    .name = "RequestGetHeroPvpRankList",
    .path = {"rank/list/pvpHero/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

const RequestDeclaration RankRequests::RequestGetBossRaidRankList::declaration{
    .name = "RequestGetBossRaidRankList",
    .path = {"rank/list/raid/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

const RequestDeclaration RankRequests::RequestGetBossRaidGuildRankList::declaration{
    .name = "RequestGetBossRaidGuildRankList",
    .path = {"rank/list/raid/guild/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

// Completion::Parsed goes together with the onSuccess reader: a transfer that succeeds with an
// unreadable reply still reports false.
const RequestDeclaration RankRequests::RequestGetHallofFame::declaration{
    .name = "RequestGetHallofFame",
    .path = {"rank/hallOfFame/pvp"},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&RankRequests::ReadHallOfFame)},
    .requiresUserId = true,
};

const RequestDeclaration RankRequests::RequestReceiveWaveRankReward::declaration{
    .name = "RequestReceiveWaveRankReward",
    .method = RequestMethod::Put,
    .path = {"rank/reward/", UserId()},
    .body = {{"rankCount", Field(&RequestReceiveWaveRankReward::rankCount)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration RankRequests::RequestReceivePvPRankReward::declaration{
    .name = "RequestReceivePvPRankReward",
    .method = RequestMethod::Put,
    .path = {"rank/reward/pvp/", UserId()},
    .body = {{"rankCount", Field(&RequestReceivePvPRankReward::rankCount)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration RankRequests::RequestGetIsWaveRankRewardReceived::declaration{
    .name = "RequestGetIsWaveRankRewardReceived",
    .path = {"rank/reward/got/", UserId()},
    .completion = Completion::TwoFlags,
};

const RequestDeclaration RankRequests::RequestGetIsPvPRankRewardReceived::declaration{
    .name = "RequestGetIsPvPRankRewardReceived",
    .path = {"rank/reward/pvp/got/", UserId()},
    .completion = Completion::TwoFlags,
};

// With a factor of 7 and a user id of 42, the path would be "rank/update/7-42".
const RequestDeclaration RankRequests::UpdateMyRankPoint::declaration{
    .name = "UpdateMyRankPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/", RankFactor(), "-", UserId()},
    .body = {{"rankPoint", Field(&UpdateMyRankPoint::rankPoint)}},
};
