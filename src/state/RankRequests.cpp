#include "state/RankRequests.h"

#include "enums/GamebaseRankType.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"

#include <utility>

namespace {

// The leaderboard factor of the ranking kind in the first argument.
RequestSource RankFactor() {
    return [](const RequestContext& context) {
        switch (static_cast<GamebaseRankType>(context.Argument(0).AsInteger())) {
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
    return ReadRecord<HallofFameDataList>("data", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration RankRequests::GetPvpRankList{
    .name = "RequestGetPvpRankList",
    .path = {"rank/list/pvp/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration RankRequests::GetHeroPvpRankList{
    .name = "RequestGetHeroPvpRankList",
    .path = {"rank/list/pvpHero/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration RankRequests::GetBossRaidRankList{
    .name = "RequestGetBossRaidRankList",
    .path = {"rank/list/raid/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration RankRequests::GetBossRaidGuildRankList{
    .name = "RequestGetBossRaidGuildRankList",
    .path = {"rank/list/raid/guild/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration RankRequests::GetHallofFame{
    .name = "RequestGetHallofFame",
    .path = {"rank/hallOfFame/pvp"},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&RankRequests::ReadHallOfFame)},
};

const RequestDeclaration RankRequests::ReceiveWaveRankReward{
    .name = "RequestReceiveWaveRankReward",
    .method = RequestMethod::Put,
    .path = {"rank/reward/", UserId()},
    .body = {{"rankCount", Arg(0)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration RankRequests::ReceivePvPRankReward{
    .name = "RequestReceivePvPRankReward",
    .method = RequestMethod::Put,
    .path = {"rank/reward/pvp/", UserId()},
    .body = {{"rankCount", Arg(0)}},
    .completion = Completion::ReplyOne,
};

const RequestDeclaration RankRequests::GetIsWaveRankRewardReceived{
    .name = "RequestGetIsWaveRankRewardReceived",
    .path = {"rank/reward/got/", UserId()},
    .completion = Completion::TwoFlags,
};

const RequestDeclaration RankRequests::GetIsPvPRankRewardReceived{
    .name = "RequestGetIsPvPRankRewardReceived",
    .path = {"rank/reward/pvp/got/", UserId()},
    .completion = Completion::TwoFlags,
};

const RequestDeclaration RankRequests::UpdateMyRankPoint{
    .name = "UpdateMyRankPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/", RankFactor(), "-", UserId()},
    .body = {{"rankPoint", Arg(1)}},
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetPvpRankList(FlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetPvpRankList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroPvpRankList(FlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetHeroPvpRankList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetBossRaidRankList(FlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetBossRaidRankList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetBossRaidGuildRankList(FlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetBossRaidGuildRankList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHallofFame(FlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetHallofFame, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestReceiveWaveRankReward(FlagCallback callback, int rankCount) {
    return RequestRoutine::Create(RankRequests::ReceiveWaveRankReward, {rankCount},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestReceivePvPRankReward(FlagCallback callback, int rankCount) {
    return RequestRoutine::Create(RankRequests::ReceivePvPRankReward, {rankCount},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetIsWaveRankRewardReceived(TwoFlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetIsWaveRankRewardReceived, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetIsPvPRankRewardReceived(TwoFlagCallback callback) {
    return RequestRoutine::Create(RankRequests::GetIsPvPRankRewardReceived, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateMyRankPoint(PlainCallback callback, GamebaseRankType rankType,
                                              int rankPoint) {
    return RequestRoutine::Create(RankRequests::UpdateMyRankPoint,
                                  {static_cast<int>(rankType), rankPoint}, std::move(callback));
}

// --- GameData's wrappers ---------------------------------------------------------------------

bool GameData::RequestGetPvpRankList(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetPvpRankList(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetHeroPvpRankList(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetHeroPvpRankList(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetBossRaidRankList(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetBossRaidRankList(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetBossRaidGuildRankList(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetBossRaidGuildRankList(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetHallofFame(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetHallofFame(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::RequestReceiveWaveRankReward(FlagCallback callback, int rankCount) {
    GameNetwork::RequestReceiveWaveRankReward(std::move(callback), rankCount).StartOn(*this);
}

void GameData::RequestReceivePvPRankReward(FlagCallback callback, int rankCount) {
    GameNetwork::RequestReceivePvPRankReward(std::move(callback), rankCount).StartOn(*this);
}

void GameData::RequestGetIsWaveRankRewardReceived(TwoFlagCallback callback) {
    GameNetwork::RequestGetIsWaveRankRewardReceived(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetIsPvPRankRewardReceived(TwoFlagCallback callback) {
    GameNetwork::RequestGetIsPvPRankRewardReceived(std::move(callback)).StartOn(*this);
}
