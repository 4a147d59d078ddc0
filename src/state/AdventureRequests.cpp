#include "state/AdventureRequests.h"

#include "state/BattleLink.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"

#include <utility>

// --- Reply readers ---------------------------------------------------------------------------

std::optional<RaidInfo> AdventureRequests::ReadRaidBossInfo(std::string_view reply) {
    return ReadRecord<RaidInfo>("", reply);
}

std::optional<RaidInfo> AdventureRequests::KeepRaidBossInfo(std::string_view reply) {
    std::optional<RaidInfo> info = ReadRecord<RaidInfo>("", reply);
    if (info) {
        BattleLink::KeepCurrentBossInfo(*info);
    }
    return info;
}

bool AdventureRequests::ReadTicketGranted(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<BossRaidReward> AdventureRequests::ReadBossRaidReward(std::string_view reply) {
    return ReadRecord<BossRaidReward>("", reply);
}

std::optional<DailyInfo> AdventureRequests::ReadDailyInfo(std::string_view reply) {
    return ReadRecord<DailyInfo>("", reply);
}

std::optional<DailyDungeonRewardData> AdventureRequests::ReadDailyDungeonReward(
    std::string_view reply) {
    return ReadRecord<DailyDungeonRewardData>("reward", reply);
}

bool AdventureRequests::ReadBadgeShown(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<ExpeditionInfoData> AdventureRequests::ReadExpeditionInfo(std::string_view reply) {
    return ReadRecord<ExpeditionInfoData>("", reply);
}

std::optional<ExpeditionCompleteRewardData> AdventureRequests::ReadExpeditionComplete(
    std::string_view reply) {
    return ReadRecord<ExpeditionCompleteRewardData>("rewards", reply);
}

std::optional<ExpeditionUserPurchase> AdventureRequests::ReadExpeditionPurchase(
    std::string_view reply) {
    return ReadRecord<ExpeditionUserPurchase>("", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration AdventureRequests::GetRaidBossInfo{
    .name = "RequestGetRaidBossInfo",
    .path = {"raid/ready/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration AdventureRequests::GetRaidTicketCheck{
    .name = "RequestGetRaidTicketCheck",
    .path = {"raid/ticket/", UserId()},
};

const RequestDeclaration AdventureRequests::UpdateBossRaidResult{
    .name = "UpdateBossRaidResult",
    .method = RequestMethod::Put,
    .path = {"raid/result/", UserId()},
    .body = {{"bossLevel", Arg(0)}, {"totalDamage", Arg(1)}, {"raidResult", Arg(2)}},
};

const RequestDeclaration AdventureRequests::GetDailyBattleInfo{
    .name = "RequestGetDailyBattleInfo",
    .path = {"dungeon/daily/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<DailyInfo>("",
                                       [](GameData& data, DailyInfo& info) {
                                           data._dailyInfo = info;
                                           return true;
                                       })},
};

const RequestDeclaration AdventureRequests::UpdateClearedDailyStage{
    .name = "UpdateClearedDailyStage",
    .method = RequestMethod::Put,
    .path = {"dungeon/daily/update/", UserId()},
    .body = {{"modeNum", Arg(0)},
             {"normal", Arg(1)},
             {"hero", Arg(2)},
             {"battleResult", Arg(3)},
             {"heroPassiveBonus", HeroPassiveBonus()},
             {"stage", Arg(4)}},
};

const RequestDeclaration AdventureRequests::UpdateADResult_DailyDungeon{
    .name = "UpdateADResult_DailyDungeon",
    .method = RequestMethod::Put,
    .path = {"dungeon/daily/ad/", UserId()},
    .body = {{"totalReward", Arg(0)}, {"isSawAD", Arg(1)}, {"modeNum", Arg(2)}, {"stage", Arg(3)}},
};

const RequestDeclaration AdventureRequests::GetDailyDungeonEventCheck{
    .name = "RequestGetDailyDungeonEventCheck",
    .path = {"dungeon/daily/isEvent"},
    .completion = Completion::Ok,
};

const RequestDeclaration AdventureRequests::GetExpeditionInfo{
    .name = "RequestGetExpeditionInfo",
    .path = {"expedition/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionInfo)},
};

const RequestDeclaration AdventureRequests::GetExpeditionCompleteCheck{
    .name = "RequestGetExpeditionCompleteCheck",
    .path = {"expedition/isComplete/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration AdventureRequests::UpdateExpeditionStart{
    .name = "UpdateExpeditionStart",
    .method = RequestMethod::Put,
    .path = {"expedition/start/", UserId()},
    .body = {{"expeditionIdx", Arg(0)}, {"heroRate", Arg(1)}, {"heroSquad", Arg(2)}},
};

const RequestDeclaration AdventureRequests::UpdateExpeditionComplete{
    .name = "UpdateExpeditionComplete",
    .method = RequestMethod::Put,
    .path = {"expedition/complete/", UserId()},
    .body = {{"expeditionIdx", Arg(0)}, {"completePrice", Arg(1)}},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionComplete)},
};

const RequestDeclaration AdventureRequests::UpdateExpeditionPurchase{
    .name = "UpdateExpeditionPurchase",
    .method = RequestMethod::Put,
    .path = {"expedition/purchase/", UserId()},
    .body = {{"expeditionIdx", Arg(0)}},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionPurchase)},
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetRaidBossInfo(FlagCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetRaidBossInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetRaidTicketCheck(PlainCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetRaidTicketCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateBossRaidResult(PlainCallback callback, int bossLevel,
                                                 int totalDamage, int raidResult) {
    return RequestRoutine::Create(AdventureRequests::UpdateBossRaidResult,
                                  {bossLevel, totalDamage, raidResult}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetDailyBattleInfo(FlagCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetDailyBattleInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateClearedDailyStage(PlainCallback callback, int modeNum, int normal,
                                                    int hero, float battleResult, int stage) {
    return RequestRoutine::Create(AdventureRequests::UpdateClearedDailyStage,
                                  {modeNum, normal, hero, battleResult, stage},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateADResult_DailyDungeon(PlainCallback callback, int totalReward,
                                                        int isSawAD, int modeNum, int stage) {
    return RequestRoutine::Create(AdventureRequests::UpdateADResult_DailyDungeon,
                                  {totalReward, isSawAD, modeNum, stage}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetDailyDungeonEventCheck(FlagCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetDailyDungeonEventCheck, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetExpeditionInfo(FlagCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetExpeditionInfo, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetExpeditionCompleteCheck(FlagCallback callback) {
    return RequestRoutine::Create(AdventureRequests::GetExpeditionCompleteCheck, {},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateExpeditionStart(PlainCallback callback, int expeditionIdx,
                                                  int heroRate, std::string heroSquad) {
    return RequestRoutine::Create(AdventureRequests::UpdateExpeditionStart,
                                  {expeditionIdx, heroRate, std::move(heroSquad)},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateExpeditionComplete(FlagCallback callback, int expeditionIdx,
                                                     int completePrice) {
    return RequestRoutine::Create(AdventureRequests::UpdateExpeditionComplete,
                                  {expeditionIdx, completePrice}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateExpeditionPurchase(FlagCallback callback, int expeditionIdx) {
    return RequestRoutine::Create(AdventureRequests::UpdateExpeditionPurchase, {expeditionIdx},
                                  std::move(callback));
}

// --- GameData's wrappers ---------------------------------------------------------------------

void GameData::RequestGetRaidBossInfo(FlagCallback callback) {
    GameNetwork::RequestGetRaidBossInfo(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetRaidTicketCheck(PlainCallback callback) {
    GameNetwork::RequestGetRaidTicketCheck(std::move(callback)).StartOn(*this);
}

void GameData::UpdateBossRaidResult(PlainCallback callback, int bossLevel, int totalDamage,
                                    int raidResult) {
    GameNetwork::UpdateBossRaidResult(std::move(callback), bossLevel, totalDamage, raidResult)
        .StartOn(*this);
}

void GameData::RequestGetDailyBattleInfo(FlagCallback callback) {
    GameNetwork::RequestGetDailyBattleInfo(std::move(callback)).StartOn(*this);
}

void GameData::UpdateClearedDailyStage(PlainCallback callback, int modeNum, int normal, int hero,
                                       float battleResult, int stage) {
    GameNetwork::UpdateClearedDailyStage(std::move(callback), modeNum, normal, hero, battleResult,
                                         stage)
        .StartOn(*this);
}

void GameData::UpdateADResult_DailyDungeon(PlainCallback callback, int totalReward, int isSawAD,
                                           int modeNum, int stage) {
    GameNetwork::UpdateADResult_DailyDungeon(std::move(callback), totalReward, isSawAD, modeNum,
                                             stage)
        .StartOn(*this);
}

bool GameData::RequestGetDailyDungeonEventCheck(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetDailyDungeonEventCheck(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetExpeditionInfo(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetExpeditionInfo(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetExpeditionCompleteCheck(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetExpeditionCompleteCheck(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::UpdateExpeditionStart(PlainCallback callback, int expeditionIdx, int heroRate,
                                     std::string heroSquad) {
    GameNetwork::UpdateExpeditionStart(std::move(callback), expeditionIdx, heroRate,
                                       std::move(heroSquad))
        .StartOn(*this);
}

void GameData::UpdateExpeditionComplete(FlagCallback callback, int expeditionIdx,
                                        int completePrice) {
    GameNetwork::UpdateExpeditionComplete(std::move(callback), expeditionIdx, completePrice)
        .StartOn(*this);
}

void GameData::UpdateExpeditionPurchase(FlagCallback callback, int expeditionIdx) {
    GameNetwork::UpdateExpeditionPurchase(std::move(callback), expeditionIdx).StartOn(*this);
}
